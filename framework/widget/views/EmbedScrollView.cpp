/*
 * A scroll view set up from a layout element that can sit inside another of its kind and share a
 * gesture with it. On entering the scene it finds the nearest outer view, and touches are handled
 * here first and then passed up through passUp. Once a drag goes far enough along this view's own
 * direction, passing stops until the gesture ends. Separately, changes to the children mark the
 * inner size as stale, and the next visit recomputes it.
 */
#include "framework/widget/views/EmbedScrollView.h"

#include <algorithm>
#include <cmath>

#include "framework/layout/ValueReaders.h"

namespace kavren {

using engine::ui::Layout;

bool EmbedScrollView::init(const nlohmann::json& element) {
    if (!ScrollView::init()) return false;
    setBounceEnabled(true);
    setScrollBarEnabled(false);
    _autoInnerSize = getBool(element, "autoInnerSize", false);
    if (isPresent(element, "size")) setContentSize(getSize(element, "size"));
    if (isPresent(element, "innerSize")) setInnerContainerSize(getSize(element, "innerSize"));
    if (isPresent(element, "innerPosition")) setInnerContainerPosition(getVec2(element, "innerPosition"));
    // A missing or unknown "dir" leaves the direction as it was.
    const std::string dir = getString(element, "dir");
    if (dir == "horizontal") setDirection(Direction::HORIZONTAL);
    else if (dir == "vertical") setDirection(Direction::VERTICAL);
    else if (dir == "both") setDirection(Direction::BOTH);
    const std::string layout = getString(element, "layout");
    if (layout == "horizontal") setLayoutType(Layout::Type::HORIZONTAL);
    else if (layout == "vertical") setLayoutType(Layout::Type::VERTICAL);
    else if (layout == "relative") setLayoutType(Layout::Type::RELATIVE);
    else if (layout == "vertital") setDirection(Direction::VERTICAL);  // a misspelling layouts rely on
    // Makes the first visit compute the inner size even if no child is added after this point.
    _innerSizeDirty = true;
    return true;
}

// The new object starts with one reference: failure gives it back at once, success hands it to the
// autorelease pool, so the caller must add or retain the view to keep it.
engine::Node* EmbedScrollView::buildElement(NodeMaker&, engine::Node*, const nlohmann::json& element) {
    auto* view = new EmbedScrollView();
    if (!view->init(element)) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

void EmbedScrollView::addChild(engine::Node* child, int localZOrder, const std::string& name) {
    ScrollView::addChild(child, localZOrder, name);
    // Only marks the size as stale, so adding many children in a row costs one recalculation at
    // the next visit.
    _innerSizeDirty = true;
}

void EmbedScrollView::removeChild(engine::Node* child, bool cleanup) {
    ScrollView::removeChild(child, cleanup);
    _innerSizeDirty = true;
}

void EmbedScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    _innerSizeDirty = true;
}

void EmbedScrollView::onEnter() {
    ScrollView::onEnter();
    // Searched anew on each entry, as the view may have been moved under another parent. The
    // pointer is not owned, and onExit clears it so that it is not used while this view is off the
    // scene.
    _parentScroll = nullptr;
    for (engine::Node* node = getParent(); node; node = node->getParent()) {
        if (auto* outer = dynamic_cast<EmbedScrollView*>(node)) {
            _parentScroll = outer;
            break;
        }
    }
}

void EmbedScrollView::onExit() {
    _parentScroll = nullptr;
    ScrollView::onExit();
}

void EmbedScrollView::visit() {
    if (_innerSizeDirty) {
        // Cleared before the update, so a change to the children made during it is picked up on
        // the next visit.
        _innerSizeDirty = false;
        updateInnerSize();
    }
    ScrollView::visit();
}

// Adds up the children along the layout's axis and never goes below the view's own size. Three
// children 100 wide with margins of 5 on both sides total 330: a view 300 wide gets an inner width
// of 330, one 400 wide gets 400. The other axis keeps its value, and a child's scale is not
// counted.
void EmbedScrollView::updateInnerSize() {
    const Layout::Type type = getLayoutType();
    if (!_autoInnerSize || (type != Layout::Type::HORIZONTAL && type != Layout::Type::VERTICAL)) return;
    const bool horizontal = type == Layout::Type::HORIZONTAL;
    float total = 0;
    for (engine::Node* node : getChildren()) {
        auto* child = dynamic_cast<engine::ui::Widget*>(node);
        // Children that are not widgets, or have no layout parameter, add nothing to the total.
        if (!child || !child->getLayoutParameter()) continue;
        const engine::ui::Margin& m = child->getLayoutParameter()->getMargin();
        const engine::Size& size = child->getContentSize();
        total += horizontal ? size.width + m.left + m.right : size.height + m.top + m.bottom;
    }
    engine::Size inner = getInnerContainerSize();
    if (horizontal) inner.width = std::max(total, getContentSize().width);
    else inner.height = std::max(total, getContentSize().height);
    setInnerContainerSize(inner);
}

// The outer view receives this view as the sender, even when the touch began on a widget further
// inside.
void EmbedScrollView::passUp(TouchEventType event, engine::Touch* touch) {
    if (_propagateTouchEvents && _parentScroll) _parentScroll->interceptTouchEvent(event, this, touch);
}

bool EmbedScrollView::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    const bool accepted = ScrollView::onTouchBegan(touch, event);
    if (accepted && _parentScroll) {
        // The highlight marks this view as still holding the gesture; onTouchMoved stops scrolling
        // here once it is gone.
        setHighlighted(true);
        // Each gesture starts out shared, whatever the previous one left behind.
        setPropagateTouchEvents(true);
        passUp(TouchEventType::BEGAN, touch);
    }
    return accepted;
}

void EmbedScrollView::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    // The outer view un-highlights this one when it takes the gesture.
    if (isHighlighted() || !_parentScroll) ScrollView::onTouchMoved(touch, event);
    // Sent even when this view no longer scrolls, so the outer one can go on following the finger.
    passUp(TouchEventType::MOVED, touch);
}

void EmbedScrollView::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    ScrollView::onTouchEnded(touch, event);
    // Sharing is switched back on before the event goes up. Without this, an outer view that saw
    // the gesture begin would never hear it end if handleMoveLogic had cut it off.
    setPropagateTouchEvents(true);
    passUp(TouchEventType::ENDED, touch);
}

void EmbedScrollView::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    ScrollView::onTouchCancelled(touch, event);
    setPropagateTouchEvents(true);
    passUp(TouchEventType::CANCELED, touch);
}

// Repeats the event to the next outer view, so nesting deeper than two levels works step by step.
void EmbedScrollView::interceptTouchEvent(TouchEventType event, engine::ui::Widget* sender, engine::Touch* touch) {
    ScrollView::interceptTouchEvent(event, sender, touch);
    passUp(event, touch);
}

void EmbedScrollView::handleMoveLogic(engine::Touch* touch) {
    ScrollView::handleMoveLogic(touch);
    if (!_propagateTouchEvents || getDirection() == Direction::NONE) return;
    // Measured from where the touch started, not from the last move, so a slow drag adds up to the
    // threshold as well. Movement across the view's direction is left to the outer view.
    const engine::Vec2 moved = alongDirection(touch->getLocation() - touch->getStartLocation());
    if (std::hypot(moved.x, moved.y) > getChildFocusCancelOffset()) setPropagateTouchEvents(false);
}

}  // namespace kavren
