/*
 * Builds one level's scene on a GameData, turns finger input into finds and wrong taps, and runs
 * the clocks behind both. Set-up hangs the widgets on one root node; entry connects touches, ads
 * and account notices, and the end of the entry transition starts the clocks and leads through two
 * dialogs to the tutorial or the first stage. A tap passes from the touch handlers to a find or a
 * wrong tap, which change the GameData before the widgets read the new counts. Child references
 * may be empty, so code that uses a widget or the dog tests for null first.
 */
#include "Classes/GameScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Classes/AccountStore.h"
#include "Classes/AdManager.h"
#include "Classes/ChallengeManager.h"
#include "Classes/Daisy.h"
#include "Classes/EventGameController.h"
#include "Classes/GameFooter.h"
#include "Classes/GameTutorial.h"
#include "Classes/HintButton.h"
#include "Classes/HomeScene.h"
#include "Classes/MiniEvent.h"
#include "Classes/MiniEventManager.h"
#include "Classes/PictureWidget.h"
#include "Classes/PlayCommon.h"
#include "Classes/Puzzle.h"
#include "Classes/Settings.h"
#include "Classes/SharedEffects.h"
#include "Classes/Sounds.h"
#include "Classes/SplashScene.h"
#include "Classes/StageIndicator.h"
#include "Classes/Stats.h"
#include "Classes/UserData.h"
#include "Classes/ZindleHpWidget.h"
#include "Classes/ZindleTransitionLayer.h"
#include "Melvo/Classes/zkui/data/DataStores.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "bridge/Melvo.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/platform/Device.h"
#include "engine/scene/Transition.h"
#include "framework/ads/BaseAdManager.h"
#include "framework/base/Kavren.h"
#include "framework/base/Listeners.h"
#include "framework/base/NodeHelpers.h"
#include "framework/effects/Motion.h"
#include "framework/layout/Align.h"
#include "framework/layout/NodeMaker.h"
#include "framework/scene/SceneNavigation.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/widget/FlatButton.h"
#include "framework/widget/ShallowTouches.h"

using engine::Vec2;

namespace {

// Shared by every level scene of the process, so that no two delayed steps share a timer key.
int gDelayedCounter = 0;

// The one key under which getState stores the GameData and init(state) looks it up; both must use
// it or a saved level cannot be rebuilt.
constexpr const char* kDataKey = "data";

}  // namespace

// Both comparisons are strict: on an area 750 wide, x = 29 and x = 721 are at the edge, while x =
// 30 and x = 720 are not.
bool isAtScreenEdge(const Vec2& point) {
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    return point.x < GameScene::kEdgeMargin || width - point.x < GameScene::kEdgeMargin;
}

GameScene::~GameScene() = default;

// The banner shifts either this value or safeTop, never both. With a safe area from y 40 to 1540
// and a banner 100 high, a bottom banner gives 140 and 1540, a top banner 40 and 1440.
float GameScene::safeBottom() {
    const engine::Rect& safe = kavren::getSafeAreaRect();
    return safe.origin.y + (kavren::exp::isBannerOnTop() ? 0.0f : kavren::exp::getBannerAdHeight());
}

float GameScene::safeTop() {
    const engine::Rect& safe = kavren::getSafeAreaRect();
    return safe.origin.y + safe.size.height - (kavren::exp::isBannerOnTop() ? kavren::exp::getBannerAdHeight() : 0.0f);
}

// --- set-up ---------------------------------------------------------------------------------

