// One event's record: its files, configuration, resources and the arithmetic of its steps.
#include <gtest/gtest.h>

#include <string>

#include "engine/media/TextureCache.h"
#include "framework/strings/CheckedFormat.h"
#include "framework/strings/StringTables.h"
#include "tests/Classes/events/MiniEventFixture.h"

namespace {

using nlohmann::json;

// Exercises one event record directly, without the rotation. A record comes either from eventWith,
// with steps given in memory, or from initEvent, which reads the event folder's configuration and
// the progress file. That progress file has a single static path shared by the records, so its
// bytes must be in place before initEvent runs. Saves go through the IO queue, so tests look at
// the file through fileAfterWrites or dataFileExists, which drain the queue first.
class MiniEventRecordTest : public MiniEventFixture {
protected:
    void SetUp() override {
        MiniEventFixture::SetUp();
        events()->init();  // the data folder, as at launch
    }
    // A record without files: start now, the given steps (goal, kind).
    static engine::RefPtr<MiniEvent> eventWith(const std::vector<std::pair<int, int>>& steps) {
        // The hours are not set here, so they stay at the default of 72, on which the state test's
        // arithmetic relies. The step (10, 0) becomes goal 10, kind 0, with one item of type 0 and
        // count 50.
        auto event = engine::adoptRef(new MiniEvent());
        MiniEventConfig config;
        for (auto [goal, kind] : steps) config.rewards.push_back({goal, kind, {{0, goal * 5}}});
        event->setConfig(config);
        event->setStartTime(now());
        return event;
    }
    // Writes at once rather than through the IO queue, so an initEvent on the next line finds the
    // bytes. A failed ASSERT leaves only this helper; the calling test carries on.
    void writeData(const std::string& bytes) {
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeDataToFile(engine::Data::fromString(bytes), MiniEvent::getDataPath()));
    }
};

