#pragma once
// A horizontally paged month calendar: one MonthView page per month from the delegate's start
// date up to the current month (local time), bouncing, without a scroll bar. Pages are filled
// when they scroll into view or when a date is set on them; each keeps its own selection, and
// the calendar reports the page at its centre. The delegate hears each change of that page once.
// The layout element "Calendar" makes one; its "margin" (left, top, right, bottom inside every
// page) is set when present. The calendar does not own its delegate. Main thread.
#include <cstdint>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"
#include "engine/ui/PageView.h"
#include "framework/widget/calendar/CalendarDates.h"
#include "framework/widget/calendar/CalendarViewDelegate.h"
#include "framework/widget/calendar/DayView.h"
#include "framework/widget/calendar/MonthView.h"

namespace kavren {

class NodeMaker;

class CalendarView : public engine::ui::PageView {
public:
    CalendarView() = default;
    ~CalendarView() override = default;
    // The page view's own init, with bounce on and the scroll bar off.
    bool init() override;

    // Stores the delegate and builds the month pages.
    void setDelegate(CalendarViewDelegate* delegate);
    CalendarViewDelegate* getDelegate() const { return _delegate; }
    // Replaces the pages by one empty page per month from the start date to now.
    void makeContent();

    // Turns to the month of `seconds` since the epoch, fills it and selects its day; a month
    // before the first page or after the last changes nothing.
    void setSelectedDate(int64_t seconds);
    // The delegate's default day, selected on the centre page when that page has it.
    void selectDefaultDay();
    // The centre page's selected day (`getDate()`), 0 when there is none.
    int64_t getSelectedDate();
    DayView* getSelectedDayView();
    // The page at the centre of the view, or null without pages.
    MonthView* getCenterMonthView();

    // x = left, y = top, width = right, height = bottom margin inside each month page.
    void setMargin(const engine::Rect& margin) { _margin = margin; }
    const engine::Rect& getMargin() const { return _margin; }

    // The "Calendar" layout element: a new calendar added to no parent.
    static engine::Node* buildElement(NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);

protected:
    // After the page view's move: fills the page coming into view and reports a new centre page.
    void moveInnerContainer(const engine::Vec2& deltaMove, bool canStartBounceBack) override;

private:
    // The first and the last page that show a part of themselves in the view; -1 without pages.
    std::pair<long, long> pagesInView();
    MonthView* monthAt(long index) const;

    CalendarViewDelegate* _delegate = nullptr;
    engine::Rect _margin;
    int64_t _lastPageIndex = -1;
};

}  // namespace kavren
