/*
 * Runs the guided first level as a chain driven by one counter, _step, which names the step that
 * showNextStep will show next. Each step puts up its nodes, and something later moves the chain
 * on: a touch through onTouchBegin, a timer, the end of an animation or a call to endPinch.
 * Finding the first item sets the counter to 3 through moveToPinch, and after the closing text the
 * chain leads into endTutorial. That call sets _ended, which turns late callbacks into no-ops,
 * brings back the hidden buttons and clears the picture.
 */
#include "Classes/GameTutorial.h"

#include "Classes/Daisy.h"
#include "Classes/GameFooter.h"
#include "Classes/GameScene.h"
#include "Classes/HintButton.h"
#include "Classes/PictureWidget.h"
#include "Classes/Settings.h"
#include "Classes/Sounds.h"
#include "Classes/TutorialTips.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Director.h"
#include "engine/events/Touch.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/ClippingNode.h"
#include "framework/base/Kavren.h"
#include "framework/base/NodeHelpers.h"
#include "framework/effects/Motion.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/strings/StringTables.h"
#include "framework/widget/FlatButton.h"

using engine::Node;
using engine::Vec2;

namespace {

constexpr int kTrack = 1;
constexpr uint8_t kMaskAlpha = 205;
constexpr float kMaskAlphaThreshold = 0.5f;
constexpr Vec2 kFindArrowOffset{0, 120};
constexpr Vec2 kFindTipsOffset{40, 320};
constexpr Vec2 kPinchTipsOffset{40, 300};
constexpr int kFingerZOrder = 999;
constexpr float kSixth = 1.0f / 6;
constexpr float kThird = 1.0f / 3;
constexpr float kAfterFindSeconds = 1.1f;
constexpr float kClippingFadeSeconds = 4.0f / 30;
constexpr float kCentreSeconds = 0.77f;
constexpr float kPinchFadeSeconds = 13.0f / 30;
constexpr float kTapCentreSeconds = 0.3f;
constexpr float kAfterTapSeconds = 1.8f;
constexpr float kArrowInset = 100;
constexpr float kArrowAboveMiddle = 100;
// Equal to kSwipeDelay, so the picture is back in place when the demonstration starts to move it.
constexpr float kRestoreSeconds = 0.3f;
constexpr float kSwipeDelay = 0.3f;
constexpr float kSwipeSeconds = 1.2f;
constexpr float kSwipeDistance = 300;
constexpr float kJumpAside = 57;
constexpr float kJumpUp = 60;
constexpr float kFooterDogDelay = 0.6f;
// Longer than the tutorial's own removal after kSixth, so its nodes are gone before the texture is
// dropped.
constexpr float kUnloadDelay = 1;

Vec2 worldPosition(Node* node) {
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

kavren::SpineAnimation* addSpine(Node* parent, const char* skeleton, const char* atlas, const char* name,
                                 const Vec2& position, const char* animation, bool loop) {
    auto* spine = kavren::make<kavren::SpineAnimation>(parent, skeleton, atlas);
    if (!spine) return nullptr;
    spine->setName(name);
    spine->setPosition(position);
    spine->setAnimation(kTrack, animation, loop);
    return spine;
}

// Opacity is set first because FadeIn starts from the node's current value.
void fadeInFromZero(Node* node, float seconds) {
    if (!node) return;
    node->setOpacity(0);
    node->runAction(engine::FadeIn::create(seconds));
}

void fadeOutAndRemove(Node* node, float seconds) {
    if (node) node->runAction(engine::Sequence::create(engine::FadeOut::create(seconds), engine::RemoveSelf::create()));
}

}  // namespace

bool GameTutorial::init(GameScene* scene) {
    if (!engine::Node::init() || !scene) return false;
    _scene = scene;
    _step = 0;
    setLocalZOrder(kZOrder);
    if (auto* pause = _scene->getPauseButton()) pause->setVisible(false);
    if (auto* hint = _scene->getHintButton()) hint->setVisible(false);
    showNextStep();
    return !_ended;
}

Node* GameTutorial::item() const {
    PictureWidget* picture = _scene->getPicture();
    return picture ? picture->getTutorialHiddenItem() : nullptr;
}

Node* GameTutorial::pictureContent() const {
    PictureWidget* picture = _scene->getPicture();
    return picture ? picture->getContentSprite() : nullptr;
}

// The tutorial's position is subtracted after the change to its parent's space, which is exact
// only while the tutorial is neither scaled nor rotated.
Vec2 GameTutorial::local(const Vec2& world) const {
    // During init the tutorial is not yet under the root it is made for.
    Node* space = getParent() ? getParent() : _scene->getRoot();
    return space ? space->convertToNodeSpace(world) - getPosition() : world;
}

// The counter rises only after its step was shown; a step without its item has ended the tutorial
// and leaves the counter alone. Values 0, 3, 4, 5 and 6 show something and others end the
// tutorial, so a call at 1, while the first find is awaited, would finish it early.
void GameTutorial::showNextStep() {
    if (_ended) return;
    const int step = _step;
    switch (step) {
        case 0:
            if (!showFind()) return;
            break;
        case 3:
            if (!showPinch()) return;
            break;
        case 4:
            if (!showTap()) return;
            break;
        case 5:
            showSwipe();
            break;
        case 6:
            showLast();
            break;
        default:
            _step = step + 1;
            endTutorial();
            return;
    }
    _step = step + 1;
}

bool GameTutorial::showFind() {
    Node* target = item();
    if (!target) {
        endTutorial();
        return false;
    }
    // A move of 0 seconds comes first, so that the position read next is that of the centred item.
    _scene->getPicture()->moveToCenter(target, 0);
    const Vec2 at = local(worldPosition(target));

    // The stencil has one hole over the item and, if the footer gives a slot, one over that.
    // Inverted clipping draws the layer everywhere except there, at 205/255 or about 80 percent
    // black.
    Node* stencil = Node::create();
    if (auto* hole = kavren::makeSprite(stencil, kMask)) hole->setPosition(at);
    if (GameFooter* footer = _scene->getFooter())
        if (Node* slot = footer->getTutorialGoal())
            if (auto* hole = kavren::makeSprite(stencil, kMask)) hole->setPosition(local(worldPosition(slot)));
    auto* clipping = engine::ClippingNode::create(stencil);
    clipping->setAlphaThreshold(kMaskAlphaThreshold);
    clipping->setInverted(true);
    // So that its later fade takes the dimming with it.
    clipping->setCascadeOpacityEnabled(true);
    addChild(clipping, 0, kClippingName);
    auto* mask = engine::LayerColor::create({0, 0, 0, kMaskAlpha});
    mask->setName(kMaskName);
    clipping->addChild(mask);

    addSpine(this, kFindSkeleton, kAtlas, kArrowName, at + kFindArrowOffset, "animation", true);
    _tips = kavren::make<TutorialTips>(this);
    if (_tips) {
        _tips->setText(kavren::L_STR("TUTORIAL_FIND"));
        _tips->setPosition(at + kFindTipsOffset);
    }
    return true;
}

bool GameTutorial::showPinch() {
    Node* target = item();
    if (!target) {
        endTutorial();
        return false;
    }
    const Vec2 at = local(worldPosition(target));
    // Takes the same name as the first arrow, which is free again: that one was gone 1/6 s after
    // the find, and this step comes 1.1 + 0.77 s after it.
    if (auto* arrow = addSpine(this, kPinchSkeleton, kAtlas, kArrowName, at, "animation", true)) {
        arrow->setCascadeOpacityEnabled(true);
        fadeInFromZero(arrow, kThird);
    }
    if (_tips) {
        _tips->setText(kavren::L_STR("TUTORIAL_PINCH"));
        // moveToPinch left the bubble hidden at opacity 0, so it needs both this and the fade.
        _tips->setVisible(true);
        _tips->setPosition(at + kPinchTipsOffset);
        _tips->runAction(engine::FadeIn::create(kThird));
    }
    return true;
}

bool GameTutorial::showTap() {
    Node* target = item();
    Node* content = pictureContent();
    if (!target || !content) {
        endTutorial();
        return false;
    }
    _scene->getPicture()->moveToCenter(target, kTapCentreSeconds);
    // Placed in the content so that it moves with the picture during the centring. The item's
    // position is used unconverted, which needs the item to be a direct child of the content.
    if (auto* finger = addSpine(content, kFingerSkeleton, kFingerAtlas, kFingerName, target->getPosition(),
                                "finger_click", true)) {
        finger->setLocalZOrder(kFingerZOrder);
        // Keeps its size on screen whatever the zoom.
        if (content->getScale() != 0) finger->setScale(1 / content->getScale());
    }
    return true;
}

void GameTutorial::showSwipe() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float y = visible.height / 2 + kArrowAboveMiddle;
    auto* right = addSpine(this, kSwipeSkeleton, kAtlas, kArrowRightName, {visible.width - kArrowInset, y},
                           "arrow_right", false);
    auto* left = addSpine(this, kSwipeSkeleton, kAtlas, kArrowLeftName, {kArrowInset, y}, "arrow_left2", false);
    for (Node* arrow : {static_cast<Node*>(right), static_cast<Node*>(left)}) {
        if (!arrow) continue;
        arrow->setCascadeOpacityEnabled(true);
        fadeInFromZero(arrow, kSixth);
    }
    if (_tips) {
        _tips->setText(kavren::L_STR("TUTORIAL_SWIPE"));
        fadeInFromZero(_tips->getLabel(), kSixth);
    }
    PictureWidget* picture = _scene->getPicture();
    Node* content = pictureContent();
    // The text and arrows are already up; without a picture no demonstration runs, and a touch at
    // counter 6 moves on.
    if (!picture || !content) return;
    picture->restoreScaleAndPosition(kRestoreSeconds);
    engine::ChildRef<GameTutorial> self(this);
    // Takes 0.3 + 1.2 + 1.2 = 2.7 s. The two moves of 300 cancel out, so a full run leaves the
    // picture where it began.
    auto* demonstration = engine::Sequence::create(
        engine::DelayTime::create(kSwipeDelay),
        engine::EaseQuadraticActionInOut::create(engine::MoveBy::create(kSwipeSeconds, {-kSwipeDistance, 0})),
        engine::CallFunc::create([self] {
            if (!self) return;
            if (auto* arrow = dynamic_cast<kavren::SpineAnimation*>(self->getChildByName(kArrowLeftName)))
                arrow->setAnimation(kTrack, "arrow_left", false);
        }),
        engine::EaseQuadraticActionInOut::create(engine::MoveBy::create(kSwipeSeconds, {kSwipeDistance, 0})),
        engine::CallFunc::create([self] {
            if (self) self->showNextStep();
        }));
    demonstration->setTag(kSwipeTag);
    content->runAction(demonstration);
}

