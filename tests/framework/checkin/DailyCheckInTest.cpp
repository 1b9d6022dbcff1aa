// The daily check-in over simulated local days in New York (daylight saving included): the day
// count, the week's last day held until its reward is claimed, the listings over the three tracks,
// the claim record on disk with its trimming, and the gift-box schedules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PreferenceStore.h"
#include "framework/base/Json.h"
#include "framework/checkin/DailyCheckInManagerBase.h"
#include "tests/support/EngineTest.h"
#include "tests/support/WallClock.h"

namespace kavren {
namespace {

using json = nlohmann::json;
using Type = DailyCheckInManagerBase::DailyCheckInType;
constexpr Type kCommon = DailyCheckInManagerBase::kCheckInTypeCommon;
constexpr Type kVip = DailyCheckInManagerBase::kCheckInTypeVip;
constexpr Type kBox = DailyCheckInManagerBase::kCheckInTypeGiftBox;

// The game's side: fills the configurations and holds the feature back when told to.
class TestCheckIn : public DailyCheckInManagerBase {
public:
    void setRewards(json configs) { _rewardsConfigs = std::move(configs); }
    void setSchedule(json schedule) { _giftBoxesConfigs = std::move(schedule); }
    void setLocked(bool locked) { _locked = locked; }
    bool isLocked() override { return _locked; }

private:
    bool _locked = false;
};

// Rewards whose type tells them apart: common 100 + n, vip 200 + n, gift boxes 300 + their day.
json rewardConfigs(int days = 7) {
    json configs = {{"common", json::array()}, {"vip", json::array()}, {"giftbox", json::array()}};
    for (int n = 0; n < days; ++n) {
        configs["common"].push_back({{"type", 100 + n}, {"items", {{{"type", 1}, {"count", 10 * (n + 1)}}}}});
        configs["vip"].push_back({{"type", 200 + n}, {"items", json::array()}});
    }
    for (int day : {0, 5, 10}) configs["giftbox"].push_back({{"day", day}, {"type", 300 + day}});
    return configs;
}

std::vector<int> typesOf(const std::vector<DailyCheckInRewards>& rewards) {
    std::vector<int> types;
    for (const auto& r : rewards) types.push_back(r.type);
    return types;
}

class DailyCheckInTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        setTimeZone("EST5EDT,M3.2.0,M11.1.0");
    }

    // Local wall-clock time of day `day` after 1 June 2026 (summer time).
    static int64_t at(int day, int hour, int minute = 0) {
        return engine::test::localTime(2026, 6, 1 + day, hour, minute);
    }
    static void setNow(int64_t t) { engine::Clock::setEpoch(static_cast<double>(t)); }
    static int pref(const char* key) { return engine::PreferenceStore::getInstance()->getIntegerForKey(key, 0); }

    // One check-in a day from day `first` to day `last`, at 9:00.
    static void checkInDays(TestCheckIn& m, int first, int last) {
        for (int d = first; d <= last; ++d) {
            setNow(at(d, 9));
            m.checkIn();
        }
    }

    std::string recordPath() const { return writablePath() + DailyCheckInManagerBase::kRecordFileName; }
    json recordOnDisk() const { return parseMsgPackFile(recordPath()); }
};

TEST_F(DailyCheckInTest, FirstCheckInCountsOneAndTheSameDayOrAClockSetBackWritesNothing) {
    TestCheckIn m;
    setNow(at(0, 23, 50));
    m.checkIn();
    EXPECT_EQ(m.getCheckInDays(), 1);
    EXPECT_EQ(m.getLastCheckInTime(), static_cast<int>(at(0, 23, 50)));

    struct Case {
        const char* what;
        int64_t now;
    } cases[] = {
        {"later the same local day", at(0, 23, 59)},
        {"the clock set back a day", at(-1, 12)},
        {"the very same second", at(0, 23, 50)},
    };
    for (const Case& c : cases) {
        const std::string before = engine::FileUtils::getInstance()->getStringFromFile(
            engine::PreferenceStore::getInstance()->getFilePath());
        setNow(c.now);
        m.checkIn();
        EXPECT_EQ(m.getCheckInDays(), 1) << c.what;
        EXPECT_EQ(m.getLastCheckInTime(), static_cast<int>(at(0, 23, 50))) << c.what;
        EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(
                      engine::PreferenceStore::getInstance()->getFilePath()),
                  before)
            << c.what;
    }
    // Ten minutes later it is the next local day.
    setNow(at(1, 0, 0));
    m.checkIn();
    EXPECT_EQ(m.getCheckInDays(), 2);
}

