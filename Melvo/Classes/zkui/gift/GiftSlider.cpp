/*
 * Runs the player's choice between a video that pays a moving multiplier and a plain single
 * payout. Spine events reach onSlideEvent(), which stores the new multiplier and has
 * onRateChanged() rewrite the texts. A click sets _claimed, which blocks a second choice, and
 * stops the marker; the plain button then reports 1 at once, while the main button waits in
 * _waitingForAd for the video's outcome. The owner has to set the placement and the callbacks
 * before a click, since init() leaves them at their defaults.
 */
#include "Melvo/Classes/zkui/gift/GiftSlider.h"

#include "Melvo/Classes/zkui/widget/buttons/UnifiedButton.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/label/Label.h"
#include "framework/base/Kavren.h"
#include "framework/base/Strings.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/Align.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/strings/StringTables.h"
#include "framework/widget/FlatButton.h"

namespace zkui {

namespace {

// Black at 153/255, that is 60 % opacity.
const engine::Color4B kOutline(0, 0, 0, 153);
constexpr int kOutlineWidth = 4;
// The beat repeats for as long as the slider lives; the count is the widget's own.
constexpr unsigned kBeatRepeats = 4294967294u;

engine::FiniteTimeAction* beatAction() {
    // A Repeat, hence finite, so that it can follow the fade-in.
    return static_cast<engine::FiniteTimeAction*>(
        makePulseAction(1.0f, engine::DelayTime::create(1.5f), nullptr, kBeatRepeats));
}

}  // namespace

bool GiftSlider::init(const std::string& icon, int amount, ButtonFactory buttonFactory) {
    return init(kDefaultSkeleton, icon, amount, std::move(buttonFactory));
}

bool GiftSlider::init(const std::string& skeleton, const std::string& icon, int amount,
                      ButtonFactory buttonFactory) {
    if (!Node::init()) return false;
    _amount = amount;
    _animation = kavren::make<kavren::SpineAnimation>(this, skeleton.empty() ? kDefaultSkeleton : skeleton);
    if (!_animation) return false;
    _animation->setAnimation(1, kAnimationName, true);
    // The events are the source of multiplier changes; without a skeleton the buttons still work
    // and the multiplier stays at its initial 2.
    if (auto* spine = _animation->getSkeleton())
        spine->setEventListener([this](engine::spine::TrackEntry*, engine::spine::Event* event) {
            if (event) onSlideEvent(event->getIntValue());
        });
    createButtons(icon, amount, buttonFactory);
    // Has to follow createButtons(), so that the new buttons are already in the tree when opacity
    // cascading is switched on.
    kavren::enableCascadeOpacityRecursively(this);
    _animation->setPosition(kavren::getCenter(this));
    return true;
}

// Takes the main button from the factory if there is one, else builds the default; both then share
// the set-up below. A factory may return a null button, which leaves the slider with the plain
// button alone.
void GiftSlider::createButtons(const std::string& icon, int amount, const ButtonFactory& buttonFactory) {
    const engine::Vec2 center = kavren::getCenter(this);
    if (buttonFactory) {
        auto [button, label] = buttonFactory(icon, amount, _multiplier);
        _mainButton = button;
        _multiplierLabel = label;
        // The factory may have parented the button already; adding it a second time would be an
        // error.
        if (_mainButton && !_mainButton->getParent()) addChild(_mainButton);
    } else {
        auto* button = kavren::make<UnifiedButton>(this);
        _mainButton = button;
        if (button) {
            button->setContentSize(engine::Size(484, UnifiedButton::HEIGHT_BIG));
            button->setColorStyle(UnifiedButton::kDefault);
            button->showAdLabel(true);
            button->setIcon(icon);
            button->setTextAlign(kavren::FlatButton::kTextAlignHorizontal);
            // With amount 50 and the initial multiplier 2 this reads "+100".
            button->setText(kavren::to_string("+%d", amount * _multiplier));
            _mainButton->setIconOffset(engine::Vec2(0, -7));
            _mainButton->setLabelOffset(engine::Vec2(8, -7));
            _mainButton->enableOutline(kOutline, kOutlineWidth);
            _multiplierLabel = kavren::makeBoldLabel(
                _mainButton, kavren::to_string(kavren::L_STR("CLAIM x %d").c_str(), _multiplier), 30,
                engine::Color4B(255, 255, 255, 255));
            if (_multiplierLabel) {
                _multiplierLabel->enableOutline(kOutline, kOutlineWidth);
                const engine::Size size = _mainButton->getContentSize();
                _multiplierLabel->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
                _multiplierLabel->setPosition(engine::Vec2(size.width / 2, size.height - 12));
            }
        }
    }
    // Applies to factory buttons too, so their own name, position and opacity are overwritten
    // here.
    if (_mainButton) {
        _mainButton->setName("sliderAdBtn");
        _mainButton->setPosition(center + engine::Vec2(0, -220));
        _mainButton->addClickEventListener([this](engine::Ref*) { onMainClicked(); });
        _mainButton->setOpacity(0);
        _mainButton->runAction(engine::Sequence::create(engine::FadeIn::create(0.3f), beatAction()));
    }

    _plainButton = kavren::make<kavren::FlatButton>(this, icon);
    if (_plainButton) {
        _plainButton->setName("sliderClaimBtn");
        _plainButton->setContentSize(engine::Size(150, 80));
        _plainButton->setText(kavren::to_string("+%d", amount), 48);
        _plainButton->setTextColor(engine::Color4B(255, 255, 255, 255));
        _plainButton->setLabelOffset(engine::Vec2(5, 0));
        _plainButton->enableBold();
        _plainButton->setIconOffset(engine::Vec2(-5, 0));
        _plainButton->setTextAlign(kavren::FlatButton::kTextAlignHorizontal);
        _plainButton->enableUnderline();
        _plainButton->setUnderlineIncludeIcon(true);
        _plainButton->setPosition(center + engine::Vec2(0, -366));
        _plainButton->addClickEventListener([this](engine::Ref*) { onPlainClicked(); });
        _plainButton->setOpacity(0);
        _plainButton->setVisible(false);
        // Show has to come before the fade: FadeIn changes opacity, not visibility, so without it
        // the button would stay hidden.
        _plainButton->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::Show::create(),
                                                         engine::FadeIn::create(0.3f)));
    }
}

