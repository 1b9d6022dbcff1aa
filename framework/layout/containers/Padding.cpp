/*
 * Sizes a box around its first child, then scales and places that child. The setters only store
 * their value and set _dirty; doLayout runs later, from visit or from getContentSize, whichever
 * comes first. isLayoutDirty also compares the child's present size with _lastChildSize, so a
 * child that resizes itself has to notify nobody. During a layout _inLayout makes size reads
 * return the stored size instead of starting another layout, and _layoutAtVisit carries a layout
 * run by a size read over to the next visit.
 */
#include "framework/layout/containers/Padding.h"

#include <algorithm>
#include <limits>

#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "framework/base/Kavren.h"
#include "framework/layout/NodeMaker.h"
#include "framework/layout/ValueReaders.h"
#include "framework/layout/Geometry.h"

namespace kavren {

namespace {

bool hasFrame(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr;
}

// How much a side of `extent` must shrink to fit `room`; no limit for an empty side.
float fitScale(float room, float extent) {
    // Infinity takes an empty side out of the std::min in doLayout, so the other side alone
    // decides and nothing is divided by zero.
    return extent > 0 ? room / extent : std::numeric_limits<float>::infinity();
}

}  // namespace

bool Padding::init() { return Scale9Sprite::init(); }

bool Padding::init(const std::string& frameName, const engine::Rect& capInsets) {
    if (hasFrame(frameName)) return initWithSpriteFrameName(frameName, capInsets);
    return initWithFile(frameName, capInsets);
}

void Padding::setBackground(const std::string& frameName, const engine::Rect& capInsets) {
    if (hasFrame(frameName)) {
        setSpriteFrame(frameName);
    } else {
        // Returning here skips the cap insets too, so a missing image keeps the old picture
        // together with its old insets.
        if (frameName.empty() || !engine::TextureCache::getInstance()->addImage(frameName)) return;
        setTexture(frameName);
    }
    setCapInsets(capInsets);
    _dirty = true;
}

engine::Size Padding::getChildContentSize() const {
    const engine::Node* child = contentChild();
    // A nested Padding or WrapContent lays itself out inside this call when it is due, so inner
    // boxes settle before outer ones.
    return child ? child->getContentSize() : engine::Size::ZERO;
}

bool Padding::isLayoutDirty() const { return _dirty || getChildContentSize() != _lastChildSize; }

void Padding::doLayout() {
    const engine::Size childSize = getChildContentSize();
    if (!_dirty && childSize == _lastChildSize) return;
    _inLayout = true;
    _lastChildSize = childSize;

    float left = _padding.origin.x, bottom = _padding.origin.y;
    float right = _padding.size.width, top = _padding.size.height;
    engine::Size total(childSize.width + left + right, childSize.height + bottom + top);
    // Maximum first, minimum second: where the two conflict, the minimum wins.
    if (_maxSize != engine::Size::ZERO) {
        if (_maxSize.width > 0 && _maxSize.width < total.width) total.width = _maxSize.width;
        if (_maxSize.height > 0 && _maxSize.height < total.height) total.height = _maxSize.height;
    }
    if (_minSize != engine::Size::ZERO) {
        if (total.width < _minSize.width) {
            // The extra goes into the padding, so the child's room does not change. A child 100
            // wide with 10 on each side makes 120; a minimum of 160 adds 20 per side, and 160 - 30
            // - 30 is 100 again.
            const float extra = (_minSize.width - total.width) / 2;
            left += extra;
            right += extra;
            total.width = _minSize.width;
        }
        if (total.height < _minSize.height) {
            const float extra = (_minSize.height - total.height) / 2;
            bottom += extra;
            top += extra;
            total.height = _minSize.height;
        }
    }
    setContentSize(total);

    if (engine::Node* child = contentChild()) {
        const engine::Size room(total.width - left - right, total.height - bottom - top);
        float s = 1;
        if (childSize.width > room.width || childSize.height > room.height) {
            // The tighter axis sets the scale for both. With the total cut to 80 and 10 of padding
            // per side, a child 100 wide gets 60 / 100 = 0.6. Padding wider than the total makes
            // the room negative, which the clamp turns into 0 instead of a mirrored child.
            s = std::max(0.0f, std::min(fitScale(room.width, childSize.width), fitScale(room.height, childSize.height)));
            child->setScale(s);
            _scaledChild = true;
        } else if (_scaledChild) {
            // Only a scale set by this box is undone; one the child got elsewhere stays while the
            // child fits.
            child->setScale(1);
            _scaledChild = false;
        }
        const engine::Vec2 anchor = positioningAnchor(child);
        // childSize is unscaled, hence the factor s: at scale 0.6 and anchor 0.5 a child 100 wide
        // stands at left + 30, so its left edge falls on left.
        child->setPosition(left + s * anchor.x * childSize.width, bottom + s * anchor.y * childSize.height);
    }
    _dirty = false;
    _inLayout = false;
}

const engine::Size& Padding::getContentSize() const {
    if (!_inLayout && isLayoutDirty()) {
        // Measuring is part of laying out: the size read must be the one that will be drawn.
        auto* self = const_cast<Padding*>(this);
        self->doLayout();
        self->_layoutAtVisit = true;
    }
    return Scale9Sprite::getContentSize();
}

void Padding::addChild(engine::Node* child, int localZOrder, const std::string& name) {
    Scale9Sprite::addChild(child, localZOrder, name);
    _dirty = true;
}

void Padding::visit() {
    // A hidden box returns before the flag is read, so the repeated layout waits until it is
    // shown.
    if (!_visible) return;
    if (_layoutAtVisit) {
        _layoutAtVisit = false;
        _dirty = true;
    }
    if (isLayoutDirty()) doLayout();
    Scale9Sprite::visit();
}

engine::Node* Padding::buildElement(NodeMaker&, engine::Node*, const nlohmann::json& element) {
    Padding* padding = kavren::create<Padding>();
    if (!padding) return nullptr;
    if (element.contains("bg")) padding->setBackground(getString(element, "bg"), getRect(element, "rect"));
    padding->setPadding(getRect(element, "padding"));
    padding->setMaxSize(getSize(element, "maxSize"));
    padding->setMinSize(getSize(element, "minSize"));
    return padding;
}

}  // namespace kavren