TEST_F(DailyCheckInTest, AMissedDayDoesNotResetTheCount) {
    TestCheckIn m;
    checkInDays(m, 0, 2);
    setNow(at(9, 9));
    m.checkIn();
    EXPECT_EQ(m.getCheckInDays(), 4);
}

TEST_F(DailyCheckInTest, TheWeeksLastDayWaitsForItsRewardAndTheStepPastItStartsAFreshWeek) {
    TestCheckIn m;
    checkInDays(m, 0, 6);
    ASSERT_EQ(m.getCheckInDays(), 7);
    m.claimRewards(3, kCommon);
    m.claimRewards(3, kVip);
    m.claimRewards(6, kBox);

    checkInDays(m, 7, 9);
    EXPECT_EQ(m.getCheckInDays(), 7);
    EXPECT_EQ(m.getLastCheckInTime(), static_cast<int>(at(9, 9)));

    m.claimRewards(7, kCommon);
    setNow(at(10, 9));
    m.checkIn();
    EXPECT_EQ(m.getCheckInDays(), 8);
    EXPECT_TRUE(m.getRecord().common.empty());
    EXPECT_TRUE(m.getRecord().vip.empty());
    EXPECT_TRUE(m.hasRewardsClaimed(6, kBox));
    const json disk = recordOnDisk();
    EXPECT_EQ(disk["common"], json::object());
    EXPECT_EQ(disk["vip"], json::object());
    EXPECT_EQ(disk["giftbox"], json({{"6", true}}));
}

TEST_F(DailyCheckInTest, WithTheVipFlagTheWeekWaitsForTheVipReward) {
    TestCheckIn m;
    m.setVip(true);
    checkInDays(m, 0, 6);
    m.claimRewards(7, kCommon);
    checkInDays(m, 7, 7);
    EXPECT_EQ(m.getCheckInDays(), 7);
    m.claimRewards(7, kVip);
    checkInDays(m, 8, 8);
    EXPECT_EQ(m.getCheckInDays(), 8);
}

TEST_F(DailyCheckInTest, ALockedFeatureNeitherCountsNorAsksForItsDialog) {
    TestCheckIn m;
    m.setLocked(true);
    setNow(at(0, 9));
    m.checkIn();
    EXPECT_EQ(m.getCheckInDays(), 0);
    EXPECT_EQ(pref(DailyCheckInManagerBase::kLastCheckInTimeKey), 0);
    EXPECT_FALSE(m.checkIfNeedShowDialog());
    m.setLocked(false);
    EXPECT_TRUE(m.checkIfNeedShowDialog());
}

TEST_F(DailyCheckInTest, TheDialogIsDueOnceADayAfterThatDaysCheckIn) {
    TestCheckIn m;
    setNow(at(0, 9));
    EXPECT_TRUE(m.checkIfNeedShowDialog()) << "never shown";
    m.checkIn();
    m.updateLastShownTime();
    setNow(at(0, 20));
    EXPECT_FALSE(m.checkIfNeedShowDialog()) << "shown today";
    setNow(at(1, 8));
    EXPECT_FALSE(m.checkIfNeedShowDialog()) << "a new day without a check-in";
    m.checkIn();
    EXPECT_TRUE(m.checkIfNeedShowDialog()) << "a new day after its check-in";
    setNow(at(-3, 8));
    EXPECT_FALSE(m.checkIfNeedShowDialog()) << "the clock set back before the last showing";
}

TEST_F(DailyCheckInTest, ListingsFollowTheWeekOverTheThreeTracks) {
    TestCheckIn m;
    m.setRewards(rewardConfigs());
    m.setSchedule({{"0", {1}}});
    m.setVip(true);
    checkInDays(m, 0, 6);  // count 7: boxes 6 to 10
    EXPECT_EQ(m.getCurGiftBoxesConfigs(), (std::vector<int>{6, 7, 8, 9, 10}));
    // Day by day: its common, its vip, then the box of that rank (boxes 6 and 7 are due).
    EXPECT_EQ(typesOf(m.getAvailableRewards()),
              (std::vector<int>{100, 200, 305, 101, 201, 305, 102, 202, 103, 203, 104, 204, 105, 205, 106, 206}));
    m.claimRewards(2, kCommon);
    m.claimRewards(6, kBox);
    EXPECT_EQ(typesOf(m.getAvailableRewards()),
              (std::vector<int>{100, 200, 201, 305, 102, 202, 103, 203, 104, 204, 105, 205, 106, 206}));

    m.setVip(false);
    m.claimRewards(7, kCommon);
    checkInDays(m, 7, 7);
    ASSERT_EQ(m.getCheckInDays(), 8);
    EXPECT_EQ(typesOf(m.getAvailableRewards()), (std::vector<int>{100, 305, 305})) << "day 8, then boxes 7 and 8";
}

