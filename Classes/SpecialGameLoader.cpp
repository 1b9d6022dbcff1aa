/*
 * Takes a special play from request to open scene in asynchronous steps: download, load, open.
 * Each answer comes back through guarded, which keeps the loader alive and drops the answer once
 * the loader has left its scene. Any failure is reported first and then shown in a dialog, whose
 * exit leads to dismissSelf or, with a special play running, back home. The loading overlay is
 * shared and not a child of the loader, so each way out has to dismiss it.
 */
#include "Classes/SpecialGameLoader.h"

#include <algorithm>

#include "Classes/ComingSoonDialog.h"
#include "Classes/HomeScene.h"
#include "Classes/NoInternetDialog.h"
#include "Classes/SpecialGameScene.h"
#include "Classes/SpecialPuzzle.h"
#include "Classes/SpecialPuzzleDownloader.h"
#include "Classes/Stats.h"
#include "Classes/UserData.h"
#include "Classes/ZindleTransitionLayer.h"
#include "Melvo/Classes/zkui/dialog/StorageFullDialog.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Director.h"
#include "engine/platform/Clock.h"
#include "framework/base/Kavren.h"
#include "framework/scene/SceneNavigation.h"
#include "framework/scene/TransitionCustom.h"

SpecialGameLoader::SpecialGameLoader() : _startTime(engine::Clock::steadySeconds()) {}

SpecialGameLoader::~SpecialGameLoader() = default;

bool SpecialGameLoader::init(SpecialGameData* data) {
    // Fails before the overlay is shown, so a refused loader leaves nothing on screen to take
    // down. The later steps rely on the puzzle checked here.
    if (!Node::init() || !data || !data->getPuzzle()) return false;
    _data = data;
    _startTime = engine::Clock::steadySeconds();
    ZindleTransitionLayer::show();
    SpecialPuzzleDownloader::shared()->downloadNow(_data->getPuzzle(), guarded(&SpecialGameLoader::onDownloaded));
    return true;
}

void SpecialGameLoader::onEnter() {
    Node::onEnter();
    _entered = true;
}

void SpecialGameLoader::onExit() {
    Node::onExit();
    // Set once and not cleared on a later entry, so answers stay ignored from the first exit on.
    if (_entered) _left = true;
}

double SpecialGameLoader::elapsed() const { return engine::Clock::steadySeconds() - _startTime; }

std::function<void(PuzzleLoadResult)> SpecialGameLoader::guarded(void (SpecialGameLoader::*step)(PuzzleLoadResult)) {
    // The reference goes with the callback, also when it is let go uncalled.
    engine::RefPtr<SpecialGameLoader> self(this);
    // The check is made when the answer arrives, not when the callback is built.
    return [self, step](PuzzleLoadResult result) {
        if (!self->_left) (self.get()->*step)(result);
    };
}

void SpecialGameLoader::onDownloaded(PuzzleLoadResult result) {
    if (result != kPuzzleLoadSuccess) {
        reportFailure();
        showNetworkError();
        return;
    }
    _data->getPuzzle()->loadData(guarded(&SpecialGameLoader::onLoaded));
}

void SpecialGameLoader::onLoaded(PuzzleLoadResult result) {
    if (result != kPuzzleLoadSuccess) {
        reportFailure();
        showError(result);
        return;
    }
    // Scheduled before the scene is opened, so the overlay's removal does not depend on openScene
    // succeeding.
    ZindleTransitionLayer::dismissDelayed(kOverlaySeconds);
    openScene();
}

void SpecialGameLoader::openScene() {
    engine::Scene* scene = kavren::create<SpecialGameScene>(_data.get());
    if (!scene) return;  // the overlay still goes; the running scene stays
    if (_data->getSource() == SpecialGameData::kFromPopup) {
        if (auto* transition = kavren::TransitionCustom::create(scene, kTransition))
            engine::Director::getInstance()->replaceScene(transition);
        return;
    }
    kavren::pushSceneWithTransition(scene, kTransition);
}

void SpecialGameLoader::reportFailure() {
    const SpecialPuzzle* puzzle = _data->getPuzzle();
    Stats::onEvent(kFailEvent, {
                                   {"cindex", puzzle->index},
                                   {"pId", puzzle->id},
                                   {"cId", puzzle->catalog ? puzzle->catalog->id : 0},
                                   {"from", _data->getSource() == SpecialGameData::kFromPopup ? "popup" : "home"},
                                   {"replay", UserData::shared()->isSpecialCompleted(puzzle->id)},
                                   {"restart", _data->getRetryCount()},
                               });
}

// Waits out the rest of the minimum time so that the overlay does not just flash: a failure 0.3 s
// after init waits 0.7 s, one after 2.5 s waits 0. The timer belongs to this node, so dismissSelf
// cancels it.
void SpecialGameLoader::showError(PuzzleLoadResult result) {
    scheduleOnce(
        [this, result](float) {
            if (result == kPuzzleLoadStorageFull)
                showStorageFull();
            else if (result == kPuzzleLoadNoMore)
                showComingSoon();
            else
                showNetworkError();
        },
        static_cast<float>(std::max(kMinErrorSeconds - elapsed(), 0.0)), kErrorTimerKey);
}

void SpecialGameLoader::presentDialog(kavren::DialogBase* dialog, std::function<void()> onExit) {
    // Without a dialog no exit callback would come, and the overlay would stay up.
    if (!ZindleTransitionLayer::showDialogAbove(dialog, std::move(onExit))) dismissSelf();
}

void SpecialGameLoader::showNetworkError() {
    // The callback's reference keeps the loader alive for as long as the dialog holds it.
    engine::RefPtr<SpecialGameLoader> self(this);
    presentDialog(kavren::create<NoInternetDialog>(0.0f), [self] { self->dismissSelf(); });
}

void SpecialGameLoader::showStorageFull() {
    engine::RefPtr<SpecialGameLoader> self(this);
    presentDialog(kavren::create<zkui::StorageFullDialog>(0.0f), [self] { self->dismissSelf(); });
}

void SpecialGameLoader::showComingSoon() {
    engine::RefPtr<SpecialGameLoader> self(this);
    presentDialog(kavren::create<ComingSoonDialog>(0.0f), [self] {
        // With a special play running there is a scene to leave: it is popped to the home scene,
        // and the overlay stays half a second longer to cover the change.
        if (!SpecialGameScene::getCurrent()) {
            self->dismissSelf();
            return;
        }
        kavren::popSceneWithAnim<HomeScene>(kTransition);
        ZindleTransitionLayer::dismissDelayed(kHomeOverlaySeconds);
    });
}

void SpecialGameLoader::dismissSelf() {
    // As actions: a dialog's exit callback runs while that dialog is still leaving the scene.
    stopAllActions();
    // Drops a pending showError, so no dialog opens after the dismissal.
    unscheduleAllCallbacks();
    runAction(engine::Sequence::create(engine::CallFunc::create([] { ZindleTransitionLayer::dismissNoAnimation(); }),
                                       engine::RemoveSelf::create()));
}
