/*
 * Runs a modal dialog from init to removal: the layer itself is the dimmer, and the content node
 * is animated separately on top of it. init lets the subclass build the content, then starts the
 * enter animation. An outside touch, a back key and the close button all end in dismiss, which
 * shields the dialog and hands over to the exit animation, whose last action removes the layer.
 * Listeners and the showing count are taken in onEnter and given back in onExit.
 */
#include "framework/dialog/DialogBase.h"

#include <algorithm>
#include <optional>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/sprite/Scale9Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/base/Listeners.h"
#include "framework/layout/Align.h"
#include "framework/layout/elements/ImageElements.h"
#include "framework/scene/TransitionKeepList.h"
#include "framework/widget/FlatButton.h"
#include "framework/widget/ShallowTouches.h"

namespace kavren {
namespace {

constexpr float kPopFadeInSeconds = 0.3f;
constexpr float kPopStepSeconds = 0.16f;
constexpr float kFadeInGrowSeconds = 0.1f;
constexpr float kFadeInSettleSeconds = 0.13f;
constexpr float kFadeInFadeSeconds = 0.3f;
constexpr float kSlideInSeconds = 0.38f;
constexpr float kDimmerFadeInSeconds = 0.15f;
constexpr float kPopOutSeconds = 0.2f;
constexpr float kSlideOutSeconds = 0.3f;
// The layer removes itself when this fade ends and takes the content with it, so it must last at
// least as long as kPopOutSeconds and kSlideOutSeconds, or their movement is cut off.
constexpr float kDimmerFadeOutSeconds = 0.3f;
const engine::Rect kBgCapInsets(30, 30, 10, 10);

// The way a sliding style moves the content out of sight; none for the other styles.
std::optional<engine::Vec2> slideOffset(int style) {
    // With a visible size of 1080 x 1920, style 2 gives (1080, 0): content resting at (540, 960)
    // enters from (1620, 960) and leaves to the same point.
    engine::Size visible = getVisibleSize();
    switch (style) {
        case DialogBase::kAnimSlideFromTop: return engine::Vec2(0, visible.height);
        case DialogBase::kAnimSlideFromRight: return engine::Vec2(visible.width, 0);
        case DialogBase::kAnimSlideFromBottom: return engine::Vec2(0, -visible.height);
        case DialogBase::kAnimSlideFromLeft: return engine::Vec2(-visible.width, 0);
        default: return std::nullopt;
    }
}

}  // namespace

void setDefaultDialogAnimation(DialogBase::AnimationStyle style) { DialogBase::s_defaultAnimationStyle = style; }

void setDefaultDialogBgOpacity(unsigned char opacity) { DialogBase::s_defaultBgOpacity = opacity; }

DialogBase::DialogBase() : _animationStyle(s_defaultAnimationStyle), _bgOpacity(s_defaultBgOpacity) {}

// A dialog destroyed without leaving a running scene must not stay listed by address.
DialogBase::~DialogBase() { TransitionKeepList::remove(this); }

void DialogBase::transit2NewSceneIfAny(engine::Scene* scene) { TransitionKeepList::moveInto(scene); }

engine::ui::Scale9Sprite* DialogBase::createBg(const engine::Size& size) {
    engine::ui::Scale9Sprite* bg = makeScale9Sprite(kBgFrame, kBgCapInsets);
    if (!bg) {
        engine::log(engine::LogLevel::Warn, std::string("dialog: no background ") + kBgFrame);
        return nullptr;
    }
    bg->setContentSize(size);
    engine::Size visible = getVisibleSize();
    bg->setPosition(visible.width / 2, visible.height / 2);
    return bg;
}

bool DialogBase::init(float delay) {
    // Cleared before makeContent runs, so a subclass can enable them there or after init; a value
    // set before init is lost.
    _dismissOnTouchOutside = false;
    _dismissOnBackKey = false;
    if (!initWithColor(engine::Color4B(0, 0, 0, _bgOpacity))) return false;
    makeContent();
    if (!_content)
        engine::log(engine::LogLevel::Warn, "dialog: " + getDescription() + " made no content");
    else if (!_content->getParent())
        addChild(_content);
    // Comes after makeContent because a slide takes the content's current position as its target,
    // so the content has to be placed by then.
    showEnterAnimation(std::max(0.0f, delay));
    return true;
}

void DialogBase::setKeepDuringTransition() { TransitionKeepList::add(this); }

bool DialogBase::isKeptDuringTransition() const { return TransitionKeepList::contains(this); }

void DialogBase::dismiss() {
    if (_dismissing) return;
    // Set before the exit starts, so a second tap or a back key during the animation returns above
    // and can't start another removal.
    _dismissing = true;
    if (auto* shield = kavren::create<ShallowTouches>()) addChild(shield, kShieldZOrder);
    showExitAnimation();
}

FlatButton* DialogBase::createCloseBtn() {
    if (!_content) return nullptr;
    auto* button = make<FlatButton>(_content, std::string(kCloseIcon));
    if (!button) return nullptr;
    button->tintIcon(engine::Color4B(0, 0, 0, 255));
    // The content needs its final size by now: 600 x 400 puts the centre at (552, 352), and a
    // later resize does not move the button.
    engine::Size parent = Align(button).getParentSize();
    button->setPosition(parent.width - kCloseButtonInset, parent.height - kCloseButtonInset);
    button->setCallBack([this] { dismiss(); });
    return button;
}

void DialogBase::showEnterAnimation(AnimationStyle style, float delay) {
    delay = std::max(0.0f, delay);
    if (_content) {
        if (style == kAnimPop) {
            _content->setOpacity(0);
            _content->setScale(0);
            // The scale stays at 0 for the delay, jumps to 0.2, overshoots to 1.15 and settles at
            // 1, which takes 0.32 seconds after the delay.
            _content->runAction(engine::Spawn::create(
                engine::Sequence::create(engine::DelayTime::create(delay), engine::ScaleTo::create(0, 0.2f),
                                         engine::ScaleTo::create(kPopStepSeconds, 1.15f),
                                         engine::ScaleTo::create(kPopStepSeconds, 1)),
                engine::FadeIn::create(kPopFadeInSeconds)));
        } else if (style == kAnimFadeIn) {
            _content->setScale(0.985f);
            _content->setVisible(false);
            _content->runAction(engine::Sequence::create(
                engine::DelayTime::create(delay),
                engine::Spawn::create(
                    engine::Show::create(),
                    engine::Sequence::create(
                        engine::EaseCubicActionOut::create(engine::ScaleTo::create(kFadeInGrowSeconds, 1.01f)),
                        engine::ScaleTo::create(kFadeInSettleSeconds, 1)),
                    engine::FadeIn::create(kFadeInFadeSeconds))));
        } else {
            // An unknown style slides in from the origin.
            engine::Vec2 target = _content->getPosition();
            std::optional<engine::Vec2> offset = slideOffset(style);
            _content->stopAllActions();
            // The target was read before this move because the slide must end where the subclass
            // placed the content. A call in mid-slide would take the point reached so far as the
            // resting place.
            _content->setPosition(offset ? target + *offset : engine::Vec2::ZERO);
            _content->runAction(engine::Sequence::create(
                engine::DelayTime::create(delay),
                engine::EaseQuarticActionOut::create(engine::MoveTo::create(kSlideInSeconds, target))));
        }
    }
    // Nothing of the dialog shows before the delay is over.
    stopAllActions();
    setVisible(false);
    if (style == kAnimFadeIn) {
        setOpacity(_bgOpacity);
        runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::Show::create()));
    } else {
        // init already gave the layer its full _bgOpacity, so without this reset the fade to that
        // value would have nothing to show.
        setOpacity(0);
        runAction(engine::Sequence::create(
            engine::DelayTime::create(delay),
            engine::Spawn::create(engine::Show::create(), engine::FadeTo::create(kDimmerFadeInSeconds, _bgOpacity))));
    }
}

