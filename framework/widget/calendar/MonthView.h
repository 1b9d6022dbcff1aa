#pragma once
// One page of the month calendar: a grid of day cells, seven columns from Sunday, day 1 in the
// column of its weekday, spread over the page inside the calendar's margins (six rows). The page
// stays empty until `active()` fills it (once, and only with a delegate). It keeps its own
// selection: selecting a day deselects the previous one and tells the delegate. Tapping a day
// that is not selectable does nothing; tapping another selects it with the click sound.
#include <cstdint>

#include "engine/base/Types.h"
#include "engine/ui/Widget.h"
#include "framework/widget/calendar/CalendarViewDelegate.h"
#include "framework/widget/calendar/DayView.h"

namespace kavren {

class MonthView : public engine::ui::Widget {
public:
    MonthView() = default;
    using engine::ui::Widget::init;
    // Month 1 to 12; not yet filled.
    bool init(int year, int month);

    // Fills the page from the delegate: once, and only with a delegate.
    void active();
    // The day with that number becomes the selection when its cell exists.
    void setSelectedDate(int day);
    // The delegate's default day for this month, as `setSelectedDate`.
    void selectDefaultDay();
    // `day` becomes the selection; null selects nothing.
    void selectDay(DayView* day);
    // `getDate()` of the selected day; 0 without a selection.
    int64_t getSelectedDate() const { return _selectedDay ? _selectedDay->getDate() : 0; }
    DayView* getSelectedDayView() const { return _selectedDay; }
    // The margin rectangle of the nearest enclosing calendar; zero when there is none.
    engine::Rect getMargin() const;

    // A day cell's click: selects a selectable `sender` and plays the click sound.
    virtual void onDayClick(engine::Ref* sender);

    void setDelegate(CalendarViewDelegate* delegate) { _delegate = delegate; }
    CalendarViewDelegate* getDelegate() const { return _delegate; }
    int getYear() const { return _year; }
    int getMonth() const { return _month; }
    bool isFilled() const { return _filled; }
    // The cell of that day number, or null.
    DayView* getDayView(int day) const;

private:
    CalendarViewDelegate* _delegate = nullptr;
    int _year = 0;
    int _month = 1;
    bool _filled = false;
    DayView* _selectedDay = nullptr;
};

}  // namespace kavren
