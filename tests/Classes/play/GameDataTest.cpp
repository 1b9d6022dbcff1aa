// The level play state: start values, the stored stage, the goal split and refill, hearts,
// retries and the items the picture shows.
#include <gtest/gtest.h>

#include <vector>

#include "Classes/GameData.h"
#include "Classes/UserData.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PuzzleContent.h"

namespace {

using nlohmann::json;
using play_content::itemMaps;
using play_content::puzzleWithContent;

// Keeps the order of the items, so comparing with a list checks the sequence as well as the
// members.
std::vector<int> ids(const std::vector<HiddenItem>& items) {
    std::vector<int> out;
    for (const HiddenItem& item : items) out.push_back(item.id);
    return out;
}

// Builds a fresh level for each call of threeStages(). Neither the stage nor the goals are loaded
// there, so a test can look at the state before loading or store a stage first.
class GameDataTest : public engine::test::EngineTest {
protected:
    // Three stages: [1..5], [6, 7, 8], [9, 10, 11]; 1 links 12 and 13, 6 links 14.
    engine::RefPtr<GameData> threeStages() {
        // Items 1 to 14 cover the eleven goals and the three linked ids, so nothing is dropped for
        // want of an item.
        _puzzle = puzzleWithContent({{"stages", {{1, 2, 3, 4, 5}, {6, 7, 8}, {9, 10, 11}}},
                                     {"links", {{1, {12, 13}}, {6, {14}}}}},
                                    itemMaps(14));
        return engine::adoptRef(new GameData(_puzzle.get()));
    }
    engine::RefPtr<Puzzle> _puzzle;
};

TEST_F(GameDataTest, StartsWithFullHeartsAndNothingCounted) {
    auto data = threeStages();
    EXPECT_EQ(data->getStage(), 0);
    EXPECT_EQ(data->getHp(), 5);
    EXPECT_EQ(data->getFoundCountInStage(), 0);
    EXPECT_EQ(data->getRetryCount(), 0);
    EXPECT_EQ(data->getLevelHintUsed(), 0);
    EXPECT_FLOAT_EQ(data->getLevelDuration(), 0);
    // The goals stay empty until loadGoals(), while the counts below come straight from the
    // package.
    EXPECT_TRUE(data->getCurrentGoals().empty());
    EXPECT_TRUE(data->getPendingGoals().empty());
    EXPECT_EQ(data->getStageCount(), 3);
    // 5 + 3 + 3 goals; the linked ids 12, 13 and 14 are not goals and do not count.
    EXPECT_EQ(data->getTotalCount(), 11);
}

TEST_F(GameDataTest, StoredStageIsClampedToTheLevel) {
    struct Case {
        int stored;
        // With three stages the valid indices are 0 to 2, so a stored 7 becomes 2 and a stored -1
        // becomes 0.
        int expected;
    } cases[] = {{7, 2}, {-1, 0}, {1, 1}, {2, 2}};
    for (const Case& c : cases) {
        auto data = threeStages();
        UserData::shared()->setCurrentStage(c.stored);
        data->loadStage();
        EXPECT_EQ(data->getStage(), c.expected) << "stored " << c.stored;
    }
    // With no stage at all the upper bound would be -1; the result has to stay at 0.
    auto empty = engine::adoptRef(new GameData(puzzleWithContent({{"stages", json::array()}}, itemMaps(2)).get()));
    UserData::shared()->setCurrentStage(4);
    empty->loadStage();
    EXPECT_EQ(empty->getStage(), 0);
}

TEST_F(GameDataTest, FiveGoalsSplitThreeShownTwoPendingAndRefillInOrder) {
    auto data = threeStages();
    data->loadGoals();
    EXPECT_EQ(ids(data->getCurrentGoals()), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ids(data->getPendingGoals()), (std::vector<int>{4, 5}));
    // isGoal() covers the shown and the pending goals, isCurrentGoal() the shown ones alone.
    EXPECT_TRUE(data->isGoal(5));
    EXPECT_FALSE(data->isCurrentGoal(5));
    EXPECT_EQ(data->addNextGoal(), nullptr) << "three already shown";

    // Finding a goal takes it off the shown list but does not refill it. addNextGoal() is a
    // separate step that moves the first pending goal to the end.
    data->onFound(2);
    EXPECT_EQ(ids(data->getCurrentGoals()), (std::vector<int>{1, 3}));
    const HiddenItem* next = data->addNextGoal();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->id, 4);
    EXPECT_EQ(ids(data->getCurrentGoals()), (std::vector<int>{1, 3, 4}));
    // The index counts in the stage's own list {1, 2, 3, 4, 5}: goal 4 stays at 3 although 2 has
    // been found. Goal 9 belongs to a later stage and gives -1.
    EXPECT_EQ(data->getItemIndex(4), 3);
    EXPECT_EQ(data->getItemIndex(9), -1);
}

TEST_F(GameDataTest, FindsAreTimedFromThePreviousFind) {
    auto data = threeStages();
    data->loadGoals();
    data->update(2.0f);
    data->onFound(1);
    data->update(3.5f);
    data->onFound(2);
    // The second find took 3.5 s from the first one, not the 5.5 s the level has lasted.
    EXPECT_FLOAT_EQ(data->getLastItemCostTime(), 3.5f);
    EXPECT_FLOAT_EQ(data->getLevelDuration(), 5.5f);
    EXPECT_EQ(data->getFoundCountInStage(), 2);
}

