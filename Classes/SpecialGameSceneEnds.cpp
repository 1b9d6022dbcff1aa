// The special play's ends: the last heart lost (fail dialog), revive and retry in place, and the
// completion sequence from the light effects to the done dialog, the completion record and the
// package file's deletion.
#include <string>

#include "Classes/AdManager.h"
#include "Classes/Daisy.h"
#include "Classes/HintButton.h"
#include "Classes/PlayCommon.h"
#include "Classes/Sounds.h"
#include "Classes/SpecialDoneDialog.h"
#include "Classes/SpecialFailDialog.h"
#include "Classes/SpecialGameFooter.h"
#include "Classes/SpecialGameScene.h"
#include "Classes/SpecialPictureWidget.h"
#include "Classes/SpecialPuzzle.h"
#include "Classes/SpecialPuzzleDownloader.h"
#include "Classes/UserData.h"
#include "Classes/ZindleHpWidget.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/scene/Scene.h"
#include "framework/base/Kavren.h"
#include "framework/dialog/DialogBase.h"
#include "framework/effects/Motion.h"
#include "framework/layout/Align.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/widget/FlatButton.h"
#include "framework/widget/ShallowTouches.h"

using namespace engine;

// The fail dialog comes up 0.4 s after the last heart goes, and runDelayed refuses touches in that
// gap, so no further tap can count before the dialog appears.
void SpecialGameScene::onLastHeartLost() {
    reportEvent("Sp_game_failed", EventParams::kExtended);
    // The clock keeps running: the fail dialog's time counts as play time.
    ChildRef<SpecialGameScene> weak(this);
    runDelayed(
        [weak] {
            // The scene can be left during the delay, so it is looked up again here instead of
            // being kept alive by the step.
            SpecialGameScene* self = weak.get();
            if (!self) return;
            Sounds::playEffect(Sounds::kSfxGameFail);
            Scene* scene = kavren::getCurrentScene();
            if (!scene) return;
            auto* dialog = kavren::create<SpecialFailDialog>(self->_data.get());
            if (!dialog) return;
            // The choice may come long after the dialog opened, so the scene is checked once more.
            // A result other than retry or revive changes nothing here.
            dialog->setCallback([weak](int result) {
                SpecialGameScene* scene = weak.get();
                if (!scene) return;
                if (result == SpecialFailDialog::kResultRetry)
                    scene->gameRetry();
                else if (result == SpecialFailDialog::kResultRevive)
                    scene->gameRevive();
            });
            scene->addChild(dialog, kavren::kDialogZOrder);
        },
        kShowFailDelay);
}

// Gives the hearts back and goes on with the same picture, so clues already found stay found,
// unlike in gameRetry. The refill waits 0.8 s while the heart flies to the counter.
void SpecialGameScene::gameRevive() {
    reportEvent("Sp_game_revive", EventParams::kExtended);
    flyReviveHeart(this, _hpWidget.get(), 0.266f);
    if (!_hpWidget) {
        // Nothing carries the delay without a counter; the play still goes on.
        resumeGame();
        return;
    }
    // The captured reference keeps the scene alive until the action has run. The counter is tested
    // again inside because it may have gone during the wait.
    RefPtr<SpecialGameScene> self(this);
    _hpWidget->runAction(Sequence::create(DelayTime::create(kReviveClocksDelay), CallFunc::create([self] {
                                              Sounds::playEffect(Sounds::kSfxLifeShine);
                                              if (self->_hpWidget) self->_hpWidget->revive(self->_data->getHearts());
                                              self->resumeGame();
                                          })));
}

// Starts over inside the same scene and on the same data: hearts refilled, footer bound afresh,
// picture replaced.
void SpecialGameScene::gameRetry() {
    if (_hpWidget) _hpWidget->revive(_data->getHearts());
    resumeGame();
    if (_footer) _footer->bindData(_data.get());
    // The old picture leaves before makePicture puts a new one in its place, otherwise two
    // pictures would lie on top of each other.
    if (SpecialPictureWidget* old = _picture.get()) old->removeFromParent();
    // Every clue back, at the starting zoom, without a hint.
    makePicture();
}

