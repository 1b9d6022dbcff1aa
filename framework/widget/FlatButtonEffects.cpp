/*
 * Draws the line under a button's label, builds the coloured mask shown while the button is
 * pressed, and runs its pulse, beat and light-sweep animations. Enabling the underline or the mask
 * only adds a node with nothing to show yet and marks the button dirty; the next layout calls
 * drawUnderLine and ensureClickMask to fill it from the parts as they stand then. Fallback values
 * for the underline sit in one vector shared by all buttons. The animations are engine actions and
 * need no layout pass.
 */
#include "framework/widget/FlatButton.h"

#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/DrawNode.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/NodeHelpers.h"
#include "framework/layout/elements/ImageElements.h"
#include "framework/widget/FlatButtonParts.h"

namespace kavren {

using engine::Color4B;
using engine::Size;
using engine::Vec2;
using flatbutton::kBackgroundZ;
using flatbutton::kClickMaskZ;
using flatbutton::kFlashLightZ;
using flatbutton::scaledSize;

namespace {

constexpr float kClickMaskAlphaThreshold = 0.9f;
constexpr float kFlashAlphaThreshold = 0.5f;
// Sweep time grows with distance, so the light moves at 1 / 0.0008 = 1250 units a second whatever
// the button's width.
constexpr float kFlashSecondsPerUnit = 0.0008f;

// Slots: 0 is the line width, 1 the vertical offset, 2 the extension at both ends, and 3 is set to
// 1 to include the icon.
std::vector<int>& underlineConfig() {
    static std::vector<int> config{2, 0, 0, 0};
    return config;
}

// A shorter config is allowed: with {3} the line is 3 wide and the other slots read as 0.
int underlineValue(size_t index) {
    const auto& config = underlineConfig();
    return index < config.size() ? config[index] : 0;
}

}  // namespace

void FlatButton::setDefaultUnderlineConfig(std::vector<int> config) { underlineConfig() = std::move(config); }

const std::vector<int>& FlatButton::getDefaultUnderlineConfig() { return underlineConfig(); }

// --- underline and mask ---

void FlatButton::enableUnderline() {
    if (!_underline) {
        _underline = engine::DrawNode::create(engine::DrawNode::kDefaultLineWidth);
        addChild(_underline, kBackgroundZ);
    }
    markDirty();
}

// Expects a centre-anchored label, as adoptLabel makes it, that is already placed, since the line
// is measured from its position and scaled size.
void FlatButton::drawUnderLine(const Color4B& color) {
    if (!_underline || !_label) return;
    _underline->clear();
    _underline->setLineWidth(static_cast<float>(underlineValue(0)));
    const Vec2& p = _label->getPosition();
    Size s = scaledSize(_label, _label->getScaleX(), _label->getScaleY());
    float left = p.x - s.width / 2;
    float right = p.x + s.width / 2;
    if (_icon && (_underlineIncludeIcon || underlineValue(3) == 1)) {
        float half = _icon->getContentSize().width * _iconScale / 2;
        // Works for an icon on either side: with a label from 60 to 160 and a 40-wide icon centred
        // at 30, left becomes 10 and right stays 160.
        left = std::min(left, _icon->getPositionX() - half);
        right = std::max(right, _icon->getPositionX() + half);
    }
    if (int extend = underlineValue(2); extend != 0) {
        left -= static_cast<float>(extend);
        right += static_cast<float>(extend);
    }
    // A button offset of 0 counts as unset. For a label centred at y 20 and 10 high, d = -2 puts
    // the line at 20 - 5 - 2 = 13.
    float d = _underlineOffsetY != 0 ? _underlineOffsetY : static_cast<float>(underlineValue(1));
    float y = p.y - s.height / 2 + d;
    _underline->drawLine(Vec2(left + _underlineOffsetX, y), Vec2(right + _underlineOffsetX, y),
                         engine::Color4F(color));
}

void FlatButton::enableBtnClickMask(const Color4B& color) {
    // Only the first call takes effect; a colour passed later is ignored.
    if (_clickMask) return;
    auto* layer = engine::LayerColor::create(color, _contentSize.width, _contentSize.height);
    layer->setName(kClickMaskLayerName);
    _clickMask = engine::ClippingNode::create(engine::Node::create());
    _clickMask->setAlphaThreshold(kClickMaskAlphaThreshold);
    _clickMask->setContentSize(_contentSize);
    _clickMask->addChild(layer);
    _clickMask->setVisible(false);
    addChild(_clickMask, kClickMaskZ);
    markDirty();
}

void FlatButton::fitClickMask(const Size& size) {
    if (!_clickMask) return;
    _clickMask->setContentSize(size);
    if (engine::Node* layer = _clickMask->getChildByName(kClickMaskLayerName)) layer->setContentSize(size);
}

void FlatButton::ensureClickMask() {
    if (!_clickMask) return;
    engine::Node* stencil = _clickMask->getStencil();
    if (!stencil) return;
    // Each layout rebuilds the shapes, so the old ones must go first or they would still let the
    // colour through.
    stencil->removeAllChildren();
    engine::ui::Scale9Sprite* background = _pressedBackground ? _pressedBackground.get() : _normalBackground.get();
    const std::string& backgroundName = _pressedBackground ? _clickBgName : _bgName;
    if (background) {
        if (auto* shape = makeScale9Sprite(backgroundName, background->getCapInsets())) {
            copyNodePos(shape, background);
            stencil->addChild(shape);
        }
    }
    // doLayout calls this before it applies the pressed offset, so the icon's shape is taken at
    // its resting place.
    if (_icon) {
        if (auto* shape = makeSprite(nullptr, _iconName)) {
            shape->setScale(_iconScale);
            copyNodePos(shape, _icon);
            stencil->addChild(shape);
        }
    }
}

// --- animations ---

void FlatButton::enableAnimate() {
    using engine::ScaleTo;
    // One cycle lasts 2.66 seconds: 0.5 of waiting, two bumps of 0.33 and 1.5 of rest. The scales
    // are absolute, unlike those in runBeatAnim.
    auto* pulse = engine::Sequence::create(
        {engine::DelayTime::create(0.5f), ScaleTo::create(0.15f, 1.2f), ScaleTo::create(0.15f, 0.95f),
         ScaleTo::create(0.03f, 1.0f), ScaleTo::create(0.15f, 1.2f), ScaleTo::create(0.15f, 0.95f),
         ScaleTo::create(0.03f, 1.0f), engine::DelayTime::create(1.5f)});
    runAction(engine::RepeatForever::create(pulse));
}

void FlatButton::runBeatAnim(float delay, int times) {
    using engine::ScaleTo;
    // Ends a running beat so that two never compete for the scale; with times at 0 or below, that
    // is all the call does.
    stopActionByTag(kBeatActionTag);
    if (times <= 0) return;
    const float s = getScale();
    // Each beat returns to the starting scale: from 2 it goes to 2.4, 1.96, 2, 2.36, 1.96 and 2 in
    // 0.8 seconds, then waits for the delay.
    auto* beat = engine::Sequence::create(
        {ScaleTo::create(0.16f, 1.2f * s), ScaleTo::create(0.16f, 0.98f * s), ScaleTo::create(0.08f, s),
         ScaleTo::create(0.16f, 1.18f * s), ScaleTo::create(0.16f, 0.98f * s), ScaleTo::create(0.08f, s),
         engine::DelayTime::create(delay)});
    auto* action = engine::Repeat::create(beat, static_cast<unsigned>(times));
    action->setTag(kBeatActionTag);
    runAction(action);
}

void FlatButton::runFlashAnim(const std::string& lightImage, float delay, int times) {
    engine::Sprite* stencil = nullptr;
    if (!_bgName.empty())
        stencil = makeScale9Sprite(_bgName, _normalBackground ? _normalBackground->getCapInsets() : engine::Rect::ZERO);
    else if (!_iconName.empty())
        stencil = makeSprite(nullptr, _iconName);
    if (!stencil) return;
    const Size size = getContentSize();
    stencil->setContentSize(size);
    bool empty = size.width == 0 && size.height == 0;
    // Holds the full size despite its name; the halving happens below.
    Size half = empty ? engine::Director::getInstance()->getVisibleSize() : size;
    stencil->setPosition(half.width / 2, half.height / 2);

    // A repeated call only swaps the stencil; the light, its delay and its repeat count stay those
    // of the first call.
    if (auto* existing = dynamic_cast<engine::ClippingNode*>(getChildByName(kFlashLightName))) {
        existing->setStencil(stencil);
        return;
    }
    auto* clip = engine::ClippingNode::create(stencil);
    clip->setAlphaThreshold(kFlashAlphaThreshold);
    clip->setInverted(false);
    clip->setCascadeOpacityEnabled(true);
    clip->setName(kFlashLightName);
    addChild(clip, kFlashLightZ);

    engine::Sprite* light = makeSprite(clip, lightImage);
    if (!light || times <= 0) return;
    const float lightWidth = light->getContentSize().width;
    // A 50-wide light on a 200-wide button at scale 1 travels 300, from x -50 to 250, in 0.24
    // seconds.
    const float travel = 2 * lightWidth + size.width * getScaleX();
    const Vec2 start(-lightWidth, size.height / 2);
    light->setPosition(start);
    // Place jumps back to the start because MoveBy is relative and would otherwise carry on from
    // where the last sweep ended.
    auto* sweep = engine::Sequence::create({engine::MoveBy::create(travel * kFlashSecondsPerUnit, Vec2(travel, 0)),
                                            engine::Place::create(start), engine::DelayTime::create(delay)});
    light->runAction(engine::Repeat::create(sweep, static_cast<unsigned>(times)));
}

}  // namespace kavren
