/*
 * Shows the number of finds on an icon button and plays its entrance, impact and finish as timed
 * action sequences. The button's own scale carries the entrance, while the icon's scale and
 * position carry the bounces, so the two do not disturb each other. The count label and the check
 * mark take turns: finishing swaps the label for the mark, and resetUI swaps them back for the
 * next stage.
 */
#include "Classes/EventItemButton.h"

#include "Classes/SharedEffects.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "framework/base/NodeHelpers.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/Align.h"
#include "framework/spine/SpineAnimation.h"

using namespace engine;

namespace {

constexpr int kLabelZOrder = 5;
constexpr int kDoneMarkZOrder = 8;
// Height of the icon's hop; the moves up and down cancel out, so the icon ends where it began.
constexpr float kBounce = 15.74f;

FiniteTimeAction* squashTo(float sx, float sy) { return ScaleTo::create(0.167f, sx, sy); }

}  // namespace

bool EventItemButton::init(const std::string& iconName) {
    if (!FlatButton::init(iconName)) return false;
    setContentSize({kSize, kSize});
    setIconScale(1.4f);
    _countLabel = kavren::makeTTF(this, "0", kFont, 32, Color4B::WHITE);
    if (Label* label = _countLabel.get()) {
        label->enableOutline(Color4B::BLACK, 3);
        label->setLocalZOrder(kLabelZOrder);
        kavren::Align(label).rightBottom(28, 28);
    }
    // Laid out now, so that a later layout does not undo the animations' icon scale.
    forceLayout();
    setVisible(false);
    // Called after the label is added, because the recursion can only reach children that already
    // exist.
    kavren::enableCascadeOpacityRecursively(this);
    return true;
}

void EventItemButton::runEnterAnimation(const std::function<void()>& callback) {
    setVisible(true);
    if (kavren::SpineAnimation* light = makeLightCollectSpine()) {
        addChild(light, -1);
        light->setPosition(kavren::getCenter(this));
    }
    // Also drops the pending callback of an entrance still running on the button.
    stopAllActions();
    setScale(0.682f);
    // The steps add up to 0.167 + 0.133 + 0.633 = 0.933 s, which is kEnterSeconds. The sequence
    // runs on the button, so the callback comes even without an icon.
    runAction(Sequence::create(EaseSineOut::create(ScaleTo::create(0.167f, 1.182f)),
                               EaseSineInOut::create(ScaleTo::create(0.133f, 1)), DelayTime::create(0.633f),
                               CallFunc::create([callback] {
                                   if (callback) callback();
                               })));
    Sprite* icon = getIcon();
    if (!icon) return;
    icon->stopAllActions();
    icon->setScale(kIconScale);
    icon->runAction(Sequence::create(DelayTime::create(kEnterSeconds),
                                     EaseSineOut::create(MoveBy::create(0.167f, {0, kBounce})),
                                     EaseSineIn::create(MoveBy::create(0.167f, {0, -kBounce})),
                                     EaseSineOut::create(MoveBy::create(0.167f, {0, kBounce})),
                                     EaseSineInOut::create(MoveBy::create(0.167f, {0, -kBounce}))));
    // Squashes around the resting 0.3: first about 9% narrower and 4.5% taller, then the reverse,
    // twice over, ending at rest.
    icon->runAction(Sequence::create(DelayTime::create(0.967f), squashTo(0.2727f, 0.3135f), squashTo(0.3273f, 0.2865f),
                                     squashTo(0.2727f, 0.3135f), squashTo(0.3273f, 0.2865f),
                                     squashTo(kIconScale, kIconScale)));
}

void EventItemButton::runImpactAnimation(float delay) {
    Sprite* icon = getIcon();
    if (!icon) return;
    icon->setScale(kIconScale);
    // The first squash is 22% wider and 12% flatter than rest, the second 12% narrower and 10%
    // taller. The caller picks the delay so that this meets the landing item.
    icon->runAction(Sequence::create(DelayTime::create(delay),
                                     EaseSineInOut::create(ScaleTo::create(0.133f, 0.366f, 0.264f)),
                                     EaseSineInOut::create(ScaleTo::create(0.133f, 0.264f, 0.33f)),
                                     EaseSineInOut::create(ScaleTo::create(0.133f, kIconScale))));
}

void EventItemButton::runFinishAnimation() {
    // The label is gone after 0.167 + 0.167 s, just as the mark appears at 0.333 s.
    if (Label* label = _countLabel.get())
        label->runAction(Sequence::create(DelayTime::create(0.167f), EaseSineIn::create(ScaleTo::create(0.167f, 0.24f)),
                                          Hide::create()));
    // Made at the first finish and then reused by later stages; it takes the label's place.
    if (!_doneMark) {
        _doneMark = kavren::makeSprite(this, kDoneMark);
        if (Sprite* mark = _doneMark.get()) {
            mark->setLocalZOrder(kDoneMarkZOrder);
            if (_countLabel) mark->setPosition(_countLabel->getPosition());
        }
    }
    Sprite* mark = _doneMark.get();
    if (!mark) return;
    // Puts a reused mark back to its hidden, small start, so that the pop-in looks the same every
    // time.
    mark->stopAllActions();
    mark->setVisible(false);
    mark->setScale(0.2124f);
    mark->runAction(Sequence::create(DelayTime::create(0.333f), Show::create(),
                                     EaseSineOut::create(ScaleTo::create(0.167f, 0.6426f)),
                                     EaseSineInOut::create(ScaleTo::create(0.1f, 0.6f))));
}

void EventItemButton::setLabelText(const std::string& text) {
    if (_countLabel) _countLabel->setString(text);
}

void EventItemButton::resetUI() {
    // Stopping the actions first keeps a pending Show from bringing the mark back after the reset.
    if (Sprite* mark = _doneMark.get()) {
        mark->stopAllActions();
        mark->setVisible(false);
    }
    if (Label* label = _countLabel.get()) {
        // A finish still running would shrink and hide the label again, so it is stopped before
        // the scale and visibility it changed are restored.
        label->stopAllActions();
        label->setString("0");
        label->setScale(1);
        label->setVisible(true);
    }
    setVisible(false);
}
