// The level scene's ends: the last heart lost (fail dialog, revive), the stage end with its gift
// box and stage-clear dialog, and the level end with progress, reports and the celebration.
#include <cmath>
#include <cstdio>
#include <string>

#include "Classes/AdManager.h"
#include "Classes/Challenge.h"
#include "Classes/ChallengeManager.h"
#include "Classes/Daisy.h"
#include "Classes/EventGameController.h"
#include "Classes/FailDialog.h"
#include "Classes/GameFooter.h"
#include "Classes/GameScene.h"
#include "Classes/HintButton.h"
#include "Classes/MiniEvent.h"
#include "Classes/MiniEventManager.h"
#include "Classes/PictureWidget.h"
#include "Classes/PlayCommon.h"
#include "Classes/PuzzleStore.h"
#include "Classes/SharedEffects.h"
#include "Classes/Sounds.h"
#include "Classes/StageIndicator.h"
#include "Classes/StageZindleDialog.h"
#include "Classes/Stats.h"
#include "Classes/TaskManager.h"
#include "Classes/UserData.h"
#include "Classes/WinDialog.h"
#include "Classes/ZindleHpWidget.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Director.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/base/NodeHelpers.h"
#include "framework/effects/Motion.h"
#include "framework/layout/Align.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/widget/FlatButton.h"

using namespace engine;

namespace {

// The heart counter holds this order from the last heart lost until a revive, which puts it back
// to kDialogZOrder. The fail dialog is added with kDialogZOrder, so this value has to stay above
// that one.
constexpr int kHeartsAboveDialog = 501;

// In world coordinates, so a caller that places a node converts the point first, as flyGiftBox
// does. The visible origin is added because the visible area need not start at (0, 0).
Vec2 visibleCentre() {
    const Size size = kavren::getVisibleSize();
    return Director::getInstance()->getVisibleOrigin() + Vec2(size.width / 2, size.height / 2);
}

Daisy* footerDog(GameFooter* footer) { return footer ? footer->getDaisy() : nullptr; }

CallFunc* call(std::function<void()> fn) { return CallFunc::create(std::move(fn)); }

}  // namespace

// The clocks stop at once, while the dialog waits for kShowFailDelay. The revive result starts
// them again through gameRevive.
void GameScene::onLastHeartLost() {
    reportEvent("Game_failed", nullptr, EventParams::kStage);
    pauseTimer();
    if (_hpWidget) _hpWidget->setLocalZOrder(kHeartsAboveDialog);
    // Counted, so the scene and its data last until the delayed call has built the dialog.
    RefPtr<GameScene> self(this);
    runDelayed(
        [self] {
            if (Daisy* dog = footerDog(self->_footer.get())) dog->pauseAnimation();
            Sounds::playEffect(Sounds::kSfxGameFail);
            Scene* scene = kavren::getCurrentScene();
            auto* dialog = scene ? kavren::create<FailDialog>(self->_data.get(), false) : nullptr;
            if (!dialog) return;
            // Held weakly: after a retry the dialog stays on this scene, which a count would keep.
            ChildRef<GameScene> weak(self.get());
            dialog->setCallback([weak](int result) {
                GameScene* scene = weak.get();
                if (!scene || result != FailDialog::kResultRevive) return;
                if (scene->_hpWidget) scene->_hpWidget->setLocalZOrder(kavren::kDialogZOrder);
                scene->gameRevive();
            });
            scene->addChild(dialog, kavren::kDialogZOrder);
        },
        kShowFailDelay);
}

// The heart's flight starts now; the sound, the counter's new value, the clocks and the dog wait
// together for kReviveClocksDelay in an action on the counter.
void GameScene::gameRevive() {
    flyReviveHeart(this, _hpWidget.get(), 0.133f);
    if (_hpWidget) {
        RefPtr<GameScene> self(this);
        _hpWidget->runAction(Sequence::create(DelayTime::create(kReviveClocksDelay), call([self] {
                                                  Sounds::playEffect(Sounds::kSfxLifeShine);
                                                  if (self->_hpWidget) self->_hpWidget->revive(self->_data->getHp());
                                                  self->resumeTimer();
                                                  if (Daisy* dog = footerDog(self->_footer.get())) dog->resumeAnimation();
                                              })));
    } else {
        // Without a counter nothing carries the delay; the clocks still restart.
        resumeTimer();
    }
    reportEvent("Game_revive", nullptr, EventParams::kStage);
}

