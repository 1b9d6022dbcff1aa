// The level-complete dialog's special follow-ups: the offer when the special task is full and its
// puzzle ready, Play (the puzzle loads over the dialog, the chain ends) and Skip (progress, the
// streamer's colour change, the rate step 2.1 s later), the claim of the special task in both, and
// the special-unlocked animation after the first chest claim. Times are seconds after the frame
// in which the chest called back (or the offer was answered).
#include "tests/Classes/play/WinFollowUpsFixture.h"

#include "Classes/AttachmentsColor.h"
#include "Classes/GameProps.h"
#include "Classes/SpecialGameData.h"
#include "Classes/SpecialGameLoader.h"
#include "Classes/SpecialPlayDialog.h"
#include "Classes/StreamerColourChange.h"
#include "Classes/WinChest.h"
#include "Classes/ZindleTransitionLayer.h"
#include "Melvo/Classes/zkui/gift/GiftBox.h"
#include "Melvo/Classes/zkui/gift/GiftSlider.h"
#include "Melvo/Classes/zkui/widget/ProgressBar.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/ParticleSystem.h"
#include "engine/sprite/Sprite.h"
#include "framework/layout/ValueReaders.h"

namespace win_follow_ups {
namespace {

using engine::Color3B;
using engine::Color4B;
using special_test::catalogJson;
using special_test::puzzlesJson;

// Three clearly different colours, so the streamer's colour tells which catalogue makes the
// current offer.
constexpr const char* kRed = "#c01020";
constexpr const char* kGreen = "#20c040";
constexpr const char* kBlue = "#2040c0";

// Catalogue colours parse to four channels while a node's getColor() is compared as three, so the
// alpha is dropped here.
Color3B rgb(const char* text) {
    const Color4B c = kavren::toColor4B(text);
    return {c.r, c.g, c.b};
}

class WinFollowUpsSpecialTest : public WinFollowUpsTest {
protected:
    using json = nlohmann::json;

    // Besides building the object this writes to UserData: the stored progress of the id goes back
    // to 0. Progress lives there and not in the catalogue, so without the reset a second row using
    // the same ids would start with the puzzles counted by the row before.
    static engine::RefPtr<SpecialPuzzleCatalog> catalogue(int id, int count, const char* colour) {
        auto c = engine::adoptRef(new SpecialPuzzleCatalog());
        c->id = id;
        c->puzzleCount = count;
        c->color = kavren::toColor4B(colour);
        UserData::shared()->setSpecialCatalogProgress(id, 0);
        return c;
    }
    // Red, green and blue catalogues of 10 puzzles each, none played: offer n comes from the
    // (n mod 3)-th. Ids from `first` on, so each case has list caches of its own.
    static void threeCatalogues(int first) {
        // The assignment replaces the store's whole list, so catalogues of an earlier row cannot
        // make an offer.
        store()->catalogs = {catalogue(first, 10, kRed), catalogue(first + 1, 10, kGreen), catalogue(first + 2, 10, kBlue)};
    }
    // Puzzles 5000.. in the list cache of a catalogue not used yet, their packages on the local
    // server (which has none).
    void cacheList(int catalogueId, int count) {
        json list = puzzlesJson(5000, count);
        for (json& p : list) p["data"]["resource"] = special_test::apiServer().url("/none.zip");
        cachePuzzles(catalogueId, list);
    }
    // Null when no offer stands on the scene, and also when there are two or more, so a non-null
    // result proves exactly one.
    SpecialPlayDialog* offer() const { return onlyChild<SpecialPlayDialog>(_scene); }
    // The special task full after `claimed` claims, its puzzle ready; the level task unlocked it.
    static void fullSpecialTask(int claimed) { setTasks(1, 1, claimed, claimed == 0 ? 3 : 6, true); }
    // Fetch it anew after each setTasks(), which puts a new SpecialTask in the manager; a pointer
    // kept from before would refer to the replaced one.
    static SpecialTask* specialTask() { return TaskManager::shared()->specialTask.get(); }
};

TEST_F(WinFollowUpsSpecialTest, TheOfferComesInTheChestsFrameAndHoldsTheRestOfTheChain) {
    threeCatalogues(1);
    // With no claim yet, 3 finished levels fill the task; after a first claim the helper uses 6,
    // as in the skip test, which passes 2.
    fullSpecialTask(0);
    // SetUp puts the player at level 6, so the rate dialog is due here and its absence below can
    // be put down to the waiting offer.
    _config[WinDialog::kRateIntervalKey] = "6";
    ASSERT_TRUE(openToChestDone());
    // No time has run since the chest called back, so the offer must already have been added in
    // that same frame.
    SpecialPlayDialog* popup = offer();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), kavren::kDialogZOrder);
    EXPECT_FLOAT_EQ(popup->getDelay(), WinDialog::kOfferDelay) << "its enter animation after 0.6 s";
    EXPECT_TRUE(_dialog->getSpecialBar()->isVisible());
    EXPECT_TRUE(_dialog->getSpecialStreamer()->isVisible());
    EXPECT_TRUE(_dialog->getChallengeEntrance() == nullptr || _dialog->getChallengeEntrance()->isEnabled());
    // Well past the 2.1 s after which a skipped offer lets the rate step come, so the chain is
    // really held and not just slow.
    at(5.0f);
    EXPECT_FALSE(_dialog->getNextButton()->isVisible()) << "the offer's answer shows it";
    EXPECT_EQ(rateDialog(), nullptr);
    EXPECT_FALSE(askedForNotifications());
    EXPECT_FALSE(invited());
}