TEST_F(DailyCheckInTest, ClaimingTakesTheLastListingOnly) {
    TestCheckIn m;
    m.setRewards(rewardConfigs());
    checkInDays(m, 0, 2);
    m.claimAvailableRewards();
    EXPECT_TRUE(m.getRecord().common.empty()) << "nothing listed yet";

    EXPECT_EQ(m.getAvailableRewards().size(), 3u);
    checkInDays(m, 3, 3);  // day 4 comes after the listing
    m.claimAvailableRewards();
    EXPECT_EQ(recordOnDisk()["common"], json({{"1", true}, {"2", true}, {"3", true}}));
    m.claimAvailableRewards();
    EXPECT_FALSE(m.hasRewardsClaimed(4, kCommon));
    EXPECT_EQ(typesOf(m.getAvailableRewards()), (std::vector<int>{103}));
}

TEST_F(DailyCheckInTest, ClearDataForgetsCountClaimsAndBoxesButKeepsTheTimes) {
    TestCheckIn m;
    m.setSchedule({{"0", {1}}});
    checkInDays(m, 0, 2);
    m.updateLastShownTime();
    m.claimRewards(1, kCommon);
    ASSERT_EQ(m.getCurGiftBoxesConfigs().size(), 5u);
    ASSERT_TRUE(engine::FileUtils::getInstance()->isFileExist(recordPath()));

    m.clearData();
    EXPECT_EQ(m.getCheckInDays(), 0);
    EXPECT_FALSE(m.hasRewardsClaimed(1, kCommon));
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(recordPath()));
    EXPECT_EQ(m.getLastCheckInTime(), static_cast<int>(at(2, 9)));
    EXPECT_NE(pref(DailyCheckInManagerBase::kShownTimeKey), 0);
    m.setSchedule(json());
    EXPECT_TRUE(m.getCurGiftBoxesConfigs().empty()) << "the cache went with the data";
}

