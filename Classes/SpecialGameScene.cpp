/*
 * Runs one special play: it lays out the picture, footer, buttons and hearts, and turns taps into
 * finds or lost hearts. The play's state lives in the shared SpecialGameData, which is updated
 * first and then read by the widgets, so a scene rebuilt from saved state continues the same play.
 * A find changes the data at once, while the clue's flight to the footer catches up later through
 * callbacks that hold the scene. Entering registers the listeners and exiting removes them; the
 * clock starts only when the entry transition has finished.
 */
#include "Classes/SpecialGameScene.h"

#include <algorithm>
#include <cstdio>

#include "Classes/AccountStore.h"
#include "Classes/AdManager.h"
#include "Classes/Daisy.h"
#include "Classes/GameScene.h"
#include "Classes/HintButton.h"
#include "Classes/HomeScene.h"
#include "Classes/PlayCommon.h"
#include "Classes/Settings.h"
#include "Classes/Sounds.h"
#include "Classes/SpecialGameFooter.h"
#include "Classes/SpecialPictureWidget.h"
#include "Classes/SpecialPuzzle.h"
#include "Classes/SplashScene.h"
#include "Classes/Stats.h"
#include "Classes/UserData.h"
#include "Classes/ZindleHpWidget.h"
#include "Melvo/Classes/zkui/data/DataStores.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "bridge/Melvo.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Transition.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/base/Listeners.h"
#include "framework/effects/Motion.h"
#include "framework/layout/Align.h"
#include "framework/layout/NodeMaker.h"
#include "framework/scene/SceneNavigation.h"
#include "framework/scene/SceneStack.h"
#include "framework/scene/TransitionCustom.h"
#include "framework/widget/FlatButton.h"
#include "framework/widget/ShallowTouches.h"

using engine::Vec2;

namespace {

// Shared by every special play scene of the process, so that no two delayed steps share a timer key.
int gDelayedCounter = 0;

// Written by getState and read by init(SceneState*); both must use the same key.
constexpr const char* kDataKey = "data";
constexpr int kFooterZOrder = 2;
constexpr int kPictureZOrder = 1;
constexpr int kHeartsZOrder = 3;
constexpr int kWrongMarkZOrder = 4;

// An unchecked cast, for helpers that return a plain Action where Sequence needs a finite one.
// Pass it only actions that really are finite.
engine::FiniteTimeAction* finite(engine::Action* action) { return static_cast<engine::FiniteTimeAction*>(action); }

}  // namespace

SpecialGameScene::~SpecialGameScene() = default;

// --- set-up ---------------------------------------------------------------------------------

bool SpecialGameScene::init(SpecialGameData* data) {
    if (!data || !data->getPuzzle()) return false;
    // The typed null picks the base overload that takes a state. There is none to restore here,
    // since the play comes from the data.
    if (!kavren::StatefulScene::init(static_cast<kavren::SceneState*>(nullptr))) return false;
    _data = data;

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float footerTop = GameScene::safeBottom() + kFooterHeight;
    const float t = GameScene::safeTop();
    char footerHeight[64];
    // The layout takes the height as text, so 230 is passed as "230.000000".
    std::snprintf(footerHeight, sizeof footerHeight, "%f", footerTop);
    _root = kavren::makeNodeWithXml(this, kLayout, nlohmann::json{{"footer_height", footerHeight}});
    if (!_root) return false;
    _footer = kavren::findChildById<SpecialGameFooter>(_root.get(), "footer");
    // Root, footer and picture are required and make init fail. The buttons and hearts below are
    // optional and are left out if they cannot be made.
    if (!_footer) return false;
    _footer->bindData(data);
    _footer->setLocalZOrder(kFooterZOrder);

    // A picture that cannot be made (no usable background) leaves nothing to play.
    if (!makePicture()) return false;

    if (auto* pause = kavren::create<kavren::FlatButton>(std::string(kPauseImages))) {
        _root->addChild(pause, kButtonZOrder);
        pause->setCallBack([this] { pauseGame(); });
        pause->setPositionX(pause->getAnchorPoint().x * pause->getContentSize().width * pause->getScaleX() + 30);
        // The safe top is a height measured from the bottom, while the margin counts from the top.
        // With a visible height of 1600 and a safe top of 1540 the margin is 95, which is 35 below
        // the safe top.
        kavren::Align(pause).topMargin(visible.height + 35 - t);
        _pauseButton = pause;
    }

    if (auto* hint = kavren::create<HintButton>()) {
        _root->addChild(hint, kButtonZOrder);
        hint->setName("btn_hint");
        hint->setCallBack([this] { onHintClick(); });
        kavren::Align(hint).rightMargin(20);
        // Puts the button's bottom edge 30 above the footer, whatever its anchor and scale.
        hint->setPositionY(footerTop + 30 + hint->getAnchorPoint().y * hint->getContentSize().height * hint->getScaleY());
        _hintButton = hint;
    }

    if (auto* hp = kavren::make<ZindleHpWidget>(nullptr, data->getHearts())) {
        _root->addChild(hp, kHeartsZOrder);
        kavren::Align(hp).rightMargin(30);
        hp->setPositionY(t - 74);
        _hpWidget = hp;
    }
    return true;
}