// The found count goes into the data first, so both ends and the dialogs built from that data can
// use it. hasMoreStage is asked before onStageEnd moves the data on.
void GameScene::onGameDone() {
    reportEvent("Game_stage_finish", nullptr, EventParams::kStage);
    if (_eventController) _data->setEventItemCount(_eventController->getFoundCount());
    if (_data->hasMoreStage())
        onStageEnd();
    else
        onLevelEnd();
}

// From here the data already stands at the next stage, although the dialog for the finished one is
// still to come. Two delays follow each other, kGiftFlightDelay until the box flies and
// kStageDialogDelay until the dialog, so the dialog opens after their sum.
void GameScene::onStageEnd() {
    _data->setNextStage();
    // Counted because two delayed calls use the box and it changes its parent in between. Without
    // a footer it is null: the flight is left out and the dialog step still runs.
    RefPtr<kavren::SpineAnimation> box(_footer ? _footer->getGiftbox() : nullptr);
    Node* timer = _stageIndicator ? static_cast<Node*>(_stageIndicator.get()) : this;
    if (_stageIndicator) _stageIndicator->runStageClearAnim();
    RefPtr<GameScene> self(this);
    timer->runAction(Sequence::create(DelayTime::create(kGiftFlightDelay), call([self, box] {
                                          if (box) self->flyGiftBox(box.get());
                                          self->runAction(Sequence::create(DelayTime::create(kStageDialogDelay),
                                                                           call([self, box] {
                                                                               self->showStageDialog(box.get());
                                                                           })));
                                      })));
}

// Moves the box from its parent to the scene and flies it to just below the screen centre. The
// turn (0.5 + 0.2 + 0.367), the move with the same times and the scaling (0.133 + 0.133 + 0.233 +
// 0.2 + 0.367) run at once and land together at about 1.07 s, so a duration changed in one has to
// be matched in the others.
void GameScene::flyGiftBox(kavren::SpineAnimation* box) {
    Node* parent = box->getParent();
    const float s = parent ? parent->getScale() : 1;
    // The parent's scale is folded into the box's own, since it no longer applies under the scene:
    // a box at 0.5 in a parent at 0.8 becomes 0.4.
    box->setScale(s * box->getScale());
    kavren::resetParent(box, this);
    box->setLocalZOrder(kCelebrationZOrder);
    const Vec2 target = convertToNodeSpace(visibleCentre() + Vec2(0, -20));
    // Read after the change of parent, so start and target are both in the scene's space.
    const Vec2 start = box->getPosition();
    Sounds::playEffect(Sounds::kSfxGiftboxFinish);

    box->runAction(Sequence::create(DelayTime::create(0.5f), EaseQuarticActionOut::create(RotateTo::create(0.2f, 5)),
                                    EaseQuarticActionIn::create(RotateTo::create(0.367f, 0))));
    // The last leg is a MoveTo, so the box lands on the target whatever the step before it moved.
    box->runAction(Sequence::create(DelayTime::create(0.5f), call([] { Sounds::playEffect(Sounds::kSfxLevelGift); }),
                                    EaseSineOut::create(MoveBy::create(0.2f, awayFrom(start, target, 30))),
                                    EaseSineIn::create(MoveTo::create(0.367f, target))));
    RefPtr<kavren::SpineAnimation> held(box);
    box->runAction(Sequence::create(
        EaseSineOut::create(ScaleTo::create(0.133f, s * 0.45f)), EaseSineInOut::create(ScaleTo::create(0.133f, s * 0.75f)),
        EaseSineInOut::create(ScaleTo::create(0.233f, s * 0.6f)), EaseQuarticActionOut::create(ScaleTo::create(0.2f, s * 0.46f)),
        EaseQuarticActionIn::create(ScaleTo::create(0.367f, 0.78f, 0.6f)), call([held] {
            // Ends the squash of 0.78 by 0.6 in the same call that starts the opening; the sound
            // follows 0.35 s later.
            held->setScale(1);
            held->setAnimation(1, "box_open", false);
        }),
        DelayTime::create(0.35f), call([] { Sounds::playEffect(Sounds::kSfxGiftboxOpen); })));
    box->runAction(Sequence::create(DelayTime::create(0.2f), call([held] {
                                        if (kavren::SpineAnimation* light = makeLightCollectSpine())
                                            held->addChild(light, -1);
                                    })));
}