// Recomputes both texts from _amount and _multiplier: amount 50 with multiplier 3 gives "+150" and
// "CLAIM x 3". A factory button's text is replaced in the same way.
void GiftSlider::onRateChanged() {
    if (_mainButton) _mainButton->setText(kavren::to_string("+%d", _amount * _multiplier));
    if (_multiplierLabel)
        _multiplierLabel->setString(kavren::to_string(kavren::L_STR("CLAIM x %d").c_str(), _multiplier));
}

void GiftSlider::onSlideEvent(int value) {
    // From multiplier 2, an event value of 0 or 2 changes nothing, while 5 is stored and shown.
    // Skipping equal values saves rebuilding the texts.
    if (value < 1 || value == _multiplier) return;
    _multiplier = value;
    onRateChanged();
}

void GiftSlider::enableButtons(bool enabled) {
    if (_mainButton) _mainButton->setEnabled(enabled);
    if (_plainButton) _plainButton->setEnabled(enabled);
}

void GiftSlider::setAnimationSpeed(float scale) {
    if (_animation && _animation->getSkeleton()) _animation->getSkeleton()->setTimeScale(scale);
}

void GiftSlider::pauseAnimation() {
    // Time scale 0 stops the marker, so the multiplier the player saw when clicking is still the
    // one held when the video's reward arrives.
    setAnimationSpeed(0);
    enableButtons(false);
}

void GiftSlider::resumeAnimation() {
    setAnimationSpeed(1);
    enableButtons(true);
}

void GiftSlider::dismiss() {
    // A second call would start another fade and another removal on the same node.
    if (_dismissing) return;
    _dismissing = true;
    kavren::enableCascadeOpacityRecursively(this);
    runAction(engine::Sequence::create(engine::FadeOut::create(0.3f), engine::RemoveSelf::create()));
}

void GiftSlider::onMainClicked() {
    if (_claimed) return;
    _claimed = true;
    // Both flags are set before onAdClaim runs, so an outcome delivered from inside that callback
    // is already accepted.
    _waitingForAd = true;
    pauseAnimation();
    if (onAdClaim) onAdClaim();
}

// Leaves _waitingForAd false, so a later ad outcome cannot pay on top of this choice. _claimed
// stays set, as no ad failure can re-arm the buttons on this path.
void GiftSlider::onPlainClicked() {
    if (_claimed) return;
    _claimed = true;
    pauseAnimation();
    if (onReward) onReward(1);
}

void GiftSlider::onRewardReceived(int placement) {
    // Pays only for a video this slider asked for, and only once.
    if (placement != _placement || !_waitingForAd) return;
    // Cleared before the callback, so a repeated or nested outcome is dropped by the check above.
    // _claimed stays true, which keeps further clicks out after the payout.
    _waitingForAd = false;
    if (onReward) onReward(_multiplier);
}

void GiftSlider::onRewardFailed(int placement) {
    if (placement != _placement || !_waitingForAd) return;
    _waitingForAd = false;
    // Must be reset along with enabling the buttons; otherwise they would look active while both
    // click handlers returned early.
    _claimed = false;
    resumeAnimation();
}

void GiftSlider::onEnter() {
    Node::onEnter();
    _adRegistration.add(this);
}

void GiftSlider::onExit() {
    // Undoes onEnter() in reverse order: the listener goes first, then the base class leaves the
    // scene.
    _adRegistration.remove();
    Node::onExit();
}

}  // namespace zkui