// Fills the area above the footer. With a visible height of 1600 and a footer top at 230, the
// picture is 1370 high and centred at y = 915, so it spans 230 to 1600. Needs _root and _data to
// be set.
SpecialPictureWidget* SpecialGameScene::makePicture() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float footerTop = GameScene::safeBottom() + kFooterHeight;
    // The clamp keeps the height from going negative when the footer is taller than the screen.
    const engine::Size size(visible.width, std::max(visible.height - footerTop, 0.0f));
    auto* picture = kavren::make<SpecialPictureWidget>(nullptr, size, _data.get());
    if (!picture) return nullptr;
    _root->addChild(picture, kPictureZOrder);
    picture->setPosition(visible.width * 0.5f, visible.height - size.height * 0.5f);
    _picture = picture;
    return picture;
}

// Rebuilds the scene from what getState stored. Without a state or its data it returns false
// before anything is built.
bool SpecialGameScene::init(kavren::SceneState* state) {
    SpecialGameData* data = state ? state->getValue<SpecialGameData>(kDataKey) : nullptr;
    return data && init(data);
}

kavren::SceneState* SpecialGameScene::getState() {
    kavren::SceneState* state = kavren::makeState<SpecialGameScene>();
    state->setValue(kDataKey, _data.get());
    return state;
}

// Null while a transition is running, because the running scene is then the transition and not the
// play inside it.
SpecialGameScene* SpecialGameScene::getCurrent() {
    return dynamic_cast<SpecialGameScene*>(engine::Director::getInstance()->getRunningScene());
}

Daisy* SpecialGameScene::getDog() const { return _footer ? _footer->getDog() : nullptr; }

// --- entry and exit -------------------------------------------------------------------------

void SpecialGameScene::onEnter() {
    // Whatever is registered here is undone in onExit, so a scene that is left and entered again
    // does not listen twice.
    kavren::StatefulScene::onEnter();
    _touchListener = kavren::registerTouchEvents(this);
    reportEvent("Sp_game_enter", EventParams::kShort);
    AdManager::shared()->showBanner();
    AdManager::shared()->showInterstitial(kEnterInterstitial);
    AdManager::shared()->addAdListener(this);
    AccountStore::shared()->addListener(this);
}

void SpecialGameScene::onEnterTransitionDidFinish() {
    kavren::StatefulScene::onEnterTransitionDidFinish();
    // The clock starts here and not in onEnter, so the time spent in the transition is not counted
    // as play.
    resumeTimer();
}

// Removes the listeners first, so no reward or account change reaches a scene that is off screen.
// The puzzle's data is unloaded last, after the base class has exited, and only if no retry of the
// same play still needs it.
void SpecialGameScene::onExit() {
    AdManager::shared()->removeAdListener(this);
    AccountStore::shared()->removeListener(this);
    if (_touchListener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener.get());
        _touchListener = nullptr;
    }
    _play.clear();
    kavren::StatefulScene::onExit();
    // A retried play keeps its textures: its scene may be entered again on the same data.
    if (isRestarting() || _data->isRestarted()) return;
    if (SpecialPuzzle* puzzle = _data->getPuzzle()) puzzle->unloadData();
}

// Tells whether this scene is giving way to another scene of the same play. The comparison is on
// the data object, so a different play of the same puzzle does not count.
bool SpecialGameScene::isRestarting() const {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    auto samePlay = [this](engine::Scene* scene) {
        auto* special = dynamic_cast<SpecialGameScene*>(scene);
        return special && special != this && special->_data == _data;
    };
    if (samePlay(running)) return true;
    // During a transition the new scene is not yet the running one, so the incoming scene is
    // checked too.
    auto* transition = dynamic_cast<engine::TransitionScene*>(running);
    return transition && samePlay(transition->getInScene());
}