// The box may be null and is handed on as it is. The callback holds this scene weakly, so an open
// dialog does not keep it alive.
void GameScene::showStageDialog(kavren::SpineAnimation* box) {
    if (Daisy* dog = footerDog(_footer.get())) dog->pauseAnimation();
    ChildRef<GameScene> weak(this);
    if (Scene* scene = kavren::getCurrentScene())
        if (auto* dialog = kavren::create<StageZindleDialog>(_data.get(), box)) {
            dialog->setCallback([weak](int result) {
                if (GameScene* self = weak.get()) self->onStageDialogResult(result);
            });
            scene->addChild(dialog, kavren::kDialogZOrder);
        }
    // Reached with or without a dialog, so the flag is not left set when none could be made.
    setTouchShallowed(false);
}

// Two event dialogs with the stage change between them: each part waits in the callback of the one
// before, and startNextStage comes last. The counted self carries the scene through both waits.
void GameScene::onStageDialogResult(int result) {
    RefPtr<GameScene> self(this);
    MiniEventManager::shared()->showCompleteDialogIfNeed([self, result] {
        self->updateEventController();
        self->_data->onStageCleared();
        // Read after onStageCleared, so the counter shows the hearts as that call left them in the
        // data.
        if (self->_hpWidget) self->_hpWidget->setCurHp(self->_data->getHp());
        // A player who took the dialog's video is spared the interstitial.
        if (result == StageZindleDialog::kResultFree) AdManager::shared()->showInterstitial(kStageInterstitial);
        MiniEventManager::shared()->showStartDialogIfNeed([self] { self->startNextStage(); });
    });
}

// The data was advanced in onStageEnd, so the indicator can show it directly. The event controller
// has to be updated before this runs, because its presence picks the footer's progress bar.
void GameScene::startNextStage() {
    resumeTimer();
    Daisy* dog = footerDog(_footer.get());
    if (dog) dog->resumeAnimation();
    if (_stageIndicator) _stageIndicator->showNextStage(_data.get());
    if (dog) dog->play(Daisy::kAnimIdleMiddleUp);
    if (_footer)
        _footer->updateProgressBar(_eventController ? GameFooter::kProgressBarMiniEvent : GameFooter::kProgressBarNormal);
    runStageEnterAnimation();
}

// The index counts from 0: 14 is level 15 and is reported, 10 is level 11 and is not. Above index
// 99 the tens rule stops and only 149 and 199 pass.
bool isLevelClearReported(int index) {
    // Levels 1 to 10, 15, 20, 25, 30, 40, ..., 100, 150 and 200.
    return index < 10 || index == 14 || index == 24 || (index <= 99 && (index + 1) % 10 == 0) || index == 149 ||
           index == 199;
}