TEST_F(DailyCheckInTest, LoadingKeepsTheLatestFiveBoxesAndSevenDaysPerTrack) {
    json file = {{"common", json::object()}, {"vip", json::object()}, {"giftbox", json::object()}};
    for (int d = 1; d <= 9; ++d) {
        file["common"][std::to_string(d)] = true;
        file["vip"][std::to_string(d)] = true;
        file["giftbox"][std::to_string(d)] = true;
    }
    ASSERT_TRUE(writeMsgPackFile(recordPath(), file));
    TestCheckIn m;
    std::vector<std::string> common, vip, boxes;
    for (const auto& e : m.getRecord().common) common.push_back(e.first);
    for (const auto& e : m.getRecord().vip) vip.push_back(e.first);
    for (const auto& e : m.getRecord().giftbox) boxes.push_back(e.first);
    EXPECT_EQ(common, (std::vector<std::string>{"3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(vip, common);
    EXPECT_EQ(boxes, (std::vector<std::string>{"5", "6", "7", "8", "9"}));
    EXPECT_EQ(recordOnDisk()["giftbox"].size(), 5u) << "the trimmed record is written back";
}

TEST_F(DailyCheckInTest, ABadRecordFileCountsAsNoClaims) {
    struct Case {
        const char* what;
        std::string bytes;
        size_t common;
    } cases[] = {
        {"not MessagePack", "not a record", 0},
        {"an array", std::string(1, '\x90'), 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(c.bytes, recordPath()));
        TestCheckIn m;
        EXPECT_EQ(m.getRecord().common.size(), c.common) << c.what;
    }
    // Entries are read up to the first value that is not a boolean.
    ASSERT_TRUE(writeMsgPackFile(recordPath(), {{"common", {{"1", true}, {"2", 5}, {"3", true}}}, {"vip", 7}}));
    TestCheckIn m;
    EXPECT_TRUE(m.hasRewardsClaimed(1, kCommon));
    EXPECT_FALSE(m.hasRewardsClaimed(3, kCommon));
    EXPECT_TRUE(m.getRecord().vip.empty());
}

TEST_F(DailyCheckInTest, RewardsOfADay) {
    TestCheckIn m;
    json configs = rewardConfigs();
    configs["vip"] = json::array({{{"type", 200}}, {{"type", 201}}, {{"type", 202}}});
    m.setRewards(configs);
    struct Case {
        int day;
        Type type;
        int expected;
    } cases[] = {
        {8, kCommon, 100}, {7, kCommon, 106}, {1, kCommon, 100}, {7, kVip, 200}, {6, kVip, 202},
        {10, kBox, 305},   {5, kBox, 300},    {11, kBox, 310},   {0, kBox, 0},   {0, kCommon, 0},
        {-3, kVip, 0},     {3, static_cast<Type>(9), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m.getDailyCheckInRewards(c.day, c.type).type, c.expected) << "day " << c.day << " type " << c.type;
    DailyCheckInRewards day2 = m.getDailyCheckInRewards(2, kCommon);
    ASSERT_EQ(day2.items.size(), 1u);
    EXPECT_EQ(day2.items[0].type, 1);
    EXPECT_EQ(day2.items[0].count, 20);

    for (const json& bad : {json{{"common", "x"}}, json{{"common", json::array()}}, json(), json::array()}) {
        m.setRewards(bad);
        EXPECT_EQ(m.getDailyCheckInRewards(1, kCommon).type, 0) << bad.dump();
        EXPECT_TRUE(m.getDailyCheckInRewards(1, kCommon).items.empty()) << bad.dump();
    }
}

TEST_F(DailyCheckInTest, GiftBoxSchedules) {
    struct Case {
        const char* what;
        json schedule;
        int count;
        std::vector<int> boxes;
    } cases[] = {
        {"a list", {{"0", {3, 6, 9}}}, 1, {3, 6, 9}},
        {"a step of 1, count 1", {{"0", {1}}}, 1, {1, 2, 3, 4, 5}},
        {"a step of 1, count 5", {{"0", {1}}}, 5, {1, 2, 3, 4, 5}},
        {"a step of 1, count 6", {{"0", {1}}}, 6, {6, 7, 8, 9, 10}},
        {"a step of 2 from day 4", {{"4", {2}}}, 15, {16, 18, 20, 22, 24}},
        {"a step of 0", {{"3", {0}}}, 4, {3, 3, 3, 3, 3}},
        {"a start not yet reached", {{"4", {1}}}, 4, {}},
        {"an empty array", {{"0", json::array()}}, 3, {}},
        {"later entries replace earlier ones, keys in byte order", {{"9", {1}}, {"10", {2}}}, 20, {20, 21, 22, 23, 24}},
        {"lists beyond five keep the last five", {{"0", {2, 4}}, {"10", {12, 14, 16, 18, 20, 22}}}, 11, {14, 16, 18, 20, 22}},
        {"not an object", json::array({1, 2}), 3, {}},
        {"a value that is not an array", {{"0", "1"}}, 3, {}},
        {"an array that is not of ints", {{"0", {1.5}}}, 3, {}},
        {"never filled", json(), 3, {}},
    };
    for (const Case& c : cases) {
        engine::PreferenceStore::getInstance()->setIntegerForKey(DailyCheckInManagerBase::kContinueCheckInDaysKey,
                                                                 c.count);
        TestCheckIn m;
        m.setSchedule(c.schedule);
        EXPECT_EQ(m.getCurGiftBoxesConfigs(), c.boxes) << c.what;
        EXPECT_NO_FATAL_FAILURE(m.getAvailableRewards()) << c.what;
    }
}

TEST_F(DailyCheckInTest, TheBoxCacheStaysWhileTheCountMoves) {
    TestCheckIn m;
    m.setSchedule({{"0", {1}}});
    checkInDays(m, 0, 0);
    EXPECT_EQ(m.getCurGiftBoxesConfigs(), (std::vector<int>{1, 2, 3, 4, 5}));
    checkInDays(m, 1, 6);
    EXPECT_EQ(m.getCurGiftBoxesConfigs(), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(DailyCheckInTest, ListsOfRewardLists) {
    struct Case {
        const char* what;
        json value;
        std::vector<size_t> sizes;
    } cases[] = {
        {"two lists", json::parse(R"({"configs": [{"items": [{"type": 1}, {"type": 2}]}, {"items": [{"type": 3}]}]})"), {2, 1}},
        {"no configs", json::parse(R"({"other": 1})"), {}},
        {"an element without items", json::parse(R"({"configs": [{"x": 1}, {"items": []}]})"), {0}},
        {"not an object", json::array(), {}},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<DailyCheckInRewards>> lists;
        from_json(c.value, lists);
        std::vector<size_t> sizes;
        for (const auto& l : lists) sizes.push_back(l.size());
        EXPECT_EQ(sizes, c.sizes) << c.what;
    }
    std::vector<std::vector<DailyCheckInRewards>> lists;
    from_json(cases[0].value, lists);
    EXPECT_EQ(lists[0][1].type, 2);
}

}  // namespace
}  // namespace kavren
