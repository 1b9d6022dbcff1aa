// The challenge reward dialog driven by ticks as the level-complete dialog opens it: the piece
// stored at opening, the box flight from the entrance, the slider's payout, the piece flying into
// its card, a completed card celebrated and flown back, and the one result when it closes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/ChallengeCard.h"
#include "Classes/ChallengeDoneDialog.h"
#include "Melvo/Classes/zkui/gift/GiftSlider.h"
#include "engine/label/Label.h"
#include "engine/sprite/ParticleSystem.h"
#include "framework/layout/Align.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/widget/FlatButton.h"
#include "tests/Classes/challenge_dialogs/ChallengeDialogsFixture.h"

namespace challenge_dialogs_test {
namespace {

using engine::Vec2;
using Item = ChallengeRewardItem;

// Stands away from the centre of the dialog, so a box that starts here can be told from one that
// has landed.
const Vec2 kEntranceAt(600, 300);

// Tests name moments in seconds since the dialog opened, and helpers carry them through the claim
// and the coins. Close results are collected in _results, so a second report would show as an
// extra entry.
class ChallengeDoneDialogTest : public ChallengeDialogsTest {
protected:
    void TearDown() override {
        // Drops the fixture's reference while the engine and the shared stores are still up.
        _dialog = nullptr;
        ChallengeDialogsTest::TearDown();
    }

    // The level-complete dialog's entrance with its icon, as the opener's layout holds it.
    kavren::SpineAnimation* addEntrance() {
        auto* entrance = kavren::make<kavren::FlatButton>(_scene);
        // The dialog finds the entrance and its icon by these names. Without them it skips the
        // box's flight and the card's flight back.
        entrance->setName(ChallengeDoneDialog::kEntranceId);
        entrance->setContentSize({120, 120});
        entrance->setPosition(kEntranceAt);
        auto* icon = kavren::make<kavren::SpineAnimation>(entrance, std::string("spine/challenge/icon/event_icon.json"),
                                                          std::string("spine/challenge/icon/zindle_event_icon.atlas"));
        icon->setName(ChallengeDoneDialog::kEntranceSpineId);
        return icon;
    }
    ChallengeDoneDialog* open() {
        _coinsAtStart = coins();
        // Creating the dialog already stores the piece and sends the events, so counts to compare
        // with must be read before open(). With no active challenge it returns null.
        auto* dialog = kavren::create<ChallengeDoneDialog>(0);
        if (!dialog) return nullptr;
        dialog->setCallback([this](int code) { _results.push_back(code); });
        _scene->addChild(dialog, kavren::kDialogZOrder);
        // The reference keeps the dialog alive after it has removed itself from the scene, so a
        // test can still ask for its parent and its state.
        _dialog = dialog;
        _clock = 0;
        return dialog;
    }
    void at(float seconds) {
        // Takes a time since opening and ticks only the difference: at(0.65) followed by at(0.75)
        // advances 0.1 s. Times must not go backwards.
        tick(seconds - _clock);
        _clock = seconds;
    }
    // Null until the box has landed, or found at once when there is no entrance to fly from.
    zkui::GiftSlider* slider() const {
        return kavren::findChildById<zkui::GiftSlider>(_dialog->getContent(), "giftSlider");
    }
    // The plain claim, or the video at `rate`, once the slider has faded in.
    void claim(int rate = 0) {
        at(_clock + 1.5f);
        zkui::GiftSlider* s = slider();
        ASSERT_NE(s, nullptr);
        if (rate == 0) {
            tapNode(s->getPlainButton());
            return;
        }
        // The rate has to be set before the main button is tapped, because that tap starts the
        // video. The ad's start and its reward are then reported by hand, in that order.
        s->onSlideEvent(rate);
        tapNode(s->getMainButton());
        EXPECT_EQ(AdManager::shared()->getPlacement(), ChallengeDoneDialog::kAdPlacement);
        AdManager::shared()->onRewardAdStarted();
        AdManager::shared()->notifyRewardReceived();
    }
    // Runs to the moment the payout has flown (the coins' flight takes under 3 s).
    void afterCoins() { at(_clock + 3.0f); }
    // Runs frame by frame to the one in which the piece animation starts (its card appears).
    void untilCard() {
        // Gives up after 300 frames, or 5 s. Stopping at the first frame with a card fixes the
        // start of the piece animation to within a sixtieth of a second, which the timings
        // measured from it rely on.
        for (int frame = 0; frame < 60 * 5 && !_dialog->getCard(); ++frame) at(_clock + 1.0f / 60);
        ASSERT_NE(_dialog->getCard(), nullptr);
    }
    int piecesOf(int card) const { return UserData::shared()->getChallengeProgress(_challenge->_id, card); }
    int totalPieces() const { return UserData::shared()->getChallengeCollectedTotalPieces(_challenge->_id); }

