// The special play's ends on the engine clock: the fail dialog's results, revive and retry in the
// same scene, and the completion timeline from the light effects to the deleted package file.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/Daisy.h"
#include "Classes/HintButton.h"
#include "Classes/SpecialDoneDialog.h"
#include "Classes/SpecialFailDialog.h"
#include "Classes/SpecialGameFooter.h"
#include "Classes/SpecialPuzzleDownloader.h"
#include "Classes/UserData.h"
#include "Classes/ZindleHpWidget.h"
#include "engine/sprite/Sprite.h"
#include "framework/dialog/DialogBase.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/widget/FlatButton.h"
#include "tests/Classes/special_play/SpecialGameSceneFixture.h"
#include "tests/framework/scene/ProbeScenes.h"

namespace special_scene_test {
namespace {

using engine::Vec2;
using nlohmann::json;

// Plays a special puzzle to its two ends by tapping clues or empty background and moving the
// engine clock in measured ticks. The losing tests spend five hearts, find the fail dialog among
// the scene's children, and then answer it or call the revive directly. The winning tests find the
// single clue and follow the timeline step by step. Timed steps are mostly bracketed by one tick
// ending just before the moment and a second just after it, so the tick sums matter: changing one
// shifts the later checks in that test.
class SpecialGameSceneEndsTest : public SpecialGameSceneTest {
protected:
    // The hearts lost one by one; once the fail dialog shows, `_answer` makes it give `result`
    // as the player would (1 the revive's reward, 2 the retry button).
    void failAndAnswer(SpecialGameScene* scene, int result) {
        // A play starts with five hearts and each tap here costs one, so the fifth empties them.
        for (int i = 0; i < 5; ++i) tap(emptySpot(scene));
        // The dialog comes 0.4 s after the last heart is lost, so 0.45 s is just past it.
        tick(0.45f);
        // The lambda copies this reference, which keeps the dialog alive until `_answer` is
        // cleared, even if answering takes it off the scene.
        engine::RefPtr<SpecialFailDialog> dialog(failDialog(scene));
        ASSERT_NE(dialog, nullptr);
        // Storing the answer instead of giving it at once lets the caller note the picture and
        // clear the sent events first, so its checks see the effect of the answer alone.
        _answer = [dialog, result] {
            if (result == SpecialFailDialog::kResultRevive)
                dialog->onRewardReceived(SpecialFailDialog::kRevivePlacement);
            else if (result == SpecialFailDialog::kResultRetry)
                dialog->retry();
            else
                dialog->notifyCallback(result);
        };
    }
    // The one fail dialog on the scene, at z 500 on this play's data; null when there is none.
    SpecialFailDialog* failDialog(SpecialGameScene* scene) {
        // All matches are gathered instead of stopping at the first, so a dialog shown twice fails
        // the count.
        std::vector<SpecialFailDialog*> dialogs;
        for (engine::Node* child : scene->getChildren())
            if (auto* dialog = dynamic_cast<SpecialFailDialog*>(child)) dialogs.push_back(dialog);
        EXPECT_EQ(dialogs.size(), 1u);
        // EXPECT lets the function run on after a failure, so this return is what keeps dialogs[0]
        // from being read on an empty list.
        if (dialogs.size() != 1) return nullptr;
        EXPECT_EQ(dialogs[0]->getLocalZOrder(), kavren::kDialogZOrder);
        EXPECT_EQ(dialogs[0]->getData(), _data.get());
        return dialogs[0];
    }
    // Counts the flying hearts by type and layer: sprites directly on the scene at z 11, one above
    // the hint and pause buttons at z 10.
    int bigHearts(SpecialGameScene* scene) const {
        int n = 0;
        for (engine::Node* child : scene->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && child->getLocalZOrder() == 11) ++n;
        return n;
    }
    std::function<void()> _answer;
};

TEST_F(SpecialGameSceneEndsTest, TheFailDialogsResultsReviveOrRetryInTheSameScene) {
    struct Case {
        int result;
        const char* revive;  // the event reported, or null
    } cases[] = {{1, "Sp_game_revive"}, {2, nullptr}, {0, nullptr}};
    // Each round starts a new puzzle, play and scene, so no hearts or events carry over from the
    // round before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        SpecialGameScene* scene = start();
        ASSERT_NE(scene, nullptr);
        failAndAnswer(scene, c.result);
        // Read with the dialog already up, so a difference afterwards can come from the answer and
        // not from the failure.
        SpecialPictureWidget* before = scene->getPicture();
        stats_test::clearSent();
        _answer();
        // Releases the dialog held by the lambda before the next round replaces the scene.
        _answer = nullptr;
        EXPECT_EQ(events("Sp_game_revive").size(), c.revive ? 1u : 0u);
        EXPECT_EQ(SpecialGameScene::getCurrent(), scene) << "no new scene";
        EXPECT_EQ(scene->getPicture() != before, c.result == 2) << "only a retry makes a new picture";
    }
}

TEST_F(SpecialGameSceneEndsTest, ReviveFliesTheHeartInAndTheCounterShowsOneAfterEightTenths) {
    SpecialGameScene* scene = start();
    ASSERT_NE(scene, nullptr);
    for (int i = 0; i < 5; ++i) tap(emptySpot(scene));
    tick(0.5f);
    // The fail dialog gave its heart.
    _data->setHearts(1);
    stats_test::clearSent();
    engine::AudioEngine::clearCalls();
    // The clock keeps running under the fail dialog, so it is stopped here; otherwise the later
    // checks on isTimerRunning could not show the moment the revive restarts it.
    scene->pauseTimer();
    scene->gameRevive();
    json revive = lastParams("Sp_game_revive");
    EXPECT_EQ(revive["hpUsed"], 5) << "the five lost still count";
    EXPECT_EQ(bigHearts(scene), 1);
    tick(0.3f);
    EXPECT_EQ(playCount(Sounds::kSfxLifeRecover), 1) << "the swell's top";
    // 0.3 + 0.48 = 0.78 s, just short of the 0.8 s step; the next tick reaches 0.82 s, when both
    // the shine sound and the clock must have started.
    tick(0.48f);
    EXPECT_FALSE(scene->isTimerRunning());
    EXPECT_EQ(playCount(Sounds::kSfxLifeShine), 0);
    tick(0.04f);
    EXPECT_EQ(playCount(Sounds::kSfxLifeShine), 1);
    EXPECT_TRUE(scene->isTimerRunning());
    tick(0.5f);
    EXPECT_EQ(shownHearts(scene), 1);
    EXPECT_EQ(bigHearts(scene), 0) << "the heart has flown into the counter";
}

TEST_F(SpecialGameSceneEndsTest, RetryResetsPictureFooterAndCountersWithoutASecondEnter) {
    SpecialGameScene* scene = start(3);
    ASSERT_NE(scene, nullptr);
    tap(clueOnScreen(scene, 1));
    // Longer than a find's flight of about a second, so the footer item is already marked found
    // and the retry has something to reset.
    tick(1.5f);
    for (int i = 0; i < 5; ++i) tap(emptySpot(scene));
    tick(0.5f);
    stats_test::clearSent();
    SpecialPictureWidget* old = scene->getPicture();
    SpecialFailDialog* dialog = failDialog(scene);
    ASSERT_NE(dialog, nullptr);
    dialog->retry();  // resets the data; the scene restarts in place and the dialog goes
    SpecialPictureWidget* picture = scene->getPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(picture, old);
    EXPECT_EQ(picture->getParent(), scene->getRoot());
    EXPECT_EQ(picture->getLocalZOrder(), 1);
    EXPECT_EQ(picture->getTreasures().size(), 3u) << "every clue back";
    EXPECT_FALSE(picture->isHintShowing());
    EXPECT_EQ(scene->getFooter()->getData(), _data.get());
    ASSERT_NE(scene->getFooter()->getItem(1), nullptr);
    EXPECT_FALSE(scene->getFooter()->getItem(1)->isFound());
    EXPECT_TRUE(scene->isTimerRunning());
    tick(0.5f);
    EXPECT_EQ(shownHearts(scene), 5);

    stats_test::clearSent();
    tap(clueOnScreen(scene, 1));
    json found = lastParams("Sp_game_find_item");
    EXPECT_EQ(found["restart"], 1);
    // One find was made before the retry, so a count carried over would give 2 here.
    EXPECT_EQ(found["spotCount"], 1);
    EXPECT_EQ(found["hpUsed"], 0);
    EXPECT_TRUE(events("Sp_game_enter").empty()) << "no second enter";
}

TEST_F(SpecialGameSceneEndsTest, CompletionRunsEveryStepAtItsTimeAndDeletesThePackageAtFiveAndAHalf) {
    // With a single clue, one tap finishes the play.
    SpecialGameScene* scene = start(1);
    ASSERT_NE(scene, nullptr);
    // The path is taken while the play is fresh, and the same path is checked again after the
    // deletion time.
    const std::string file = downloader()->getStorageFile(_puzzle.get());
    ASSERT_TRUE(exists(file));
    auto doneDialogs = [&] {
        std::vector<SpecialDoneDialog*> found;
        for (engine::Node* child : scene->getChildren())
            if (auto* dialog = dynamic_cast<SpecialDoneDialog*>(child)) found.push_back(dialog);
        return found;
    };
    tap(clueOnScreen(scene, 0));
    // Completion starts 1.1 s after the last find; the times noted below count from this point.
    tick(1.1f);
    ASSERT_EQ(events("Sp_game_finish").size(), 1u);
    EXPECT_NE(scene->getChildByName(SpecialGameScene::kDoneSwallowName), nullptr);
    engine::AudioEngine::clearCalls();
    // Counts the spine animations at z 501, one layer above the dialog; each match adds the bool's
    // 1 to the sum.
    auto effects = [&] {
        int n = 0;
        for (engine::Node* child : scene->getChildren())
            n += dynamic_cast<kavren::SpineAnimation*>(child) && child->getLocalZOrder() == 501;
        return n;
    };
    // 0.18 s and then 0.22 s bracket the step at 0.2 s, which adds five effects.
    tick(0.18f);
    EXPECT_EQ(effects(), 0);
    tick(0.04f);
    EXPECT_EQ(effects(), 5);
    EXPECT_EQ(playCount(Sounds::kSfxLevelClear), 1);
    tick(0.5f);  // 0.72: the three fireworks too
    EXPECT_EQ(effects(), 8);

    tick(1.46f);  // 2.18
    EXPECT_TRUE(doneDialogs().empty());
    EXPECT_NE(scene->getChildByName(SpecialGameScene::kDoneSwallowName), nullptr);
    tick(0.04f);  // 2.22
    const auto dialogs = doneDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->getLocalZOrder(), kavren::kDialogZOrder);
    EXPECT_EQ(dialogs[0]->getData(), _data.get());
    // The dialog must read the replay state before the completion is recorded. With the order
    // swapped, a first win would already count as a replay, though the next line shows the record
    // is in place by now.
    EXPECT_FALSE(dialogs[0]->isReplay()) << "the record follows the dialog";
    EXPECT_TRUE(UserData::shared()->isSpecialCompleted(_puzzle->id));
    EXPECT_EQ(scene->getChildByName(SpecialGameScene::kDoneSwallowName), nullptr);
    EXPECT_EQ(scene->getHpWidget()->getParent(), scene);

