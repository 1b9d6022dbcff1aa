/*
 * Mirrors the children of a row for right-to-left languages just before the row is drawn. Adding a
 * child marks the row dirty, and the next visit runs the layout if mirroring is enabled and the
 * language calls for it. A list of the x given to each child lets later runs tell children already
 * mirrored from those that are new or were moved.
 */
#include "framework/layout/containers/LayoutRow.h"

#include <algorithm>

#include "framework/base/Kavren.h"
#include "framework/layout/Align.h"
#include "framework/layout/NodeMaker.h"
#include "framework/layout/ValueReaders.h"
#include "framework/layout/Geometry.h"

namespace kavren {

bool LayoutRow::init(bool enableRTL) {
    if (!Node::init()) return false;
    _enableRTL = enableRTL;
    return true;
}

bool LayoutRow::isLayoutDirty() const { return _dirty && _enableRTL && isRightToLeftLanguage(); }

void LayoutRow::doLayout() {
    if (_contentSize.width == 0 && _contentSize.height == 0) {
        // Must precede the reading of the width, since mirroring in a row of width 0 would put the
        // children left of it.
        engine::Size size = getParentSize(this);
        setContentSize(size.width == 0 && size.height == 0 ? getVisibleSize() : size);
    }
    const float width = _contentSize.width;
    // Entries of removed children are empty: a child that comes back is new.
    std::erase_if(_mirrored, [](const Mirrored& m) { return !m.child; });
    for (engine::Node* child : _children) {
        auto it = std::find_if(_mirrored.begin(), _mirrored.end(),
                               [child](const Mirrored& m) { return m.child.get() == child; });
        // Exact comparison is fine: the stored x was read back from the child after it was placed.
        if (it != _mirrored.end() && it->x == child->getPositionX()) continue;
        mirror(child, width);
        if (it != _mirrored.end()) it->x = child->getPositionX();
        else _mirrored.push_back({child, child->getPositionX()});
    }
    _dirty = false;
}

void LayoutRow::mirror(engine::Node* child, float rowWidth) {
    const float extent = child->getContentSize().width * child->getScaleX();
    // Worked out before the anchor changes, as it depends on the old one. In a row of 100, a child
    // 20 wide with anchor 0.5 at x 20 has its left edge at 10; its right edge goes to 90, which is
    // also its new x with anchor 1.
    const float left = child->getPositionX() - positioningAnchor(child).x * extent;
    child->setAnchorPoint({1, child->getAnchorPoint().y});
    // A child that ignores its anchor is placed by its left edge, not by the new anchor.
    const float right = rowWidth - left;
    child->setPositionX(right - (1 - positioningAnchor(child).x) * extent);
}

void LayoutRow::addChild(engine::Node* child, int localZOrder, const std::string& name) {
    Node::addChild(child, localZOrder, name);
    _dirty = true;
}

void LayoutRow::visit() {
    // An invisible row stays dirty and is mirrored when it is first visited while visible.
    if (!_visible) return;
    if (isLayoutDirty()) doLayout();
    Node::visit();
}

engine::Node* LayoutRow::buildElement(NodeMaker&, engine::Node*, const nlohmann::json& element) {
    // The fallback is false although init() without arguments enables mirroring, so a row from a
    // layout must ask for it.
    return kavren::create<LayoutRow>(getBool(element, "enableRTL", false));
}

}  // namespace kavren