TEST_F(GameDataTest, WrongTapsCostHeartsUntilNoneIsLeft) {
    auto data = threeStages();
    // Seven taps on five hearts: the last two lower nothing and are not counted as hearts used.
    for (int i = 0; i < 7; ++i) data->onWrongClick();
    EXPECT_EQ(data->getHp(), 0);
    EXPECT_EQ(data->getStageHpUsed(), 5);
    EXPECT_EQ(data->getLevelHpUsed(), 5);
    // Clearing a stage fills the hearts again.
    data->onStageCleared();
    EXPECT_EQ(data->getHp(), 5);
}

TEST_F(GameDataTest, NextStageIsStoredAndRetryKeepsTheStage) {
    auto data = threeStages();
    data->loadGoals();
    data->onFound(1);
    data->addHintUsed();
    data->onWrongClick();
    // Moving on resets the counts of the stage but keeps those of the level: the hint is gone from
    // the first and still 1 in the second.
    data->setNextStage();
    EXPECT_EQ(data->getStage(), 1);
    EXPECT_EQ(UserData::shared()->getCurrentStage(), 1);
    EXPECT_EQ(data->getFoundCountInStage(), 0);
    EXPECT_EQ(data->getStageHintUsed(), 0);
    EXPECT_EQ(data->getLevelHintUsed(), 1);
    EXPECT_EQ(ids(data->getCurrentGoals()), (std::vector<int>{6, 7, 8}));

    data->onFound(6);
    data->onWrongClick();
    // A retry goes further than a stage change: the level's hint and heart counts return to zero
    // too, and goal 6, already found, is asked for again.
    data->retry();
    EXPECT_EQ(data->getStage(), 1);
    EXPECT_EQ(data->getHp(), 5);
    EXPECT_EQ(data->getRetryCount(), 1);
    EXPECT_EQ(data->getLevelHintUsed(), 0);
    EXPECT_EQ(data->getLevelHpUsed(), 0);
    EXPECT_EQ(ids(data->getCurrentGoals()), (std::vector<int>{6, 7, 8}));

    // The first call goes from stage 1 to 2; the second has nowhere to go and must leave both the
    // level and the stored stage at 2.
    data->setNextStage();
    data->setNextStage();  // already the last stage
    EXPECT_EQ(data->getStage(), 2);
    EXPECT_TRUE(data->isLastStage());
    EXPECT_FALSE(data->hasMoreStage());
    EXPECT_EQ(UserData::shared()->getCurrentStage(), 2);
}

TEST_F(GameDataTest, PictureLeavesOutFinishedStagesAndTheirLinks) {
    // Stage 1 drops the goals 1 to 5 together with 12 and 13, linked to 1, but keeps 14, whose
    // owner 6 is still to be found. Stage 2 drops 14 along with 6.
    struct Case {
        int stage;
        std::vector<int> shown;
    } cases[] = {
        {0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        {1, {6, 7, 8, 9, 10, 11, 14}},
        {2, {9, 10, 11}},
    };
    for (const Case& c : cases) {
        auto data = threeStages();
        data->setStage(c.stage);
        EXPECT_EQ(ids(data->getItems()), c.shown) << "stage " << c.stage;
    }
}

TEST_F(GameDataTest, StageEndsWhenEveryIdWithAnItemIsFound) {
    // Ids 50 and 51 have no item: no goal list holds them, so they cannot be waited for.
    _puzzle = puzzleWithContent({{"stages", {{1, 50, 2}, {3, 51}}}}, itemMaps(3));
    auto data = engine::adoptRef(new GameData(_puzzle.get()));
    data->loadGoals();
    // Of {1, 50, 2} two ids count, and of {3, 51} one, which makes three for the level.
    EXPECT_EQ(data->getTotalCountInStage(), 2);
    EXPECT_EQ(data->getTotalCount(), 3);
    EXPECT_EQ(ids(data->getCurrentGoals()), (std::vector<int>{1, 2}));
    data->onFound(1);
    EXPECT_FALSE(data->isStageDone());
    data->onFound(2);
    EXPECT_TRUE(data->isStageDone());
    EXPECT_FALSE(data->isGameDone());
    // This loads the new stage's goals by itself. Its only goal with an item is 3, so finding it
    // ends the level.
    data->setNextStage();
    data->onFound(3);
    EXPECT_TRUE(data->isGameDone());
}

TEST_F(GameDataTest, WithoutAPackageNothingIsThereAndNothingBreaks) {
    // A puzzle whose package was never loaded has no stages or items to read. The calls below must
    // come through that, and the retry is still counted.
    auto puzzle = engine::adoptRef(new Puzzle());
    auto data = engine::adoptRef(new GameData(puzzle.get()));
    data->loadStage();
    data->loadGoals();
    data->resetCurrentStage();
    data->retry();
    EXPECT_TRUE(data->getItems().empty());
    EXPECT_EQ(data->getStageCount(), 0);
    EXPECT_EQ(data->addNextGoal(), nullptr);
    EXPECT_EQ(data->getRetryCount(), 1);
}

}  // namespace
