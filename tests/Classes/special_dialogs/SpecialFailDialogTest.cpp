// The special play's out-of-hearts dialog as the player meets it: the level dialog's content on
// the video of placement 13, a revive that pays once whatever else arrives, and the retry that
// starts the same play over in place and closes the dialog without a loader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/AdManager.h"
#include "Classes/GameLoader.h"
#include "Classes/SpecialFailDialog.h"
#include "Classes/SpecialGameData.h"
#include "Classes/SpecialPuzzle.h"
#include "Melvo/Classes/zkui/reward/CongratsWord.h"
#include "bridge/MelvoAds.h"
#include "engine/platform/JavaCalls.h"
#include "framework/base/Kavren.h"
#include "framework/strings/StringTables.h"
#include "tests/support/DialogTaps.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SentEvents.h"

namespace {

// The placements of the interstitials and videos asked of the mediation, in order.
std::vector<int> adsShown() {
    std::vector<int> placements;
    // Reads the recorded calls to the Java side, where the first argument is the placement. The
    // list covers everything since the last clearCalls().
    for (const engine::JavaCall& call : engine::JavaCalls::getCalls(melvo::kMelvoAdsClass, "showAd"))
        placements.push_back(std::get<int32_t>(call.args.at(0)));
    return placements;
}

// Shared set-up for the out-of-hearts dialog. The play data belongs to the fixture and is handed
// to each dialog, so a test can see what a revive or a retry did to it after the dialog has
// closed.
class SpecialFailDialogTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        kavren::loadStrings();
        _puzzle = engine::adoptRef(new SpecialPuzzle());
        _puzzle->id = 401;
        _data = engine::adoptRef(new SpecialGameData(_puzzle.get(), SpecialGameData::kFromList));
        _scene = runScene();
    }
    void loseAllHearts() {
        // A wrong click costs one heart, so kMaxHearts of them empty the play. A failed ASSERT
        // here leaves only this helper, not the calling test.
        for (int i = 0; i < SpecialGameData::kMaxHearts; ++i) _data->onWrongClick();
        ASSERT_EQ(_data->getHearts(), 0);
    }
    SpecialFailDialog* open() {
        auto* dialog = kavren::create<SpecialFailDialog>(_data.get());
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        // The dialog removes itself from the scene after a revive or a retry. This reference keeps
        // it valid, so tests can check that its parent is null and send it late rewards.
        _held = dialog;
        // Collects every result, so comparing with a one-entry list also proves that the callback
        // ran only once.
        dialog->setCallback([this](int result) { _results.push_back(result); });
        _scene->addChild(dialog, kavren::kDialogZOrder);
        return dialog;
    }
    int loaders() const {
        int n = 0;
        for (engine::Node* child : _scene->getChildren()) n += dynamic_cast<GameLoader*>(child) != nullptr;
        return n;
    }

    engine::RefPtr<SpecialPuzzle> _puzzle;
    engine::RefPtr<SpecialGameData> _data;
    engine::Scene* _scene = nullptr;
    engine::RefPtr<SpecialFailDialog> _held;
    std::vector<int> _results;
};

TEST_F(SpecialFailDialogTest, ShowsTheLevelDialogsContentAndReportsPlacementThirteen) {
    // Comes before open() because the dialog reports its video offer when it is shown; clearing
    // later would lose the event.
    stats_test::clearSent();
    SpecialFailDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    tick(0.5f);
    EXPECT_EQ(dialog->getOpacity(), SpecialFailDialog::kDimmerOpacity);
    engine::Node* content = dialog->getContent();
    ASSERT_NE(content, nullptr);
    EXPECT_NE(kavren::findChildById(content, "btn_ad"), nullptr);
    EXPECT_NE(kavren::findChildById(content, "btn_retry"), nullptr);
    ASSERT_NE(dialog->getWord(), nullptr);
    ASSERT_NE(dialog->getTips(), nullptr);

    const std::string unit = AdManager::shared()->getUnitName(13);
    std::vector<std::string> shown;
    // Events without parameters are skipped here, since there would be no placement to read.
    for (const auto& sent : stats_test::sentTo("firebase"))
        if (sent.name == "Ad_rewarded_session_show" && sent.params) shown.push_back(sent.params->value("placement", ""));
    EXPECT_EQ(shown, std::vector<std::string>{unit});

    kavren::test::tapId(dialog, "btn_ad");
    EXPECT_EQ(AdManager::shared()->getPlacement(), 13);
    keyBack();
    tap({5, 5});
    tick(0.5f);
    EXPECT_EQ(dialog->getParent(), _scene) << "neither the back key nor a touch outside closes it";
}