void GameTutorial::showLast() {
    fadeOutAndRemove(getChildByName(kArrowLeftName), kSixth);
    fadeOutAndRemove(getChildByName(kArrowRightName), kSixth);
    if (_tips) {
        _tips->setText(kavren::L_STR("TUTORIAL_LAST"));
        fadeInFromZero(_tips->getLabel(), kThird);
    }
    scheduleOnce(
        [this](float) {
            // A touch may have closed this step first, in which case the counter is 8 by now.
            if (_step == 7) showNextStep();
        },
        kAutoLastSeconds, kAutoLastTimer);
}

// The counter is one ahead of the step on screen: 1 is the find, 4 the pinch, 5 the tap, 6 the
// swipe and 7 the closing text. At 3, between find and pinch, touches are swallowed; at 4 they
// pass on so that the scene gets the pinch.
bool GameTutorial::onTouchBegin(engine::Touch* touch) {
    if (_ended) return false;
    switch (_step) {
        case 1:
            return touchItem(touch, &GameTutorial::findFirst);
        case 4:
            return false;
        case 5:
            return touchItem(touch, &GameTutorial::findTapped);
        case 6:
            // Without this the sequence's last call would run showNextStep again at counter 7 and
            // cut the closing text short.
            if (Node* content = pictureContent()) content->stopActionByTag(kSwipeTag);
            showNextStep();
            return true;
        case 7:
            showNextStep();
            return true;
        default:
            return true;
    }
}