bool GameScene::init(GameData* data) {
    // Refusing null here is what lets update, the tap handling and the reports use `_data` without
    // a test.
    if (!data) return false;
    MiniEventManager::shared()->checkState();
    // The class name in front makes this a non-virtual call. A plain init with a null state would
    // reach this class's own override, which returns false for null.
    if (!kavren::StatefulScene::init(static_cast<kavren::SceneState*>(nullptr))) return false;
    _data = data;

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float b = safeBottom();
    const float t = safeTop();
    // The layout receives this height as text: a safe bottom of 40 gives 40 + 315 = 355, passed as
    // "355.000000".
    const float footerTop = b + kFooterHeight;
    char footerHeight[64];
    std::snprintf(footerHeight, sizeof footerHeight, "%f", footerTop);
    _root = kavren::makeNodeWithXml(this, kLayout, nlohmann::json{{"footer_height", footerHeight}});
    if (!_root) return false;
    _stageIndicator = kavren::findChildById<StageIndicator>(_root.get(), "stageInd");
    _footer = kavren::findChildById<GameFooter>(_root.get(), "footer");

    // The picture reaches from the footer's top to the top of the visible area, not just to the
    // safe top. With a visible height of 1334 and the footer top at 355 it is 979 high and placed
    // at y 844.5, the middle of that space. The clamp keeps the height from going negative on a
    // very low screen.
    const engine::Size pictureSize(visible.width, std::max(visible.height - footerTop, 0.0f));
    if (auto* picture = kavren::create<PictureWidget>(pictureSize, data)) {
        // Below the layout's stage dots and footer, which the picture would otherwise cover.
        _root->addChild(picture, -1);
        picture->setPosition(visible.width * 0.5f, visible.height - pictureSize.height * 0.5f);
        _picture = picture;
    }

    if (auto* hint = kavren::create<HintButton>()) {
        _root->addChild(hint, kButtonZOrder);
        hint->setName("btn_hint");
        hint->setCallBack([this] { onHintClick(); });
        kavren::Align(hint).rightMargin(35);
        // Adding the anchor's share of the scaled height puts the button's lower edge, not its
        // anchor, 30 above the footer. With a footer top of 355, a height of 100 and an anchor of
        // 0.5, y is 435. The pause button's x is worked out the same way from the left edge.
        hint->setPositionY(footerTop + 30 + hint->getAnchorPoint().y * hint->getContentSize().height * hint->getScaleY());
        _hintButton = hint;
    }

    if (auto* pause = kavren::create<kavren::FlatButton>(std::string(kPauseImages))) {
        _root->addChild(pause, kButtonZOrder);
        pause->setName("btn_pause");
        pause->setCallBack([this] { showPauseDialog(); });
        pause->setPositionX(pause->getAnchorPoint().x * pause->getContentSize().width * pause->getScaleX() + 30);
        // `t` counts up from the bottom, so it is turned into a distance from the top: a safe top
        // 60 below the visible height gives a margin of 95.
        kavren::Align(pause).topMargin(visible.height + 35 - t);
        _pauseButton = pause;
    }

    if (auto* hp = kavren::make<ZindleHpWidget>(_root.get(), data->getHp())) {
        hp->setName("hpWidget");
        kavren::Align(hp).rightMargin(30);
        hp->setPositionY(t - 74);
        _hpWidget = hp;
    }

    // Until the tutorial has been shown, the level gets the tutorial and no event controller.
    // Otherwise the controller is made before the footer is bound, because the kind of progress
    // bar depends on whether it exists.
    if (Settings::getBool(Settings::kTutorialShown, false)) {
        auto event = engine::adoptRef(MiniEventManager::shared()->getActiveEvent());
        const bool eventRuns = event && event->isStarted() && !event->isCompleted();
        if (eventRuns) _eventController = kavren::make<EventGameController>(_root.get(), _picture.get(), this);
        if (_footer)
            _footer->bindData(data, _eventController ? GameFooter::kProgressBarMiniEvent : GameFooter::kProgressBarNormal);
    } else {
        if (_footer) _footer->bindData(data, GameFooter::kProgressBarNormal);
        _tutorial = kavren::make<GameTutorial>(_root.get(), this);
    }
    return true;
}

bool GameScene::init(kavren::SceneState* state) {
    GameData* data = state ? state->getValue<GameData>(kDataKey) : nullptr;
    return data && init(data);
}

// Only the GameData is saved. Idle times, the picture's zoom and the widgets are not; init makes
// them anew when the scene is rebuilt.
kavren::SceneState* GameScene::getState() {
    kavren::SceneState* state = kavren::makeState<GameScene>();
    state->setValue(kDataKey, _data.get());
    return state;
}

// While a transition runs, the running scene is the transition itself, so this returns null;
// isRestarting looks inside the transition instead.
GameScene* GameScene::getCurrent() {
    return dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene());
}

Daisy* GameScene::getDog() const { return _footer ? _footer->getDaisy() : nullptr; }

// --- entry and exit -------------------------------------------------------------------------