// Rewards for other placements must neither revive nor report a result. The first one for 13 gives
// a single heart back and reports the revive; everything after that is ignored.
TEST_F(SpecialFailDialogTest, RewardsOfPlacementThirteenReviveOnceAndOthersAreIgnored) {
    loseAllHearts();
    SpecialFailDialog* dialog = open();
    tick(0.5f);
    dialog->onRewardReceived(7);
    dialog->onRewardReceived(12);
    EXPECT_TRUE(_results.empty());
    EXPECT_EQ(_data->getHearts(), 0);

    dialog->onRewardReceived(13);
    EXPECT_EQ(_results, std::vector<int>{SpecialFailDialog::kResultRevive});
    EXPECT_EQ(_data->getHearts(), 1);
    EXPECT_EQ(_data->getHeartsUsed(), SpecialGameData::kMaxHearts) << "the lost hearts stay counted";
    // With the heart spent again, a second revive would show as 1 heart instead of 0. Without this
    // step a dialog that sets the count to 1 twice would go unnoticed.
    _data->onWrongClick();  // the scene spends the heart meanwhile
    dialog->onRewardReceived(13);
    // Calls the revive directly as well, so the guard is tested on both ways in.
    dialog->revive();
    EXPECT_EQ(_results, std::vector<int>{SpecialFailDialog::kResultRevive});
    EXPECT_EQ(_data->getHearts(), 0);
    tick(0.1f);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

// Two rounds on the same data show what a retry resets and what it keeps: hearts and found
// positions start over, while the retry count goes on to 1 and then 2.
TEST_F(SpecialFailDialogTest, RetryStartsTheSamePlayOverInPlaceAndCloses) {
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        _results.clear();
        // Gives the play one found position, so that the empty list after the retry proves a
        // reset.
        _data->onFound(0);
        loseAllHearts();
        SpecialFailDialog* dialog = open();
        tick(0.5f);
        // Cleared just before the tap, so that adsShown() holds only the interstitial the retry
        // asks for.
        engine::JavaCalls::clearCalls();
        kavren::test::tapId(dialog, "btn_retry");
        EXPECT_EQ(_results, std::vector<int>{SpecialFailDialog::kResultRetry});
        EXPECT_EQ(adsShown(), std::vector<int>{SpecialFailDialog::kRetryInterstitial});
        EXPECT_EQ(_data->getHearts(), SpecialGameData::kMaxHearts);
        EXPECT_TRUE(_data->getFoundPositions().empty());
        EXPECT_EQ(_data->getFoundCount(), 0);
        EXPECT_TRUE(_data->isRestarted());
        EXPECT_EQ(_data->getRetryCount(), round);
        // A video reward arriving after the retry must not touch the new play, whose hearts are
        // already full, nor add a second result.
        dialog->onRewardReceived(13);
        EXPECT_EQ(_data->getHearts(), SpecialGameData::kMaxHearts) << "no revive after a retry";
        EXPECT_EQ(_results, std::vector<int>{SpecialFailDialog::kResultRetry});
        tick(0.1f);
        EXPECT_EQ(dialog->getParent(), nullptr) << "the dialog closes itself";
        EXPECT_EQ(loaders(), 0) << "the scene restarts the puzzle itself";
    }
}

// The video starts and then fails without a reward. The dialog has to stay open with no result and
// no heart, so the player can still choose again.
TEST_F(SpecialFailDialogTest, AVideoThatDoesNotPayLeavesTheDialogOpen) {
    loseAllHearts();
    SpecialFailDialog* dialog = open();
    tick(0.5f);
    kavren::test::tapId(dialog, "btn_ad");
    AdManager* ads = AdManager::shared();
    ads->onRewardAdStarted();
    ads->onRewardAdFailed();
    tick(0.6f);
    EXPECT_EQ(dialog->getParent(), _scene);
    EXPECT_TRUE(_results.empty());
    EXPECT_EQ(_data->getHearts(), 0);
}

}  // namespace