// The raw bytes of a progress file and the values the record must hold after loading them.
struct DataCase {
    const char* name;
    std::string bytes;
    int collected, claimed, levels;
    bool guide;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DataCase. Failures then show the case's name instead of its binary bytes.
void PrintTo(const DataCase& c, std::ostream* os) { *os << c.name; }

// Copied by range, because MessagePack bytes may include zeros at which a C string would end.
std::string pack(const json& value) {
    const auto bytes = json::to_msgpack(value);
    return std::string(bytes.begin(), bytes.end());
}

class MiniEventDataTest : public MiniEventRecordTest, public ::testing::WithParamInterface<DataCase> {};

TEST_P(MiniEventDataTest, TheProgressFileTakesEachKeyOnlyOfItsType) {
    const DataCase& c = GetParam();
    writeData(c.bytes);
    auto event = engine::adoptRef(new MiniEvent());
    event->initEvent(0, now());
    EXPECT_EQ(event->getCollected(), c.collected);
    EXPECT_EQ(event->getClaimedSteps(), c.claimed);
    EXPECT_EQ(event->getLevelsPlayed(), c.levels);
    EXPECT_EQ(event->isGuideShown(), c.guide);
}

// A bad key falls back to its own default and leaves the others alone, while a file that can't be
// decoded gives defaults throughout. Strings and booleans are not converted to numbers, and 7.9 is
// cut to 7. The truncated case keeps 5 of 7 bytes: c = 12 is complete in them, yet collected must
// be 0, since no half-read file is used.
INSTANTIATE_TEST_SUITE_P(
    Files, MiniEventDataTest,
    ::testing::Values(
        DataCase{"Whole", pack({{"c", 12}, {"l", 1}, {"s", true}, {"f", 4}}), 12, 1, 4, true},
        DataCase{"Partial", pack({{"f", 2}}), 0, 0, 2, false},
        DataCase{"WrongTypes", pack({{"c", "12"}, {"l", true}, {"s", 1}, {"f", json::array({3})}}), 0, 0, 0, false},
        DataCase{"OutOfRange", pack({{"c", 1e12}, {"l", -3}, {"f", 4294967296LL}}), 0, 0, 0, false},
        DataCase{"Fraction", pack({{"c", 7.9}}), 7, 0, 0, false},
        DataCase{"NotAnObject", pack(json::array({1, 2, 3})), 0, 0, 0, false},
        DataCase{"Empty", "", 0, 0, 0, false},
        DataCase{"Garbage", "\xc1\xff\x00junk", 0, 0, 0, false},
        DataCase{"Truncated", pack({{"c", 12}, {"l", 1}}).substr(0, 5), 0, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MiniEventRecordTest, TheInfoFileTakesEachKeyOnlyOfItsType) {
    // The two keys have different ranges: a start of 9'000'000'000 is past 32 bits and is kept,
    // while a round of 1e10 does not fit an int and becomes 0. A fractional start of 1.5 is cut to
    // 1, and an unusable one gives -1, meaning no start.
    const struct {
        json info;
        int round;
        int64_t start;
    } cases[] = {
        {{{"r", 5}, {"t", int64_t{9'000'000'000}}}, 5, 9'000'000'000},
        {{{"r", "5"}, {"t", 1.5}}, 0, 1},
        {{{"r", 1e10}, {"t", "soon"}}, 0, -1},
        {json::array({{"r", 5}}), 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.info.dump());
        ASSERT_TRUE(engine::FileUtils::getInstance()->createDirectory(MiniEventManager::getDataRootPath()));
        ASSERT_TRUE(kavren::writeMsgPackFile(MiniEventManager::getInfoFilePath(), c.info));
        MiniEventManager* manager = events();
        // Puts round and start back to 0 and -1, so that a default expected below can't be a value
        // left from the case before.
        manager->clearData();
        // The reset queues a write of the info file. It has to land before the case's file is
        // written again, or it would replace it and loadData would read the reset values.
        waitIdle();
        ASSERT_TRUE(kavren::writeMsgPackFile(MiniEventManager::getInfoFilePath(), c.info));
        manager->loadData();
        EXPECT_EQ(manager->getRound(), c.round);
        EXPECT_EQ(manager->getStartTime(), c.start);
    }
}

TEST_F(MiniEventRecordTest, TheConfigurationKeepsItsDefaultsForWhatItLacks) {
    // Steps are counted by array elements, not by valid ones: the bare 5 in the third case still
    // makes a step, with default values. An "r" that is an object gives no steps, and hours given
    // as the string "24" are ignored in favour of 72.
    const struct {
        const char* text;
        int hours;
        size_t steps;
    } cases[] = {
        {R"({"r": [{"l": 10, "t": 1, "m": [{"t": 0, "c": 50}]}]})", 72, 1},
        {R"({"h": 24, "r": {"l": 10}})", 24, 0},
        {R"({"h": "24", "r": [{"l": "10", "t": 1}, 5]})", 72, 2},
        {R"([1, 2])", 72, 0},
        {"", 72, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const MiniEventConfig config = MiniEventConfig::fromJson(kavren::parseJson(c.text));
        EXPECT_EQ(config.hours, c.hours);
        EXPECT_EQ(config.rewards.size(), c.steps);
    }
    // A malformed entry keeps its place inside a step too: "x" becomes an item with count 0, so
    // the positions of its neighbours don't shift. An "m" that is not an array leaves the step
    // without items.
    const MiniEventConfig mixed =
        MiniEventConfig::fromJson(kavren::parseJson(R"({"r": [{"l": 10, "t": 1, "m": [{"t": 2, "c": 50}, "x"]}, {"m": 3}]})"));
    ASSERT_EQ(mixed.rewards.size(), 2u);
    EXPECT_EQ(mixed.rewards[0].goal, 10);
    EXPECT_TRUE(mixed.rewards[0].isGiftBox());
    ASSERT_EQ(mixed.rewards[0].items.size(), 2u);
    EXPECT_EQ(mixed.rewards[0].items[0].type, 2);
    EXPECT_EQ(mixed.rewards[0].items[0].count, 50);
    EXPECT_EQ(mixed.rewards[0].items[1].count, 0);
    EXPECT_EQ(mixed.rewards[1].goal, 0);
    EXPECT_TRUE(mixed.rewards[1].items.empty());
}

TEST_F(MiniEventRecordTest, EveryEventFolderHasItsConfigurationAndPictures) {
    auto* files = engine::FileUtils::getInstance();
    for (int id = 0; id < MiniEventManager::getEventCount(); ++id) {
        SCOPED_TRACE(id);
        auto event = engine::adoptRef(new MiniEvent());
        event->initEvent(id, now());
        EXPECT_GT(event->getConfig().hours, 0);
        // Records which kinds of step were seen; the conditional below picks the flag to set.
        bool giftBox = false, coins = false;
        for (const MiniEventReward& step : event->getConfig().rewards) {
            (step.isGiftBox() ? giftBox : coins) = true;
            // Fatal, because front() on an empty vector is undefined.
            ASSERT_FALSE(step.items.empty());
            EXPECT_GT(step.items.front().count, 0);
        }
        EXPECT_TRUE(giftBox && coins) << "both kinds of step";
        // 103 is the configuration file itself; the other numbers are pictures.
        for (int n : {100, 101, 102, 103, 1, 2}) EXPECT_TRUE(files->isFileExist(event->getResource(n))) << n;
    }
    EXPECT_TRUE(files->isFileExist(MiniEventManager::getFirstBoardBg()));
}

TEST_F(MiniEventRecordTest, AFolderWithoutConfigurationLeavesNoStepsAndCountsAsCompleted) {
    // Begins with a step so that the empty list below shows initEvent replacing the old
    // configuration, not merely failing to add to it. With no steps, zero claimed already counts
    // as completed.
    auto event = eventWith({{10, 0}});
    event->initEvent(25, now());
    EXPECT_TRUE(event->getConfig().rewards.empty());
    EXPECT_EQ(event->getConfig().hours, 72);
    EXPECT_TRUE(event->isCompleted());
}

TEST_F(MiniEventRecordTest, ResourcePathsAreInTheEventFolder) {
    auto event = engine::adoptRef(new MiniEvent());
    event->initEvent(7, now());
    const struct {
        int n;
        const char* path;
    } cases[] = {{100, "res/event/event7/bg_event.astc"}, {101, "res/event/event7/img_item.png"},
                 {102, "res/event/event7/btn_event_fg.png"}, {103, "res/event/event7/config.json"},
                 {1, "res/event/event7/img_item_1.png"},  {2, "res/event/event7/img_item_2.png"},
                 {104, "res/event/event7/img_item_104.png"}};
    // 100 to 103 have fixed names; the other numbers tried go into the img_item pattern, as 104
    // shows.
    for (const auto& c : cases) EXPECT_EQ(event->getResource(c.n), c.path) << c.n;
    EXPECT_EQ(event->getEventResRootPath(), "res/event/event7");
    EXPECT_EQ(MiniEvent::getDataPath(), writablePath() + "event/data");
    EXPECT_EQ(MiniEventManager::getInfoFilePath(), writablePath() + "event/info");
}

TEST_F(MiniEventRecordTest, GoalAndProgressAreMeasuredFromThePreviousStep) {
    // Goals are running totals, not amounts per step. With 30 found and the first step claimed,
    // the second shows 25 - 10 = 15 to find and 30 - 10 = 20 found, so progress is not capped at
    // the goal.
    auto event = eventWith({{10, 0}, {25, 1}});
    EXPECT_EQ(event->getGoalAndProgress(), std::make_pair(10, 0));
    event->addFoundCount(30);
    EXPECT_TRUE(event->hasReward());
    event->onRewardClaimed();
    EXPECT_EQ(event->getGoalAndProgress(), std::make_pair(15, 20));
    EXPECT_TRUE(event->hasReward());
    EXPECT_EQ(event->getCurReward().goal, 25);
    EXPECT_TRUE(event->getCurReward().isGiftBox());
    event->onRewardClaimed();
    EXPECT_TRUE(event->isCompleted());
    EXPECT_FALSE(event->hasReward());
    // Past the last step there is nothing to measure, so callers get zeros and an empty reward
    // instead of an index out of range.
    EXPECT_EQ(event->getGoalAndProgress(), std::make_pair(0, 0));
    const MiniEventReward none = event->getCurReward();
    EXPECT_EQ(none.goal, 0);
    EXPECT_EQ(none.kind, 0);
    EXPECT_TRUE(none.items.empty());
}

TEST_F(MiniEventRecordTest, FoundCountsThatChangeNothingWriteNothing) {
    auto event = eventWith({{10, 0}});
    event->addFoundCount(0);
    event->addFoundCount(-2);
    EXPECT_EQ(event->getCollected(), 0);
    EXPECT_FALSE(dataFileExists());

    event->addFoundCount(10);
    event->onRewardClaimed();
    ASSERT_TRUE(dataFileExists());
    // The check above has drained the queue, so no earlier save can recreate the file. If it
    // appears again, the next addFoundCount wrote it.
    ASSERT_TRUE(engine::FileUtils::getInstance()->removeFile(MiniEvent::getDataPath()));
    event->addFoundCount(3);
    EXPECT_EQ(event->getCollected(), 10) << "every step is claimed";
    EXPECT_FALSE(dataFileExists());
}

TEST_F(MiniEventRecordTest, SavesLandInOrderAndACrashBeforeTheRenameKeepsTheOldFile) {
    auto event = eventWith({{100, 0}});
    // Queues many saves in a row. Were they to land out of order, the file would end with fewer
    // than 20 collected or without the later changes.
    for (int i = 0; i < 20; ++i) event->addFoundCount(1);
    event->onGameFinished();
    event->setGuideDialogShown();
    const json saved = fileAfterWrites(MiniEvent::getDataPath());
    EXPECT_EQ(saved, (json{{"c", 20}, {"l", 0}, {"s", true}, {"f", 1}}));

    // Returning false from the hook stops the save before the new file takes the old one's name.
    // Memory then holds 25 while the file still says 20.
    engine::FileUtils::getInstance()->onBeforeRename = [](const std::string&, const std::string&) { return false; };
    event->addFoundCount(5);
    EXPECT_EQ(fileAfterWrites(MiniEvent::getDataPath()), saved);
    // The FileUtils instance is shared, so the hook must not outlive this test. It is cleared
    // after the queue has drained, otherwise the pending save could still go through.
    engine::FileUtils::getInstance()->onBeforeRename = nullptr;
}

TEST_F(MiniEventRecordTest, GiftBoxesTakeTheFiveColoursInTurn) {
    auto six = eventWith({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}});
    EXPECT_EQ(six->getColor(), "color_orange");
    const char* colours[] = {"color_orange", "color_pink", "color_red", "color_purple", "color_violet", "color_orange"};
    // The goals are 1 to 6, so one more find reaches the next step each time. The colour is the
    // box index modulo five: the sixth box, index 5, is orange again.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(six->getGiftBoxIndex(), i);
        EXPECT_EQ(six->getColor(), colours[i]);
        six->addFoundCount(1);
        six->onRewardClaimed();
    }

    auto three = eventWith({{1, 1}, {2, 1}, {3, 1}});
    for (int i = 0; i < 3; ++i) {
        three->addFoundCount(1);
        three->onRewardClaimed();
    }
    EXPECT_EQ(three->getGiftBoxIndex(), 2) << "all three counted after the last is paid";
    EXPECT_EQ(three->getColor(), "color_red");

    // A coin step keeps the colour of the last box before it.
    auto mixed = eventWith({{1, 0}, {2, 1}, {3, 1}, {4, 0}});
    EXPECT_EQ(mixed->getColor(), "color_orange");
    // Three claims lead to the final coin step with two boxes behind it, so the index stays 1 and
    // the colour pink.
    for (int i = 0; i < 3; ++i) {
        mixed->addFoundCount(1);
        mixed->onRewardClaimed();
    }
    EXPECT_EQ(mixed->getGiftBoxIndex(), 1);
    EXPECT_EQ(mixed->getColor(), "color_pink");
}

TEST_F(MiniEventRecordTest, StatesFollowTheStartAndTheHours) {
    auto event = eventWith({{10, 0}});
    event->setStartTime(now() + 60);
    EXPECT_EQ(event->getState(), MiniEvent::kStateWaiting);
    EXPECT_FALSE(event->isStarted());
    EXPECT_FALSE(event->needShowGuideDialog());
    // The start second itself already counts as running.
    setNow(now() + 60);
    EXPECT_EQ(event->getState(), MiniEvent::kStateRunning);
    EXPECT_TRUE(event->needShowGuideDialog());
    event->setGuideDialogShown();
    EXPECT_FALSE(event->needShowGuideDialog());
    setNow(event->getStartTime() + 72 * 3600 - 1);
    EXPECT_EQ(event->getState(), MiniEvent::kStateRunning);
    // The end is exclusive: one second earlier the event still runs, and at exactly 72 hours it is
    // over. An event that is over still counts as started.
    setNow(event->getStartTime() + 72 * 3600);
    EXPECT_EQ(event->getState(), MiniEvent::kStateOver);
    EXPECT_TRUE(event->isStarted());
}

TEST_F(MiniEventRecordTest, ClearingDropsProgressTexturesAndTheFile) {
    auto event = engine::adoptRef(new MiniEvent());
    event->initEvent(0, now());
    auto* textures = engine::TextureCache::getInstance();
    // The pictures are loaded first, so that finding no texture under their keys afterwards proves
    // that clearData evicted them.
    for (int n : {100, 101, 102, 1, 2}) ASSERT_NE(textures->addImage(event->getResource(n)), nullptr) << n;
    event->addFoundCount(5);
    event->onGameFinished();
    ASSERT_TRUE(dataFileExists());
    event->clearData();
    EXPECT_EQ(event->getCollected(), 0);
    EXPECT_EQ(event->getLevelsPlayed(), 0);
    for (int n : {100, 101, 102, 1, 2}) EXPECT_EQ(textures->getTextureForKey(event->getResource(n)), nullptr) << n;
    EXPECT_FALSE(dataFileExists());
}

TEST_F(MiniEventRecordTest, AnEventsStringTablesLieOverTheGames) {
    kavren::loadStrings();
    const std::string game = kavren::L_STR("EVENT_GAME_DESC");
    auto plain = engine::adoptRef(new MiniEvent());
    plain->initEvent(0, now());
    EXPECT_EQ(kavren::L_STR("EVENT_GAME_DESC"), game) << "event 0 has no tables of its own";
    // Event 1 replaces EVENT_GAME_DESC, while EVENT_DIALOG_DESC still reads as the game's English
    // text.
    auto garden = engine::adoptRef(new MiniEvent());
    garden->initEvent(1, now());
    EXPECT_NE(kavren::L_STR("EVENT_GAME_DESC"), game);
    EXPECT_EQ(kavren::formatLocalised("EVENT_GAME_DESC", {3}, kavren::FormatUse::AtMost), "Find 3 flowers in this stage!");
    EXPECT_EQ(kavren::L_STR("EVENT_DIALOG_DESC"), kavren::englishString("EVENT_DIALOG_DESC"));
    // Loading another event takes the previous event's tables away, even though the garden record
    // is still held here.
    auto next = engine::adoptRef(new MiniEvent());
    next->initEvent(2, now());
    EXPECT_EQ(kavren::L_STR("EVENT_GAME_DESC"), game) << "the garden's texts went with it";
}

}  // namespace
