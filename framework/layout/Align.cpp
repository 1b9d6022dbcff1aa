/*
 * Positions nodes in their parents: Align offers chained moves for code, NodeMaker::alignNode does
 * the same from a layout element, and free functions supply the sizes both need. Each move reads
 * the sizes, scale and anchor as they are at the call and sets a position once, so the node needs
 * its parent and its final size beforehand, and a later resize needs a new call. Where a parent
 * gives no usable size, the visible screen size stands in. The safe area is the one shared state:
 * computed on first use, kept in gSafeAreaRect and computed again after resetSafeAreaRect.
 */
#include "framework/layout/Align.h"
#include "framework/layout/Geometry.h"

#include <algorithm>
#include <array>

#include "bridge/Melvo.h"
#include "engine/base/Director.h"
#include "engine/platform/Device.h"
#include "framework/base/Json.h"
#include "framework/layout/LayoutLinks.h"
#include "framework/layout/LayoutMembers.h"
#include "framework/layout/NodeMaker.h"
#include "framework/layout/ValueReaders.h"
#include "framework/strings/Language.h"

namespace kavren {

namespace {

// Both sides must be 0: a size of 100 by 0 does not count as zero.
bool isZero(const engine::Size& s) { return s.width == 0 && s.height == 0; }

// The parent's size without its scale, as the centring moves need it: positions are given in the
// parent's own, unscaled units.
engine::Size plainReference(const engine::Node* node) {
    const engine::Node* parent = node->getParent();
    if (!parent || isZero(parent->getContentSize())) return getVisibleSize();
    return parent->getContentSize();
}

// y of the line `gap` below the bottom edge of `ref`, where `node`'s top edge goes.
float yBelow(const engine::Node* node, const engine::Node* ref, float gap) {
    // Without a reference the line y = 0 takes the place of its bottom edge. For a reference at y
    // 300, 100 high with anchor 0.5, the edge is at 250; a node 40 high with anchor 0.5 and a gap
    // of 10 then goes to 220, so its top is at 240. Scales are not counted, and both nodes have to
    // share a parent for the figures to match.
    float refBottom = 0;
    if (ref) {
        refBottom = ref->getPositionY() -
                    positioningAnchor(ref).y * ref->getContentSize().height;
    }
    return refBottom - (1 - positioningAnchor(node).y) * node->getContentSize().height - gap;
}

}  // namespace

engine::Size Align::getParentSize() const {
    engine::Size visible = getVisibleSize();
    const engine::Node* parent = _node ? _node->getParent() : nullptr;
    if (!parent) return visible;
    float w = parent->getContentSize().width * parent->getScaleX();
    float h = parent->getContentSize().height * parent->getScaleY();
    // Each side falls back by itself, so a parent with a width but no height gives its own width
    // and the screen's height.
    return {w != 0 ? w : visible.width, h != 0 ? h : visible.height};
}

// Puts the node's anchor point on the middle line; the node looks centred only if its horizontal
// anchor is 0.5.
Align& Align::centerX(float dx) {
    if (_node) _node->setPositionX(plainReference(_node).width / 2 + dx);
    return *this;
}

Align& Align::centerY(float dy) {
    if (_node) _node->setPositionY(plainReference(_node).height / 2 + dy);
    return *this;
}

Align& Align::centerBottom(float y) {
    if (_node) _node->setPosition(plainReference(_node).width / 2, y);
    return *this;
}

// Measures from the parent's right edge to the anchor point, whereas rightMargin measures to the
// node's own right edge.
Align& Align::right(float dx) {
    if (_node) _node->setPositionX(getParentSize().width - dx);
    return *this;
}

Align& Align::rightBottom(float dx, float dy) {
    if (_node) _node->setPosition(getParentSize().width - dx, dy);
    return *this;
}

Align& Align::leftTop(float x, float dy) {
    if (_node) _node->setPosition(x, getParentSize().height - dy);
    return *this;
}

// Leaves m between the parent's top and the node's scaled top edge when the anchor is 0.5: with a
// parent 1000 high, m 20 and a node 100 high, y is 930 and the top edge 980.
Align& Align::topMargin(float m) {
    if (!_node) return *this;
    float h = _node->getContentSize().height * _node->getScaleY();
    _node->setPositionY(getParentSize().height - m - positioningAnchor(_node).y * h);
    return *this;
}

Align& Align::rightMargin(float m) {
    if (!_node) return *this;
    float w = _node->getContentSize().width * _node->getScaleX();
    _node->setPositionX(getParentSize().width - m - _node->getAnchorPoint().x * w);
    return *this;
}

// Only the two positions are lined up in x, so the centres match when both nodes have the same
// horizontal anchor of 0.5.
Align& Align::belowCenter(engine::Node* ref, float gap) {
    if (!_node || !ref) return *this;
    _node->setPosition(ref->getPositionX(), yBelow(_node, ref, gap));
    return *this;
}

// Unlike belowCenter it accepts a null ref: the left edge and the bottom edge then both count as
// 0.
Align& Align::belowLeft(engine::Node* ref, float dx, float dy) {
    if (!_node) return *this;
    float refLeft = 0;
    if (ref) refLeft = ref->getPositionX() - positioningAnchor(ref).x * ref->getContentSize().width;
    float x = refLeft + positioningAnchor(_node).x * _node->getContentSize().width + dx;
    _node->setPosition(x, yBelow(_node, ref, dy));
    return *this;
}

// Puts the node halfway between the top of `below` and the bottom of `above`, shrinking it if it
// is too high. With b 100, t 160 and a height of 120, y becomes 130 and the scale 0.5. The scale
// never exceeds 1, and it is 1 when there is no gap or the node has no height, which also avoids a
// division by 0.
void placeBetween(engine::Node* node, engine::Node* below, engine::Node* above, float topWithoutAbove) {
    if (!node || !below) return;
    float b = below->getPositionY() + positioningAnchor(below).y * below->getContentSize().height;
    float t = above ? above->getPositionY() - positioningAnchor(above).y * above->getContentSize().height
                    : topWithoutAbove;
    float height = node->getContentSize().height;
    node->setPositionY((b + t) / 2);
    node->setScale(t > b && height > 0 ? std::min(1.0f, (t - b) / height) : 1.0f);
}

engine::Size getVisibleSize() { return engine::Director::getInstance()->getVisibleSize(); }

// The point is in the node's own coordinates, fit for placing a child, not for the node itself.
engine::Vec2 getCenter(engine::Node* node) {
    engine::Size size = node ? node->getContentSize() : engine::Size::ZERO;
    if (isZero(size)) size = getVisibleSize();
    return {size.width / 2, size.height / 2};
}

// Climbs past parents without a size, such as plain grouping nodes, to the nearest ancestor that
// has one. Their offsets are not added. A zero result means none was found, and alignNode then
// uses the screen.
engine::Size getParentSize(engine::Node* node) {
    for (engine::Node* p = node ? node->getParent() : nullptr; p; p = p->getParent())
        if (!isZero(p->getContentSize())) return p->getContentSize();
    return engine::Size::ZERO;
}

// Covers the children present at the call; those added later need another one.
void enableCascadeOpacityRecursively(engine::Node* node) {
    if (!node) return;
    node->setCascadeOpacityEnabled(true);
    for (engine::Node* child : node->getChildren()) enableCascadeOpacityRecursively(child);
}

engine::Rect gSafeAreaRect;

// A zero size marks the rectangle as not computed. The returned reference is to the shared
// rectangle, so its values change with a reset; copy it to keep them.
const engine::Rect& getSafeAreaRect() {
    if (!isZero(gSafeAreaRect.size)) return gSafeAreaRect;
    // The origin starts over too: a reset keeps the old one, which would take the insets twice.
    gSafeAreaRect = engine::Rect(engine::Vec2::ZERO, getVisibleSize());
    // The insets arrive in the order bottom, left, right, top. On a screen 750 by 1600 with bottom
    // 34 and top 88, the origin's y is 34 and the height 1478. Bottom and left move the origin as
    // well as cutting the size; right and top only cut it.
    const std::array<float, 4> insets = melvo::getDisplayCutout();
    const float bottom = insets[0], left = insets[1], right = insets[2], top = insets[3];
    if (bottom > 0) {
        gSafeAreaRect.origin.y += bottom;
        gSafeAreaRect.size.height -= bottom;
    }
    if (left > 0) {
        gSafeAreaRect.origin.x += left;
        gSafeAreaRect.size.width -= left;
    }
    if (right > 0) gSafeAreaRect.size.width -= right;
    if (top > 0) gSafeAreaRect.size.height -= top;
    return gSafeAreaRect;
}

void resetSafeAreaRect() { gSafeAreaRect.size = engine::Size::ZERO; }

// The layout builder's alignment.

namespace {

// Changing the type is enough, since alignNode counts the horizontal offset inwards from whichever
// edge is used: 20 from the left becomes 20 from the right.
AlignType mirrored(AlignType a) {
    switch (a) {
        case AlignType::LeftBottom: return AlignType::RightBottom;
        case AlignType::Left: return AlignType::Right;
        case AlignType::LeftTop: return AlignType::RightTop;
        case AlignType::RightBottom: return AlignType::LeftBottom;
        case AlignType::Right: return AlignType::Left;
        case AlignType::RightTop: return AlignType::LeftTop;
        default: return a;
    }
}

// Where the offset comes from depends on the screen's shape: tall phones, then tablets.
engine::Vec2 alignOffset(const LayoutMembers& m) {
    // The height is tested first, so a screen 1000 by 1600 takes offsetX if the element has it,
    // then offsetPad, then the plain offset.
    engine::Size visible = getVisibleSize();
    if (visible.height > 1500 && m.offsetX) return readVec2(m.offsetX);
    if (visible.width > 900 && m.offsetPad) return readVec2(m.offsetPad);
    return readVec2(m.offset);
}

// Whether a safe-area member asks to leave the banner's room out ("noAd").
bool leavesBannerOut(const nlohmann::json* value) {
    // Any other value keeps the banner's room. The pointer must not be null; alignNode calls this
    // only for a member that is present.
    return value->is_string() && value->get_ref<const std::string&>() == "noAd";
}

}  // namespace

bool isRightToLeftLanguage() {
    return engine::isRightToLeft(static_cast<engine::LanguageType>(getLang()));
}

// Names are matched exactly, case included. A missing key, a value that is no string and an
// unknown name all give None, which alignNode treats as centring.
AlignType NodeMaker::getAlignType(const nlohmann::json& element, const std::string& key) {
    static constexpr struct {
        std::string_view name;
        AlignType type;
    } kNames[] = {
        {"leftBottom", AlignType::LeftBottom}, {"left", AlignType::Left},
        {"leftTop", AlignType::LeftTop},       {"bottom", AlignType::Bottom},
        {"center", AlignType::Center},         {"top", AlignType::Top},
        {"rightBottom", AlignType::RightBottom}, {"right", AlignType::Right},
        {"rightTop", AlignType::RightTop},
    };
    if (!element.is_object()) return AlignType::None;
    auto it = element.find(key);
    if (it == element.end() || !it->is_string()) return AlignType::None;
    const std::string& name = it->get_ref<const std::string&>();
    for (const auto& row : kNames)
        if (row.name == name) return row.type;
    return AlignType::None;
}

// An explicit position wins over everything else: alignment, offsets and safe area are then not
// read.
void NodeMaker::alignNode(engine::Node* node, const nlohmann::json& element) {
    if (!node) return;
    const LayoutMembers m(element);
    if (m.position) {
        node->setPosition(readVec2(m.position));
        return;
    }
    AlignType a = getAlignType(element, "align");
    if (isRightToLeftLanguage() && readBool(m.enableRTL, false)) a = mirrored(a);

    const engine::Vec2 offset = alignOffset(m);
    const double ox = offset.x, oy = offset.y;

    engine::Size ref = getParentSize(node);
    if (ref.width == 0 && ref.height == 0) ref = getVisibleSize();
    const double W = ref.width, H = ref.height;

    // t and b are the heights kept free at the top and the bottom. On a screen 1600 high with
    // insets 88 and 34 and a top banner 100 high, t is 1600 - (1512 - 100) = 188 and b is 34. The
    // banner counts on one side only, the one bannerOnTop() names.
    double t = 0, b = 0;
    if (m.safeTop || m.safeBottom) {
        const engine::Rect& safe = getSafeAreaRect();
        const float visibleHeight = getVisibleSize().height;
        if (m.safeTop) {
            bool ad = !leavesBannerOut(m.safeTop) && layoutLinks().bannerOnTop();
            t = visibleHeight - (safe.getMaxY() - (ad ? layoutLinks().bannerHeight() : 0.0f));
        }
        if (m.safeBottom) {
            bool ad = !leavesBannerOut(m.safeBottom) && !layoutLinks().bannerOnTop();
            b = safe.getMinY() + (ad ? layoutLinks().bannerHeight() : 0.0f);
        }
    }

    const engine::Size& cs = node->getContentSize();
    const double w = static_cast<double>(cs.width) * node->getScaleX();
    const double h = static_cast<double>(cs.height) * node->getScaleY();
    const engine::Vec2 anchor = positioningAnchor(node);
    const double ax = anchor.x, ay = anchor.y;

    // Each formula places an edge or the middle of the scaled node and then steps to its anchor,
    // so the anchor doesn't change where the node appears. With W 700, w 200, ax 0.5 and ox 20,
    // rightX is 700 - 100 - 20 = 580, which puts the right edge at 680. A positive offset moves
    // inwards from the right and top edges, but right and up from the middle.
    const double leftX = ox + ax * w;
    const double midX = W / 2 + (ax - 0.5) * w + ox;
    const double rightX = W - (1 - ax) * w - ox;
    const double bottomY = b + oy + ay * h;
    const double midY = H / 2 + (ay - 0.5) * h + oy;
    const double topY = H - (1 - ay) * h - oy - t;

    double x = 0, y = 0;
    switch (a) {
        case AlignType::LeftBottom: x = leftX; y = bottomY; break;
        case AlignType::Left: x = leftX; y = midY; break;
        case AlignType::LeftTop: x = leftX; y = topY; break;
        case AlignType::Bottom: x = midX; y = bottomY; break;
        // Here the anchor itself goes to the middle, and y is the middle of the room left by t and
        // b: with H 1600, t 188 and b 34 it is 34 + 1378 / 2 = 723. Left and Right use midY, which
        // ignores t and b.
        case AlignType::Center: x = W / 2 + ox; y = b + (H - t - b) / 2 + oy; break;
        case AlignType::Top: x = midX; y = topY; break;
        case AlignType::RightBottom: x = rightX; y = bottomY; break;
        case AlignType::Right: x = rightX; y = midY; break;
        case AlignType::RightTop: x = rightX; y = topY; break;
        case AlignType::None:
            // Without an alignment, a node with no size yet keeps the position it has.
            if (w == 0 || h == 0) return;
            x = midX;
            y = midY;
            break;
    }
    node->setPosition(static_cast<float>(x), static_cast<float>(y));
}

}  // namespace kavren