void GameScene::onEnter() {
    kavren::StatefulScene::onEnter();
    _touchListener = kavren::registerTouchEvents(this);
    AdManager::shared()->addAdListener(this);
    AdManager::shared()->showInterstitial(kEnterInterstitial);
    AccountStore::shared()->addListener(this);
}

// The steps are chained through callbacks: the event's start dialog is asked for when the
// challenge step calls back, and the first stage begins when the second step does. `self` keeps
// the scene alive while either callback is pending. The enter report sits outside the chain and
// does not wait for it.
void GameScene::onEnterTransitionDidFinish() {
    kavren::StatefulScene::onEnterTransitionDidFinish();
    resumeTimer();
    engine::RefPtr<GameScene> self(this);
    ChallengeManager::shared()->showChallengeDialogIfNeed([self] {
        MiniEventManager::shared()->showStartDialogIfNeed([self] { self->startFirstStage(); });
    });
    reportEvent("Game_enter", nullptr, EventParams::kCommon);
}

void GameScene::startFirstStage() {
    Daisy* dog = getDog();
    // With a tutorial the dog is hidden and the stage entry animation is skipped, so no swallower
    // is put up that could hold back the tutorial's touches.
    if (_tutorial) {
        if (_stageIndicator) _stageIndicator->bindData(_data.get(), false);
        if (dog) dog->setVisible(false);
        return;
    }
    if (_stageIndicator) _stageIndicator->bindData(_data.get(), true);
    if (dog) {
        dog->play(Daisy::kAnimIdleMiddleUp);
        dog->play(Daisy::kAnimIdleNormal, 0.0f);
    }
    runStageEnterAnimation();
}

// Each path has to take the swallower off again, or the scene stays deaf to touches: at once
// without a footer, after the footer's animation, or after the event's intro. The controller is
// looked up when the footer finishes, so one removed in the meantime is not used.
void GameScene::runStageEnterAnimation() {
    setTouchShallowed(true);
    if (!_footer) {
        setTouchShallowed(false);
        return;
    }
    engine::RefPtr<GameScene> self(this);
    _footer->showNextStage([self] {
        if (EventGameController* controller = self->_eventController.get())
            controller->runEnterAnimation([self] { self->setTouchShallowed(false); });
        else
            self->setTouchShallowed(false);
    });
}

void GameScene::onExit() {
    AdManager::shared()->removeAdListener(this);
    AccountStore::shared()->removeListener(this);
    if (_touchListener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener.get());
        _touchListener = nullptr;
    }
    _play.clear();
    kavren::StatefulScene::onExit();
    // A restarted level runs on the same GameData and so on the same puzzle; unloading here would
    // take the data from under the new scene.
    if (!isRestarting() && _data && _data->getPuzzle()) _data->getPuzzle()->unloadData();
}

// Compares GameData pointers, not level numbers: a scene for the same level on a fresh GameData
// does not count as a restart. The incoming scene is checked too, since during a transition it is
// not yet the running one.
bool GameScene::isRestarting() const {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    auto sameLevel = [this](engine::Scene* scene) {
        auto* level = dynamic_cast<GameScene*>(scene);
        return level && level != this && level->_data == _data;
    };
    if (sameLevel(running)) return true;
    auto* transition = dynamic_cast<engine::TransitionScene*>(running);
    return transition && sameLevel(transition->getInScene());
}

// --- touches --------------------------------------------------------------------------------

bool GameScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!_play.isEnabled()) return false;
    if (_tutorial && _tutorial->onTouchBegin(touch)) return false;
    return _play.begin(touch, _picture.get());
}

void GameScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    // A zoom completes the tutorial's pinch step at once; lifting a finger during that step
    // completes it as well, in onTouchEnded.
    const PlayTouches::Move move = _play.move(touch, _picture.get(), allowMovePicture());
    if (move == PlayTouches::Move::kZoom && _tutorial && _tutorial->isAtPinchStep()) _tutorial->endPinch();
}

void GameScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // Runs before the enabled test so that a finger is still let go when touches were switched off
    // while it was down.
    const bool tap = _play.end(touch);
    if (!_play.isEnabled()) return;
    // While the tutorial is present, a tap ends here: it finds nothing by this path and costs no
    // heart.
    if (_tutorial) {
        if (_tutorial->isAtPinchStep()) _tutorial->endPinch();
        return;
    }
    if (!tap) return;
    const Vec2 location = touch->getLocation();
    // The order decides what a tap means: event item, goal, then the cases that are forgiven, and
    // last a wrong tap. Goals are tested before the screen edge, so a goal 10 units from the edge
    // can still be found, while a miss there costs nothing.
    if (_eventController && _eventController->findItemAt(location)) {
        _hintIdleTime = 0;
        return;
    }
    if (engine::Node* item = _picture ? _picture->findCurrentGoalAt(location) : nullptr) {
        _hintIdleTime = 0;
        onGoalFound(item);
        return;
    }
    if (isAtScreenEdge(location)) return;
    if (!_picture || !_picture->getContentBoundingBox().containsPoint(location)) return;
    if (Daisy* dog = getDog(); dog && dog->canClickDog(location)) return;
    onWrongTap(location);
}

void GameScene::onTouchCancelled(engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); }

bool GameScene::allowMovePicture() const { return !(_tutorial && _tutorial->isAtPinchStep()); }

// --- wrong taps and finds -------------------------------------------------------------------

void GameScene::onWrongTap(const Vec2& location) {
    _hintIdleTime = 0;
    _play.showWrongMark(_root.get(), location);
    Sounds::playEffect(Sounds::kSfxWrong);
    Sounds::vibrate();
    // Must come before getHp is read, so that the widget shows the new count and the test below
    // sees the last heart go.
    _data->onWrongClick();
    if (_hpWidget) _hpWidget->loseHp(_data->getHp());
    if (_data->getHp() > 0) return;
    onLastHeartLost();
}

void GameScene::onGoalFound(engine::Node* item) {
    if (!item) return;
    // Holds the item while removeGoal and resetParent move it between parents; without this
    // reference, losing its old parent could free it.
    engine::RefPtr<engine::Node> held(item);
    if (Settings::getBool(Settings::kVibrateOn, true)) melvo::vibrateOneShot(50, 100);
    // Only the dog's idle time restarts here. The hint's idle time is reset by onTouchEnded before
    // it calls this, so another caller has to see to it itself.
    _dogIdleTime = 0;
    _dogIdlePlayed = false;
    Daisy* dog = getDog();
    if (dog) dog->stopClickHintAnimation();

    const int id = item->getTag();
    // The find is recorded first because the game-done and stage-done answers below have to
    // include it.
    _data->onFound(id);
    if (_picture) _picture->removeGoal(item);
    if (_footer) _footer->onGoalFound(id);
    // Touches go off with the level's last find, not when the win timer fires, so a stray tap in
    // between cannot cost a heart.
    if (_data->isGameDone()) _play.setEnabled(false);
    const bool stageDone = _data->isStageDone();
    const Vec2 dest = _footer ? _footer->getDestPosition(id) : Vec2();
    reportEvent("Game_find_item", {{"itemIndex", _data->getItemIndex(id) + 1}});

    const engine::Size size = item->getContentSize();
    // Measured before the item changes parent, while the picture's zoom is still part of its
    // transform. An item 80 wide that shows 120 wide gets a scale of 1.5 and so keeps its apparent
    // size under the scene. An item of zero width keeps its own scale.
    const engine::Rect onScreen = item->getNodeToWorldTransform().applyToRect(engine::Rect(Vec2(), size));
    kavren::resetParent(item, this);
    // Read after the change of parent, so that it is in the scene's coordinates.
    const Vec2 p = item->getPosition();
    const Vec2 towards = dest - p;
    const float length = towards.length();
    // Direction of the flight with length 1, or zero when the item is already at its slot, which
    // avoids dividing by zero. An offset of (30, 40) gives (0.6, 0.8), and the step back of -50
    // then moves the item by (-30, -40) before it flies.
    const Vec2 u = length > 0 ? towards * (1 / length) : Vec2();
    const float s0 = size.width > 0 ? onScreen.size.width / size.width : item->getScaleX();
    item->setScale(s0);
    item->stopAllActions();
    item->runAction(findScaleTrack(s0, size));
    engine::RefPtr<GameScene> self(this);
    auto* land = engine::CallFunc::create([self, id, dest] {
        if (kavren::SpineAnimation* light = makeLightCollectSpine()) {
            self->addChild(light, kButtonZOrder);
            light->setPosition(dest);
        }
        if (self->_footer) self->_footer->onGoalReachDest(id);
    });
    // The delays and moves add up to 0.233 + 0.267 + 0.2 + 0.267 = 0.967 s, the value of
    // kFlySeconds; a changed step needs that constant changed with it.
    item->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.233f),
         static_cast<engine::FiniteTimeAction*>(showParticle("particle/top_blast_1.plist", p)),
         static_cast<engine::FiniteTimeAction*>(showParticle("particle/top_blast_2.plist", p)),
         engine::DelayTime::create(0.267f), engine::MoveBy::create(0.2f, u * -50.0f),
         static_cast<engine::FiniteTimeAction*>(showTailParticle(stageDone, p, dest, 0.267f)),
         engine::MoveTo::create(0.267f, dest), land,
         static_cast<engine::FiniteTimeAction*>(showParticle("particle/bottom_blast.plist", dest)),
         engine::RemoveSelf::create()}));
    Sounds::playEffect(Sounds::kSfxGameCorrect);

    if (!stageDone) return;
    pauseTimer();
    setTouchShallowed(true);
    // The 1.7 s delay outlasts the 0.967 s flight, so the last item has been in its slot for about
    // 0.73 s when the stage or level end begins.
    scheduleOnce([this](float) { onGameDone(); }, kWinDelay, kWinTimer);
}

