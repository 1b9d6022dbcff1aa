/*
 * Turns the children's layout parameters into positions, lazily. Changes to the tree, size or type
 * only raise _doLayoutDirty; visit or forceDoLayout then reaches doLayout, which picks an
 * arranging method and lowers the flag. The arranging methods work with the lower-left corners of
 * bounding boxes, y growing upwards, and share placeOnAxis to align within a range and moveBoxTo
 * to move. The linear ones carry a running edge from child to child, while the relative one finds
 * siblings by name and places them first, by recursion.
 */
#include "engine/ui/Layout.h"

#include <unordered_map>

#include "engine/actions/Action.h"  // autoreleasedIf

namespace engine::ui {

namespace {

// Moves a child so that its bounding box's lower-left corner lands on `corner`.
void moveBoxTo(Widget* child, const Vec2& corner) {
    // Shifting the position by the box's offset works for any anchor or scale. With the box at
    // (10, 20), the position at (35, 40) and corner (0, 100), the shift is (-10, 80) and the new
    // position (25, 120).
    Rect box = child->getBoundingBox();
    child->setPosition(child->getPosition() + (corner - box.origin));
}

// The widget children, from a copy: setters of subclasses may touch the tree.
template <class Fn>
void forEachWidget(const Vector<Node*>& children, const Fn& fn) {
    Vector<Node*> copy = children;
    for (Node* node : copy)
        if (auto* widget = dynamic_cast<Widget*>(node)) fn(widget);
}

Margin marginOf(const Widget* child) {
    const LayoutParameter* parameter = child->getLayoutParameter();
    return parameter ? parameter->getMargin() : Margin();
}

// A missing parameter and one of another kind both make the cast null, and so count as NONE.
LinearLayoutParameter::LinearGravity gravityOf(const Widget* child) {
    auto* parameter = dynamic_cast<const LinearLayoutParameter*>(child->getLayoutParameter());
    return parameter ? parameter->getGravity() : LinearLayoutParameter::LinearGravity::NONE;
}

// Where a box of `size` starts on one axis when it goes to the low end, the middle or the high
// end of the range [lo, hi].
enum class Edge { LOW, MID, HIGH };
// Callers take the margins off the range first. For lo 10, hi 190 and size 50 the results are 10,
// 75 and 140. A box larger than the range is not shrunk: with size 200, MID gives 0 and HIGH gives
// -10, both below lo.
float placeOnAxis(Edge edge, float lo, float hi, float size) {
    switch (edge) {
        case Edge::LOW: return lo;
        case Edge::MID: return (lo + hi - size) / 2;
        case Edge::HIGH: return hi - size;
    }
    return lo;
}

// What a relative alignment refers to, and the edge it takes on each axis. Beside a sibling only
// the edge along the shared side counts; the other axis is the side itself.
enum class RelativeTo { NONE, PARENT, ABOVE, BELOW, LEFT_OF, RIGHT_OF };
struct AlignRule {
    RelativeTo to;
    Edge x, y;
};
using Align = RelativeLayoutParameter::RelativeAlign;
// Indexed by the numeric value of RelativeAlign, so the rows must stay in the order of that enum.
constexpr AlignRule kAlignRules[] = {
    {RelativeTo::NONE, Edge::LOW, Edge::LOW},        // NONE
    {RelativeTo::PARENT, Edge::LOW, Edge::HIGH},     // PARENT_TOP_LEFT
    {RelativeTo::PARENT, Edge::MID, Edge::HIGH},     // PARENT_TOP_CENTER_HORIZONTAL
    {RelativeTo::PARENT, Edge::HIGH, Edge::HIGH},    // PARENT_TOP_RIGHT
    {RelativeTo::PARENT, Edge::LOW, Edge::MID},      // PARENT_LEFT_CENTER_VERTICAL
    {RelativeTo::PARENT, Edge::MID, Edge::MID},      // CENTER_IN_PARENT
    {RelativeTo::PARENT, Edge::HIGH, Edge::MID},     // PARENT_RIGHT_CENTER_VERTICAL
    {RelativeTo::PARENT, Edge::LOW, Edge::LOW},      // PARENT_LEFT_BOTTOM
    {RelativeTo::PARENT, Edge::MID, Edge::LOW},      // PARENT_BOTTOM_CENTER_HORIZONTAL
    {RelativeTo::PARENT, Edge::HIGH, Edge::LOW},     // PARENT_RIGHT_BOTTOM
    {RelativeTo::ABOVE, Edge::LOW, Edge::LOW},       // LOCATION_ABOVE_LEFTALIGN
    {RelativeTo::ABOVE, Edge::MID, Edge::LOW},       // LOCATION_ABOVE_CENTER
    {RelativeTo::ABOVE, Edge::HIGH, Edge::LOW},      // LOCATION_ABOVE_RIGHTALIGN
    {RelativeTo::LEFT_OF, Edge::HIGH, Edge::HIGH},   // LOCATION_LEFT_OF_TOPALIGN
    {RelativeTo::LEFT_OF, Edge::HIGH, Edge::MID},    // LOCATION_LEFT_OF_CENTER
    {RelativeTo::LEFT_OF, Edge::HIGH, Edge::LOW},    // LOCATION_LEFT_OF_BOTTOMALIGN
    {RelativeTo::RIGHT_OF, Edge::LOW, Edge::HIGH},   // LOCATION_RIGHT_OF_TOPALIGN
    {RelativeTo::RIGHT_OF, Edge::LOW, Edge::MID},    // LOCATION_RIGHT_OF_CENTER
    {RelativeTo::RIGHT_OF, Edge::LOW, Edge::LOW},    // LOCATION_RIGHT_OF_BOTTOMALIGN
    {RelativeTo::BELOW, Edge::LOW, Edge::HIGH},      // LOCATION_BELOW_LEFTALIGN
    {RelativeTo::BELOW, Edge::MID, Edge::HIGH},      // LOCATION_BELOW_CENTER
    {RelativeTo::BELOW, Edge::HIGH, Edge::HIGH},     // LOCATION_BELOW_RIGHTALIGN
};
// Catches a missing or extra row, but not two rows in the wrong order.
static_assert(std::size(kAlignRules) == static_cast<size_t>(Align::LOCATION_BELOW_RIGHTALIGN) + 1);

}  // namespace

Layout* Layout::create() {
    auto* layout = new Layout();
    return autoreleasedIf(layout, layout->init());
}

bool Layout::init() {
    if (!Widget::init()) return false;
    // Makes the layout's position its lower-left corner.
    setAnchorPoint(Vec2::ZERO);
    return true;
}

void Layout::setLayoutType(Type type) {
    _layoutType = type;
    requestDoLayout();
}

void Layout::addChild(Node* child, int localZOrder, const std::string& name) {
    Widget::addChild(child, localZOrder, name);
    requestDoLayout();
}

void Layout::removeChild(Node* child, bool cleanup) {
    Widget::removeChild(child, cleanup);
    requestDoLayout();
}

void Layout::removeAllChildrenWithCleanup(bool cleanup) {
    Widget::removeAllChildrenWithCleanup(cleanup);
    requestDoLayout();
}

void Layout::onSizeChanged() {
    Widget::onSizeChanged();
    requestDoLayout();
}

void Layout::visit() {
    // A hidden layout keeps its dirty flag and is arranged on its first visible visit.
    if (!_visible) return;
    // Must precede the base visit, so that the children are visited at their new places.
    if (_doLayoutDirty) doLayout();
    Widget::visit();
}

// Raises the flag first because doLayout returns at once when it is down. Useful after editing a
// parameter in place: setMargin, setGravity and setAlign just store the value and mark no layout
// dirty.
void Layout::forceDoLayout() {
    requestDoLayout();
    doLayout();
}

void Layout::doLayout() {
    if (!_doLayoutDirty) return;
    switch (_layoutType) {
        case Type::ABSOLUTE: break;
        case Type::VERTICAL: doVerticalLayout(); break;
        case Type::HORIZONTAL: doHorizontalLayout(); break;
        case Type::RELATIVE: doRelativeLayout(); break;
    }
    // Lowered last, so requests raised by the arranging itself are dropped and do not cause
    // another pass on the next visit.
    _doLayoutDirty = false;
}

// `top` is the upper limit for the next child. In a layout 200 high, a child 40 high with margins
// 10 above and 5 below gets y = 200 - 10 - 40 = 150 and leaves top at 145. Adjacent margins add
// up: a second child with 10 above starts 15 below the first. Children that do not fit continue
// below zero.
void Layout::doVerticalLayout() {
    using Gravity = LinearLayoutParameter::LinearGravity;
    const Size area = getLayoutContentSize();
    float top = area.height;
    forEachWidget(_children, [&](Widget* child) {
        const Margin m = marginOf(child);
        const Size size = child->getBoundingBox().size;
        Edge edge = Edge::LOW;
        if (gravityOf(child) == Gravity::RIGHT) edge = Edge::HIGH;
        if (gravityOf(child) == Gravity::CENTER_HORIZONTAL) edge = Edge::MID;
        float x = placeOnAxis(edge, m.left, area.width - m.right, size.width);
        float y = top - m.top - size.height;
        moveBoxTo(child, {x, y});
        top = y - m.bottom;
    });
}

void Layout::doHorizontalLayout() {
    using Gravity = LinearLayoutParameter::LinearGravity;
    const Size area = getLayoutContentSize();
    // The next child's left limit: a child 40 wide with margins 10 left and 5 right gets x = 10
    // and moves this to 55.
    float left = 0;
    forEachWidget(_children, [&](Widget* child) {
        const Margin m = marginOf(child);
        const Size size = child->getBoundingBox().size;
        // HIGH is the top edge, as y grows upwards.
        Edge edge = Edge::HIGH;
        if (gravityOf(child) == Gravity::BOTTOM) edge = Edge::LOW;
        if (gravityOf(child) == Gravity::CENTER_VERTICAL) edge = Edge::MID;
        float x = left + m.left;
        float y = placeOnAxis(edge, m.bottom, area.height - m.top, size.height);
        moveBoxTo(child, {x, y});
        left = x + size.width + m.right;
    });
}

void Layout::doRelativeLayout() {
    const Size area = getLayoutContentSize();
    Vector<Node*> children = _children;
    auto parameterOf = [](const Widget* w) { return dynamic_cast<const RelativeLayoutParameter*>(w->getLayoutParameter()); };
    // With duplicate names the first in child order wins. A sibling can be found only if it
    // carries a relative parameter itself, since its name is stored there.
    auto findSibling = [&](const std::string& name) -> Widget* {
        if (name.empty()) return nullptr;
        for (Node* node : children) {
            auto* w = dynamic_cast<Widget*>(node);
            const auto* p = w ? parameterOf(w) : nullptr;
            if (p && p->getRelativeName() == name) return w;
        }
        return nullptr;
    };

    // A widget placed beside a sibling waits for that sibling's place; a cycle keeps the rest as is.
    enum class State { PENDING, PLACING, PLACED };
    // A first lookup inserts a zero-valued state, which is PENDING, so that enumerator has to stay
    // first.
    std::unordered_map<Widget*, State> states;
    // Takes itself as an argument because a lambda cannot name itself. If A refers to B and B to
    // A, placing A marks it PLACING and recurses to B; B's call back to A returns at once, so B is
    // placed against A's present box, and then A against B's new one.
    auto place = [&](auto& self, Widget* child) -> void {
        State& state = states[child];
        if (state != State::PENDING) return;
        state = State::PLACING;
        const auto* parameter = parameterOf(child);
        const auto alignIndex = parameter ? static_cast<size_t>(parameter->getAlign()) : 0;
        // A missing parameter or a value beyond the table falls back to the NONE row, which moves
        // nothing.
        const AlignRule rule = alignIndex < std::size(kAlignRules) ? kAlignRules[alignIndex] : kAlignRules[0];
        const Margin m = parameter ? parameter->getMargin() : Margin();
        const Size size = child->getBoundingBox().size;
        if (rule.to == RelativeTo::PARENT) {
            moveBoxTo(child, {placeOnAxis(rule.x, m.left, area.width - m.right, size.width),
                              placeOnAxis(rule.y, m.bottom, area.height - m.top, size.height)});
        } else if (rule.to != RelativeTo::NONE) {
            // The parameter cannot be null here, because a null one selects the NONE row.
            Widget* sibling = findSibling(parameter->getRelativeToWidgetName());
            if (sibling && sibling != child) {
                // The sibling has to settle before its box is read.
                self(self, sibling);
                const Rect s = sibling->getBoundingBox();
                // Both axes are first aligned within the sibling's span, then the lines below
                // replace the one that leads away from it. With a sibling spanning x 100 to 200
                // and y 50 to 80, a 40 by 20 child with left margin 5 and bottom margin 10, placed
                // above and left-aligned, lands at (105, 90). The margins are the child's own; the
                // sibling's are not read.
                float x = placeOnAxis(rule.x, s.getMinX() + m.left, s.getMaxX() - m.right, size.width);
                float y = placeOnAxis(rule.y, s.getMinY() + m.bottom, s.getMaxY() - m.top, size.height);
                if (rule.to == RelativeTo::ABOVE) y = s.getMaxY() + m.bottom;
                if (rule.to == RelativeTo::BELOW) y = s.getMinY() - m.top - size.height;
                if (rule.to == RelativeTo::LEFT_OF) x = s.getMinX() - m.right - size.width;
                if (rule.to == RelativeTo::RIGHT_OF) x = s.getMaxX() + m.left;
                moveBoxTo(child, {x, y});
            }
        }
        states[child] = State::PLACED;
    };
    forEachWidget(children, [&](Widget* child) { place(place, child); });
}

}  // namespace engine::ui
