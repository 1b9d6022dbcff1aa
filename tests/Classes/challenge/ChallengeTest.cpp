// One challenge's record: its catalogue entry and content, the asset paths of its cards, the time
// state of a run, the reward arithmetic and the level count kept in its state file.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/strings/CheckedFormat.h"
#include "tests/Classes/challenge/ChallengeFixture.h"

namespace challenge_test {
namespace {

using nlohmann::json;

// Checks a single record apart from the rotation: record() builds one with a given id and content,
// and the tests set its start time or level count directly. The reward methods all derive from
// that count and the ascending step levels, so one table can check them together. The count lives
// in memory and in a state file, which setCurLv() and onGameFinished() write and loadState()
// reads. The parsing tests hold the rule that mistyped data leaves defaults behind and does not
// fail, with the entry's id as the exception.
class ChallengeTest : public ChallengeFixture {};

// --- reward arithmetic ------------------------------------------------------------------------

TEST_F(ChallengeTest, GoalAndProgressFollowTheStepThatTheCountFallsIn) {
    auto challenge = record(0, steps({3, 6, 10}));
    // The goal is the width of the step and the progress is the way into it. For 7 the step is 10
    // and the one before it 6, so the goal is 10 - 6 = 4 and the progress 7 - 6 = 1. A count equal
    // to a level still belongs to that step. Past the last step the plain values return: 12 gives
    // {10, 12}.
    const std::pair<int, std::pair<int, int>> cases[] = {
        {0, {3, 0}}, {3, {3, 3}}, {4, {3, 1}}, {6, {3, 3}}, {7, {4, 1}}, {10, {4, 4}}, {12, {10, 12}},
    };
    for (const auto& [n, expected] : cases) EXPECT_EQ(challenge->getGoalAndProgress(n), expected) << "n = " << n;
    // Without steps there is nothing to read past: no goal, the count as it is.
    EXPECT_EQ(record(1)->getGoalAndProgress(5), std::make_pair(0, 5));
    // Damaged steps far apart give the widest goal rather than overflowing.
    auto apart = record(2, steps({-2147483647 - 1, 2147483647}));
    // The true goal is 2147483647 + 2147483648 = 4294967295 and the true progress 1 + 2147483648 =
    // 2147483649. Both are capped at the largest int.
    EXPECT_EQ(apart->getGoalAndProgress(1), std::make_pair(2147483647, 2147483647));
}

// A reward is due only while the count equals a step exactly: at 3 it is, at 4 no longer, though
// the claimed index stays 1. The current reward is the first step not below the count, so 3 still
// shows step 3 and 4 shows step 6. After 10 there is none, and the run stays completed.
TEST_F(ChallengeTest, StepsAreReachedDueAndCompletedByTheLevelCount) {
    struct Case {
        int levels;
        int claimed;
        bool due, completed;
        int currentLevel;  // of getCurReward(), 0 for the empty step
    } cases[] = {
        {0, 0, false, false, 3},  {2, 0, false, false, 3}, {3, 1, true, false, 3},   {4, 1, false, false, 6},
        {6, 2, true, false, 6},   {9, 2, false, false, 10}, {10, 3, true, true, 10}, {11, 3, false, true, 0},
    };
    auto challenge = record(0, steps({3, 6, 10}));
    for (const Case& c : cases) {
        SCOPED_TRACE("levels " + std::to_string(c.levels));
        challenge->setCurLv(c.levels);
        EXPECT_EQ(challenge->getCurLv(), c.levels);
        EXPECT_EQ(challenge->getClaimedRewardIndex(), c.claimed);
        EXPECT_EQ(challenge->hasReward(), c.due);
        EXPECT_EQ(challenge->isCompleted(), c.completed);
        EXPECT_EQ(challenge->getCurReward().level, c.currentLevel);
    }
    // A record without steps reads as completed but never as having a reward, so the two answers
    // must not be taken for one another.
    auto none = record(1);
    none->setCurLv(4);
    EXPECT_TRUE(none->isCompleted());
    EXPECT_FALSE(none->hasReward());
    EXPECT_EQ(none->getClaimedRewardIndex(), 0);
    // Past the last step, or without steps, an empty reward comes back, so callers can read it
    // without a check; level 0 marks it.
    const ChallengeReward empty = none->getCurReward();
    EXPECT_EQ(empty.level, 0);
    EXPECT_EQ(empty.type, 0);
    EXPECT_TRUE(empty.items.empty());
}

TEST_F(ChallengeTest, AWinAddsOneToTheRunsCount) {
    auto challenge = record(0, steps({2}));
    challenge->onGameFinished();
    challenge->onGameFinished();
    EXPECT_EQ(challenge->getCurLv(), 2);
    EXPECT_TRUE(challenge->hasReward());
    // Each win is saved at once, and the count is the only key in the file.
    EXPECT_EQ(kavren::parseMsgPackFile(challenge->getStateFilePath()), (json{{"lv", 2}}));
}

// --- time ---------------------------------------------------------------------------------------

TEST_F(ChallengeTest, ARunWaitsRunsSeventyTwoHoursAndEnds) {
    // The run covers the start second up to, but not including, start + 259,200 s (72 h).
    auto challenge = record(0);
    challenge->_startTime = kNow;
    const std::pair<int64_t, int> cases[] = {
        {kNow - 1, Challenge::kStateWaiting},
        {kNow, Challenge::kStateRunning},
        {kNow + Challenge::kRunSeconds - 1, Challenge::kStateRunning},
        {kNow + Challenge::kRunSeconds, Challenge::kStateOver},
    };
    for (const auto& [at, state] : cases) {
        setNow(at);
        EXPECT_EQ(challenge->getState(), state) << at - kNow;
        // Started means "no longer waiting", so it stays true after the run is over.
        EXPECT_EQ(challenge->isStarted(), state != Challenge::kStateWaiting) << at - kNow;
    }
    // Starts from a damaged file at either end of the range.
    challenge->_startTime = INT64_MIN;
    // With a start this low, now - start does not fit in 64 bits; with the highest start below,
    // start + 72 h does not. The comparison has to avoid both sums.
    EXPECT_EQ(challenge->getState(), Challenge::kStateOver);
    challenge->_startTime = INT64_MAX;
    EXPECT_EQ(challenge->getState(), Challenge::kStateWaiting);
}

// --- entry, content and paths ---------------------------------------------------------------

TEST_F(ChallengeTest, EntryKeysOfTheWrongTypeLeaveTheirMembers) {
    // Only the id is required. The numeric name is ignored, and "md5" is a key that the record
    // does not keep, as toEntry() shows further down.
    auto challenge = Challenge::fromEntry({{"id", 3}, {"name", 7}, {"color", "#3dd700"}, {"md5", ""}});
    ASSERT_TRUE(challenge);
    EXPECT_EQ(challenge->_id, 3);
    EXPECT_EQ(challenge->getName(), "") << "a numeric name";
    EXPECT_EQ(challenge->_color, "#3dd700");
    EXPECT_EQ(challenge->_totalCardCount, 0) << "no card count";
    // With a total of 0 the collection counts as complete, so a missing card count makes a
    // challenge look finished.
    EXPECT_TRUE(challenge->isCardCollectionCompleted()) << "nothing to collect";
    // A second read changes only the keys that have the right type: the name is replaced, while
    // the text "40" and the null colour leave the old values.
    challenge->readEntry({{"name", "CITYSCAPE"}, {"totalCardCount", "40"}, {"color", nullptr}});
    EXPECT_EQ(challenge->getName(), "CITYSCAPE");
    EXPECT_EQ(challenge->_totalCardCount, 0);
    EXPECT_EQ(challenge->_color, "#3dd700");
    EXPECT_EQ(challenge->toEntry(), (json{{"id", 3}, {"name", "CITYSCAPE"}, {"color", "#3dd700"}, {"totalCardCount", 0}}));
    EXPECT_EQ(challenge->getLocalizedName(), "CITYSCAPE");

    // The id is stricter than other numbers: 1.5 is refused here, whereas a step level of 5.5 is
    // cut to 5. 1e12 does not fit an int.
    for (const json& entry : {json{{"name", "DAISY"}}, json{{"id", "0"}}, json{{"id", 1.5}}, json{{"id", 1e12}},
                              json::array({1}), json(nullptr)})
        EXPECT_FALSE(Challenge::fromEntry(entry)) << entry.dump();
}

TEST_F(ChallengeTest, ContentReadsStepsAndLinksOnceAndSkipsWhatIsMistyped) {
    // The last step's items are an object and not an array, since the JSON library turns a list of
    // key and value pairs into an object.
    auto challenge = record(4, {{"rewards",
                                 {{{"level", 2}, {"type", 3}, {"items", {{{"type", 2}, {"count", 1}}, 5, {{"count", "x"}}}}},
                                  "step",
                                  {{"level", 5.5}, {"items", {{"type", 0}}}}}},
                                {"links", {{"2", {1, 2}}}}});
    // Mistyped steps and items keep their place as empty ones, so the positions of those after
    // them do not shift.
    ASSERT_EQ(challenge->_rewards.size(), 3u);
    EXPECT_EQ(challenge->_rewards[0].level, 2);
    EXPECT_EQ(challenge->_rewards[0].type, 3);
    ASSERT_EQ(challenge->_rewards[0].items.size(), 3u);
    EXPECT_EQ(challenge->_rewards[0].items[0].type, ChallengeRewardItem::kTypePieces);
    EXPECT_EQ(challenge->_rewards[0].items[0].count, 1);
    EXPECT_EQ(challenge->_rewards[0].items[1].count, 0) << "an item that is no object";
    EXPECT_EQ(challenge->_rewards[0].items[2].count, 0);
    EXPECT_EQ(challenge->_rewards[1].level, 0) << "a step that is no object";
    EXPECT_EQ(challenge->_rewards[2].level, 5) << "a fraction cut";
    EXPECT_TRUE(challenge->_rewards[2].items.empty()) << "items that are no array";
    // Loaded parts stay as they are.
    challenge->readContent({{"rewards", {{{"level", 9}}}}, {"links", {{"3", {1}}}}});
    // A replacement would have left one step. A record reads its content once, and a new content
    // needs a new record.
    EXPECT_EQ(challenge->_rewards.size(), 3u);
    EXPECT_EQ(challenge->getBgIndex(1), 2);

    // In the first content card 1 is listed properly, but next to the text "3"; that one bad
    // number is enough to lose the link, and the card falls back to background 1.
    for (const json& content : {json{{"rewards", {{"level", 1}}}, {"links", {{"2", {1, "3"}}}}},
                                json{{"rewards", 5}, {"links", {{"2", 1}}}}, json{{"links", {1, 2}}},
                                json{{"links", {{"2", {4'000'000'000LL}}}}}}) {
        auto ignored = record(5, content);
        EXPECT_EQ(ignored->getBgIndex(1), 1) << content.dump();
    }
    EXPECT_TRUE(record(5, {{"rewards", 5}})->_rewards.empty());
}

// File names carry the card number, which is the index plus one: index 4 is card 5, listed under 2
// and 3, so it takes 2 and becomes img_2_5. Keys are read as numbers, which turns "07" into 7. An
// unlisted card uses background 1.
TEST_F(ChallengeTest, CardPathsUseTheBackgroundThatListsTheCard) {
    auto linked = record(1, {{"links", {{"2", {1, 5}}, {"3", {5, 40}}, {"07", {6}}, {"bg", {7}}}}});
    auto plain = record(1);
    struct Case {
        Challenge* challenge;
        int cardIndex;
        const char* img;
        const char* bg;
        const char* placeholder;
    } cases[] = {
        {linked.get(), 0, "res/challenge/1/img_2_1.webp", "res/challenge/1/img_bg_2.webp", "res/challenge/1/img_placeholder_2.webp"},
        // Listed twice: the smaller background.
        {linked.get(), 4, "res/challenge/1/img_2_5.webp", "res/challenge/1/img_bg_2.webp", "res/challenge/1/img_placeholder_2.webp"},
        {linked.get(), 39, "res/challenge/1/img_3_40.webp", "res/challenge/1/img_bg_3.webp", "res/challenge/1/img_placeholder_3.webp"},
        {linked.get(), 5, "res/challenge/1/img_7_6.webp", "res/challenge/1/img_bg_7.webp", "res/challenge/1/img_placeholder_7.webp"},
        // A key without digits counts as background 0.
        {linked.get(), 6, "res/challenge/1/img_0_7.webp", "res/challenge/1/img_bg_0.webp", "res/challenge/1/img_placeholder_0.webp"},
        {linked.get(), 10, "res/challenge/1/img_1_11.webp", "res/challenge/1/img_bg_1.webp", "res/challenge/1/img_placeholder_1.webp"},
        {plain.get(), 0, "res/challenge/1/img_1_1.webp", "res/challenge/1/img_bg_1.webp", "res/challenge/1/img_placeholder_1.webp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.img);
        EXPECT_EQ(c.challenge->getCardImg(c.cardIndex), c.img);
        EXPECT_EQ(c.challenge->getCardBg(c.cardIndex), c.bg);
        EXPECT_EQ(c.challenge->getItemPlaceHolder(c.cardIndex), c.placeholder);
    }
    // This method takes the card number from 1, while the path methods take the index from 0.
    // getBgIndex(5) and getCardImg(4) speak of the same card.
    EXPECT_EQ(linked->getBgIndex(5), 2) << "a card number as given";
    EXPECT_EQ(linked->getBoardBg(), "res/challenge/1/bg_board.webp");
    EXPECT_EQ(linked->getPlayDialogBg(), "res/challenge/1/img_dialog.webp");
}

// Guards the shipped data, which the other tests replace with small contents of their own.
TEST_F(ChallengeTest, TheBuiltInContentsHoldFortyCardsAndEightSteps) {
    for (int id : {0, 1}) {
        SCOPED_TRACE(id);
        auto challenge = record(id);
        challenge->loadConfigs();
        ASSERT_EQ(challenge->_rewards.size(), 8u);
        int previous = 0;
        std::vector<bool> types(5, false);
        for (const ChallengeReward& step : challenge->_rewards) {
            // Strictly rising from above 0. The step arithmetic relies on it: two equal levels
            // would give a goal of 0.
            EXPECT_GT(step.level, previous) << "ascending";
            previous = step.level;
            // Fatal checks, because the type is used as an index into the five flags just below.
            ASSERT_GE(step.type, 0);
            ASSERT_LE(step.type, 4);
            types[static_cast<size_t>(step.type)] = true;
            bool coins = false, pieces = false;
            for (const ChallengeRewardItem& item : step.items) {
                coins |= item.type == ChallengeRewardItem::kTypeCoins && item.count > 0;
                pieces |= item.type == ChallengeRewardItem::kTypePieces && item.count > 0;
            }
            EXPECT_TRUE(coins && pieces) << "step at " << step.level;
        }
        EXPECT_EQ(types, std::vector<bool>(5, true)) << "every box type";
        std::set<int> backgrounds;
        for (int card = 0; card < 40; ++card) {
            int listed = 0;
            // Exactly one is needed. A card listed twice would silently take the smaller
            // background, and one listed nowhere would take background 1.
            for (const auto& [key, cards] : challenge->_links) listed += static_cast<int>(cards.count(card + 1));
            EXPECT_EQ(listed, 1) << "card " << card + 1 << " on one background";
            backgrounds.insert(challenge->getBgIndex(card + 1));
        }
        EXPECT_GE(backgrounds.size(), 3u);
    }
}

// --- the state file ---------------------------------------------------------------------------

TEST_F(ChallengeTest, TheLevelCountSurvivesInItsFileUntilTheRunEnds) {
    // Several records with the same id share one file, which stands in for restarts of the app.
    auto first = record(2);
    first->setCurLv(5);
    EXPECT_EQ(first->getStateFilePath(), writablePath() + "/challenge/state_2");
    auto again = record(2);
    // A new record starts at 0 and sees the saved count only after this call.
    again->loadState();
    EXPECT_EQ(again->getCurLv(), 5);

    // Ends the run for this record: the count goes to 0 and the file is removed, so a later load
    // finds nothing.
    again->zindleUp();
    EXPECT_EQ(again->getCurLv(), 0);
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(again->getStateFilePath()));
    again->loadState();
    EXPECT_EQ(again->getCurLv(), 0) << "nothing comes back";
    // The other record's state in memory is never replaced from the file.
    first->loadState();
    // This record already holds a state, so loadState() leaves its 5 alone even though the file is
    // gone.
    EXPECT_EQ(first->getCurLv(), 5);
    // A third record shows that the load above did not write the old count back to the file.
    auto fresh = record(2);
    fresh->loadState();
    EXPECT_EQ(fresh->getCurLv(), 0);
}

// Covers no map, a text in place of the number and a number too large for an int. Each reads as 0,
// and the next win replaces the whole file, so the count goes on from 1.
TEST_F(ChallengeTest, ADamagedStateCountsAsNoneAndIsWrittenOver) {
    for (const json& damaged : {json::array({1, 2}), json(7), json{{"lv", "9"}}, json{{"lv", 1e20}}}) {
        SCOPED_TRACE(damaged.dump());
        ASSERT_TRUE(kavren::writeMsgPackFile(manager()->getRootDir() + "state_3", damaged));
        auto challenge = record(3);
        challenge->loadState();
        EXPECT_EQ(challenge->getCurLv(), 0);
        challenge->onGameFinished();
        EXPECT_EQ(kavren::parseMsgPackFile(challenge->getStateFilePath())["lv"], 1);
    }
}

// A save writes a new file first and then renames it over the old one. Stopping in between must
// leave the old content whole, never half of the new.
TEST_F(ChallengeTest, AWriteCutBeforeItsRenameKeepsTheOldFile) {
    auto challenge = record(2);
    challenge->setCurLv(3);
    engine::FileUtils::getInstance()->onBeforeRename = [](const std::string&, const std::string&) { return false; };
    challenge->setCurLv(4);
    // The hook sits on the shared FileUtils instance, so left in place it would stop every later
    // save, in other tests too.
    engine::FileUtils::getInstance()->onBeforeRename = nullptr;
    EXPECT_EQ(challenge->getCurLv(), 4) << "memory stays right";
    EXPECT_EQ(kavren::parseMsgPackFile(challenge->getStateFilePath()), (json{{"lv", 3}}));
}

// The date goes in as finished text, so the format has one string to place and nothing to convert.
TEST_F(ChallengeTest, TheCollectionDateFillsItsDescriptionThroughTheCheckedFormat) {
    EXPECT_EQ(kavren::formatLocalised("CHALLENGE_DESC_1", {std::string("2027-01-01")}, kavren::FormatUse::Exactly),
              "Collected on 2027-01-01");
    // In this language the names read the same as their keys, which is why the record's localized
    // name can be compared with the key.
    EXPECT_EQ(kavren::L_STR("DAISY"), "DAISY");
    EXPECT_EQ(kavren::L_STR("CITYSCAPE"), "CITYSCAPE");
}

}  // namespace
}  // namespace challenge_test
