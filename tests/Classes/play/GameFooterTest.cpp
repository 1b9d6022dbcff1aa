// The footer as the level scene drives it: the row of slots, refills on each landing, the dog's
// reactions, the stage start and the gift of each stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Daisy.h"
#include "Classes/GameData.h"
#include "Classes/GameFooter.h"
#include "Classes/UserData.h"
#include "framework/base/Kavren.h"
#include "framework/spine/KavrenCache.h"
#include "framework/spine/SpineAnimation.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PuzzleContent.h"

namespace {

using nlohmann::json;

// Gives the name of the animation on a track, or an empty string for a null spine, an empty track
// or an entry without an animation, so a comparison fails instead of crashing.
std::string playing(kavren::SpineAnimation* spine, int track) {
    engine::spine::TrackEntry* entry = spine ? spine->getSkeleton()->getCurrent(track) : nullptr;
    return entry && entry->getAnimation() ? entry->getAnimation()->getName() : "";
}

// Binds a footer to real level data and leaves the tests to play the level scene's part: they
// report finds and landings and advance the clock. Each build() replaces the fixture's puzzle and
// data, so find() always works on the footer built last.
class GameFooterTest : public engine::test::EngineTest {
protected:
    // A footer of `width` x 300 holding the level dog, bound to a level of the given stages.
    GameFooter* build(const json& stages, float width = 750, int stage = 0) {
        _puzzle = play_content::puzzleWithContent({{"stages", stages}}, play_content::itemMaps(20));
        _data = engine::adoptRef(new GameData(_puzzle.get()));
        // Stored before loadStage(), which reads it; this is how a test starts at a later stage.
        UserData::shared()->setCurrentStage(stage);
        _data->loadStage();
        _data->loadGoals();
        engine::Scene* scene = runScene();
        auto* footer = kavren::make<GameFooter>(scene);
        footer->setContentSize({width, 300});
        if (auto* dog = kavren::make<Daisy>(footer, Daisy::kPlaceGame)) dog->setName("daisy");
        footer->bindData(_data.get(), GameFooter::kProgressBarNormal);
        return footer;
    }
    static std::vector<int> tags(GameFooter* footer) {
        std::vector<int> out;
        // A slot's tag is the id of the goal it shows, so this reads the row in slot order.
        for (GoalItemWidget* slot : footer->getSlots()) out.push_back(slot->getTag());
        return out;
    }
    // A find as the level scene reports it: found, flown, landed.
    void find(GameFooter* footer, int id) {
        // The data must count the find before the landing: while three goals are still shown,
        // addNextGoal() gives nothing and the slot could not be refilled.
        _data->onFound(id);
        footer->onGoalFound(id);
        footer->onGoalReachDest(id);
    }