// --- touches --------------------------------------------------------------------------------

bool SpecialGameScene::onTouchBegan(engine::Touch* touch, engine::Event*) { return _play.begin(touch, _picture.get()); }

void SpecialGameScene::onTouchMoved(engine::Touch* touch, engine::Event*) { _play.move(touch, _picture.get()); }

void SpecialGameScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!_play.end(touch) || !_picture) return;
    const Vec2 location = touch->getLocation();
    // Treasures are tested before the picture's bounds, so a hit never costs a heart.
    if (SpecialPictureTreasureItem* item = _picture->findTreasureAt(location)) {
        onTreasureFound(item);
        return;
    }
    // The picture's own rectangle: the widget's empty margins cost nothing, the screen's edges do.
    if (_picture->getContentBoundingBox().containsPoint(location)) onWrongTap(location);
}

// A cancelled touch takes the same path as a lifted one, so _play gets to end it as well.
void SpecialGameScene::onTouchCancelled(engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); }

// --- wrong taps and finds -------------------------------------------------------------------

void SpecialGameScene::onWrongTap(const Vec2& location) {
    _play.showWrongMark(_root.get(), location, kWrongMarkZOrder);
    Sounds::playEffect(Sounds::kSfxWrong);
    Sounds::vibrate();
    // The data changes before the widget and the check below read the hearts, so both see the
    // number left after this tap.
    _data->onWrongClick();
    if (_hpWidget) _hpWidget->loseHp(_data->getHearts());
    if (_data->getHearts() > 0) return;
    onLastHeartLost();
}

// Updates the data and picture first, then hands the clue over from the picture to the scene for
// its flight. The old parent, position and zoom must be read before resetParent, which changes
// them.
void SpecialGameScene::onTreasureFound(SpecialPictureTreasureItem* item) {
    if (!item || !_picture) return;
    // removeTreasure and the change of parent may drop the other references; this one and its copy
    // in the callback keep the clue alive.
    engine::RefPtr<SpecialPictureTreasureItem> held(item);
    if (Settings::getBool(Settings::kVibrateOn, true)) melvo::vibrateOneShot(50, 100);
    _dogIdleTime = 0;
    const int tag = item->getTag();
    _data->onFound(tag);
    if (Daisy* dog = getDog()) dog->stopClickHintAnimation();
    reportEvent("Sp_game_find_item", EventParams::kExtended, {{"itemIndex", tag}});
    _picture->removeTreasure(item);
    // Fixed now and passed along, because further finds may change the answer before this clue
    // lands.
    const bool done = _data->isDone();
    // The footer answers in world space. The clue will be a child of this scene, so its target is
    // converted to the scene's space.
    const Vec2 dest = convertToNodeSpace(_footer ? _footer->getDestPosition(tag) : Vec2());

    engine::RefPtr<engine::Node> parent(item->getParent());
    const Vec2 p0 = item->getPosition();
    const bool colour = _data->getPuzzle()->isColor;
    // Taken before the move, which keeps only the place on screen.
    const float zoom = _picture->getContentSprite() ? _picture->getContentSprite()->getScale() : 1.0f;
    kavren::resetParent(item, this);
    // The clue leaves the zoomed picture, so in colour it takes on the picture's scale to keep its
    // apparent size; otherwise it flies at scale 1.
    item->setScale(colour ? zoom : 1.0f);

    engine::RefPtr<SpecialGameScene> self(this);
    item->onTreasureFound([self, held, parent, p0, done, dest] {
        self->flyFound(held.get(), parent.get(), p0, done, dest);
    });
    Sounds::playEffect(Sounds::kSfxGameCorrect);

    if (!done) return;
    kavren::make<kavren::ShallowTouches>(this);
    // The win is timed from the find and not from the landing, so it does not depend on the flight
    // reaching its end.
    scheduleOnce([this](float) { onGameDone(); }, kWinDelay, kWinTimer);
}

