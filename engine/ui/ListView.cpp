/*
 * Keeps an ordered list of the widgets in the scroll view's inner container and stacks them along
 * the scroll direction. Adding or removing a child first changes the container, then _items, then
 * runs onItemListChanged, which asks for a layout. The arrangement setters only ask for a layout
 * as well; doLayout does the work, sizing the container before it places any item. Jumps and
 * scrolls to an item force that layout first, then hand a container position to the base class.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

namespace engine::ui {

ListView* ListView::create() {
    auto* view = new ListView();
    return autoreleasedIf(view, view->init());
}

// The base init has to succeed first: it creates the inner container that visit and doLayout use
// without a null check.
bool ListView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::VERTICAL);
    return true;
}

void ListView::setDirection(Direction direction) {
    ScrollView::setDirection(direction);
    requestDoLayout();
}

// --- items ---

void ListView::addChild(Node* child, int localZOrder, const std::string& name) {
    ScrollView::addChild(child, localZOrder, name);
    auto* item = dynamic_cast<Widget*>(child);
    // The parent is checked after the base call, so only a widget that really landed in the
    // container is listed, and only once.
    if (!item || item->getParent() != _innerContainer || _items.contains(item)) return;
    _items.pushBack(item);
    onItemListChanged();
}

void ListView::insertCustomItem(Widget* item, long index) {
    if (!item) return;
    // Calls the base version on purpose: this class's addChild would append the item, and the
    // check below would then return before the insert.
    ScrollView::addChild(item, item->getLocalZOrder(), item->getName());
    if (item->getParent() != _innerContainer || _items.contains(item)) return;
    _items.insert(static_cast<size_t>(std::max(0L, index)), item);
    onItemListChanged();
}

// An index out of range gives null, which removeChild ignores, so removeLastItem on an empty list
// (index -1) does nothing.
void ListView::removeItem(long index) { removeChild(getItem(index)); }

Widget* ListView::getItem(long index) const {
    if (index < 0 || static_cast<size_t>(index) >= _items.size()) return nullptr;
    return _items.at(static_cast<size_t>(index));
}

void ListView::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    // The container may hold the last reference, and the child is still needed for the lookup
    // after its removal.
    RefPtr<Node> keep(child);
    ScrollView::removeChild(child, cleanup);
    auto* item = dynamic_cast<Widget*>(child);
    if (!item || !_items.contains(item)) return;
    _items.eraseObject(item);
    onItemListChanged();
}

void ListView::removeAllChildrenWithCleanup(bool cleanup) {
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    _items.clear();
    onItemListChanged();
}

// --- arrangement ---

void ListView::setItemsMargin(float margin) {
    _itemsMargin = margin;
    requestDoLayout();
}

void ListView::setGravity(Gravity gravity) {
    _gravity = gravity;
    requestDoLayout();
}

void ListView::setPadding(float left, float top, float right, float bottom) {
    _padding = Margin(left, top, right, bottom);
    requestDoLayout();
}

void ListView::onSizeChanged() {
    ScrollView::onSizeChanged();
    requestDoLayout();
}

void ListView::visit() {
    // An item that changed its size marks the inner container, not the list.
    if (_innerContainer->isLayoutDirty()) requestDoLayout();
    ScrollView::visit();
}

void ListView::doLayout() {
    // The container's own flag counts too, because itemDestination can call this before visit has
    // passed that flag on.
    if (!_doLayoutDirty && !_innerContainer->isLayoutDirty()) return;
    const bool horizontal = isHorizontal();
    const Size view = getContentSize();
    float length = horizontal ? _padding.left + _padding.right : _padding.top + _padding.bottom;
    for (Widget* item : _items) {
        const Size box = item->getBoundingBox().size;
        length += horizontal ? box.width : box.height;
    }
    // The size is unsigned, so without the empty check 0 - 1 would wrap. Three items 50 high,
    // margin 5 and paddings of 10 give 20 + 150 + 10 = 180.
    if (!_items.empty()) length += _itemsMargin * static_cast<float>(_items.size() - 1);
    setInnerContainerSize(horizontal ? Size(length, view.height) : Size(view.width, length));

    // Across the line: where a box starts between the padded edges [lo, hi].
    enum class Across { LOW, MID, HIGH };
    Across across = Across::MID;
    if (_gravity == (horizontal ? Gravity::BOTTOM : Gravity::LEFT)) across = Across::LOW;
    if (_gravity == (horizontal ? Gravity::TOP : Gravity::RIGHT)) across = Across::HIGH;
    auto place = [across](float lo, float hi, float size) {
        return across == Across::LOW ? lo : across == Across::HIGH ? hi - size : (lo + hi - size) / 2;
    };

    // Read back because the container may have been enlarged to the view. A vertical list starts
    // at the top and works down: height 180 and padding 10 put the first 50-high box at y = 120.
    const Size inner = getInnerContainerSize();
    float cursor = horizontal ? _padding.left : inner.height - _padding.top;
    Vector<Widget*> items = _items;  // position setters of subclasses may touch the list
    for (Widget* item : items) {
        const Rect box = item->getBoundingBox();
        Vec2 corner;
        if (horizontal) {
            corner = {cursor, place(_padding.bottom, inner.height - _padding.top, box.size.height)};
            cursor += box.size.width + _itemsMargin;
        } else {
            corner = {place(_padding.left, inner.width - _padding.right, box.size.width), cursor - box.size.height};
            cursor = corner.y - _itemsMargin;
        }
        // Shifting by the box's offset makes the result independent of the item's anchor point.
        item->setPosition(item->getPosition() + (corner - box.origin));
    }
    _doLayoutDirty = false;
}

Vec2 ListView::itemDestination(Widget* item, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint) {
    doLayout();
    const Rect box = item->getBoundingBox();
    const Size& view = getContentSize();
    // The container's anchor is its bottom-left corner, so an item point shows at container
    // position plus itemPoint. An item centre at y = 125 and a view centre at 100 give -25;
    // callers clamp it.
    const Vec2 itemPoint(box.getMinX() + box.size.width * itemAnchorPoint.x,
                         box.getMinY() + box.size.height * itemAnchorPoint.y);
    const Vec2 viewPoint(view.width * positionRatioInView.x, view.height * positionRatioInView.y);
    return viewPoint - itemPoint;
}

void ListView::jumpToItem(long index, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint) {
    if (Widget* item = getItem(index)) jumpToDestination(itemDestination(item, positionRatioInView, itemAnchorPoint));
}

void ListView::scrollToItem(long index, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint,
                            float timeInSec) {
    if (Widget* item = getItem(index))
        startAutoScrollToDestination(itemDestination(item, positionRatioInView, itemAnchorPoint), timeInSec, true);
}

}  // namespace engine::ui