TEST_F(WinFollowUpsSpecialTest, PlayLoadsTheOfferedPuzzleOverTheDialogClaimsTheTaskAndEndsTheChain) {
    struct Row {
        const char* name;
        // The ids differ from row to row because list caches are kept per catalogue: 11 to 13 have
        // no list, while of 21 to 23 just the first gets one.
        int catalogues;  // first id, 0 for none
        bool cached;
    };
    const Row rows[] = {
        {"no cached puzzle", 11, false},
        {"a cached puzzle", 21, true},
        {"no catalogue can offer", 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // open() reuses a scene that is still set and openToChestDone() reuses a dialog, so
        // without this the second row would go on with the first row's finished dialog.
        fresh();
        if (row.cached) cacheList(row.catalogues, 3);
        if (row.catalogues)
            threeCatalogues(row.catalogues);
        else
            store()->catalogs.clear();
        fullSpecialTask(0);
        _config[WinDialog::kRateIntervalKey] = "6";  // due, yet never reached after Play
        ASSERT_TRUE(openToChestDone());
        ASSERT_NE(offer(), nullptr);
        // Read before the answer, so that the 6 expected further down is seen to be a change made
        // by the claim.
        EXPECT_EQ(_dialog->getSpecialBar()->getMaxValue(), 3);

        // The result is reported straight to the dialog's callback instead of through a button
        // tap. No time runs before the checks that follow, so the claim, the bar's new maximum and
        // the loader all have to be in place when the call returns.
        offer()->notifyCallback(SpecialPlayDialog::kResultPlay);

        EXPECT_TRUE(_dialog->getNextButton()->isVisible());
        // The claim happens in every row, even where no puzzle can be loaded: claimed goes from 0
        // to 1 and finished from 3 back to 0.
        EXPECT_EQ(specialTask()->claimed, 1);
        EXPECT_EQ(specialTask()->finished, 0);
        EXPECT_EQ(_dialog->getSpecialBar()->getMaxValue(), 6) << "the new cycle's requirement";
        auto loaders = childrenOf<SpecialGameLoader>(_scene);
        if (row.cached) {
            ASSERT_EQ(loaders.size(), 1u);
            EXPECT_EQ(loaders[0]->getLocalZOrder(), kavren::kDialogZOrder);
            EXPECT_EQ(loaders[0]->getData()->getSource(), SpecialGameData::kFromPopup);
            // The cached list starts at 5000 and nothing of catalogue 21 has been played, so its
            // first puzzle is the one to load.
            EXPECT_EQ(loaders[0]->getData()->getPuzzle()->id, 5000);
        } else {
            EXPECT_TRUE(loaders.empty());
            EXPECT_EQ(findTransitionLayer(), nullptr) << "the overlay went at once";
        }
        if (row.catalogues) {
            // Offer 0 belongs to the first catalogue (0 mod 3 = 0), and it counts as used only if
            // a puzzle was found. With the cached list the progress of 21, 22 and 23 becomes 1, 0,
            // 0; without one, 11, 12 and 13 all stay at 0.
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(UserData::shared()->getSpecialCatalogProgress(row.catalogues + k), k == 0 && row.cached ? 1 : 0);
        }

        at(5.0f);
        EXPECT_EQ(rateDialog(), nullptr) << "after Play the chain ends";
        EXPECT_FALSE(askedForNotifications());
        waitIdle();
    }
}

TEST_F(WinFollowUpsSpecialTest, SkipCountsTheOfferChangesTheStreamerAndOffersTheRateDialogLater) {
    struct Row {
        const char* name;
        bool following;  // a catalogue can make the offer after the skipped one
        bool rateDue;
    };
    const Row rows[] = {
        {"next offer from another catalogue, rate due", true, true},
        {"next offer from another catalogue, rate not due", true, false},
        {"no catalogue for the next offer", false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fresh();
        // The single catalogue holds one puzzle. The skip raises its progress to 1 of 1, so
        // nothing is left to make the next offer.
        if (row.following)
            threeCatalogues(31);
        else
            store()->catalogs = {catalogue(31, 1, kRed)};
        // Two claims make this offer number 2. With three catalogues 2 mod 3 = 2 picks the third,
        // blue, with id 33; with one catalogue it can only be red, id 31.
        fullSpecialTask(2);
        _config[WinDialog::kRateIntervalKey] = row.rateDue ? "6" : "";
        ASSERT_TRUE(openToChestDone());
        ASSERT_NE(offer(), nullptr);
        engine::Sprite* streamer = _dialog->getSpecialStreamer();
        const Color3B before = streamer->getColor();
        EXPECT_EQ(before, rgb(row.following ? kBlue : kRed)) << "offer 2's catalogue";

        offer()->notifyCallback(SpecialPlayDialog::kResultSkip);
        // The answer becomes time zero: at() ticks the difference between the asked time and
        // _clock, so 2.08 and 2.12 below count from the skip.
        _clock = 0;

        const int skipped = row.following ? 33 : 31;
        EXPECT_EQ(UserData::shared()->getSpecialCatalogProgress(skipped), 1);
        if (row.following) {
            EXPECT_EQ(UserData::shared()->getSpecialCatalogProgress(31), 0);
            EXPECT_EQ(UserData::shared()->getSpecialCatalogProgress(32), 0);
        }
        EXPECT_TRUE(_dialog->getNextButton()->isVisible());
        // The target is read because it must be 0 as soon as the skip is reported, with no frame
        // run in between.
        EXPECT_EQ(_dialog->getSpecialBar()->getTargetValue(), 0);
        EXPECT_EQ(_dialog->getSpecialBar()->getMaxValue(), 6);
        EXPECT_EQ(specialTask()->claimed, 3);
        EXPECT_EQ(specialTask()->finished, 0);
        // The third claim leads to offer 3, and 3 mod 3 = 0 brings red back. With no catalogue
        // able to offer, the streamer takes the default colour. Either colour is set at once,
        // before the wipe over it has run.
        EXPECT_EQ(streamer->getColor(), row.following ? rgb(kRed) : rgb(WinDialog::kDefaultSpecialColour))
            << "offer 3's catalogue";
        EXPECT_EQ(playing(_dialog->getSpecialIcon()), "icon_special");
        // The recorded sounds were cleared when the chest called back, so this single play belongs
        // to the skip.
        EXPECT_EQ(played(Sounds::kSfxChestNextRound), 1);
        EXPECT_TRUE(childrenOf<SpecialGameLoader>(_scene).empty());

        // 2.08 and 2.12 lie 0.02 s on either side of the 2.1 s mark: nothing may have come at the
        // first, and the next step must have come at the second.
        at(2.08f);
        EXPECT_EQ(rateDialog(), nullptr);
        EXPECT_FALSE(askedForNotifications());
        at(2.12f);
        EXPECT_EQ(onScene(rateDialog()), row.rateDue);
        // One of the two dialogs stands here, never both: a due rate dialog holds the notification
        // check back until it is answered, otherwise the check comes at this mark.
        EXPECT_EQ(askedForNotifications(), !row.rateDue);
        if (rateDialog()) {
            answerRate(1);
            EXPECT_TRUE(askedForNotifications());
        }
    }
}

TEST_F(WinFollowUpsSpecialTest, TheStreamerTakesTheNewColourBehindAGreyWipeFromTheLeft) {
    threeCatalogues(41);
    // The special task's puzzle is ready, but 1 finished level of 3 does not fill it. So no offer
    // comes, and the one streamer change in this test is the one called directly.
    setTasks(1, 1, 0, 1, true);
    ASSERT_TRUE(openToChestDone());
    engine::Sprite* streamer = _dialog->getSpecialStreamer();
    // Has to be read before the call, which sets the new colour on the streamer straight away.
    const Color3B old = streamer->getColor();
    bool then = false;
    // The lambda holds a reference to a local, so the test must keep running past the callback; it
    // goes on to 2.45 s, after the callback at about 2.1 s.
    _dialog->showSpecialStreamerAnim(kavren::toColor4B(kGreen), [&then] { then = true; });

    // The new colour is in place before any frame has run. What the player still sees is the
    // clipped sprite on top, which carries the old one.
    EXPECT_EQ(streamer->getColor(), rgb(kGreen));
    auto wipes = childrenOf<engine::ClippingNode>(streamer);
    ASSERT_EQ(wipes.size(), 1u);
    engine::ClippingNode* wipe = wipes[0];
    EXPECT_EQ(wipe->getLocalZOrder(), streamer_colour::kWipeZOrder);
    EXPECT_FLOAT_EQ(wipe->getAlphaThreshold(), 0.5f);
    EXPECT_FALSE(wipe->isInverted());
    const engine::Size size = streamer->getContentSize();
    EXPECT_EQ(wipe->getPosition(), engine::Vec2(size.width / 2, size.height / 2));
    auto* grey = onlyChild<engine::Sprite>(wipe);
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->getColor(), old) << "the old colour lies over the new one";
    auto* mask = dynamic_cast<engine::Scale9Sprite*>(wipe->getStencil());
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->getContentSize(), size);
    EXPECT_EQ(mask->getCapInsets(), engine::Rect(5, 5, 1, 1));
    const float width = grey->getContentSize().width;
    // The old colour covers the whole streamer until the wipe starts.
    const engine::Vec2 inside = streamer->convertToWorldSpace(engine::Vec2(2, size.height / 2));
    auto* sparkle = onlyChild<engine::ParticleSystem>(streamer);
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->getLocalZOrder(), streamer_colour::kSparkleZOrder);
    EXPECT_FLOAT_EQ(sparkle->getLife(), streamer_colour::kSparkleLife);
    EXPECT_EQ(sparkle->getPosition(), engine::Vec2(0, size.height / 2));

    // The sample point lies 2 units from the left edge, where a wipe to the right uncovers first.
    // If it is still covered here, the wipe has not begun.
    at(0.48f);
    EXPECT_TRUE(wipe->containsWorldPoint(inside));
    EXPECT_FALSE(sparkle->isVisible());
    EXPECT_FLOAT_EQ(streamer->getScale(), 1.0f);
    // About halfway through the wipe, so the sparkle, which started at x = 0, must be strictly
    // between the two edges.
    at(0.75f);
    EXPECT_TRUE(sparkle->isVisible());
    EXPECT_GT(sparkle->getPositionX(), 0);
    EXPECT_LT(sparkle->getPositionX(), width);
    at(1.02f);
    EXPECT_FALSE(wipe->containsWorldPoint(inside)) << "the stencil moved off the streamer to the right";
    EXPECT_FLOAT_EQ(mask->getPositionX(), width);
    // From here on the raw sparkle pointer must not be used, since its parent has let it go. The
    // wipe and its mask are still there and can be read.
    EXPECT_TRUE(childrenOf<engine::ParticleSystem>(streamer).empty()) << "the sparkle removed itself";
    at(1.57f);
    // The tolerance allows for a frame that falls slightly beside the peak.
    EXPECT_NEAR(streamer->getScale(), 1.14f, 0.005f) << "the pulse's peak";
    EXPECT_FALSE(then);
    // The callback comes at about 2.1 s while the pulse runs until 2.433 s, so what it starts
    // overlaps the end of the animation. Code waiting for the callback must not take the
    // streamer's scale as settled.
    at(2.08f);
    EXPECT_FALSE(then);
    at(2.12f);
    EXPECT_TRUE(then);
    at(2.45f);
    EXPECT_FLOAT_EQ(streamer->getScale(), 1.0f) << "the pulse ends 2.433 s after the change began";
}

