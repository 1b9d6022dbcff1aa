/*
 * Puts a loading overlay on the current scene and takes it off again through static functions that
 * keep no pointer. They find the live overlay by its node name, which makeContent sets and which
 * is given up as soon as a dismissal starts, so the name alone decides whether an overlay counts
 * as live. While it is up, a repeating timer drives the dots of the label.
 */
#include "Classes/ZindleTransitionLayer.h"

#include <utility>

#include "Classes/Daisy.h"
#include "engine/actions/ActionInstant.h"
#include "engine/base/Director.h"
#include "framework/base/Kavren.h"
#include "framework/base/NodeHelpers.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/Align.h"
#include "framework/strings/StringTables.h"

namespace {

constexpr const char* kLoadingKey = "LOADING";
constexpr float kDogAboveCentre = 200;
constexpr float kLabelBelowCentre = 200;

}  // namespace

ZindleTransitionLayer* findTransitionLayer() {
    return kavren::findChildById<ZindleTransitionLayer>(kavren::getCurrentScene(), ZindleTransitionLayer::kNodeName);
}

void ZindleTransitionLayer::show() {
    engine::Scene* target = kavren::getCurrentScene();
    if (!target || findTransitionLayer()) return;
    auto* overlay = kavren::create<ZindleTransitionLayer>(0.0f);
    if (!overlay) return;
    target->addChild(overlay, kZOrder);
    overlay->setKeepDuringTransition();
}

void ZindleTransitionLayer::dismissDelayed(float seconds) {
    ZindleTransitionLayer* overlay = findTransitionLayer();
    if (!overlay) return;
    // From here findTransitionLayer misses this overlay: a second call does not restart its timer,
    // and dismissNoAnimation no longer reaches it. The closure below therefore carries the pointer
    // itself.
    overlay->setName("");
    overlay->scheduleOnce([overlay](float) { overlay->dismiss(); }, seconds, kDismissTimerKey);
}

void ZindleTransitionLayer::dismissNoAnimation() {
    if (ZindleTransitionLayer* overlay = findTransitionLayer()) overlay->removeFromParent();
}

bool ZindleTransitionLayer::showDialogAbove(kavren::DialogBase* dialog, std::function<void()> onExit) {
    engine::Scene* scene = kavren::getCurrentScene();
    if (!dialog || !scene) return false;
    scene->addChild(dialog, kavren::kDialogZOrder);
    dialog->setLocalZOrder(kDialogAboveZOrder);
    dialog->setOnExitCallback(std::move(onExit));
    return true;
}

void ZindleTransitionLayer::makeContent() {
    setName(kNodeName);
    setOpacity(0);
    _bgOpacity = 0;

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Vec2 centre(origin.x + visible.width / 2, origin.y + visible.height / 2);
    _content = engine::Node::create();
    if (auto* background = kavren::makeSprite(_content, kBackground)) background->setPosition(centre);
    if (auto* dogBackground = kavren::makeSprite(_content, kDogBackground))
        kavren::Align(dogBackground).centerX(0).centerY(kDogAboveCentre);
    if (auto* dog = kavren::make<Daisy>(_content, Daisy::kPlaceLoading)) {
        kavren::Align(dog).centerX(0).centerY(kDogAboveCentre);
        dog->play(Daisy::kAnimLoadingLoop);
    }
    _label = kavren::makeBoldLabel(_content, kavren::L_STR(kLoadingKey), 42, {255, 255, 255, 255});
    if (_label) {
        _label->enableOutline({102, 42, 6, 255}, 2);
        // Anchored at the left edge, so added dots extend to the right and the word stays still.
        // The start is centred for the bare word: 200 wide around x 360 begins at 260.
        _label->setAnchorPoint({0, 0.5f});
        _label->setPosition(centre.x - _label->getContentSize().width / 2, centre.y - kLabelBelowCentre);
    }
}

void ZindleTransitionLayer::showEnterAnimation(float) {
    schedule([this](float) { updateLoadingLabel(); }, kLabelSeconds, kLabelTimerKey);
}

void ZindleTransitionLayer::showExitAnimation() {
    unschedule(kLabelTimerKey);
    // The name goes before the removal action runs, so a show in between is not refused because of
    // an overlay that is already leaving.
    setName("");
    runAction(engine::RemoveSelf::create());
}

void ZindleTransitionLayer::updateLoadingLabel() {
    ++_ticks;
    if (!_label) return;
    // Ticks 1, 2 and 3 each append a dot; tick 4 puts the bare word back, and the cycle repeats.
    if (_ticks % 4 != 0) _label->setString(_label->getString() + ".");
    else _label->setString(kavren::L_STR(kLoadingKey));
}