    Challenge* _challenge = nullptr;
    engine::RefPtr<ChallengeDoneDialog> _dialog;
    std::vector<int> _results;
    int _coinsAtStart = 0;
    float _clock = 0;
};

TEST_F(ChallengeDoneDialogTest, OpeningStoresThePieceAndReportsTheCountsAfterIt) {
    _challenge = activeWith({{Item::kTypeCoins, 100}, {Item::kTypePieces, 1}});
    ASSERT_NE(_challenge, nullptr);
    // Read before open(), which raises the total by one.
    const int before = totalPieces();
    ChallengeDoneDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getChallenge(), _challenge);
    EXPECT_EQ(dialog->getBgOpacity(), 255);
    EXPECT_FALSE(dialog->isDismissOnTouchOutside());
    EXPECT_FALSE(dialog->isDismissOnBackKey());
    EXPECT_EQ(dialog->getCoins(), 100);
    EXPECT_EQ(dialog->getPieceCount(), 1);
    ASSERT_GE(dialog->getPieceIndex(), 0);
    EXPECT_EQ(totalPieces(), before + 1) << "stored before anything is shown";
    EXPECT_EQ(piecesOf(dialog->getPieceIndex()), 1);

    EXPECT_EQ(sent("Coll_popup_show").at(0)["from"], "done");
    ASSERT_EQ(sent("slice_completed").size(), 1u);
    const auto slice = sent("slice_completed")[0];
    EXPECT_EQ(slice["slice"], _challenge->getCollectedPiecesCount());
    // The event carries the count with the new piece included, so it would be one short if it were
    // sent before the piece was stored.
    EXPECT_EQ(slice["slice"], before + 1);
    EXPECT_EQ(slice["medal"], _challenge->getCollectedCardCount());
    EXPECT_EQ(slice["placement"], _challenge->getName());
    EXPECT_EQ(sent("Coll_rewards_giftbox_show").at(0)["round"], _challenge->getClaimedRewardIndex());
    EXPECT_EQ(coins(), _coinsAtStart) << "coins only on the claim";
}

// A null dialog is not enough here: the absence of events shows that creation stopped before the
// step that credits a piece.
TEST_F(ChallengeDoneDialogTest, WithoutAnActiveChallengeNothingOpensAndNothingIsCredited) {
    challenge_test::resetChallenges();
    stats_test::clearSent();
    EXPECT_EQ(open(), nullptr);
    EXPECT_TRUE(sent("slice_completed").empty());
    EXPECT_TRUE(sent("Coll_popup_show").empty());
}

TEST_F(ChallengeDoneDialogTest, TheBoxFliesFromTheEntranceOrTheSliderComesAtOnce) {
    struct Case {
        const char* name;
        int type;
        bool entrance;
        const char* skeleton;
        float flight;
        const char* colour;  // the box's animation on track 10
    } cases[] = {
        {"grey chest", 0, true, ChallengeDoneDialog::kChestSkeleton, 0.7f, "color_event"},
        {"gift box", 3, true, ChallengeDoneDialog::kGiftBoxSkeleton, 0.2f, "color_lv3"},
        {"no entrance", 3, false, nullptr, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Walks a copy of the list, because removeFromParent changes the scene's own children
        // during the loop. Clearing the scene keeps the entrance of an earlier case from being
        // found.
        for (engine::Node* child : std::vector<engine::Node*>(_scene->getChildren().begin(), _scene->getChildren().end()))
            child->removeFromParent();
        engine::AudioEngine::clearCalls();
        if (c.entrance) addEntrance();
        _challenge = activeWith({{Item::kTypeCoins, 100}, {Item::kTypePieces, 1}}, c.type);
        ChallengeDoneDialog* dialog = open();
        ASSERT_NE(dialog, nullptr);
        auto boxes = childrenOf<kavren::SpineAnimation>(dialog->getContent());
        EXPECT_EQ(played(Sounds::kSfxChallengeGiftShow), c.entrance ? 1 : 0);
        if (!c.entrance) {
            EXPECT_TRUE(boxes.empty());
            EXPECT_NE(slider(), nullptr) << "no flight: the slider at once";
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        // The box starts 50 above the entrance's position.
        EXPECT_EQ(boxes[0]->getPosition(), kEntranceAt + Vec2(0, 50));
        ASSERT_NE(boxes[0]->getSkeleton(), nullptr);
        const engine::spine::TrackEntry* colour = boxes[0]->getSkeleton()->getCurrent(10);
        ASSERT_TRUE(colour && colour->getAnimation()) << "the skeleton has no " << c.colour;
        EXPECT_EQ(colour->getAnimation()->getName(), c.colour);
        EXPECT_EQ(slider(), nullptr);
        // The two checks bracket the landing. For the chest, the slider must be absent at 0.65 s
        // and present at 0.75 s, around a flight of 0.7 s.
        at(c.flight - 0.05f);
        EXPECT_EQ(slider(), nullptr);
        at(c.flight + 0.05f);
        ASSERT_NE(slider(), nullptr);
        EXPECT_FALSE(boxes[0]->isVisible());
        // A gift box lands 288 above the centre of the content. The chest of type 0 has a further
        // offset of 162 - 236.5 = -74.5, which puts it at 213.5.
        EXPECT_EQ(boxes[0]->getPosition(), kavren::getCenter(dialog->getContent()) + Vec2(0, 288 + (c.type == 0 ? 162 - 236.5f : 0)));
        EXPECT_EQ(slider()->getPlacement(), ChallengeDoneDialog::kAdPlacement);
        EXPECT_EQ(sent("Ad_rewarded_session_show").back()["placement"], "coll_giftbox");
        // Both the reference and the place in the scene are given up, so the next case starts
        // without this dialog.
        _dialog = nullptr;
        dialog->removeFromParent();
    }
}

// The video multiplies the coins by the rate, 100 * 3 = 300, and the plain claim pays them once.
// With no coins the store reports no change at all, hence the empty list of ways.
TEST_F(ChallengeDoneDialogTest, TheClaimPaysItsWayOnceAndTheLabelCountsUp) {
    struct Case {
        const char* name;
        int coins;
        int rate;  // 0: the plain claim
        int paid;
        std::vector<std::string> ways;
    } cases[] = {
        {"plain claim", 100, 0, 100, {zkui::kPropChangeWayFree}},
        {"video at rate 3", 100, 3, 300, {zkui::kPropChangeWayRV}},
        {"no coins", 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store keeps its coins from case to case, so each payout is measured against its own
        // start.
        const int coinsBefore = coins();
        _ways.ways.clear();
        _results.clear();
        // No card can take a piece: the payout is the whole sequence.
        _challenge = activeWith({{Item::kTypeCoins, c.coins}});
        for (int card = 0; card < _challenge->_totalCardCount; ++card)
            UserData::shared()->onChallengeCardCollected(_challenge->_id, card);
        ChallengeDoneDialog* dialog = open();
        ASSERT_NE(dialog, nullptr);
        // With every card collected there is nowhere to put a piece: the index is -1, nothing is
        // stored and no slice_completed is sent.
        EXPECT_EQ(dialog->getPieceIndex(), -1);
        EXPECT_EQ(dialog->getPieceCount(), 0);
        EXPECT_TRUE(sent("slice_completed").empty());
        ASSERT_NO_FATAL_FAILURE(claim(c.rate));
        EXPECT_TRUE(dialog->isClaimed());
        EXPECT_EQ(dialog->isAdChosen(), c.rate > 0);
        // The claim has already been taken, so this reward must neither pay again nor change the
        // amount. The exact sum and the single way below would show it.
        slider()->onReward(5);  // a late second result
        EXPECT_FALSE(kavren::findChildById(dialog->getContent(), "giftContainer")->isVisible());
        at(_clock + 0.45f);
        // The label reaches the full amount within 0.45 s of the claim, while the store is read
        // only after the coins have flown.
        EXPECT_EQ(dialog->getAmountLabel()->getString(), std::to_string(c.paid));
        afterCoins();
        EXPECT_EQ(coins() - coinsBefore, c.paid);
        EXPECT_EQ(_ways.ways, c.ways);
        EXPECT_TRUE(dialog->isDismissing()) << "no piece to show: it closes after the coins";
        EXPECT_EQ(dialog->getParent(), nullptr);
        EXPECT_EQ(_results, std::vector<int>{0});
        _dialog = nullptr;
    }
}

// The reward's piece items decide whether the piece is shown and what its label says. What is
// stored is one piece in either case, so "X2" still raises the total by 1 and a reward without
// piece items raises it too.
TEST_F(ChallengeDoneDialogTest, PieceItemsDecideTheAnimationButOnePieceIsAlwaysCredited) {
    struct Case {
        const char* name;
        std::vector<Item> items;
        const char* label;  // on the piece node; null: none
        bool card;
    } cases[] = {
        {"two pieces", {{Item::kTypeCoins, 100}, {Item::kTypePieces, 2}}, "X2", true},
        {"no piece items", {{Item::kTypeCoins, 100}}, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _results.clear();
        _challenge = activeWith(c.items);
        const int before = totalPieces();
        ChallengeDoneDialog* dialog = open();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(totalPieces(), before + 1);
        EXPECT_EQ(sent("slice_completed").size(), 1u);
        auto* label = kavren::findChildById<engine::Label>(dialog->getContent(), "pieceLabel");
        EXPECT_EQ(label != nullptr, c.label != nullptr);
        if (label && c.label) {
            EXPECT_EQ(label->getString(), c.label);
        }
        ASSERT_NO_FATAL_FAILURE(claim());
        afterCoins();
        EXPECT_EQ(dialog->getCard() != nullptr, c.card);
        // Without a piece animation the dialog is already closing by itself here. With one it
        // stays open, so the test dismisses it.
        EXPECT_EQ(dialog->isDismissing(), !c.card) << "no piece animation: it closes after the coins";
        if (c.card) {
            dialog->dismiss();
            // The checks at 0.39 s and 0.41 s lie on either side of the 0.4 s delay. No entrance
            // was added, so the close takes the plain way.
            at(_clock + 0.39f);
            EXPECT_TRUE(_results.empty()) << "the plain close waits 0.4 s";
            at(_clock + 0.02f);
        }
        EXPECT_EQ(_results, std::vector<int>{0});
        EXPECT_EQ(dialog->getParent(), nullptr);
        EXPECT_EQ(totalPieces(), before + 1);
        _dialog = nullptr;
    }
}

TEST_F(ChallengeDoneDialogTest, ThePieceLandsInItsCardAndOnlyThenAnyTouchCloses) {
    for (bool video : {false, true}) {
        SCOPED_TRACE(video ? "after a video" : "plain claim");
        _results.clear();
        _challenge = activeWith({{Item::kTypeCoins, 100}, {Item::kTypePieces, 1}});
        ChallengeDoneDialog* dialog = open();
        ASSERT_NE(dialog, nullptr);
        const int card = dialog->getPieceIndex();
        ASSERT_NO_FATAL_FAILURE(claim(video ? 2 : 0));
        // Touches during the claim and the coins do nothing.
        tap({20, 20});
        ASSERT_NO_FATAL_FAILURE(untilCard());
        ChallengeCard* shown = dialog->getCard();
        // The piece was stored at opening, so the card has to start one behind the stored count.
        // Otherwise the piece would fly into a sector that is already filled.
        EXPECT_EQ(shown->_collectedPieces, piecesOf(card) - 1) << "the count before this piece";
        EXPECT_EQ(shown->getTotalPieces(), _challenge->getCardTotalPieces(card));
        ASSERT_NE(dialog->getLight(), nullptr);
        EXPECT_GT(shown->getPositionX(), kavren::getVisibleSize().width) << "just outside the right edge";
        // After a video the whole piece animation runs 0.667 s later, so each time below is
        // measured from start + t.
        const float t = video ? 0.667f : 0;
        const float start = _clock;
        tap({20, 20});
        at(start + t + 1.2f);
        EXPECT_FALSE(dialog->isDismissing());
        // By 1.2 s the card has caught up with the stored count and stands 300 above the centre,
        // but the dialog is still not open to touches.
        EXPECT_EQ(shown->_collectedPieces, piecesOf(card)) << "raised as the piece lands";
        EXPECT_TRUE(shown->getPosition().fuzzyEquals(kavren::getCenter(dialog->getContent()) + Vec2(0, 300), 0.5f));
        EXPECT_NE(kavren::findChildById(shown, "piece"), nullptr);
        at(start + t + 1.5f);
        EXPECT_TRUE(dialog->getLight()->isVisible());
        tap({20, 20});
        // The tap just before came at 1.5 s. It must be ignored, not remembered and acted on once
        // touches are allowed.
        at(start + t + 1.8f);
        EXPECT_FALSE(dialog->isDismissing()) << "held open until t + 1.9 s";
        EXPECT_TRUE(_results.empty());
        at(start + t + 2.0f);
        EXPECT_TRUE(dialog->isDismissOnTouchOutside());
        tap({20, 20});
        EXPECT_TRUE(dialog->isDismissing());
        // A second tap during the close must not report again, which the single result below
        // confirms.
        tap({20, 20});
        at(_clock + 1.5f);
        EXPECT_EQ(_results, std::vector<int>{0});
        EXPECT_EQ(dialog->getParent(), nullptr);
        _dialog = nullptr;
    }
}

// With the entrance the finished card flies back to the icon before the result is reported.
// Without it the dialog closes in the plain way after 0.4 s.
TEST_F(ChallengeDoneDialogTest, APieceThatCompletesItsCardIsCelebratedAndFliesToTheEntrance) {
    for (bool entrance : {true, false}) {
        SCOPED_TRACE(entrance ? "with the entrance" : "no entrance: the plain close");
        for (engine::Node* child : std::vector<engine::Node*>(_scene->getChildren().begin(), _scene->getChildren().end()))
            child->removeFromParent();
        _results.clear();
        engine::AudioEngine::clearCalls();
        kavren::SpineAnimation* icon = entrance ? addEntrance() : nullptr;
        // Another challenge each time: the first one's cards stay completed.
        _challenge = activeWith({{Item::kTypeCoins, 100}, {Item::kTypePieces, 1}}, 0, 5, entrance ? 0 : 1);
        ASSERT_NE(_challenge, nullptr);
        // Every open card one piece short of complete.
        for (int card = 0; card < 3; ++card)
            while (piecesOf(card) < _challenge->getCardTotalPieces(card) - 1)
                UserData::shared()->increaseChallengeProgress(_challenge->_id, card);
        // Taken after the pieces were added and before opening. All the cards filled above are one
        // short, so whichever of them takes the piece is completed by it.
        const int cardsBefore = _challenge->getCollectedCardCount();
        ChallengeDoneDialog* dialog = open();
        ASSERT_NE(dialog, nullptr);
        const int card = dialog->getPieceIndex();
        ASSERT_GE(card, 0);
        EXPECT_TRUE(dialog->isCardCompleted());
        EXPECT_TRUE(UserData::shared()->isChallengeCardCollected(_challenge->_id, card)) << "recorded at opening";
        EXPECT_EQ(sent("slice_completed").at(0)["medal"], cardsBefore + 1);

        // Lets the chest's 0.7 s flight end first. claim() then waits another 1.5 s for the slider
        // to fade in.
        at(1.0f);
        ASSERT_NO_FATAL_FAILURE(claim());
        ASSERT_NO_FATAL_FAILURE(untilCard());
        // The times below count from the frame in which the card appeared.
        const float start = _clock;
        // The celebration follows the piece's 0.4 s fade-in from 1.333 s.
        at(start + 1.7f);
        EXPECT_EQ(played(Sounds::kSfxPieceComplete), 0);
        // The fade-in ends at 1.333 + 0.4 = 1.733 s, so the sound must be absent at 1.7 s and
        // heard at 1.8 s.
        at(start + 1.8f);
        EXPECT_EQ(played(Sounds::kSfxPieceComplete), 1);
        at(start + 2.5f);
        // The fireworks are recognised by their z order of 501, which sets them apart from the box
        // and other animations in the content.
        auto fireworks = [dialog] {
            int n = 0;
            for (auto* spine : childrenOf<kavren::SpineAnimation>(dialog->getContent()))
                n += spine->getLocalZOrder() == 501;
            return n;
        };
        EXPECT_GE(fireworks(), 1);
        // The celebration starts at 1.733 s, so 0.967 s into it is 2.7 s, just before this check.
        at(start + 2.75f);
        EXPECT_EQ(fireworks(), 3) << "three fireworks by 0.967 s into the celebration";
        EXPECT_TRUE(dialog->getLight()->isVisible());
        auto* info = kavren::findChildById(dialog->getContent(), "infoNode");
        ASSERT_NE(info, nullptr);
        bool completedLabel = false;
        for (auto* label : childrenOf<engine::Label>(info)) completedLabel |= label->getString() == kavren::L_STR("COMPLETED");
        EXPECT_TRUE(completedLabel);

        ChallengeCard* shown = dialog->getCard();
        dialog->dismiss();
        EXPECT_FALSE(dialog->getLight()->isVisible());
        at(_clock + 0.5f);
        // At 0.5 s the plain close has reported and the flight has not, so the list is empty
        // exactly when there is an entrance.
        EXPECT_EQ(_results.empty(), entrance) << "the plain close reports at 0.4 s";
        if (entrance) {
            // At 0.6 s the card has reached the entrance: it is hidden, the collect sound has
            // played once and the icon is back in its loop. The result still waits, absent at 1.1
            // s and present at 1.2 s.
            at(_clock + 0.1f);
            EXPECT_EQ(icon->getSkeleton()->getCurrent(0)->getAnimation()->getName(), "icon_loop");
            EXPECT_EQ(played(Sounds::kSfxCardCollect), 1);
            EXPECT_FALSE(shown->isVisible());
            at(_clock + 0.5f);
            EXPECT_TRUE(_results.empty()) << "the card's flight reports at 1.167 s";
            at(_clock + 0.1f);
        }
        EXPECT_EQ(_results, std::vector<int>{0});
        _dialog = nullptr;
    }
}

}  // namespace
}  // namespace challenge_dialogs_test