    tick(0.18f);  // 2.40
    EXPECT_EQ(playCount(Sounds::kSfxWinFirework), 1);
    tick(0.3f);   // 2.70
    // The casts give the three different widget types one common pointer type, which a braced list
    // in a range for needs.
    for (engine::Node* node : {static_cast<engine::Node*>(scene->getHintButton()),
                               static_cast<engine::Node*>(scene->getHpWidget()),
                               static_cast<engine::Node*>(scene->getPauseButton())}) {
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getParent(), scene);
        EXPECT_EQ(node->getLocalZOrder(), 502) << "above the dialog and the postcard";
    }
    // The position is kept so that the next tick can show the button moving right while its red
    // value drops below 255.
    const float hintX = scene->getHintButton()->getPositionX();
    tick(0.4f);
    EXPECT_GT(scene->getHintButton()->getPositionX(), hintX);
    EXPECT_LT(scene->getHintButton()->getColor().r, 255);

    // 2.70 + 0.4 + 2.3 = 5.40 s, still before the deletion at 5.5 s; the following 0.2 s crosses
    // it.
    tick(2.3f);  // 5.40
    EXPECT_TRUE(exists(file));
    tick(0.2f);  // 5.60
    EXPECT_FALSE(exists(file)) << "deleted while the scene runs";
}

TEST_F(SpecialGameSceneEndsTest, AReplayKeepsItsFirstRecordAndASceneLeftEarlyDeletesNothing) {
    SpecialGameScene* scene = start(1);
    ASSERT_NE(scene, nullptr);
    // Recorded before the clue is tapped, so this play finishes as a replay.
    UserData::shared()->onSpecialCompleted(_puzzle->id);
    const std::string file = downloader()->getStorageFile(_puzzle.get());
    tap(clueOnScreen(scene, 0));
    tick(1.1f + 2.3f);
    EXPECT_TRUE(UserData::shared()->isSpecialCompleted(_puzzle->id));
    director()->replaceScene(kavren::create<kavren::test::ProbeHomeScene>(static_cast<kavren::SceneState*>(nullptr)));
    tick(0);
    tick(3.0f);
    EXPECT_TRUE(exists(file)) << "the sequence went with the scene";
}

}  // namespace
}  // namespace special_scene_test
