#include "framework/layout/Align.h"
#include "framework/layout/Geometry.h"

#include <array>

#include "bridge/Melvo.h"
#include "engine/base/Director.h"

namespace kavren {

namespace {

bool isZero(const engine::Size& s) { return s.width == 0 && s.height == 0; }

engine::Size plainReference(const engine::Node* node) {
    const engine::Node* parent = node->getParent();
    if (!parent || isZero(parent->getContentSize())) return getVisibleSize();
    return parent->getContentSize();
}

// y of the line `gap` below the bottom edge of `ref`, where `node`'s top edge goes.
float yBelow(const engine::Node* node, const engine::Node* ref, float gap) {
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
    return {w != 0 ? w : visible.width, h != 0 ? h : visible.height};
}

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

Align& Align::belowCenter(engine::Node* ref, float gap) {
    if (!_node || !ref) return *this;
    _node->setPosition(ref->getPositionX(), yBelow(_node, ref, gap));
    return *this;
}

Align& Align::belowLeft(engine::Node* ref, float dx, float dy) {
    if (!_node) return *this;
    float refLeft = 0;
    if (ref) refLeft = ref->getPositionX() - positioningAnchor(ref).x * ref->getContentSize().width;
    float x = refLeft + positioningAnchor(_node).x * _node->getContentSize().width + dx;
    _node->setPosition(x, yBelow(_node, ref, dy));
    return *this;
}

engine::Size getVisibleSize() { return engine::Director::getInstance()->getVisibleSize(); }

engine::Vec2 getCenter(engine::Node* node) {
    engine::Size size = node ? node->getContentSize() : engine::Size::ZERO;
    if (isZero(size)) size = getVisibleSize();
    return {size.width / 2, size.height / 2};
}

engine::Size getParentSize(engine::Node* node) {
    for (engine::Node* p = node ? node->getParent() : nullptr; p; p = p->getParent())
        if (!isZero(p->getContentSize())) return p->getContentSize();
    return engine::Size::ZERO;
}

void enableCascadeOpacityRecursively(engine::Node* node) {
    if (!node) return;
    node->setCascadeOpacityEnabled(true);
    for (engine::Node* child : node->getChildren()) enableCascadeOpacityRecursively(child);
}

engine::Rect gSafeAreaRect;

const engine::Rect& getSafeAreaRect() {
    if (!isZero(gSafeAreaRect.size)) return gSafeAreaRect;
    // The origin starts over too: a reset keeps the old one, which would take the insets twice.
    gSafeAreaRect = engine::Rect(engine::Vec2::ZERO, getVisibleSize());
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

}  // namespace kavren
