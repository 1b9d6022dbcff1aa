#pragma once
// A widget that arranges its widget children by their layout parameters:
//   ABSOLUTE    leaves every child where it was put;
//   VERTICAL    stacks them top-down from the top edge, in child order;
//   HORIZONTAL  lines them up left to right from the left edge, in child order;
//   RELATIVE    aligns each to the layout's box or beside a named sibling.
// Linear layouts place each child by its bounding box (anchor, size and scale) and its margins:
// the space before it on the line's axis, and across the line its gravity (LinearLayoutParameter)
// with the margin on that side. A child without a parameter has no margins and no gravity.
// Non-widget children are never moved.
// Arranging is lazy: adding or removing a child, a child's new size or parameter, the layout's
// own size or type mark it dirty, and the next visit (or forceDoLayout) arranges it once.
// A clipping layout (setClippingEnabled) keeps touches outside its box from its descendants.
#include <string>

#include "engine/ui/LayoutParameter.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Layout : public Widget {
public:
    enum class Type { ABSOLUTE, VERTICAL, HORIZONTAL, RELATIVE };
    enum class ClippingType { STENCIL, SCISSOR };

    static Layout* create();
    bool init() override;
    std::string getDescription() const override { return "Layout"; }

    virtual void setLayoutType(Type type);
    virtual Type getLayoutType() const { return _layoutType; }

    virtual void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
    bool isClippingEnabled() const { return _clippingEnabled; }
    void setClippingType(ClippingType type) { _clippingType = type; }
    ClippingType getClippingType() const { return _clippingType; }

    void requestDoLayout() { _doLayoutDirty = true; }
    bool isLayoutDirty() const { return _doLayoutDirty; }
    // Marks the layout dirty and arranges it now.
    virtual void forceDoLayout();
    // Arranges the children when the layout is dirty, then clears the flag; nothing otherwise.
    // Subclasses that measure the result call this first.
    virtual void doLayout();

    using Widget::addChild;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    // Arranges first when dirty.
    void visit() override;

protected:
    Layout() = default;
    void onSizeChanged() override;
    // The box the children are arranged in.
    virtual Size getLayoutContentSize() const { return getContentSize(); }

    Type _layoutType = Type::ABSOLUTE;
    bool _clippingEnabled = false;
    ClippingType _clippingType = ClippingType::STENCIL;
    bool _doLayoutDirty = true;

private:
    void doVerticalLayout();
    void doHorizontalLayout();
    void doRelativeLayout();
};

}  // namespace engine::ui
