/*
 * Lays out one month as a grid of cells supplied by the delegate and keeps that month's selection.
 * The page needs its delegate, its size and its place under the calendar before active runs,
 * because the layout is computed once from them. Taps and programmatic choices meet in selectDay,
 * which swaps the selection and tells the delegate.
 */
#include "framework/widget/calendar/MonthView.h"

#include "engine/base/Log.h"
#include "framework/base/GameLinks.h"
#include "framework/utils/TimeUtils.h"
#include "framework/widget/calendar/CalendarView.h"

namespace kavren {
namespace {

constexpr int kColumns = 7;
constexpr int kRows = 6;

}  // namespace

bool MonthView::init(int year, int month) {
    if (!engine::ui::Widget::init()) return false;
    _year = year;
    _month = month;
    return true;
}

void MonthView::active() {
    if (!_delegate || _filled) return;
    // Set before the delegate is called, so a callback that leads back here does not fill the page
    // twice.
    _filled = true;
    const int days = daysInMonth(_year, _month);
    const int firstColumn = getWeekDay(_year, _month, 1);

    // Day 1 is made ahead of the loop because its size sets the grid for the whole month; the loop
    // then reuses it.
    DayView* first = _delegate->createDayView(_year, _month, 1);
    const engine::Size cell = first ? first->getContentSize() : engine::Size();
    const engine::Size page(getContentSize().width * getScaleX(), getContentSize().height * getScaleY());
    const engine::Rect margin = getMargin();
    const float left = margin.origin.x, top = margin.origin.y;
    const float right = margin.size.width, bottom = margin.size.height;
    // The pitch is the distance between cell centres. A page 700 wide without margins and with
    // cells of 70 gives 70 + 210 / 6 = 105, and the seventh cell ends exactly at 700.
    const float columnPitch = cell.width + (page.width - left - right - kColumns * cell.width) / (kColumns - 1);
    const float rowPitch = cell.height + (page.height - top - bottom - kRows * cell.height) / (kRows - 1);

    for (int day = 1; day <= days; ++day) {
        DayView* view = day == 1 ? first : _delegate->createDayView(_year, _month, day);
        if (!view) {
            engine::logf(engine::LogLevel::Warn, "calendar: no cell for %d-%02d-%02d", _year, _month, day);
            continue;
        }
        // If day 1 falls in column 3, day 15 has slot 17: column 3, row 2.
        const int slot = firstColumn + day - 1;
        const int column = slot % kColumns, row = slot / kColumns;
        view->setPosition(left + cell.width / 2 + column * columnPitch,
                          page.height - cell.height / 2 - top - row * rowPitch);
        view->addClickEventListener([this](engine::Ref* sender) { onDayClick(sender); });
        addChild(view);
    }
    // Comes after the loop, since the day is looked up among the children.
    setSelectedDate(_delegate->getDefaultDay(_year, _month));
}

DayView* MonthView::getDayView(int day) const { return dynamic_cast<DayView*>(getChildByTag(day)); }

void MonthView::setSelectedDate(int day) {
    if (DayView* view = getDayView(day)) selectDay(view);
}

void MonthView::selectDefaultDay() {
    if (_delegate) setSelectedDate(_delegate->getDefaultDay(_year, _month));
}

// Does not ask whether the day is selectable; only onDayClick does, so a default day or one set by
// code may lie in the future. Selecting the same day again notifies the delegate again.
void MonthView::selectDay(DayView* day) {
    if (!day) return;
    if (_selectedDay) _selectedDay->setSelected(false);
    day->setSelected(true);
    _selectedDay = day;
    if (_delegate) _delegate->onDateSelected();
}

engine::Rect MonthView::getMargin() const {
    // Climbs through the ancestors, so containers between the page and its calendar do not matter.
    for (const engine::Node* node = getParent(); node; node = node->getParent())
        if (auto* calendar = dynamic_cast<const CalendarView*>(node)) return calendar->getMargin();
    return engine::Rect();
}

void MonthView::onDayClick(engine::Ref* sender) {
    auto* day = dynamic_cast<DayView*>(sender);
    if (!day || !day->isSelectable()) return;
    selectDay(day);
    playEffect(EffectSound::Click);
}

}  // namespace kavren
