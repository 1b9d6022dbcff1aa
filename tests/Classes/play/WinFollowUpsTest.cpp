// The level-complete dialog's follow-ups without the special offer: the frame of the chest's
// callback, the challenge reward step with its marks at 0.3, 1.1 and 1.3 s and the collection step
// after it, the rate rule and its preference, and the last step (sign-in invitation or the
// notification check). Times are seconds after the frame in which the chest called back.
#include "tests/Classes/play/WinFollowUpsFixture.h"

#include "Classes/SpecialPlayDialog.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "Melvo/Classes/zkui/widget/ProgressBar.h"

namespace win_follow_ups {
namespace {

TEST_F(WinFollowUpsTest, WithNothingDueTheChestsFrameEnablesShowsAndEndsTheChain) {
    struct Row {
        const char* name;
        // The offer needs both a full task (3 finished levels in the first cycle) and a ready
        // puzzle. Each row fails exactly one of these conditions, so neither can be dropped from
        // the rule unnoticed.
        int specialFinished;
        bool preloaded;
        bool signInReady;
    };
    const Row rows[] = {
        {"special task not full, invitation ready", 1, true, true},
        {"special task not full, no invitation", 1, true, false},
        {"special task full but its puzzle not ready, invitation ready", 3, false, true},
        {"special task full but its puzzle not ready, no invitation", 3, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fresh();
        setTasks(1, 1, 0, row.specialFinished, row.preloaded);
        // Writes the current level, 6, into the prompt's config entry, or an empty text for no
        // invitation; so the level has to be set before this call.
        setSignInReady(row.signInReady);
        // Running, not at a reward step: the entrance is there, no reward.
        auto held = challenge(Challenge::kStateRunning, {10}, 4);
        ASSERT_TRUE(openToChestDone());
        WinDialog* dialog = _dialog.get();

        ASSERT_NE(dialog->getChallengeEntrance(), nullptr);
        EXPECT_TRUE(dialog->getChallengeEntrance()->isEnabled());
        // 4 levels won against a step at 10 earns no reward, so nothing may block touches on the
        // challenge's account.
        EXPECT_FALSE(challengeBlocked());
        EXPECT_TRUE(dialog->getNextButton()->isVisible());
        EXPECT_EQ(dialog->getNextButton()->getOpacity(), 0) << "the fade-in starts in this frame";
        EXPECT_TRUE(childrenOf<SpecialPlayDialog>(_scene).empty());
        EXPECT_EQ(rateDialog(), nullptr) << "no rate_interval";
        // The last step shows one of two dialogs: the invitation takes the place of the
        // notification check and does not come before it.
        EXPECT_EQ(invited(), row.signInReady);
        EXPECT_EQ(askedForNotifications(), !row.signInReady);

        // Inside the 0.167 s fade, so the button must be partly transparent.
        at(0.1f);
        EXPECT_GT(dialog->getNextButton()->getOpacity(), 0);
        EXPECT_LT(dialog->getNextButton()->getOpacity(), 255);
        at(0.2f);
        EXPECT_EQ(dialog->getNextButton()->getOpacity(), 255) << "faded in over 0.167 s";
        EXPECT_TRUE(childrenOf<SpecialPlayDialog>(_scene).empty());
    }
}

TEST_F(WinFollowUpsTest, TheRateDialogIsDueAtTheListedLevelsUntilThePlayerRated) {
    struct Row {
        // Despite its key the value is a list of levels, matched exactly: "5,10" is due at 5 and
        // at 10 but not at 7. A space after the comma does no harm, an empty entry as in "5,,10"
        // does not end the list, and text without a number is never due.
        const char* interval;
        int level;
        bool rated;
        bool due;
    };
    const Row rows[] = {
        {"5,10", 5, false, true},   {"5,10", 10, false, true}, {"5,10", 7, false, false},
        {"5,10", 5, true, false},   {"", 5, false, false},     {"10, 5", 5, false, true},
        {"5,,10", 10, false, true}, {"abc", 1, false, false},
    };
    for (const Row& row : rows) {
        // The rule is static and needs no dialog. The three inputs set here, the list, the level
        // and the rated preference, are all a row varies.
        _config[WinDialog::kRateIntervalKey] = row.interval;
        UserData::shared()->setCurrentLevel(row.level, true);
        Settings::set(Settings::kRateUs, row.rated);
        EXPECT_EQ(WinDialog::shouldShowRateUs(), row.due)
            << "\"" << row.interval << "\" at level " << row.level << (row.rated ? ", rated" : "");
    }
}

TEST_F(WinFollowUpsTest, TheRateDialogHoldsTheLastStepAndItsAnswerDecidesWhetherItReturns) {
    struct Row {
        int answer;
        bool ratedAfter;
    };
    // The fifth star stores the preference; closing the dialog leaves it unset, so the player can
    // be asked again.
    for (const Row& row : {Row{0, true}, Row{1, false}}) {
        SCOPED_TRACE(row.answer);
        fresh();
        // The first row ends with the preference stored. Left that way, the second row would never
        // get its rate dialog.
        Settings::set(Settings::kRateUs, false);
        _config[WinDialog::kRateIntervalKey] = "6,8";
        // Each row finishes at level 8, so it has to be put back to 6. Level 8 is listed too and
        // would also bring the dialog, but the check at the end is meant to look at a later level.
        UserData::shared()->setCurrentLevel(6, true);
        setSignInReady(false);
        ASSERT_TRUE(openToChestDone());
        ASSERT_TRUE(onScene(rateDialog())) << "offered in the chest's frame";
        EXPECT_EQ(rateDialog()->getLocalZOrder(), kavren::kDialogZOrder);
        at(1.0f);
        EXPECT_FALSE(askedForNotifications()) << "the last step waits for the answer";

        answerRate(row.answer);
        EXPECT_TRUE(askedForNotifications());
        // The false passed here is the fallback for a preference that was never stored.
        EXPECT_EQ(Settings::getBool(Settings::kRateUs, false), row.ratedAfter);

        UserData::shared()->setCurrentLevel(8, true);
        // Level 8 is in the list, so the preference alone decides: after the fifth star the dialog
        // stays away, after the close button it is due again.
        EXPECT_EQ(WinDialog::shouldShowRateUs(), !row.ratedAfter) << "the next listed level";
    }
}

TEST_F(WinFollowUpsTest, TheRateDialogIsTheGamesOwnAndItsCommentStepCanStillSayLater) {
    _config[WinDialog::kRateIntervalKey] = "6";
    // Checked on its own first, so a failure of the level rule is not mistaken for a failure of
    // the chain.
    ASSERT_TRUE(WinDialog::shouldShowRateUs());
    ASSERT_TRUE(openToChestDone());
    kavren::RateUsDialog* rate = rateDialog();
    ASSERT_NE(rate, nullptr);
    // The greet step needs this half second to pop in before its stars are tapped, the same wait
    // answerRate() makes.
    at(0.5f);
    // Three stars lead to the comment step, whereas the fifth star finishes the dialog.
    tapNode(kavren::findChildById(rate->getGreetNode(), "star_3"));
    ASSERT_EQ(rate->getStep(), kavren::RateUsDialog::kStepComment);
    EXPECT_FALSE(askedForNotifications()) << "a comment step still holds the chain";
    at(1.0f);
    // Both steps have a button named btn_close, so the search must start at the comment node; from
    // the dialog itself it could find the greet step's button.
    tapNode(kavren::findChildById(rate->getCommentNode(), "btn_close"));
    EXPECT_TRUE(askedForNotifications());
    // Leaving from the comment step counts as not rated, so the dialog stays due at later listed
    // levels.
    EXPECT_FALSE(Settings::getBool(Settings::kRateUs, false));
}

// --- the challenge reward ----------------------------------------------------------------------

TEST_F(WinFollowUpsTest, AChallengeRewardComesAtItsMarksAndTheRestWaitsForItsDialog) {
    struct Row {
        const char* name;
        bool specialFull;  // with the special offer: two follow-ups, the challenge bar deferred
    };
    for (const Row& row : {Row{"reward alone", false}, Row{"reward and special offer", true}}) {
        SCOPED_TRACE(row.name);
        fresh();
        _challengeDialog = nullptr;
        // Sent events pile up over the rows; cleared here, the single Coll_rewards expected below
        // belongs to this row.
        stats_test::clearSent();
        // 3 finished levels fill the special task and add the offer as second follow-up, 1 does
        // not.
        setTasks(1, 1, 0, row.specialFull ? 3 : 1, true);
        // The second step reached at this level, one more to go.
        auto held = challenge(Challenge::kStateRunning, {0, 5, 10}, 5);
        ASSERT_TRUE(openToChestDone());
        WinDialog* dialog = _dialog.get();
        zkui::ProgressBar* bar = dialog->getChallengeBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(dialog->hasSeveralFollowUps(), row.specialFull);

        EXPECT_TRUE(challengeBlocked());
        EXPECT_TRUE(dialog->getChallengeEntrance()->isEnabled());
        EXPECT_FALSE(dialog->getNextButton()->isVisible());
        EXPECT_FALSE(askedForNotifications());
        // The challenge has 5 levels won. With the offer as well, the bar is held one short, at 4,
        // and takes the fifth at the 0.3 s mark; with the reward alone it already aims at 5.
        EXPECT_EQ(bar->getTargetValue(), row.specialFull ? 4 : 5) << "deferred only with two follow-ups";

        // From here the times come in pairs, 0.02 s before and after each mark: 0.28 and 0.32 for
        // the bar, 1.08 and 1.12 for the icon, 1.28 and 1.32 for the dialog.
        at(0.28f);
        EXPECT_EQ(bar->getTargetValue(), row.specialFull ? 4 : 5);
        at(0.32f);
        EXPECT_EQ(bar->getTargetValue(), 5);
        at(1.08f);
        EXPECT_NE(playing(dialog->getChallengeIcon()), "icon_box");
        at(1.12f);
        EXPECT_EQ(playing(dialog->getChallengeIcon()), "icon_box");
        // The box animation plays once and does not loop.
        EXPECT_FALSE(dialog->getChallengeIcon()->getSkeleton()->getCurrent(0)->getLoop());
        at(1.28f);
        EXPECT_EQ(_challengeDialog.get(), nullptr);
        EXPECT_TRUE(sent("Coll_rewards").empty());
        EXPECT_TRUE(challengeBlocked());
        at(1.32f);
        // at() stored the dialog when it first saw it on the scene. The stored reference keeps it
        // alive, so it can still report back after leaving the scene.
        ASSERT_TRUE(onScene(_challengeDialog.get()));
        EXPECT_EQ(_challengeDialog->getLocalZOrder(), kavren::kDialogZOrder);
        ASSERT_EQ(sent("Coll_rewards").size(), 1u);
        EXPECT_EQ(sent("Coll_rewards")[0]["round"], 2);
        EXPECT_FALSE(challengeBlocked()) << "the reward dialog takes the touches itself";

        at(3.0f);
        EXPECT_FALSE(dialog->getNextButton()->isVisible()) << "nothing goes on before the dialog reports back";
        EXPECT_TRUE(childrenOf<SpecialPlayDialog>(_scene).empty());
        EXPECT_FALSE(askedForNotifications());

        _challengeDialog->notifyCallback(0);
        _challengeDialog->notifyCallback(0);  // a second report changes nothing
        // Exactly one offer although the dialog reported twice: the second report must not run the
        // follow-ups again, or another offer would be stacked on the first.
        EXPECT_EQ(childrenOf<SpecialPlayDialog>(_scene).size(), row.specialFull ? 1u : 0u);
        // The Next button waits for the last dialog that holds the chain: with the offer that is
        // the offer's answer, without it the report just made.
        EXPECT_EQ(dialog->getNextButton()->isVisible(), !row.specialFull);
        EXPECT_EQ(askedForNotifications(), !row.specialFull);
        // The same 5 won levels now count from the step just rewarded at 5, so the stretch towards
        // 10 starts at 0.
        EXPECT_EQ(bar->getTargetValue(), 0) << "the collection step: the next reward stretch";
        EXPECT_TRUE(bar->isVisible());
    }
}

TEST_F(WinFollowUpsTest, TheCollectionStepFollowsTheChallengesStateAfterTheReward) {
    struct Row {
        const char* name;
        bool completed;
        bool endsBeforeTheReward;  // the rotation let it go between the chest and the reward
        bool dialog;
        bool title;
        bool stillActive;
    };
    const Row rows[] = {
        {"running, more steps to go", false, false, true, false, true},
        {"the level that completes it", true, false, true, true, false},
        {"ended meanwhile", false, true, false, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fresh();
        _challengeDialog = nullptr;
        stats_test::clearSent();
        // With steps {0, 5} the fifth win reaches the last one and completes the challenge; with
        // {0, 5, 10} one step remains. The returned reference keeps the challenge alive after the
        // rotation drops it, so comparing with held.get() stays valid.
        auto held = challenge(Challenge::kStateRunning, row.completed ? std::vector<int>{0, 5} : std::vector<int>{0, 5, 10}, 5);
        // Seven cards are marked as collected, which is the medal count expected in the completion
        // event.
        for (int card = 0; card < 7; ++card) UserData::shared()->onChallengeCardCollected(held->_id, card);
        ASSERT_TRUE(openToChestDone());
        WinDialog* dialog = _dialog.get();
        // After the chest's callback but before the reward mark at 1.3 s, the gap in which the
        // last row lets the challenge end.
        at(1.0f);
        // Kept so that the clock, moved forward in the last row, can be put back at the end of
        // that row.
        const double clockBefore = engine::Clock::systemSeconds();
        if (row.endsBeforeTheReward) {
            // Its 72 hours over and a rotation step taken: the next challenge is the active one.
            engine::Clock::setEpoch(clockBefore + Challenge::kRunSeconds);
            ChallengeManager::shared()->checkStates();
            EXPECT_NE(ChallengeManager::shared()->getActiveChallenge(), held.get());
        }
        at(1.32f);
        EXPECT_EQ(_challengeDialog != nullptr, row.dialog);
        EXPECT_EQ(sent("Coll_rewards").size(), row.dialog ? 1u : 0u);
        // When the challenge has already ended there is no dialog to report back, yet the checks
        // below are the same: the chain must go on by itself.
        if (_challengeDialog) _challengeDialog->notifyCallback(0);
        EXPECT_TRUE(dialog->getNextButton()->isVisible());
        EXPECT_TRUE(askedForNotifications());

        const auto complete = sent("Coll_complete");
        ASSERT_EQ(complete.size(), row.completed ? 1u : 0u);
        if (row.completed) {
            // The mini event running at this level adds its common parameter.
            auto params = complete[0];
            // Removed so the remaining parameters can be compared as a whole, which also catches
            // one that should not be there.
            params.erase("evt_state");
            EXPECT_EQ(params, (nlohmann::json{{"countLv", 5}, {"round", 2}, {"medal", 7}, {"placement", "DAISY"}}));
        }
        // The bar and the collection title take turns: the bar stays while steps remain, the title
        // replaces it once the challenge is over.
        EXPECT_EQ(dialog->getChallengeBar()->isVisible(), !row.title);
        engine::Label* label = nullptr;
        // The title has no name to search by, so it is found by its shape: a sprite under the icon
        // holding exactly one label. The bar is left out explicitly, as it could match too.
        for (auto* sprite : childrenOf<engine::Sprite>(dialog->getChallengeIcon()))
            if (auto* text = onlyChild<engine::Label>(sprite); text && sprite != dialog->getChallengeBar()) {
                label = text;
                EXPECT_EQ(sprite->getPosition(), engine::Vec2(0, -45));
                EXPECT_FLOAT_EQ(sprite->getScale(), 0.8f);
                EXPECT_EQ(sprite->getColor(), engine::Color3B(0xf1, 0x35, 0x94));
            }
        EXPECT_EQ(label != nullptr, row.title);
        if (label) {
            EXPECT_EQ(label->getString(), kavren::L_STR("COLLECTION"));
            // The width is taken after the label's own scale, so a long translation has to be
            // shrunk to fit.
            EXPECT_LE(label->getContentSize().width * label->getScaleX(), 130.5f);
        }
        EXPECT_EQ(ChallengeManager::shared()->getActiveChallenge() == held.get(), row.stillActive)
            << "the rotation step ends a completed challenge";
        if (row.endsBeforeTheReward) engine::Clock::setEpoch(clockBefore);
    }
}

TEST_F(WinFollowUpsTest, TheRewardDialogOpensWithItsPieceStoredAndTheChainGoesOnAtItsReport) {
    auto held = challenge(Challenge::kStateRunning, {0, 5, 10}, 5);
    // The test looks at the difference from this count, so pieces stored earlier do not matter.
    const int piecesBefore = UserData::shared()->getChallengeCollectedTotalPieces(held->_id);
    ASSERT_TRUE(openToChestDone());
    // Just before the 1.3 s mark neither the dialog nor the piece may exist; storing the piece
    // belongs to opening the dialog, not to reaching the step.
    at(1.28f);
    EXPECT_EQ(_challengeDialog.get(), nullptr);
    EXPECT_EQ(UserData::shared()->getChallengeCollectedTotalPieces(held->_id), piecesBefore);
    at(1.32f);
    auto* reward = dynamic_cast<ChallengeDoneDialog*>(_challengeDialog.get());
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getChallenge(), held.get());
    EXPECT_GE(reward->getPieceIndex(), 0);
    // Already stored although the dialog has not reported back, so the piece does not depend on
    // how or when the player closes it.
    EXPECT_EQ(UserData::shared()->getChallengeCollectedTotalPieces(held->_id), piecesBefore + 1)
        << "the piece is stored as the dialog opens";
    EXPECT_EQ(sent("slice_completed").size(), 1u);
    EXPECT_FALSE(reward->isDismissOnTouchOutside()) << "held open until its piece has landed";
    EXPECT_FALSE(_dialog->getNextButton()->isVisible());

    // No time runs after the report, so the Next button and the notification check must follow
    // within the call itself.
    reward->notifyCallback(0);
    EXPECT_TRUE(_dialog->getNextButton()->isVisible());
    EXPECT_TRUE(askedForNotifications());
}

}  // namespace
}  // namespace win_follow_ups