void SpecialGameScene::onGameDone() {
    reportEvent("Sp_game_finish", EventParams::kExtended);
    // Blocks touches during the light effects. The name is how showDone finds this node again to
    // remove it.
    if (auto* swallower = kavren::make<kavren::ShallowTouches>(this)) swallower->setName(kDoneSwallowName);

    RefPtr<SpecialGameScene> self(this);
    // Each step is an action of its own on the scene, and its time counts from this call, not from
    // the step before. The fireworks at 0.433 and 0.533 therefore start 0.1 s apart.
    auto at = [this](float time, std::function<void()> fn) {
        runAction(Sequence::create(DelayTime::create(time), CallFunc::create(std::move(fn))));
    };
    const Vec2 spot = kavren::getCenter(this) + Vec2(0, kLightAboveCentre);
    // The offset is relative to the spot above the centre, so {-139, 197} puts a firework 139 to
    // the left and 197 higher, and an empty offset leaves the effect on the spot.
    auto light = [self, spot](const char* name, const Vec2& by) {
        if (kavren::SpineAnimation* effect = addLightEffect(self.get(), name, spot)) effect->setPosition(spot + by);
    };
    at(0.2f, [light] {
        for (const char* name : {"level_cleared", "crown", "light_small", "light_middle", "light_big"}) light(name, {});
        Sounds::playEffect(Sounds::kSfxLevelClear);
    });
    at(0.433f, [light] { light("fireworks", {-139, 197}); });
    at(0.533f, [light] { light("fireworks", {240, 27}); });
    at(0.7f, [light] { light("fireworks", {-177, -126}); });

    at(kDoneDialogDelay, [self] { self->showDone(); });
    at(2.38f, [self] { addWinFirework(self.get()); });
    at(2.647f, [self] { self->slideButtonsOut(); });

    // The puzzle is held separately for the last step, which comes 3.3 s after showDone.
    RefPtr<SpecialPuzzle> puzzle(_data->getPuzzle());
    at(kClearPackageDelay, [puzzle] { SpecialPuzzleDownloader::shared()->clearStorage(puzzle.get()); });
}

void SpecialGameScene::showDone() {
    AdManager::shared()->showInterstitial(kFinishInterstitial);
    // The counter moves directly under the scene. The member is set again afterwards so that it
    // names the widget whatever the move did to the reference.
    if (ZindleHpWidget* hearts = _hpWidget.get()) {
        kavren::resetParent(hearts, this);
        _hpWidget = hearts;
    }
    if (Node* swallower = getChildByName(kDoneSwallowName)) swallower->removeFromParent();
    const int id = _data->getPuzzle()->id;
    // The last argument is true only while the puzzle has no completion record, hence the record
    // is written at the end of this method.
    if (_picture) _picture->showFinishAnimation(_root.get(), !UserData::shared()->isSpecialCompleted(id));
    if (Scene* scene = kavren::getCurrentScene())
        if (auto* dialog = kavren::create<SpecialDoneDialog>(_data.get())) scene->addChild(dialog, kavren::kDialogZOrder);
    // After the dialog and the postcard have seen whether this is the first completion.
    UserData::shared()->onSpecialCompleted(id);
}

// Runs about 0.45 s after showDone. The pointers are read first and written back after the moves,
// so the members still name the widgets.
void SpecialGameScene::slideButtonsOut() {
    HintButton* hint = _hintButton.get();
    kavren::FlatButton* pause = _pauseButton.get();
    ZindleHpWidget* hearts = _hpWidget.get();
    if (hint) kavren::resetParent(hint, this);
    if (pause) kavren::resetParent(pause, this);
    // showDone has normally moved the hearts already, and then they are left where they are.
    if (hearts && hearts->getParent() != this) kavren::resetParent(hearts, this);
    _hintButton = hint;
    _pauseButton = pause;
    _hpWidget = hearts;
    // The hint button and the hearts slide by the same amount, the pause button the opposite way.
    slideOutDarkening(hint, 139);
    slideOutDarkening(hearts, 139);
    slideOutDarkening(pause, -131);
}
