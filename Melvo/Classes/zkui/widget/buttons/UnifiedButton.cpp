/*
 * Derives a button's look from its height: a real size change picks the background, offsets and
 * font size, and the current tint is applied last. Press changes go to the base class first, then
 * move the badge and light sweep along with the button and tell the listener. The sweep is driven
 * by the endless scale pulse, whose callback starts one pass of the lights per round.
 */
#include "Melvo/Classes/zkui/widget/buttons/UnifiedButton.h"

#include <array>
#include <string_view>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/base/NodeHelpers.h"
#include "framework/layout/Align.h"
#include "framework/layout/NodeMaker.h"
#include "framework/layout/ValueReaders.h"
#include "framework/layout/elements/ImageElements.h"

namespace zkui {

using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

constexpr const char* kAdBadgeNormal = "zkui/btn/label_ad_nor.png";
constexpr const char* kAdBadgePressed = "zkui/btn/label_ad_click.png";
constexpr const char* kSweepImage = "zkui/btn/img_splashlight.png";
constexpr const char* kSweepMask = "zkui/btn/img_splashlight_mask.png";
const Vec2 kSweepStart{-200, 0};

// Indexed by ColorStyle. A new button starts with the colour of entry 1, so choosing style 0 does
// change its tint.
constexpr std::array<engine::Color3B, 8> kStyleTints = {{
    {66, 220, 22}, {53, 171, 9}, {23, 119, 241}, {241, 129, 49},
    {61, 61, 61}, {235, 63, 121}, {211, 64, 60}, {169, 97, 240},
}};
// Layout names of styles 1 to 7.
constexpr std::array<std::string_view, 7> kStyleNames = {"green", "blue", "orange", "black", "pink", "red", "purple"};

// The pulse's six scale steps around `base`.
engine::Sequence* pulseSteps(float base, engine::FiniteTimeAction* tail1, engine::FiniteTimeAction* tail2) {
    using engine::ScaleTo;
    // One round takes 2 x (0.16 + 0.16 + 0.08) = 0.8 s before the tails. ScaleTo targets are
    // absolute and the last one is the base, so rounds do not drift.
    std::vector<engine::FiniteTimeAction*> steps = {
        ScaleTo::create(0.16f, base * 1.2f), ScaleTo::create(0.16f, base * 0.98f), ScaleTo::create(0.08f, base),
        ScaleTo::create(0.16f, base * 1.18f), ScaleTo::create(0.16f, base * 0.98f), ScaleTo::create(0.08f, base),
    };
    if (tail1) steps.push_back(tail1);
    if (tail2) steps.push_back(tail2);
    return engine::Sequence::create(steps);
}

}  // namespace

engine::Action* makePulseAction(float base, engine::FiniteTimeAction* tail1, engine::FiniteTimeAction* tail2,
                                unsigned times) {
    return engine::Repeat::create(pulseSteps(base, tail1, tail2), times);
}

engine::Node* UnifiedButton::buildElement(kavren::NodeMaker&, engine::Node*, const nlohmann::json& element) {
    return kavren::create<UnifiedButton>(element);
}

float UnifiedButton::fontSizeForHeight(float height) {
    if (height <= HEIGHT_SMALL) return 32;
    if (height >= 150) return 56;
    return 42;
}

bool UnifiedButton::init() {
    if (!FlatButton::init(std::string())) return false;
    // Runs the override below, which already selects the large background and font size 56; a size
    // set later replaces both.
    setContentSize(Size(100, HEIGHT_BIG));
    updateBackgroundColor();
    setTextAlign(kTextAlignHorizontal);
    setTextColor(Color4B(255, 255, 255, 255));
    setClickTextColor(Color4B(204, 204, 204, 255));
    enableBold();
    return true;
}

bool UnifiedButton::init(const nlohmann::json& element) {
    if (!init()) return false;
    if (kavren::isPresent(element, "style")) {
        const std::string style = kavren::getString(element, "style");
        // The names start at style 1, hence the + 1: "orange" is at index 2 and gives style 3. An
        // unknown name keeps the tint from init.
        for (size_t i = 0; i < kStyleNames.size(); ++i)
            if (kStyleNames[i] == style) setColorStyle(static_cast<int>(i) + 1);
    }
    kavren::NodeMaker::setFlatButtonProps(this, element);
    return true;
}

void UnifiedButton::setColorStyle(int style) {
    if (style >= 0 && style < static_cast<int>(kStyleTints.size())) {
        const engine::Color3B& rgb = kStyleTints[static_cast<size_t>(style)];
        _tint = Color4B(rgb.r, rgb.g, rgb.b, 255);
    }
    updateBackgroundColor();
}

void UnifiedButton::updateBackgroundColor() {
    const engine::Color3B rgb(_tint.r, _tint.g, _tint.b);
    setBackgroundImgColor(rgb, rgb);
}

void UnifiedButton::updateBackground() {
    // Height 62 takes the small art and 63 the large, unless the shadow is off. The click offset
    // set here also moves the ad badge on a press.
    if (_contentSize.height <= HEIGHT_SMALL || _shadowDisabled) {
        setBackground("zkui/btn/bg_s", Rect(15, 24, 4, 2));
        setIconOffset(Vec2(0, 4));
        setLabelOffset(Vec2(0, 4));
        setClickInnerOffset(Vec2(0, -4));
    } else {
        setBackground("zkui/btn/bg_l", Rect(48, 27, 2, 2));
        setIconOffset(Vec2(0, 12));
        setLabelOffset(Vec2(0, 12));
        setClickInnerOffset(Vec2(0, -6));
    }
    updateBackgroundColor();
}