bool GameTutorial::touchItem(engine::Touch* touch, void (GameTutorial::*onItem)(Node*)) {
    Node* target = item();
    if (!target) {
        endTutorial();
        return false;
    }
    // The bounding box is in the space of the item's parent, so the touch is converted to that
    // space.
    Node* space = target->getParent();
    if (touch && space && target->getBoundingBox().containsPoint(space->convertToNodeSpace(touch->getLocation())))
        (this->*onItem)(target);
    return true;
}

void GameTutorial::findFirst(Node* target) {
    _scene->onGoalFound(target);
    moveToPinch();
}

void GameTutorial::findTapped(Node* target) {
    if (Node* content = pictureContent()) fadeOutAndRemove(content->getChildByName(kFingerName), kSixth);
    _scene->onGoalFound(target);
    later(&GameTutorial::showNextStep, kAfterTapSeconds);
}

void GameTutorial::later(void (GameTutorial::*fn)(), float seconds) {
    engine::ChildRef<GameTutorial> self(this);
    _scene->runDelayed(
        [self, fn] {
            if (self) (self.get()->*fn)();
        },
        seconds);
}

void GameTutorial::moveToPinch() {
    if (_ended) return;
    // Goes from 1 straight to 3, the value at which showNextStep shows the pinch; until then
    // onTouchBegin swallows touches.
    _step = 3;
    fadeOutAndRemove(getChildByName(kArrowName), kSixth);
    if (_tips) _tips->runAction(engine::Sequence::create(engine::FadeOut::create(kSixth), engine::Hide::create()));
    later(&GameTutorial::afterFirstFind, kAfterFindSeconds);
}