    engine::RefPtr<Puzzle> _puzzle;
    engine::RefPtr<GameData> _data;
};

TEST_F(GameFooterTest, SlotsStandInACentredRowAtEitherWidth) {
    // The middle slot stands at half the width. Its neighbours are 249 away at 750 and 349 away at
    // 1150, so the row spreads with the footer but by less than the added width.
    struct Case {
        float width;
        std::vector<float> xs;
    } cases[] = {{750, {126, 375, 624}}, {1150, {226, 575, 924}}};
    for (const Case& c : cases) {
        // Four goals for three slots: the fourth stays pending and gets no tag in the row.
        GameFooter* footer = build({{1, 2, 3, 4}}, c.width);
        ASSERT_EQ(footer->getSlots().size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(footer->getSlots()[i]->getPositionX(), c.xs[i]) << c.width << " slot " << i;
            EXPECT_FLOAT_EQ(footer->getSlots()[i]->getPositionY(), 300 - 218);
        }
        EXPECT_EQ(tags(footer), (std::vector<int>{1, 2, 3}));
    }
}

TEST_F(GameFooterTest, FoundItemsFlyToTheirSlotsWorldPosition) {
    GameFooter* footer = build({{1, 2, 3}});
    footer->setPosition(0, 40);
    // The slot's own y is 300 - 218 = 82; with the footer raised by 40 the item has to fly to 122.
    EXPECT_EQ(footer->getDestPosition(2), engine::Vec2(375, 40 + 300 - 218));
    // An id without a slot gives the origin.
    EXPECT_EQ(footer->getDestPosition(9), engine::Vec2(0, 0));
    footer->onGoalFound(9);  // no slot: nothing
    footer->onGoalReachDest(9);
    EXPECT_EQ(footer->getSlots().size(), 3u);
}

TEST_F(GameFooterTest, LandingRefillsTheSlotInPendingOrderThenHidesIt) {
    GameFooter* footer = build({{1, 2, 3, 4, 5}});
    // Taken now, since the widget of goal 2 is replaced once it has landed.
    const float secondX = footer->getGoalWidget(2)->getPositionX();
    find(footer, 2);
    EXPECT_NE(footer->getGoalWidget(2)->getBackground()->getTexture()->getPath().find("clue_bg_found"),
              std::string::npos);
    // By now the found background has been shown and the refill is done. Goal 4, first among the
    // pending ones, stands exactly where goal 2 stood.
    tick(0.71f);
    ASSERT_NE(footer->getGoalWidget(4), nullptr);
    EXPECT_EQ(footer->getGoalWidget(2), nullptr);
    EXPECT_FLOAT_EQ(footer->getGoalWidget(4)->getPositionX(), secondX);
    find(footer, 1);
    tick(0.71f);
    EXPECT_NE(footer->getGoalWidget(5), nullptr);
    find(footer, 3);
    tick(0.71f);
    // Goals 4 and 5 have both been used up, so the last landing has nothing to put in place of 3.
    GoalItemWidget* hidden = footer->getGoalWidget(3);
    ASSERT_NE(hidden, nullptr) << "no goal pending: the slot stays, hidden";
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(footer->getSlots().size(), 3u);
    // The bar's shown value runs after the real one, so it gets a little longer to arrive at 3 of
    // 5.
    tick(0.3f);
    EXPECT_EQ(footer->getProgressBar()->getShownValue(), 3);
    EXPECT_EQ(footer->getProgressBar()->getMaxValue(), 5);
}

TEST_F(GameFooterTest, ItemFoundBurstComesFromThePool) {
    GameFooter* footer = build({{1, 2, 3, 4, 5}});
    find(footer, 1);
    // The burst starts some time after the landing, and well before the slot is replaced.
    tick(0.21f);
    bool burst = false;
    for (engine::Node* child : footer->getGoalWidget(1)->getChildren())
        if (auto* spine = dynamic_cast<kavren::SpineAnimation*>(child))
            burst = spine->getSkeletonFile() == "spine/item_found.json" && playing(spine, 0) == "animation";
    EXPECT_TRUE(burst);
    // Together with the 0.21 s before, this passes the 0.7 s at which the slot is refilled and its
    // burst goes back.
    tick(0.5f);  // the slot is replaced: its burst is free again
    find(footer, 2);
    tick(0.21f);
    // Two bursts have played and the pool still holds one: the second find took the first one's
    // animation again.
    EXPECT_EQ(KavrenCache::getCache(KavrenCache::kSpineAnimation)->getPool("spine/item_found.json").size(), 1u);
}

TEST_F(GameFooterTest, DogIsSurprisedByFirstAndQuickFindsElseLooksAtTheSlot) {
    // Goals 1, 2 and 3 sit in the left, middle and right slot, which decides where the dog looks.
    // A second find after 1 s counts as quick and surprises it; after 6 s it looks at the slot
    // instead.
    struct Case {
        int second;          // the goal found second
        float wait;          // seconds between the finds
        const char* at0;     // playing right after the second find
        const char* after;   // 0.4 s later
    } cases[] = {
        {2, 1, "click_surprise", "click_surprise"},
        {2, 6, "", "click_middle_down"},
        {1, 6, "", "click_left_down"},
        {3, 6, "", "click_right_down"},
    };
    for (const Case& c : cases) {
        GameFooter* footer = build({{1, 2, 3}});
        Daisy* dog = footer->getDaisy();
        ASSERT_NE(dog, nullptr);
        // Some goal other than the second one: goal 2 when the second is 1, otherwise goal 1.
        const int first = c.second == 1 ? 2 : 1;
        _data->onFound(first);
        footer->onGoalFound(first);
        EXPECT_EQ(playing(dog->getSkeleton(), Daisy::kTrack), "click_surprise") << "the first find";
        // Puts the dog back to idle, so that a surprise seen next comes from the second find and
        // is not left over from the first.
        dog->play(Daisy::kAnimIdleNormal);
        _data->update(c.wait);
        _data->onFound(c.second);
        footer->onGoalFound(c.second);
        // An empty name means that the moment right after the find is not checked; the look starts
        // with a delay.
        if (*c.at0) {
            EXPECT_EQ(playing(dog->getSkeleton(), Daisy::kTrack), c.at0);
        }
        tick(0.41f);
        EXPECT_EQ(playing(dog->getSkeleton(), Daisy::kTrack), c.after) << "second " << c.second;
    }
}

TEST_F(GameFooterTest, StageStartSwapsTheSlotsAndCallsBackAfter1567Ms) {
    GameFooter* footer = build({{1, 2, 3}, {4, 5, 6, 7}, {8, 9}});
    // The data moves on first, as showNextStage() builds the row from the goals the data holds by
    // then.
    _data->setNextStage();
    int called = 0;
    footer->showNextStage([&called] { ++called; });
    EXPECT_EQ(tags(footer), (std::vector<int>{4, 5, 6}));
    // The bar counts the goals of the whole stage, 7 included, though it is still pending.
    EXPECT_EQ(footer->getProgressBar()->getMaxValue(), 4);
    // The two waits sit on either side of 1.567 s: nothing at 1.55, one call at 1.58.
    tick(1.55f);
    EXPECT_EQ(called, 0);
    tick(0.03f);
    EXPECT_EQ(called, 1);
    tick(0.1f);  // the gift settles 1.467 s into its fly-in
    EXPECT_NEAR(footer->getGiftNode()->getScale(), 0.6f, 1e-4);

    // Two goals only: two slots, laid out as a row of two.
    _data->setNextStage();
    // The callback may be null.
    footer->showNextStage(nullptr);
    EXPECT_EQ(tags(footer), (std::vector<int>{8, 9}));
    // Two slots keep the spacing of 249 and stand half of it, 124.5, to either side of the middle.
    EXPECT_FLOAT_EQ(footer->getSlots()[0]->getPositionX(), 375 - 124.5f);
    EXPECT_FLOAT_EQ(footer->getSlots()[1]->getPositionX(), 375 + 124.5f);
}

TEST_F(GameFooterTest, GiftTakesTheStageColourAndTheLastStageShowsTheStar) {
    const json stages = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}, {13, 14, 15}, {16, 17, 18}, {19, 20, 1}};
    // Five colours in turn: the sixth stage starts again with orange.
    const char* colours[] = {"color_orange", "color_pink", "color_red", "color_purple", "color_violet", "color_orange"};
    for (int stage = 0; stage < 6; ++stage) {
        GameFooter* footer = build(stages, 750, stage);
        EXPECT_EQ(playing(footer->getGiftbox(), 0), colours[stage]) << "stage " << stage;
        EXPECT_NEAR(footer->getGiftNode()->getScale(), 0.6f, 1e-4);
    }
    // The seventh stage is the last: no gift box is made, and the gift node holds a single child,
    // the star.
    GameFooter* last = build(stages, 750, 6);
    EXPECT_EQ(last->getGiftbox(), nullptr);
    ASSERT_EQ(last->getGiftNode()->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(last->getGiftNode()->getChildren().at(0)->getScale(), 0.54f);
}