void UnifiedButton::disableShadow(bool disabled) {
    _shadowDisabled = disabled;
    // Only the art and offsets change; the font size still follows the height.
    updateBackground();
}

void UnifiedButton::setContentSize(const Size& size) {
    // The early return keeps a background, offsets or font size set by the owner. Any real change,
    // even of the width alone, replaces them.
    if (size == _contentSize) return;
    FlatButton::setContentSize(size);
    updateBackground();
    setFontSize(fontSizeForHeight(size.height));
}

void UnifiedButton::showAdLabel(bool show) {
    if (!show) {
        if (_adBadge) _adBadge->setVisible(false);
        return;
    }
    if (!_adBadge) {
        _adBadge = kavren::makeSprite(nullptr, kAdBadgeNormal);
        if (!_adBadge) return;
        addChild(_adBadge, kAdBadgeZ);
        alignAdLabel();
    }
    _adBadge->setVisible(true);
}

void UnifiedButton::alignAdLabel() {
    if (!_adBadge) return;
    const Size& size = _contentSize;
    // On a 300 x 122 button the badge sits at (278, 119), or at (22, 119) in a right-to-left
    // language.
    const float x = kavren::isRightToLeftLanguage() ? 22 : size.width - 22;
    _adBadge->setPosition(Vec2(x, size.height - 3));
}

void UnifiedButton::onPressStateChangedToNormal() {
    FlatButton::onPressStateChangedToNormal();
    if (_adBadge) {
        kavren::setSpriteImage(_adBadge, kAdBadgeNormal);
        alignAdLabel();
    }
    notifyPressState(0);
    if (_flashLight) _flashLight->setPosition(Vec2::ZERO);
}

void UnifiedButton::onPressStateChangedToPressed() {
    FlatButton::onPressStateChangedToPressed();
    if (_adBadge) {
        kavren::setSpriteImage(_adBadge, kAdBadgePressed);
        // Going back to the rest position first keeps the offset from adding up if this runs twice
        // in a row. On a 178 high button y goes from 175 to 169.
        alignAdLabel();
        _adBadge->setPosition(_adBadge->getPosition() + _clickInnerOffset);
    }
    notifyPressState(1);
    if (_flashLight) _flashLight->setPosition(Vec2(0, -6));
}

void UnifiedButton::onPressStateChangedToDisabled() {
    // The badge and the sweep keep their last image and position here; only the base and the
    // listener react.
    FlatButton::onPressStateChangedToDisabled();
    notifyPressState(2);
}

engine::Node* UnifiedButton::makeFlashLightStencil() {
    engine::Scale9Sprite* stencil = kavren::makeScale9Sprite(kSweepMask, Rect(22, 22, 1, 1));
    if (!stencil) return nullptr;
    const Size& size = _contentSize;
    // At height 178 the mask is 152 high and centred at 89 + 13 = 102, so it covers y 26 to 178
    // and the light stays off the bottom strip.
    stencil->setContentSize(Size(size.width, size.height - 26));
    // A button with no size yet centres the mask by the visible screen size instead.
    const Size basis = (size.width == 0 && size.height == 0) ? kavren::getVisibleSize() : size;
    stencil->setPosition(Vec2(basis.width / 2, basis.height / 2 + 13));
    return stencil;
}

void UnifiedButton::runFlashLightAnimation() {
    // A second call would otherwise stack another sweep and another pulse on the same button.
    if (_flashLight) return;
    _flashLight = engine::ClippingNode::create(makeFlashLightStencil());
    if (!_flashLight) return;
    _flashLight->setAlphaThreshold(0.5f);
    _flashLight->setInverted(false);
    _flashLight->setCascadeOpacityEnabled(true);
    addChild(_flashLight, kFlashLightZ);

    struct Light {
        float scale;
        uint8_t opacity;
    };
    // The engine draws nothing, so the second sprite's additive blending has no stand-in.
    constexpr Light kLights[] = {{2.4f, 128}, {2.5f, 172}};
    std::vector<engine::Node*> lights;
    for (const Light& light : kLights) {
        engine::Scale9Sprite* sprite = kavren::makeScale9Sprite(kSweepImage, Rect(101, 1, 1, 1));
        if (!sprite) continue;
        sprite->setContentSize(Size(96, 400));
        sprite->setRotation(30);
        sprite->setScale(light.scale);
        sprite->setOpacity(light.opacity);
        sprite->setPosition(kSweepStart);
        _flashLight->addChild(sprite);
        lights.push_back(sprite);
    }
    // The callback holds its own reference to compare with the member, so a pulse that outlives
    // its sweep does nothing to the lights.
    engine::ChildRef<engine::ClippingNode> clip = _flashLight;
    runDefaultScaleAnimation([this, clip] {
        // The sweep may have been removed since the pulse started.
        if (!clip || clip.get() != _flashLight.get()) return;
        // Each light runs from x -200 to 700 in 1.5 s, then jumps back. The next round calls again
        // 3 + 0.8 = 3.8 s later, so a pass has ended before another starts; keep the round longer
        // than the move, or the moves would overlap.
        for (engine::Node* light : clip->getChildren()) {
            light->runAction(engine::Sequence::create(
                engine::EaseCubicActionInOut::create(engine::MoveBy::create(1.5f, Vec2(900, 0))),
                engine::Place::create(kSweepStart)));
        }
    });
}

void UnifiedButton::runDefaultScaleAnimation(const std::function<void()>& callback) {
    auto* call = engine::CallFunc::create([callback] {
        if (callback) callback();
    });
    // The base is 1, so the pulse overrides any other scale set on the button. The callback first
    // runs after 0.8 s, when the button is back at scale 1.
    runAction(makePulseAction(1.0f, call, engine::DelayTime::create(3.0f), 4294967294u));
}

}  // namespace zkui
