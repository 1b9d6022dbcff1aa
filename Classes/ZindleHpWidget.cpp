/*
 * Builds a heart counter and plays the animations for losing and regaining hearts. The widget
 * stores no count of its own: callers pass the number to show, and it reaches the label through
 * setCurHp, at once or from a delayed callback timed to land during the icon's animation. The icon
 * and the label may each be missing, and the methods then skip that part and still run the rest.
 */
#include "Classes/ZindleHpWidget.h"

#include "Classes/SharedEffects.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/events/EventListener.h"
#include "engine/sprite/Scale9Sprite.h"
#include "framework/base/Listeners.h"
#include "framework/base/NodeHelpers.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/Align.h"
#include "framework/layout/elements/ImageElements.h"
#include "framework/spine/SpineAnimation.h"

namespace {

constexpr const char* kFont = "fonts/Nunito-Black.ttf";
constexpr engine::Size kSize{114, 53};

engine::ActionInterval* sine(engine::ActionInterval* action) { return engine::EaseSineInOut::create(action); }

}  // namespace

bool ZindleHpWidget::init(int hearts) {
    if (!Node::init()) return false;
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    setContentSize(kSize);
    // Icon and label go into the background when it exists, else straight into the widget; both
    // have the same size, so the centred offsets give the same places.
    engine::Node* holder = this;
    if (auto* bg = kavren::makeScale9Sprite("game/hud_heart_bg.png", engine::Rect(27, 25, 1, 1))) {
        bg->setContentSize(kSize);
        addChild(bg);
        kavren::Align(bg).centerX(0).centerY(0);
        holder = bg;
    }
    _heartIcon = kavren::makeSprite(holder, "game/icon_heart.png");
    if (_heartIcon) {
        _heartIcon->setScale(kHeartScale);
        kavren::Align(_heartIcon.get()).centerX(kHeartX).centerY(0);
    }
    _countLabel = kavren::makeTTF(holder, std::to_string(hearts), kFont, 36, {0, 0, 0, 255});
    if (_countLabel) kavren::Align(_countLabel.get()).centerX(20).centerY(0);
    kavren::registerTouchEvents(this)->setSwallowTouches(true);
    return true;
}

void ZindleHpWidget::loseHp(int hearts) {
    if (_heartIcon) {
        // A shake cut short leaves the icon off centre, so it is stopped and realigned before x0
        // is read; otherwise repeated losses would drift the icon sideways.
        _heartIcon->stopAllActions();
        kavren::Align(_heartIcon.get()).centerX(kHeartX).centerY(0);
        const float x0 = _heartIcon->getPositionX(), y = _heartIcon->getPositionY();
        auto to = [y](float seconds, float x) { return sine(engine::MoveTo::create(seconds, {x, y})); };
        _heartIcon->runAction(engine::Sequence::create({to(0.067f, x0 - 8.6f), to(0.1f, x0 + 7.24f),
                                                        to(0.1f, x0 - 8.6f), to(0.1f, x0 + 4.47f), to(0.1f, x0)}));
    }
    // The first three moves take 0.067 + 0.1 + 0.1 = 0.267 s, so the number changes as the third
    // one ends.
    showCountLater(hearts, kLoseLabelDelay);
}

// The same number becomes the new count and the "+n" text, so the two agree only when the counter
// stood at 0.
void ZindleHpWidget::revive(int hearts) {
    if (_heartIcon) {
        if (kavren::SpineAnimation* light = makeLightCollectSpine()) {
            _heartIcon->addChild(light, 1);
            light->setPosition(kavren::getCenter(_heartIcon.get()));
        }
        auto scale = [](float seconds, float to) { return sine(engine::ScaleTo::create(seconds, to)); };
        // Relative to the resting 0.34, the icon shrinks to 0.68 times, swells to 1.4 times and
        // settles back at 0.333 s, just after the number changes at 0.3 s.
        _heartIcon->runAction(engine::Sequence::create({engine::DelayTime::create(0.033f), scale(0.067f, 0.2312f),
                                                        scale(0.1f, 0.476f), scale(0.133f, kHeartScale)}));
    }
    showCountLater(hearts, kReviveLabelDelay);

    auto* plus = kavren::makeTTF(this, "+" + std::to_string(hearts), kFont, 42, {255, 255, 255, 255});
    if (!plus) return;
    plus->enableOutline({0, 0, 0, 255}, 3);
    kavren::Align(plus).centerX(0).centerY(-64);
    plus->setOpacity(0);
    plus->runAction(engine::Spawn::create(
        {engine::Sequence::create({engine::DelayTime::create(0.067f), engine::MoveBy::create(0.533f, {0, 12.7f})}),
         engine::Sequence::create({engine::DelayTime::create(0.067f), engine::FadeTo::create(0.2f, 255),
                                   engine::DelayTime::create(0.167f), engine::FadeTo::create(0.167f, 0)})}));
}

void ZindleHpWidget::setCurHp(int hearts) {
    if (_countLabel) _countLabel->setString(std::to_string(hearts));
}

bool ZindleHpWidget::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!touch || !getParent()) return false;
    // The bounding box is in the parent's coordinates, so the touch is converted to the parent's
    // space, not the widget's own.
    return getBoundingBox().containsPoint(getParent()->convertToNodeSpace(touch->getLocation()));
}

void ZindleHpWidget::showCountLater(int hearts, float delay) {
    if (!_countLabel) return;
    _countLabel->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::CallFunc::create([this, hearts] { setCurHp(hearts); })}));
}