void DialogBase::showExitAnimation(AnimationStyle style) {
    if (style == kAnimFadeIn) {
        // This style leaves without a fade, yet removal still goes through an action:
        // onKeyReleased writes a member after dismiss returns, so the dialog must outlive that
        // call.
        runAction(engine::RemoveSelf::create());
        return;
    }
    if (_content) {
        if (style == kAnimPop) {
            _content->runAction(engine::ScaleTo::create(kPopOutSeconds, 0));
        } else {
            // An unknown style slides out to the origin.
            std::optional<engine::Vec2> offset = slideOffset(style);
            engine::Vec2 end = offset ? _content->getPosition() + *offset : engine::Vec2::ZERO;
            _content->runAction(engine::MoveTo::create(kSlideOutSeconds, end));
        }
    }
    runAction(engine::Sequence::create(engine::FadeOut::create(kDimmerFadeOutSeconds), engine::RemoveSelf::create()));
}

void DialogBase::onEnter() {
    engine::LayerColor::onEnter();
    registerTouchEvents(this)->setSwallowTouches(true);
    registerKeyboardEvents(this);
    s_showingCount.fetch_add(1, std::memory_order_acq_rel);
}

void DialogBase::onExit() {
    engine::LayerColor::onExit();
    s_showingCount.fetch_sub(1, std::memory_order_acq_rel);
    // Undoes the registrations of onEnter; otherwise a dialog that enters a scene again would
    // handle each touch and key twice.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    TransitionKeepList::remove(this);
}

// Claims the touch even while the enter delay hides the dialog; with false it would reach what
// lies below, and onTouchEnded would not follow.
bool DialogBase::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void DialogBase::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!isVisible() || !_dismissOnTouchOutside || !touch) return;
    // Without content every place is outside it.
    if (_content && _content->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation()))) return;
    dismiss();
}

void DialogBase::onKeyPressed(engine::KeyCode, engine::Event* event) {
    _keyDown = true;
    if (event) event->stopPropagation();
}

void DialogBase::onKeyReleased(engine::KeyCode code, engine::Event* event) {
    // A release without a press belongs to a key that went down before this dialog listened, such
    // as one that opened it; without this test it could close the dialog at once.
    if (!_keyDown) return;
    if (isBackKey(code) && isVisible() && _dismissOnBackKey) dismiss();
    if (event) event->stopPropagation();
    _keyDown = false;
}

}  // namespace kavren