engine::Action* GameScene::showParticle(const std::string& file, const Vec2& position) {
    return showParticleAction(this, file, position);
}

engine::Action* GameScene::showTailParticle(bool last, const Vec2& from, const Vec2& to, float duration) {
    return showTailParticleAction(this, last, from, to, duration);
}

// --- hints ----------------------------------------------------------------------------------

void GameScene::onHintClick() {
    // A hint still on show is not charged again; the picture only moves to it.
    if (_picture && _picture->isHintShowing()) {
        _picture->moveToHint();
        return;
    }
    zkui::PropStore* props = zkui::DataStores::getDefault()->getPropStore();
    // When the coins cannot be taken, a rewarded ad is shown instead and nothing is given yet; the
    // hint follows in onRewardReceived.
    if (!props || !props->add(zkui::kPropTypeCoin, -kHintPrice, zkui::kPropChangeWayUseInGame)) {
        AdManager::shared()->showRewarded(kHintPlacement, nullptr);
        return;
    }
    giveHint("Coin");
}

void GameScene::onRewardReceived(int placement) {
    // The listener may hear of rewards for other placements, such as the revive, which must not
    // give a hint.
    if (placement != kHintPlacement) return;
    giveHint("RV");
}

void GameScene::giveHint(const char* way) {
    // Shown before it is reported, so that the event's "hintUsed" is read after this hint was
    // added.
    showHint();
    reportEvent("Game_use_hint", {{"way", way}});
}

void GameScene::showHint() {
    if (_picture) _picture->showHint();
    _data->addHintUsed();
    UserData::shared()->addHintUsed();
    if (Daisy* dog = getDog()) dog->playClickHintAnimation();
    Sounds::playEffect(Sounds::kSfxMagnifyUse);
}

// --- clocks, delays, swallower --------------------------------------------------------------

void GameScene::update(float dt) {
    _data->update(dt);
    // The dog's thinking plays once, after more than 15 s, and not again until a find clears the
    // flag. The hint button's flash below repeats, since its time restarts from 0 after each
    // flash. A wrong tap restarts the hint's time but not the dog's.
    if (!_dogIdlePlayed) {
        _dogIdleTime += dt;
        if (_dogIdleTime > kDogIdleSeconds) {
            if (Daisy* dog = getDog()) dog->play(Daisy::kAnimIdleThink);
            _dogIdlePlayed = true;
        }
    }
    _hintIdleTime += dt;
    if (!_tutorial && _hintIdleTime > kHintIdleSeconds) {
        _hintIdleTime = 0;
        if (_hintButton) _hintButton->runFlashAnimation();
    }
}

// Stops only the per-frame update, and with it the level's clocks and both idle times. Timers set
// with scheduleOnce go on, which is why onGoalFound can pause here and still have its win timer
// fire.
void GameScene::pauseTimer() {
    unscheduleUpdate();
    _timerRunning = false;
}

void GameScene::resumeTimer() {
    scheduleUpdate();
    _timerRunning = true;
}