void GameTutorial::afterFirstFind() {
    if (_ended) return;
    fadeOutAndRemove(getChildByName(kClippingName), kClippingFadeSeconds);
    if (PictureWidget* picture = _scene->getPicture()) picture->moveToCenter(item(), kCentreSeconds);
    // Waits as long as the centring takes, so showPinch measures the item where it comes to rest.
    scheduleOnce([this](float) { showNextStep(); }, kCentreSeconds, kPinchTimer);
}

// The counter stays at 4 during the fade of 13/30 s, so _pinchEnded is what stops a second call in
// that time from advancing the chain twice. Calls at other counters do nothing.
void GameTutorial::endPinch() {
    if (_ended || _pinchEnded || _step != kPinchStep) return;
    _pinchEnded = true;
    Node* arrow = getChildByName(kArrowName);
    if (!arrow) {
        showNextStep();
        return;
    }
    arrow->runAction(engine::Sequence::create(engine::FadeOut::create(kPinchFadeSeconds),
                                              engine::CallFunc::create([this] { showNextStep(); }),
                                              engine::RemoveSelf::create()));
}

void GameTutorial::endTutorial() {
    if (_ended) return;
    // Set first, so a call coming back in through onTutorialEnded finds the end already begun.
    _ended = true;
    if (auto* pause = _scene->getPauseButton()) pause->setVisible(true);
    if (auto* hint = _scene->getHintButton()) hint->setVisible(true);
    _scene->onTutorialEnded();
    // What the steps left on the picture would outlive the tutorial.
    if (Node* content = pictureContent()) {
        content->stopActionByTag(kSwipeTag);
        content->removeChildByName(kFingerName);
    }
    // Has to come before the bubble fades, because the dog is moved out of it to the scene and
    // would otherwise vanish with it.
    jumpDogToFooter();
    if (_tips) _tips->runAction(engine::FadeOut::create(kSixth));
    if (getParent()) runAction(engine::Sequence::create(engine::DelayTime::create(kSixth), engine::RemoveSelf::create()));
    // Scheduled on the scene, as the tutorial itself is gone by then.
    _scene->scheduleOnce([](float) { engine::TextureCache::getInstance()->removeTextureForKey(kTexture); },
                         kUnloadDelay, kUnloadTimer);
    Settings::set(Settings::kTutorialShown, true);
}

void GameTutorial::jumpDogToFooter() {
    GameFooter* footer = _scene->getFooter();
    Daisy* footerDog = footer ? footer->getDaisy() : nullptr;
    Daisy* dog = _tips ? _tips->getDog() : nullptr;
    if (!dog) {
        if (footerDog) footerDog->setVisible(true);
        return;
    }
    kavren::resetParent(dog, _scene);
    Sounds::playEffect(Sounds::kSfxTutorialJump);
    dog->play(Daisy::kAnimTutorialFadeout);
    const Vec2 from = dog->getPosition();
    // Without a dog in the footer the jump goes up and comes down at the same spot.
    const Vec2 to = footerDog ? _scene->convertToNodeSpace(worldPosition(footerDog)) : from;
    using engine::MoveBy;
    // Two relative moves run side by side, one for x and one for y, and add up to the whole way.
    // From (100, 400) to (300, 50), x goes 57 then 143 and y goes 60 then -410, both in 18/30 s,
    // which is kFooterDogDelay. upDown also removes the dog, so it must not be the shorter one.
    auto* across = engine::Sequence::create(
        engine::EaseSineIn::create(MoveBy::create(7.0f / 30, {kJumpAside, 0})),
        engine::EaseSineOut::create(MoveBy::create(11.0f / 30, {to.x - from.x - kJumpAside, 0})));
    auto* upDown = engine::Sequence::create(engine::EaseSineOut::create(MoveBy::create(kSixth, {0, kJumpUp})),
                                            engine::EaseSineIn::create(MoveBy::create(13.0f / 30, {0, to.y - from.y - kJumpUp})),
                                            engine::RemoveSelf::create());
    dog->runAction(engine::Spawn::create(across, upDown));
    if (footerDog)
        footerDog->runAction(engine::Sequence::create(engine::DelayTime::create(kFooterDogDelay), engine::Show::create()));
}
