#pragma once
// How a layout places one widget child: its margins, and for a linear layout its gravity across
// the line, for a relative layout its alignment to the parent or to a named sibling. A widget
// holds one parameter (Widget::setLayoutParameter); the layout reads it each time it arranges.
#include <string>

#include "engine/base/Ref.h"

namespace engine::ui {

// Space kept free around a widget, in the widget's parent's units.
struct Margin {
    float left = 0, top = 0, right = 0, bottom = 0;
    constexpr Margin() = default;
    constexpr Margin(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
    constexpr bool operator==(const Margin& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    constexpr bool operator!=(const Margin& o) const { return !(*this == o); }
    static const Margin ZERO;
};
inline constexpr Margin Margin::ZERO{};

class LayoutParameter : public Ref {
public:
    enum class Type { NONE, LINEAR, RELATIVE };

    static LayoutParameter* create();
    virtual bool init() { return true; }

    Type getLayoutType() const { return _layoutParameterType; }
    void setMargin(const Margin& margin) { _margin = margin; }
    const Margin& getMargin() const { return _margin; }

protected:
    explicit LayoutParameter(Type type = Type::NONE) : _layoutParameterType(type) {}

    Type _layoutParameterType;
    Margin _margin;
};

// Vertical layouts read LEFT, RIGHT and CENTER_HORIZONTAL; horizontal ones TOP, BOTTOM and
// CENTER_VERTICAL; NONE (and a gravity of the other axis) keeps to the left or the top.
class LinearLayoutParameter : public LayoutParameter {
public:
    enum class LinearGravity { NONE, LEFT, TOP, RIGHT, BOTTOM, CENTER_VERTICAL, CENTER_HORIZONTAL };

    static LinearLayoutParameter* create();

    void setGravity(LinearGravity gravity) { _linearGravity = gravity; }
    LinearGravity getGravity() const { return _linearGravity; }

protected:
    LinearLayoutParameter() : LayoutParameter(Type::LINEAR) {}

    LinearGravity _linearGravity = LinearGravity::NONE;
};

// PARENT_* aligns the widget inside the layout's box; LOCATION_* puts it beside the sibling whose
// relative name is `relativeToWidgetName` (above, left of, right of or below it), aligned along
// that side. A sibling that cannot be found leaves the widget where it is.
class RelativeLayoutParameter : public LayoutParameter {
public:
    enum class RelativeAlign {
        NONE,
        PARENT_TOP_LEFT,
        PARENT_TOP_CENTER_HORIZONTAL,
        PARENT_TOP_RIGHT,
        PARENT_LEFT_CENTER_VERTICAL,
        CENTER_IN_PARENT,
        PARENT_RIGHT_CENTER_VERTICAL,
        PARENT_LEFT_BOTTOM,
        PARENT_BOTTOM_CENTER_HORIZONTAL,
        PARENT_RIGHT_BOTTOM,
        LOCATION_ABOVE_LEFTALIGN,
        LOCATION_ABOVE_CENTER,
        LOCATION_ABOVE_RIGHTALIGN,
        LOCATION_LEFT_OF_TOPALIGN,
        LOCATION_LEFT_OF_CENTER,
        LOCATION_LEFT_OF_BOTTOMALIGN,
        LOCATION_RIGHT_OF_TOPALIGN,
        LOCATION_RIGHT_OF_CENTER,
        LOCATION_RIGHT_OF_BOTTOMALIGN,
        LOCATION_BELOW_LEFTALIGN,
        LOCATION_BELOW_CENTER,
        LOCATION_BELOW_RIGHTALIGN,
    };

    static RelativeLayoutParameter* create();

    void setAlign(RelativeAlign align) { _relativeAlign = align; }
    RelativeAlign getAlign() const { return _relativeAlign; }
    // The name other widgets of the same layout use to refer to this one.
    void setRelativeName(const std::string& name) { _relativeLayoutName = name; }
    const std::string& getRelativeName() const { return _relativeLayoutName; }
    void setRelativeToWidgetName(const std::string& name) { _relativeWidgetName = name; }
    const std::string& getRelativeToWidgetName() const { return _relativeWidgetName; }

protected:
    RelativeLayoutParameter() : LayoutParameter(Type::RELATIVE) {}

    RelativeAlign _relativeAlign = RelativeAlign::NONE;
    std::string _relativeLayoutName;
    std::string _relativeWidgetName;
};

}  // namespace engine::ui