void GameScene::runDelayed(std::function<void()> fn, float delay) {
    _play.runDelayed(this, gDelayedCounter, std::move(fn), delay);
}

// There is at most one swallower, found by its name, and calls are not counted: after two calls
// with true, a single false lets touches through again.
void GameScene::setTouchShallowed(bool on) {
    engine::Node* shallow = getChildByName(kShallowName);
    if (on && !shallow) {
        if (auto* swallower = kavren::make<kavren::ShallowTouches>(this)) swallower->setName(kShallowName);
    } else if (!on && shallow) {
        shallow->removeFromParent();
    }
}

// Brings the controller in line with the event's present state: a running event resets the
// existing controller or makes one, anything else clears and removes it.
void GameScene::updateEventController() {
    MiniEventManager::shared()->checkState();
    auto event = engine::adoptRef(MiniEventManager::shared()->getActiveEvent());
    if (event && event->getState() == MiniEvent::kStateRunning) {
        if (_eventController)
            _eventController->reset();
        else
            _eventController = kavren::make<EventGameController>(_root.get(), _picture.get(), this);
        return;
    }
    if (EventGameController* controller = _eventController.get()) {
        controller->clear();
        controller->removeFromParent();
        _eventController = nullptr;
    }
}

void GameScene::onTutorialEnded() {
    // The tutorial leaves its node a moment later; from now on touches and the hint flash are the
    // scene's again.
    _tutorial = nullptr;
    _hintIdleTime = 0;
}

// --- pause, home, account -------------------------------------------------------------------

void GameScene::showPauseDialog() {
    pauseTimer();
    if (Daisy* dog = getDog()) dog->pauseAnimation();
    engine::RefPtr<GameScene> self(this);
    // Undoes both pauses made above. It holds the scene, since the dialog may answer much later;
    // going home needs no such hold because backHome is static.
    auto resume = [self] {
        self->resumeTimer();
        if (Daisy* dog = self->getDog()) dog->resumeAnimation();
    };
    runPauseFlow(resume, [] { backHome(); });
}

void GameScene::backHome() {
    // The overlay goes up first so that it covers the change of scene, and is set to leave by
    // itself after 1.5 s.
    ZindleTransitionLayer::show();
    ZindleTransitionLayer::dismissDelayed(1.5f);
    UserData::shared()->setCurrentStage(0);
    kavren::popSceneWithAnim<HomeScene>(kTransition);
}

void GameScene::onAccountChanged() {
    if (auto* splash = kavren::create<SplashScene>()) engine::Director::getInstance()->replaceScene(splash);
}

// --- analytics ------------------------------------------------------------------------------

nlohmann::json GameScene::eventParams(EventParams set) const {
    Puzzle* puzzle = _data->getPuzzle();
    // Index and stage count from 0 but are reported from 1: index 4 at stage 1 gives "lv" 5 and
    // "stage" 2. Without a puzzle, "lv" is 1 and "pId" is -1.
    nlohmann::json params = {
        {"lv", (puzzle ? puzzle->index : 0) + 1},
        {"pId", puzzle ? puzzle->id : -1},
        {"retryCount", _data->getRetryCount()},
    };
    if (set == EventParams::kCommon) return params;
    const bool level = set == EventParams::kLevel;
    params["stage"] = _data->getStage() + 1;
    params["duration"] = level ? _data->getLevelDuration() : _data->getStageDuration();
    // The two sets count differently: the level set gives the total number of spots, the stage set
    // those found so far in the stage.
    params["spotCount"] = level ? _data->getTotalCount() : _data->getFoundCountInStage();
    params["hintUsed"] = level ? _data->getLevelHintUsed() : _data->getStageHintUsed();
    params["hpUsed"] = level ? _data->getLevelHpUsed() : _data->getStageHpUsed();
    return params;
}

void GameScene::reportEvent(const std::string& name, const nlohmann::json& params) {
    reportEvent(name, params, EventParams::kStage);
}

void GameScene::reportEvent(const std::string& name, const nlohmann::json& params, EventParams set) {
    nlohmann::json all = eventParams(set);
    // Given parameters are written last and win over a level value of the same name. The default
    // null is not an object and adds nothing.
    if (params.is_object())
        for (const auto& [key, value] : params.items()) all[key] = value;
    Stats::onEvent(name, all);
}
