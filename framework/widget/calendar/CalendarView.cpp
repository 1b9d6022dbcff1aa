/*
 * Turns a span of months into pages and keeps one of them current. Setting the delegate rebuilds
 * the pages as empty shells; a page gets its day cells later, when moveInnerContainer sees it come
 * into view or setSelectedDate turns to it. Queries about the selection go to the centre page, so
 * their answer changes as the user turns pages.
 */
#include "framework/widget/calendar/CalendarView.h"

#include "engine/platform/Clock.h"
#include "framework/base/Kavren.h"
#include "framework/layout/ValueReaders.h"

namespace kavren {

bool CalendarView::init() {
    if (!engine::ui::PageView::init()) return false;
    setBounceEnabled(true);
    setScrollBarEnabled(false);
    return true;
}

void CalendarView::setDelegate(CalendarViewDelegate* delegate) {
    _delegate = delegate;
    makeContent();
}

void CalendarView::makeContent() {
    removeAllPages();
    // Forgetting the last page makes the next move report its centre page to the delegate, even if
    // the index is the same as before the rebuild.
    _lastPageIndex = -1;
    if (!_delegate) return;
    const int64_t start = _delegate->getStartDate();
    // A start date in a later month than now gives a count of zero or less, and the calendar then
    // has no pages.
    const int64_t count = getNumOfMonth(start, static_cast<int64_t>(engine::Clock::systemSeconds()));
    LocalDate month = localDateOf(start);
    for (int64_t i = 0; i < count; ++i) {
        if (MonthView* page = kavren::make<MonthView>(nullptr, month.year, month.month)) {
            page->setDelegate(_delegate);
            addPage(page);
        }
        // After December comes January of the next year: 2023-12 steps to 13, then becomes
        // 2024-01.
        if (++month.month > 12) {
            month.month = 1;
            ++month.year;
        }
    }
}

MonthView* CalendarView::monthAt(long index) const { return dynamic_cast<MonthView*>(getItem(index)); }

MonthView* CalendarView::getCenterMonthView() { return monthAt(getCurrentPageIndex()); }

void CalendarView::setSelectedDate(int64_t seconds) {
    if (!_delegate) return;
    LocalDate start = localDateOf(_delegate->getStartDate());
    LocalDate date = localDateOf(seconds);
    // With a start in March 2023, a date in January 2024 gives 12 + 1 - 3 = 10, the eleventh page.
    const int64_t index = (static_cast<int64_t>(date.year) - start.year) * 12 + date.month - start.month;
    if (index < 0 || index >= static_cast<int64_t>(getItems().size())) return;
    setCurrentPageIndex(static_cast<long>(index));
    if (MonthView* page = getCenterMonthView()) {
        // The page must be filled first, because selecting a day looks up its cell. The first
        // filling also selects the default day, so the delegate can hear two selections from one
        // call here.
        page->active();
        page->setSelectedDate(date.day);
    }
}

void CalendarView::selectDefaultDay() {
    if (MonthView* page = getCenterMonthView()) page->selectDefaultDay();
}

int64_t CalendarView::getSelectedDate() {
    MonthView* page = getCenterMonthView();
    return page ? page->getSelectedDate() : 0;
}

DayView* CalendarView::getSelectedDayView() {
    MonthView* page = getCenterMonthView();
    return page ? page->getSelectedDayView() : nullptr;
}

void CalendarView::moveInnerContainer(const engine::Vec2& deltaMove, bool canStartBounceBack) {
    engine::ui::PageView::moveInnerContainer(deltaMove, canStartBounceBack);
    const long current = getCurrentPageIndex();
    if (current < 0) return;
    // Moving right brings the pages on the left into view.
    const auto [first, last] = pagesInView();
    if (MonthView* page = monthAt(deltaMove.x > 0 ? first : last)) page->active();
    // A drag calls this many times; comparing with the last reported index limits the news to real
    // page changes.
    if (current != _lastPageIndex) {
        _lastPageIndex = current;
        if (_delegate) _delegate->onPageChanged();
    }
}

std::pair<long, long> CalendarView::pagesInView() {
    // The view's edges in the container's own coordinates: a container at x = -700 under a view
    // 700 wide shows 700 to 1400.
    const float left = -getInnerContainerPosition().x, right = left + getContentSize().width;
    std::pair<long, long> range(-1, -1);
    const auto& pages = getItems();
    for (size_t i = 0; i < pages.size(); ++i) {
        const engine::Rect box = pages.at(i)->getBoundingBox();
        // A page that only touches an edge of the view does not count as visible.
        if (box.getMaxX() <= left || box.getMinX() >= right) continue;
        if (range.first < 0) range.first = static_cast<long>(i);
        range.second = static_cast<long>(i);
    }
    return range;
}

engine::Node* CalendarView::buildElement(NodeMaker&, engine::Node*, const nlohmann::json& element) {
    CalendarView* view = kavren::create<CalendarView>();
    if (view && element.is_object() && element.contains("margin")) view->setMargin(getRect(element, "margin"));
    return view;
}

}  // namespace kavren