// Runs when the clue's own found animation is over. Both sequences call the footer after the move
// to dest and remove the clue last. A clue that has lost its parent by then is left alone.
void SpecialGameScene::flyFound(SpecialPictureTreasureItem* item, engine::Node* parent, const Vec2& p0, bool done,
                                const Vec2& dest) {
    if (!item || !item->getParent()) return;
    const Vec2 p = item->getPosition();
    const Vec2 towards = dest - p;
    const float length = towards.length();
    // Unit direction, used for the pull-back below. For an offset of (300, -400) the length is 500
    // and u is (0.6, -0.8); a zero length gives a zero vector instead of a division by zero.
    const Vec2 u = length > 0 ? towards * (1 / length) : Vec2();
    const int tag = item->getTag();
    engine::RefPtr<SpecialGameScene> self(this);
    // The thumbnail and progress bar change only on landing, although the data has counted the
    // find since the tap.
    auto* arrive = engine::CallFunc::create([self, tag] {
        if (self->_footer) self->_footer->onTreasureReachDest(tag);
        Sounds::playEffect(Sounds::kSfxGameCorrectFooter);
    });
    const bool colour = _data->getPuzzle()->isColor;
    if (colour) {
        // The found clue stays coloured on the picture.
        engine::SpriteFrame* frame = item->getColorSpriteFrame();
        if (engine::Sprite* stays = frame && parent ? engine::Sprite::createWithSpriteFrame(frame) : nullptr) {
            parent->addChild(stays, 0);
            // Uses the place and parent from before the flight, since the clue itself now has the
            // scene's coordinates.
            stays->setPosition(p0);
            stays->setAnchorPoint(item->getAnchorPoint());
            stays->setRotation(item->getRotation());
        }
        // The colour flight has no wind-up: the two blasts fire together, 0.17 s pass, and the
        // move takes 0.4 s, so the landing comes after about 0.57 s.
        item->runAction(engine::Sequence::create(
            {finite(showParticle("particle/top_blast_1.plist", p)), finite(showParticle("particle/top_blast_2.plist", p)),
             engine::DelayTime::create(0.17f), finite(showTailParticle(done, p, dest)),
             engine::MoveTo::create(0.4f, dest), arrive, engine::FadeOut::create(0.03f),
             finite(showParticle("particle/bottom_blast.plist", dest)), engine::RemoveSelf::create()}));
        return;
    }
    // Without colour the clue pulses, waits and first pulls back 50 away from the target: with u =
    // (0.6, -0.8) that is a move by (-30, 40). The move that follows is absolute, so the pull-back
    // does not shift the landing point. It lasts as long as the tail.
    item->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.13f, 1.1f), engine::ScaleTo::create(0.1f, 1.05f),
         finite(showParticle("particle/bottom_blast.plist", p)), engine::ScaleTo::create(0.06f, 1.1f),
         engine::ScaleTo::create(0.06f, 1.05f), engine::DelayTime::create(0.17f),
         engine::MoveBy::create(0.2f, u * -50.0f), finite(showTailParticle(done, p, dest)),
         engine::MoveTo::create(kTailSeconds, dest), arrive, engine::FadeOut::create(0.03f),
         finite(showParticle("particle/bottom_blast.plist", dest)), engine::RemoveSelf::create()}));
}

engine::Action* SpecialGameScene::showParticle(const std::string& file, const Vec2& position) {
    return showParticleAction(this, file, position);
}

engine::Action* SpecialGameScene::showTailParticle(bool last, const Vec2& from, const Vec2& to) {
    return showTailParticleAction(this, last, from, to, kTailSeconds);
}

// --- hints ----------------------------------------------------------------------------------

void SpecialGameScene::onHintClick() {
    // A hint already on screen is only brought back into view, with no charge and no count.
    if (_picture && _picture->isHintShowing()) {
        _picture->moveToHint();
        return;
    }
    zkui::PropStore* props = zkui::DataStores::getDefault()->getPropStore();
    // The negative amount spends coins. If that is refused, or there is no store, a rewarded video
    // is offered instead and the hint waits for onRewardReceived.
    if (!props || !props->add(zkui::kPropTypeCoin, -kHintPrice, zkui::kPropChangeWayUseInGame)) {
        AdManager::shared()->showRewarded(kHintPlacement, nullptr);
        return;
    }
    showHint(kHintCoin);
}

void SpecialGameScene::onRewardReceived(int placement) {
    // Rewards for other placements also arrive here and are ignored.
    if (placement == kHintPlacement) showHint(kHintVideo);
}

