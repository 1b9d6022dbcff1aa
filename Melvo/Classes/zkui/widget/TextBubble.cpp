/*
 * Shows a text bubble with an arrow beside a target node until the next touch. showOn() joins the
 * target's scene, lays out the text, works out the centre and the arrow for the chosen side,
 * pushes the bubble back inside the screen's margins and fades it in. Entering the scene registers
 * a touch listener, whose callback calls dismiss(); that fades the bubble out and removes it, and
 * leaving the scene drops the listener.
 */
#include "Melvo/Classes/zkui/widget/TextBubble.h"

#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/label/Label.h"
#include "engine/scene/Scene.h"
#include "framework/base/NodeHelpers.h"
#include "framework/label/LabelFactory.h"

namespace zkui {

namespace {
constexpr int kBubbleZOrder = 1000;
constexpr float kFade = 0.1f;
constexpr float kGapAbove = 8;
constexpr float kGapBeside = 16;
}  // namespace

bool TextBubble::init(const std::string& text, float fontSize) {
    // The insets leave a single unit in the middle to stretch, so the corners keep their shape at
    // any size. The name is tried as a cached frame first, then as a file.
    if (!initWithSpriteFrameName("zkui/widget/bubble_name.png", engine::Rect(21, 21, 1, 1)) &&
        !initWithFile("zkui/widget/bubble_name.png", engine::Rect(21, 21, 1, 1)))
        return false;
    _label = kavren::makeBoldLabel(this, text, fontSize, engine::Color4B(255, 255, 255, 255));
    if (_label) _label->setAlignment(engine::TextHAlignment::CENTER);
    _arrow = kavren::makeSprite(this, "zkui/widget/bubble_name_arrow.png");
    // Lets the label and the arrow fade together with the background.
    setCascadeOpacityEnabled(true);
    return true;
}

void TextBubble::doLayout() {
    if (!_layoutDirty || !_label) return;
    if (_maxWidth > 0) {
        // With a maximum of 300 and side margins of 20, text wider than 260 is wrapped at 260;
        // narrower text keeps its own width.
        float width = std::min(_label->getContentSize().width, _maxWidth - _margin.left - _margin.right);
        _label->setDimensions(width, _label->getDimensions().height);
    }
    const engine::Size text = _label->getContentSize();
    setContentSize({text.width + _margin.left + _margin.right, text.height + _margin.top + _margin.bottom});
    _label->setPosition({_margin.left + text.width / 2, _margin.bottom + text.height / 2});
    _layoutDirty = false;
}

engine::Action* TextBubble::showOn(engine::Node* target, int position) {
    engine::Scene* scene = target ? target->getScene() : nullptr;
    if (!scene) return nullptr;
    if (getParent()) removeFromParent();
    scene->addChild(this, kBubbleZOrder);
    // Has to come before the size is read below, since the placement depends on the laid-out text.
    doLayout();

    const engine::Size own = getContentSize();
    // The half sizes include the bubble's scale because they are used with world points. The arrow
    // is a child, so its place is given in the bubble's own unscaled units.
    const float hw = own.width * getScaleX() / 2, hh = own.height * getScaleY() / 2;
    const float ah = _arrow ? _arrow->getContentSize().height * _arrow->getScaleY() : 0;
    // Points of the target's own box in world space, so its scale and its parents' are included.
    const float unscaledW = target->getContentSize().width, unscaledH = target->getContentSize().height;
    // Takes fractions of the target's box: (0.5, 1) is the middle of its top edge.
    auto world = [&](float fx, float fy) { return target->convertToWorldSpace({unscaledW * fx, unscaledH * fy}); };

    engine::Vec2 centre, arrow;
    float rotation = 0;
    switch (position) {
        case kTop: {
            engine::Vec2 p = world(0.5f, 1);
            // For a top edge at y 500 and a bubble 60 high the centre is at 500 + 30 + 8 = 538,
            // which leaves a gap of 8. The arrow hangs below the bubble, unrotated.
            centre = {p.x, p.y + hh + kGapAbove};
            arrow = {own.width / 2, -ah / 2};
            break;
        }
        case kBottom: {
            engine::Vec2 p = world(0.5f, 0);
            centre = {p.x, p.y - hh - kGapAbove};
            arrow = {own.width / 2, own.height + ah / 2};
            // The arrow now sits on the bubble's upper edge and is turned round to face the target
            // above.
            rotation = 180;
            break;
        }
        case kRight: {
            engine::Vec2 p = world(1, 0.5f);
            centre = {p.x + hw + kGapBeside, p.y};
            arrow = {-ah / 2, own.height / 2};
            rotation = 90;
            break;
        }
        // Any value other than top, bottom or right places the bubble to the left of the target.
        default: {
            engine::Vec2 p = world(0, 0.5f);
            centre = {p.x - hw - kGapBeside, p.y};
            arrow = {own.width + ah / 2, own.height / 2};
            rotation = -90;
            break;
        }
    }

    if (position == kTop || position == kBottom) {
        const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
        if (centre.x - hw < _margin.left) {
            // With a margin of 20, a half width of 100 and a centre at 90, the left edge is at
            // -10, so the bubble moves 30 to the right. The arrow moves 30 the other way inside it
            // and keeps pointing at the target.
            float shift = _margin.left - (centre.x - hw);
            centre.x += shift;
            arrow.x -= shift;
        } else if (centre.x + hw > visibleWidth - _margin.right) {
            float shift = centre.x + hw - (visibleWidth - _margin.right);
            centre.x -= shift;
            arrow.x += shift;
        }
    } else if (centre.y - hh < _margin.bottom) {
        // Puts the lower edge on the margin: a margin of 10 and a half height of 30 give a centre
        // at 40.
        centre.y = _margin.bottom + hh;
    }

    setAnchorPoint({0.5f, 0.5f});
    // The centre was worked out in world space, but a child's position is in its parent's space,
    // here the scene's.
    setPosition(scene->convertToNodeSpace(centre));
    if (_arrow) {
        _arrow->setRotation(rotation);
        _arrow->setPosition(arrow);
    }
    return display();
}

engine::Action* TextBubble::display() {
    setOpacity(0);
    return runAction(engine::FadeIn::create(kFade));
}

void TextBubble::dismiss() {
    // Further touches during the fade-out would otherwise start it again.
    if (_dismissing) return;
    _dismissing = true;
    // Stops a fade-in still running, which would work against the fade-out on the same opacity.
    stopAllActions();
    runAction(engine::Sequence::create(engine::FadeOut::create(kFade), engine::RemoveSelf::create()));
}

void TextBubble::onEnter() {
    engine::Scale9Sprite::onEnter();
    // Keeps a single listener per stay in the scene; onExit() clears the pointer so that the next
    // entry registers a new one.
    if (_touchListener) return;
    _touchListener = engine::EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(false);
    // Answering false lets the touch go on to the listeners below.
    _touchListener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        dismiss();
        return false;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, this);
}

void TextBubble::onExit() {
    // The callback holds a bare pointer to this bubble, so the listener must not stay registered
    // after the bubble has left.
    if (_touchListener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener);
        _touchListener = nullptr;
    }
    engine::Scale9Sprite::onExit();
}

}  // namespace zkui