TEST_F(WinFollowUpsSpecialTest, TheFirstChestClaimRaisesTheChestAndFadesTheSpecialBarIn) {
    // The third won level of the first cycle: the chest opens with its slider, the plain claim
    // takes the cycle, and the chest calls back once its coins have flown.
    setUpDefaultPropStore();
    // The level task is full but unclaimed, which is what opens the chest with a slider. The
    // special task is empty and its puzzle not ready, so no offer mixes in with the unlock
    // animation.
    setTasks(0, 3, 0, 0, false);
    // Opened by hand because the slider needs a tap before the chest can call back;
    // openToChestDone() further down finds _dialog set and carries on with it.
    ASSERT_NE(open(), nullptr);
    zkui::GiftSlider* slider = nullptr;
    // At most 600 frames, or 10 s. The box does not exist until the chest opens, hence the null
    // check before searching its layer.
    for (int frame = 0; frame < 60 * 10 && !slider; ++frame) {
        tick(1.0f / 60.0f);
        WinChest* chest = _dialog->getChest();
        if (chest->getBox())
            slider = kavren::findChildById<zkui::GiftSlider>(chest->getBox()->getDimLayer(), zkui::GiftBox::kSliderName);
    }
    ASSERT_NE(slider, nullptr);
    tick(2.0f);  // its buttons come in
    tapNode(slider->getPlainButton());
    tick(0.05f);
    // Checked before waiting for the chest, so a tap that missed is reported as such and not as a
    // chest that never called back.
    ASSERT_EQ(TaskManager::shared()->gameTask->claimed, 1);
    ASSERT_TRUE(openToChestDone());
    ASSERT_TRUE(_dialog->isSpecialUnlocking());
    // The rise is measured from where the chest stands when it calls back, so this must be read
    // before any further time runs.
    const float y = _dialog->getChest()->getPositionY();
    zkui::ProgressBar* bar = _dialog->getSpecialBar();
    engine::Sprite* streamer = _dialog->getSpecialStreamer();
    // Both nodes are already visible but fully transparent, so the later checks on opacity alone
    // can follow the fade. The casts give the list a single element type.
    for (engine::Node* node : {static_cast<engine::Node*>(bar), static_cast<engine::Node*>(streamer)}) {
        EXPECT_TRUE(node->isVisible());
        EXPECT_EQ(node->getOpacity(), 0);
    }
    at(0.95f);
    EXPECT_FLOAT_EQ(_dialog->getChest()->getPositionY(), y);
    // The chest is on its way up but nothing else has started: sound, icon and fade all wait for
    // the rise to finish.
    at(1.25f);
    EXPECT_GT(_dialog->getChest()->getPositionY(), y);
    EXPECT_EQ(bar->getOpacity(), 0);
    EXPECT_EQ(streamer->getOpacity(), 0);
    EXPECT_EQ(played(Sounds::kSfxChestNextRound), 0);
    EXPECT_NE(playing(_dialog->getSpecialIcon()), "icon_special");
    // Between 1.25 and 1.29 s the rise ends, and in the same gap the sound plays and the icon's
    // animation starts.
    at(1.29f);
    EXPECT_FLOAT_EQ(_dialog->getChest()->getPositionY(), y + WinDialog::kUnlockChestRise);
    EXPECT_EQ(played(Sounds::kSfxChestNextRound), 1);
    EXPECT_EQ(playing(_dialog->getSpecialIcon()), "icon_special");
    // Sampled in mid-fade, so bar opacity strictly between 0 and 255 rules out a sudden jump to
    // full.
    at(1.42f);
    EXPECT_GT(bar->getOpacity(), 0);
    EXPECT_LT(bar->getOpacity(), 255);
    at(1.6f);
    EXPECT_EQ(bar->getOpacity(), 255);
    EXPECT_EQ(streamer->getOpacity(), 255);
}

}  // namespace
}  // namespace win_follow_ups
