#pragma once
// What a month calendar asks of the screen that shows it: the first month to show, the day
// cells (so a screen can use its own DayView subclass), the day each month selects when its page
// is filled, and the news of page turns and selections. The calendar does not own its delegate.
#include <cstdint>

namespace kavren {

class DayView;

class CalendarViewDelegate {
public:
    // Seconds since the epoch: a moment in the first month shown.
    virtual int64_t getStartDate() = 0;
    // A new day cell (month 1 to 12) added nowhere yet, or null for none.
    virtual DayView* createDayView(int year, int month, int day) = 0;
    // The day of that month selected when its page is filled (a day outside it selects none).
    virtual int getDefaultDay(int year, int month) = 0;
    // The current page changed.
    virtual void onPageChanged() = 0;
    // A day became the selection of its month.
    virtual void onDateSelected() = 0;

protected:
    ~CalendarViewDelegate() = default;
};

}  // namespace kavren
