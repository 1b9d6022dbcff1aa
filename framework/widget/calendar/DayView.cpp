/*
 * Shows one day as a number and switches its look between selectable, locked and selected. The
 * date fields feed isSelectable, which feeds getTextColor, so they are stored before the content
 * is built. The selector picture is made on first selection and afterwards only shown or hidden.
 */
#include "framework/widget/calendar/DayView.h"

#include <string>

#include "engine/base/Director.h"
#include "engine/platform/Clock.h"
#include "framework/base/NodeHelpers.h"
#include "framework/label/LabelFactory.h"
#include "framework/widget/calendar/CalendarDates.h"

namespace kavren {
namespace {

const engine::Color4B kSelectableColor(77, 89, 117, 255);
const engine::Color4B kLockedColor(204, 206, 211, 255);
constexpr float kCellSize = 70;
constexpr float kNumberSize = 32;

}  // namespace

bool DayView::init(int year, int month, int day) {
    if (!engine::ui::Widget::init()) return false;
    _year = year;
    _month = month;
    _day = day;
    makeContent(year, month, day);
    // MonthView finds its cells by this tag, so it has to stay equal to the day number.
    setTag(day);
    setTouchEnabled(true);
    return true;
}

void DayView::makeContent(int, int, int day) {
    setContentSize(engine::Size(kCellSize, kCellSize));
    _label = makeBoldLabel(this, std::to_string(day), kNumberSize, getTextColor());
    if (_label) _label->setPosition(kCellSize / 2, kCellSize / 2);
}

engine::Color4B DayView::getTextColor() const { return isSelectable() ? kSelectableColor : kLockedColor; }

bool DayView::isSelectable() const {
    // Today is read afresh on each call, so a cell that outlives midnight can become selectable.
    LocalDate today = localDateOf(static_cast<int64_t>(engine::Clock::systemSeconds()));
    return dayNumber({_year, _month, _day}) <= dayNumber(today);
}

int64_t DayView::getDate() const { return localMidnight({_year, _month, _day}); }

void DayView::setSelected(bool selected) {
    _selected = selected;
    if (selected && !_selector) {
        _selector = makeSprite(nullptr, kSelectorImage);
        if (_selector) {
            engine::Size size = getContentSize();
            // A subclass may leave the cell without a size; the picture is then centred by the
            // visible screen size.
            if (size.width == 0 && size.height == 0) size = engine::Director::getInstance()->getVisibleSize();
            _selector->setPosition(size.width / 2, size.height / 2);
            addChild(_selector, -1);
        }
    }
    if (_selector) _selector->setVisible(selected);
    // Deselecting asks for the colour again instead of restoring a saved one, so it matches the
    // day's present state.
    if (_label) _label->setTextColor(selected ? engine::Color4B::WHITE : getTextColor());
}

}  // namespace kavren