TEST_F(GameFooterTest, SameBarTypeChangesNothingAndAnotherRebuildsTheBar) {
    GameFooter* footer = build({{1, 2, 3}});
    zkui::ProgressBar* bar = footer->getProgressBar();
    footer->updateProgressBar(GameFooter::kProgressBarNormal);
    // The same pointer shows that the bar was kept and not rebuilt with the same look.
    EXPECT_EQ(footer->getProgressBar(), bar);
    footer->updateProgressBar(GameFooter::kProgressBarMiniEvent);
    EXPECT_NE(footer->getProgressBar(), nullptr);
    EXPECT_NE(footer->getProgressBar(), bar);
    EXPECT_EQ(footer->getProgressBarType(), GameFooter::kProgressBarMiniEvent);
    EXPECT_EQ(GameFooter::progressBarImage(GameFooter::kProgressBarMiniEvent), "game/progress_bar_2.png");
}

TEST_F(GameFooterTest, LevelEndStarDropsGreyedAfterItsPulse) {
    GameFooter* footer = build({{1, 2, 3}});
    engine::Node* gift = footer->getGiftNode();
    const float y = gift->getPositionY();
    footer->runStageClearStarAnimation();
    // The top of the pulse, 0.6 * 1.3 = 0.78. The tolerance is wide because a tick need not meet
    // the peak exactly.
    tick(0.167f);
    EXPECT_NEAR(gift->getScale(), 0.6f * 1.3f, 2e-2);
    // About 2.47 s in all, after which the star rests 50 below its start. The displayed colour is
    // asked for, which includes what a parent passes down.
    tick(2.3f);
    EXPECT_NEAR(gift->getPositionY(), y - 50, 1e-3);
    EXPECT_EQ(gift->getDisplayedColor(), engine::Color3B(68, 68, 68));
}

}  // namespace
