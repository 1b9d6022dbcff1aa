#pragma once
// A scroll view that lines up its items along its direction: top-down for a vertical list (and
// for NONE and BOTH), left to right for a horizontal one. Contract:
// - Every widget added as a child (any addChild form, pushBackCustomItem, insertCustomItem) is an
//   item; items are kept in list order (getItems, mutable for callers that reorder them), which
//   may differ from the children's z order. Removing the child removes the item.
// - Arranging is lazy: item changes, an item's new size, the list's size, direction, margin,
//   padding or gravity mark it dirty; the next visit (or forceDoLayout, or a jump or scroll to an
//   item) arranges it once. Items stand by their bounding boxes, the padding inside the inner
//   container's edges and the items margin between neighbours; across the line, the gravity.
// - The inner container is sized to fit the items, never smaller than the view; across the line
//   it is as wide (or high) as the view.
// - onItemListChanged runs after every change of the item list; subclasses extend it.
// The inner container never arranges children by itself: the list does.
#include "engine/ui/ScrollView.h"

namespace engine::ui {

class ListView : public ScrollView {
public:
    // LEFT, RIGHT, CENTER_HORIZONTAL for vertical lists; TOP, BOTTOM, CENTER_VERTICAL for
    // horizontal ones; a gravity of the other axis centres.
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };

    static constexpr float kDefaultScrollTime = 1.0f;

    static ListView* create();
    bool init() override;
    std::string getDescription() const override { return "ListView"; }

    void setDirection(Direction direction) override;
    void setLayoutType(Type) override {}

    // --- items ---
    void pushBackCustomItem(Widget* item) { addChild(item); }
    // At `index` in the list order (the end when beyond it).
    void insertCustomItem(Widget* item, long index);
    void removeItem(long index);
    void removeLastItem() { removeItem(static_cast<long>(_items.size()) - 1); }
    void removeAllItems() { removeAllChildren(); }
    Widget* getItem(long index) const;
    Vector<Widget*>& getItems() { return _items; }
    const Vector<Widget*>& getItems() const { return _items; }
    // -1 when not an item.
    long getIndex(Widget* item) const { return _items.getIndex(item); }

    // --- arrangement ---
    void setItemsMargin(float margin);
    float getItemsMargin() const { return _itemsMargin; }
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return _gravity; }
    void setPadding(float left, float top, float right, float bottom);
    void setLeftPadding(float padding) { setPadding(padding, _padding.top, _padding.right, _padding.bottom); }
    void setTopPadding(float padding) { setPadding(_padding.left, padding, _padding.right, _padding.bottom); }
    void setRightPadding(float padding) { setPadding(_padding.left, _padding.top, padding, _padding.bottom); }
    void setBottomPadding(float padding) { setPadding(_padding.left, _padding.top, _padding.right, padding); }
    float getLeftPadding() const { return _padding.left; }
    float getTopPadding() const { return _padding.top; }
    float getRightPadding() const { return _padding.right; }
    float getBottomPadding() const { return _padding.bottom; }
    // Arranges now.
    void refreshView() { forceDoLayout(); }
    void doLayout() override;

    // Brings the point of the item at `itemAnchorPoint` (fractions of its box) to the point of
    // the view at `positionRatioInView` (fractions of its size), as far as the bounds allow.
    void jumpToItem(long index, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint);
    void scrollToItem(long index, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint,
                      float timeInSec = kDefaultScrollTime);

    // --- children are items ---
    using ScrollView::addChild;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void visit() override;

protected:
    ListView() = default;
    virtual void onItemListChanged() { requestDoLayout(); }
    void onSizeChanged() override;
    // The container position that puts the item's anchor at the view's point (unclamped).
    Vec2 itemDestination(Widget* item, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint);
    bool isHorizontal() const { return _direction == Direction::HORIZONTAL; }

    Vector<Widget*> _items;
    float _itemsMargin = 0;
    Gravity _gravity = Gravity::CENTER_VERTICAL;
    Margin _padding;
};

}  // namespace engine::ui