// The common end of both ways to pay. It charges nothing itself, so call it only once the hint has
// been paid for.
void SpecialGameScene::showHint(HintUsedWay way) {
    if (_picture) _picture->showHint();
    _data->onHintUsed();
    if (Daisy* dog = getDog()) dog->playClickHintAnimation();
    reportEvent("Sp_game_use_hint", EventParams::kExtended, {{"way", way == kHintVideo ? "RV" : "Coin"}});
    UserData::shared()->addHintUsed();
    Sounds::playEffect(Sounds::kSfxMagnifyUse);
}

// --- clock, delays --------------------------------------------------------------------------

void SpecialGameScene::update(float dt) {
    // Runs only while the update is scheduled, so paused time counts neither as duration nor as
    // idle time.
    _data->addDuration(dt);
    if (_dogIdlePlayed) return;
    // onTreasureFound sets this back to 0, so the idle animation needs an unbroken stretch without
    // a find. Once played, the early return above skips it.
    _dogIdleTime += dt;
    if (_dogIdleTime > kDogIdleSeconds) {
        if (Daisy* dog = getDog()) dog->play(Daisy::kAnimIdleThink);
        _dogIdlePlayed = true;
    }
}

// Stops only the per-frame update. Running actions and one-shot timers, such as the win timer, go
// on.
void SpecialGameScene::pauseTimer() {
    unscheduleUpdate();
    _timerRunning = false;
}

void SpecialGameScene::resumeTimer() {
    scheduleUpdate();
    _timerRunning = true;
}

void SpecialGameScene::resumeGame() {
    resumeTimer();
    if (Daisy* dog = getDog()) dog->resumeAnimation();
}

void SpecialGameScene::runDelayed(std::function<void()> fn, float delay) {
    _play.runDelayed(this, gDelayedCounter, std::move(fn), delay);
}

// --- pause, home, account -------------------------------------------------------------------

void SpecialGameScene::pauseGame() {
    // The clock and the dog stop before the pause flow starts. Only the resume callback restarts
    // them; the other one leaves for home.
    pauseTimer();
    if (Daisy* dog = getDog()) dog->pauseAnimation();
    engine::RefPtr<SpecialGameScene> self(this);
    runPauseFlow([self] { self->resumeGame(); }, [self] { self->backHome(); });
}

void SpecialGameScene::backHome() {
    if (_data->getSource() == SpecialGameData::kFromPopup) {
        // The states under an offer's play lead back into the level just won: none is wanted.
        kavren::SceneStack::globalStack.popToRoot();
        auto* home = kavren::create<HomeScene>(static_cast<kavren::SceneState*>(nullptr));
        // If the home scene cannot be made there is no transition either, and the play stays on
        // screen.
        if (auto* transition = home ? kavren::TransitionCustom::create(home, kTransition) : nullptr)
            engine::Director::getInstance()->replaceScene(transition);
        return;
    }
    kavren::popSceneWithAnim<HomeScene>(kTransition);
}

// Saved states belong to the previous account, so they are dropped and the game starts again from
// the splash scene.
void SpecialGameScene::onAccountChanged() {
    kavren::SceneStack::globalStack.popToRoot();
    if (auto* splash = kavren::create<SplashScene>()) engine::Director::getInstance()->replaceScene(splash);
}

// --- analytics ------------------------------------------------------------------------------

nlohmann::json SpecialGameScene::eventParams(EventParams set) const {
    const SpecialPuzzle* puzzle = _data->getPuzzle();
    nlohmann::json params = {
        {"cindex", puzzle->index},
        {"pId", puzzle->id},
        {"cId", puzzle->catalog ? puzzle->catalog->id : 0},
        {"from", _data->getSource() == SpecialGameData::kFromPopup ? "popup" : "home"},
        {"replay", UserData::shared()->isSpecialCompleted(puzzle->id) ? 1 : 0},
        {"restart", _data->getRetryCount()},
    };
    // The short set describes which play it is; the extended one adds its progress so far.
    if (set == EventParams::kShort) return params;
    params["duration"] = _data->getDuration();
    params["spotCount"] = _data->getFoundCount();
    params["hpUsed"] = _data->getHeartsUsed();
    params["hintUsed"] = _data->getHintsUsed();
    return params;
}

void SpecialGameScene::reportEvent(const std::string& name, EventParams set, const nlohmann::json& params) {
    nlohmann::json all = eventParams(set);
    if (params.is_object())
        for (const auto& [key, value] : params.items()) all[key] = value;
    Stats::onEvent(name, all);
}
