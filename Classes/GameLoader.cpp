/*
 * Takes the player from a tap to an open level behind the transition layer. init uses the given
 * GameData or gets the next puzzle from PuzzleStore, loadPuzzleData loads its package, and
 * startGame prepares stage and goals before openLevel shows the scene. A failed load goes to
 * showError, which reports it and picks a dialog whose exit removes the loader or goes home. Load
 * callbacks hold a reference to the loader and stop at once when `_left` is set.
 */
#include "Classes/GameLoader.h"

#include <algorithm>

#include "Classes/ComingSoonDialog.h"
#include "Classes/GameScene.h"
#include "Classes/HomeScene.h"
#include "Classes/NoInternetDialog.h"
#include "Classes/SpecialGameScene.h"
#include "Classes/PuzzleStore.h"
#include "Classes/Stats.h"
#include "Classes/UserData.h"
#include "Classes/ZindleTransitionLayer.h"
#include "Melvo/Classes/zkui/dialog/StorageFullDialog.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "framework/base/Kavren.h"
#include "framework/scene/SceneNavigation.h"
#include "framework/scene/TransitionCustom.h"

GameLoader::GameLoader() : _startTime(engine::Clock::steadySeconds()) {}

GameLoader::~GameLoader() = default;

bool GameLoader::init(GameData* data) {
    if (!Node::init()) return false;
    _data = data;
    _startTime = engine::Clock::steadySeconds();
    ZindleTransitionLayer::show();
    // An existing GameData, as in a retry, already has its puzzle, so the store is not asked and
    // the retry count lives on.
    if (_data) {
        loadPuzzleData();
        return true;
    }
    engine::RefPtr<GameLoader> self(this);
    PuzzleStore::shared()->loadNextPuzzle([self](PuzzleLoadResult result, Puzzle* puzzle) {
        if (self->_left) return;
        if (result != kPuzzleLoadSuccess || !puzzle) {
            // Success without a puzzle is turned into a plain failure, so showError never receives
            // a success code from here.
            self->showError(result != kPuzzleLoadSuccess ? result : kPuzzleLoadFailed);
            return;
        }
        self->_data = engine::adoptRef(new GameData(puzzle));
        self->loadPuzzleData();
    });
    return true;
}

void GameLoader::onEnter() {
    Node::onEnter();
    _entered = true;
}

void GameLoader::onExit() {
    Node::onExit();
    // Only an exit after a real entry counts as leaving. Loading starts in init, before the node
    // is in a running scene.
    if (_entered) _left = true;
}

// A steady clock, so changing the device time cannot stretch or cut the waits based on it.
double GameLoader::elapsed() const { return engine::Clock::steadySeconds() - _startTime; }

void GameLoader::loadPuzzleData() {
    Puzzle* puzzle = _data ? _data->getPuzzle() : nullptr;
    if (!puzzle) {
        showError(kPuzzleLoadFailed);
        return;
    }
    engine::RefPtr<GameLoader> self(this);
    puzzle->loadData([self](PuzzleLoadResult result) {
        if (self->_left) return;
        if (result == kPuzzleLoadSuccess)
            self->startGame();
        else
            self->showError(result);
    });
}

void GameLoader::startGame() {
    // Only the rest of the minimum loading time is waited, and nothing once loading took longer.
    // The layer's dismissal and the level's opening share this delay.
    const float delay = static_cast<float>(std::max(kMinLoadingSeconds - elapsed(), 0.0));
    ZindleTransitionLayer::dismissDelayed(delay);
    // The stage comes first because loadGoals picks its ids by it.
    _data->loadStage();
    _data->loadGoals();
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::CallFunc::create([this] { openLevel(); })));
}

void GameLoader::openLevel() {
    // From inside a level the new scene replaces the old one, so levels do not pile up on the
    // scene stack; from elsewhere it is pushed and the scene below stays.
    const bool replace = GameScene::getCurrent() || SpecialGameScene::getCurrent();
    engine::Scene* scene = kavren::create<GameScene>(_data.get());
    bool opened = false;
    if (scene && replace) {
        if (auto* transition = kavren::TransitionCustom::create(scene, kTransition)) {
            engine::Director::getInstance()->replaceScene(transition);
            opened = true;
        }
    } else if (scene) {
        opened = kavren::pushSceneWithTransition(scene, kTransition);
    }
    if (opened) return;  // the loader goes with the scene it was added to
    engine::log(engine::LogLevel::Warn, "GameLoader: no level scene could be opened");
    removeFromParent();
}

void GameLoader::showError(PuzzleLoadResult result) {
    const double seconds = elapsed();
    const bool withData = _data && _data->getPuzzle();
    const nlohmann::json params = {
        {"lv", (withData ? _data->getPuzzle()->index : UserData::shared()->getCurrentLevel()) + 1},
        {"pId", withData ? _data->getPuzzle()->id : -1},
        {"retryCount", withData ? _data->getRetryCount() : 0},
        {"duration", static_cast<int>(seconds)},
        {"reason", static_cast<int>(result)},
    };
    // Reported at once, while the dialog waits until kMinErrorSeconds have passed since the start.
    Stats::onEvent(kFailEvent, params);
    scheduleOnce(
        [this, result](float) {
            if (result == kPuzzleLoadStorageFull)
                showStorageFull();
            else if (result == kPuzzleLoadNoMore)
                showComingSoon();
            else
                showNetworkError();
        },
        static_cast<float>(std::max(kMinErrorSeconds - seconds, 0.0)), kErrorTimerKey);
}

void GameLoader::presentDialog(kavren::DialogBase* dialog, std::function<void()> onExit) {
    // If the dialog cannot be shown, no exit is left to wait for, so the loader clears the layer
    // and itself right away.
    if (!ZindleTransitionLayer::showDialogAbove(dialog, std::move(onExit))) dismissSelf();
}

void GameLoader::showNetworkError() {
    engine::RefPtr<GameLoader> self(this);
    presentDialog(kavren::create<NoInternetDialog>(0.0f), [self] { self->leaveLater(); });
}

void GameLoader::showStorageFull() {
    engine::RefPtr<GameLoader> self(this);
    presentDialog(kavren::create<zkui::StorageFullDialog>(0.0f), [self] { self->leaveLater(); });
}

void GameLoader::showComingSoon() {
    engine::RefPtr<GameLoader> self(this);
    presentDialog(kavren::create<ComingSoonDialog>(0.0f), [self] {
        // With a level open the player is taken home, as there is no next puzzle to go to;
        // otherwise the loader just leaves and the present scene stays.
        if (GameScene::getCurrent()) {
            self->goHome();
            return;
        }
        self->leaveLater();
    });
}

void GameLoader::goHome() {
    kavren::popSceneWithAnim<HomeScene>(kTransition);
    ZindleTransitionLayer::dismissDelayed(0.5f);
}

void GameLoader::leaveLater() {
    // In a later turn: the dialog is still leaving the scene when its exit callback runs.
    runAction(engine::Sequence::create(engine::CallFunc::create([] { ZindleTransitionLayer::dismissNoAnimation(); }),
                                       engine::RemoveSelf::create()));
}

// Acts immediately, unlike leaveLater, since no dialog is on its way out here.
void GameLoader::dismissSelf() {
    ZindleTransitionLayer::dismissNoAnimation();
    removeFromParent();
}