void GameScene::onLevelEnd() {
    reportEvent("Game_finish", nullptr, EventParams::kLevel);
    Puzzle* puzzle = _data->getPuzzle();
    const int level = puzzle ? puzzle->index : 0;
    if (isLevelClearReported(level)) Stats::onEvent("Level_clear_" + std::to_string(level + 1));

    Challenge* challenge = ChallengeManager::shared()->getActiveChallenge();
    if (challenge && challenge->isStarted()) challenge->onGameFinished();

    UserData* user = UserData::shared();
    // Progress only moves forward: with the current level at 7, finishing 7 stores 8 and stage 0,
    // while replaying 3 changes nothing.
    if (level >= user->getCurrentLevel()) {
        user->setCurrentLevel(level + 1, true);
        user->setCurrentStage(0);
    }
    if (_hintButton) _hintButton->setEnabled(false);
    if (_pauseButton) _pauseButton->setEnabled(false);
    TaskManager::shared()->onGameFinish(_data.get());

    // The manager hands the event over retained.
    auto event = adoptRef(MiniEventManager::shared()->getActiveEvent());
    if (event && event->isStarted()) event->onGameFinished();

    runCelebration();
    PuzzleStore::shared()->preloadPuzzles();
}

// The times count from this call and not from one another, since each entry is a sequence of its
// own on the scene. Closures that use the scene hold it counted.
void GameScene::runCelebration() {
    RefPtr<GameScene> self(this);
    const Vec2 spot = kavren::getCenter(this) + Vec2(0, kLightAboveCentre);
    auto at = [this](float time, std::function<void()> fn) {
        runAction(Sequence::create(DelayTime::create(time), call(std::move(fn))));
    };
    at(0.2f, [self, spot] {
        for (const char* name : {"level_cleared", "crown", "light_small", "light_middle", "light_big"})
            addLightEffect(self.get(), name, spot);
        Sounds::playEffect(Sounds::kSfxLevelClear);
        if (self->_stageIndicator) self->_stageIndicator->runStageClearAnim();
    });
    at(0.433f, [self, spot] { addLightEffect(self.get(), "fireworks", spot + Vec2(-139, 197)); });
    at(0.5f, [self] {
        Sounds::playEffect(Sounds::kSfxGiftboxFinish);
        if (self->_footer) self->_footer->runStageClearStarAnimation();
    });
    at(0.533f, [self, spot] { addLightEffect(self.get(), "fireworks", spot + Vec2(240, 27)); });
    at(0.7f, [self, spot] { addLightEffect(self.get(), "fireworks", spot + Vec2(-177, -126)); });
    at(GameScene::kWinDialogDelay, [self] { self->showWinDialog(); });
    at(2.38f, [self] { addWinFirework(self.get()); });
    at(2.647f, [self] { self->moveButtonsAside(); });
    Puzzle* puzzle = _data->getPuzzle();
    // Counted because the storage is cleared only after kClearPackageDelay, when the data may have
    // let go of the puzzle.
    RefPtr<Puzzle> finished(puzzle);
    at(GameScene::kClearPackageDelay, [finished] {
        if (finished) PuzzleStore::shared()->clearPuzzleStorage(finished.get());
    });
}

void GameScene::showWinDialog() {
    AdManager::shared()->showInterstitial(kFinishInterstitial);
    if (ZindleHpWidget* hearts = _hpWidget.get()) {
        kavren::resetParent(hearts, this);
        // Set again from the pointer taken before the move, so the field does not depend on
        // surviving the change of parent.
        _hpWidget = hearts;
    }
    if (_picture) _picture->showFinishAnimation(_root.get());
    if (Scene* scene = kavren::getCurrentScene())
        if (auto* dialog = kavren::create<WinDialog>(_data.get())) scene->addChild(dialog, kavren::kDialogZOrder);
    setTouchShallowed(false);
}

// Hint and hearts go right by 139, pause goes left by 131. The hearts are not given to the scene
// here because showWinDialog does that.
void GameScene::moveButtonsAside() {
    struct Aside {
        Node* node;
        float dx;
    };
    HintButton* hint = _hintButton.get();
    kavren::FlatButton* pause = _pauseButton.get();
    ZindleHpWidget* hearts = _hpWidget.get();
    if (hint) kavren::resetParent(hint, this);
    if (pause) kavren::resetParent(pause, this);
    _hintButton = hint;
    _pauseButton = pause;
    for (const Aside& aside : {Aside{hint, 139}, Aside{hearts, 139}, Aside{pause, -131}}) slideOutDarkening(aside.node, aside.dx);
}
