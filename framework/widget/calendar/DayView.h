#pragma once
// One day cell of a month calendar: a 70 x 70 widget showing the day number, tagged with it.
// Days after today (local time) are not selectable and show a lighter number. A selected day
// shows the selector picture "calendar/selector.png" behind a white number. Subclasses change
// the look through `makeContent` and `getTextColor`. Made with `kavren::create<DayView>(y, m, d)`.
#include <cstdint>

#include "engine/base/Types.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Widget.h"

namespace kavren {

class DayView : public engine::ui::Widget {
public:
    static constexpr const char* kSelectorImage = "calendar/selector.png";

    DayView() = default;
    using engine::ui::Widget::init;
    // Month 1 to 12. Builds the content and turns touches on; false when the widget cannot init.
    virtual bool init(int year, int month, int day);

    // Today or earlier, in local time.
    virtual bool isSelectable() const;
    virtual void setSelected(bool selected);
    // Local midnight of the day, in seconds since the epoch.
    virtual int64_t getDate() const;
    virtual void makeContent(int year, int month, int day);
    virtual engine::Color4B getTextColor() const;

    int getYear() const { return _year; }
    int getMonth() const { return _month; }
    int getDay() const { return _day; }
    engine::Label* getLabel() const { return _label; }
    // Null until the day is first selected (or when the picture is missing).
    engine::Sprite* getSelector() const { return _selector; }
    bool isSelected() const { return _selected; }

protected:
    engine::Label* _label = nullptr;
    engine::Sprite* _selector = nullptr;
    int _year = 0;
    int _month = 0;
    int _day = 0;
    bool _selected = false;
};

}  // namespace kavren
