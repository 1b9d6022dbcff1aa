/*
 * Checks a manager that turns a score into a rank from 0 to 0.999 by means of buckets, each with a
 * mean and a count. The buckets come from the server, with one successful fetch per local day, and
 * are saved with the fetch time to a MessagePack file that the next manager reads when it is
 * built. Defaults can fill a manager that has no buckets yet, and scores are uploaded one at a
 * time. Tests set a route on a local server, start a request and call waitIdle before they read
 * the outcome.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "framework/quantile/QuantileManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LocalServer.h"

namespace {

using engine::test::apiServer;
using engine::test::Reply;
using engine::test::SeenRequest;
using json = nlohmann::json;

// The counts add up to 100, so each n can be read as a percentage in the cases below.
const std::vector<QuantileData> kExample = {{100, 10}, {200, 30}, {300, 60}};

struct RankCase {
    const char* name;
    std::vector<QuantileData> buckets;
    int score;
    float rank;
};
void PrintTo(const RankCase& c, std::ostream* os) { *os << c.name; }

class RankTest : public ::testing::TestWithParam<RankCase> {};

// The rank is the count of all buckets passed plus a share of the next one, divided by the total.
// For a score of 150 the first bucket gives 10 and half of the next gives 15, so the rank is 25 /
// 100 = 0.25. Below the first mean the share runs from 0, so 50 gives 5 / 100 = 0.05.
TEST_P(RankTest, InterpolatesBetweenBucketsWithinTheCap) {
    const RankCase& c = GetParam();
    const float rank = QuantileManager::rankOf(c.buckets, c.score);
    EXPECT_FLOAT_EQ(rank, c.rank);
    EXPECT_GE(rank, 0.0f);
    EXPECT_LE(rank, QuantileManager::kMaxRank);
}

// The edges of the rule. A score equal to a mean has passed that bucket, so 200 gives (10 + 30) /
// 100. The large cases need 64-bit steps: 50000 * 100000 is 5 billion, and the distance from
// -2000000000 to 1000000000 is already beyond 32 bits. A total of zero, or a first mean of zero,
// must not lead to a division by zero.
const RankCase kRankCases[] = {
    {"BelowTheFirstMean", kExample, 50, 0.05f},
    {"BetweenTwoMeans", kExample, 150, 0.25f},
    {"EqualToAMeanPassesIt", kExample, 200, 0.4f},
    {"EqualToTheLastMeanIsCapped", kExample, 300, 0.999f},
    {"AboveTheLastMeanIsCapped", kExample, 1000000, 0.999f},
    {"JustBelowTheLastMean", kExample, 299, (60.0f * 99 / 100 + 40) / 100},
    {"NegativeScore", kExample, -40, 0.0f},
    {"ProductBeyond32Bits", {{100000, 100000}, {200000, 100000}}, 50000, 0.25f},
    {"DifferenceAndProductBeyond32Bits", {{-2000000000, 1}, {2000000000, 2000000000}}, 1000000000, 0.75f},
    {"TotalOfZero", {{100, 0}, {200, 0}}, 150, 0.0f},
    {"FirstMeanZero", {{0, 5}, {10, 5}}, -1, 0.0f},
    {"OneBucketAbove", {{100, 7}}, 25, 0.25f},
};
// Names each test after its case. GoogleTest accepts only letters, digits and underscores here,
// and the names must be unique.
INSTANTIATE_TEST_SUITE_P(Cases, RankTest, ::testing::ValuesIn(kRankCases),
                         [](const auto& info) { return std::string(info.param.name); });

class QuantileManagerTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_GT(apiServer().port(), 0);
        // The server is shared between tests, so requests from an earlier one would otherwise be
        // counted here.
        apiServer().clearRequests();
        // The same three buckets as kExample, so the ranks worked out there hold after a fetch
        // too.
        answerBuckets(json::array({{{"mean", 100}, {"n", 10}}, {{"mean", 200}, {"n", 30}}, {{"mean", 300}, {"n", 60}}}));
    }

    void answerBuckets(const json& buckets) {
        apiServer().route("GET", "/api/user/quantile", Reply::json(json{{"result", {{"buckets", buckets}}}}.dump()));
    }

    // The completion's answers, in order.
    std::vector<bool> load(QuantileManager& manager) {
        // Collecting the answers in a list, and not in one flag, also reveals a completion that is
        // never called or is called twice.
        std::vector<bool> answers;
        manager.loadQuantile([&](bool ok) { answers.push_back(ok); });
        // The completion writes to a local variable by reference, so it must have run before this
        // method returns.
        waitIdle();
        return answers;
    }

    // Uploads go to the same path with POST, so the method is compared as well.
    size_t fetches() const {
        size_t count = 0;
        for (const auto& request : apiServer().requests())
            if (request.method == "GET" && request.path == "/api/user/quantile") ++count;
        return count;
    }

    std::string filePath() const { return writablePath() + QuantileManager::kFileName; }
    json storedFile() const {
        const engine::Data data = engine::FileUtils::getInstance()->getDataFromFile(filePath());
        // Asks for the whole input to be used and for no exceptions, so damaged bytes give a
        // discarded value instead of a throw.
        return json::from_msgpack(data.bytes(), true, false);
    }
};

// Having no data is told apart from the lowest rank, which is 0.
TEST_F(QuantileManagerTest, NoBucketsGivesMinusOne) {
    QuantileManager manager;
    EXPECT_FLOAT_EQ(manager.getMyRank(100), -1.0f);
}

TEST_F(QuantileManagerTest, OneFetchPerLocalDayAcrossMidnight) {
    // In this notation the sign is reversed: JST-9 is nine hours ahead of UTC, which makes 14:30
    // UTC 23:30 local time.
    setTimeZone("JST-9");
    // 23:30 local; an hour later is the next local day, but still the same day in UTC.
    const double lateEvening = 1773412200;  // 2026-03-13 14:30 UTC
    engine::Clock::setEpoch(lateEvening);
    QuantileManager manager;
    // False means a fetch is allowed, and true that today's has been used up.
    EXPECT_FALSE(manager.freqCtrl());
    EXPECT_EQ(load(manager), std::vector<bool>{true});
    EXPECT_EQ(manager.getTime(), static_cast<int64_t>(lateEvening));
    EXPECT_FLOAT_EQ(manager.getMyRank(150), 0.25f);

    tick(1200, 60);  // 23:50
    EXPECT_TRUE(manager.freqCtrl());
    // A refused load still calls its completion, with false, but sends no request.
    EXPECT_EQ(load(manager), std::vector<bool>{false});
    EXPECT_EQ(fetches(), 1u);

    tick(1200, 60);  // 00:10 the next day
    // In UTC it is 15:10 on the same date, so a day reckoned in UTC would still refuse the fetch.
    EXPECT_FALSE(manager.freqCtrl());
    // A different answer, so that the check below can tell new buckets from the old three.
    answerBuckets(json::array({{{"mean", 10}, {"n", 1}}}));
    EXPECT_EQ(load(manager), std::vector<bool>{true});
    EXPECT_EQ(fetches(), 2u);
    ASSERT_EQ(manager.getBuckets().size(), 1u);
    EXPECT_EQ(manager.getBuckets()[0].mean, 10);
}

TEST_F(QuantileManagerTest, FailedFetchChangesNothingAndIsAskedAgainTheSameDay) {
    QuantileManager manager;
    manager.setDefaultConfig({{"buckets", json::array({{{"mean", 5}, {"n", 2}}})}});
    // Lets the saving of the defaults finish before the fetch begins.
    waitIdle();
    apiServer().route("GET", "/api/user/quantile", Reply::text("down", 500));
    EXPECT_EQ(load(manager), std::vector<bool>{false});
    // The time stays 0 after a failure, which is why the second load below is let through and the
    // server sees two requests.
    EXPECT_EQ(manager.getTime(), 0);
    ASSERT_EQ(manager.getBuckets().size(), 1u);
    EXPECT_EQ(load(manager), std::vector<bool>{false});
    EXPECT_EQ(fetches(), 2u);
}

// What counts is that the request succeeded, not what the body holds. The bodies have the wrong
// type at three depths, and the last is not valid JSON, yet each one uses up the day's fetch and
// stores an empty list.
TEST_F(QuantileManagerTest, AnswerWithoutBucketsStillCountsAsTodaysFetch) {
    const char* bodies[] = {"[1]", R"({"result": 3})", R"({"result": {"buckets": {"mean": 1}}})", "{"};
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        // The file of the previous round has today's time in it, and a manager that read it would
        // refuse to fetch.
        std::filesystem::remove(filePath());
        apiServer().route("GET", "/api/user/quantile", Reply::json(body));
        QuantileManager manager;
        EXPECT_EQ(load(manager), std::vector<bool>{true});
        EXPECT_TRUE(manager.getBuckets().empty());
        EXPECT_GT(manager.getTime(), 0);
        EXPECT_TRUE(manager.freqCtrl());
        EXPECT_EQ(storedFile()["buckets"], json::array());
    }
}

TEST_F(QuantileManagerTest, BucketEntriesReadByTheirKeys) {
    const json entries = json::parse(R"([{"mean": 10, "n": 2}, {"mean": "x"}, 7, {"n": 3.9}, {"mean": 1e12, "n": 1}])");
    const auto buckets = QuantileManager::readBuckets(entries);
    // Five entries give four buckets: the bare 7 is not an object and is left out, so the entries
    // after it move up by one.
    ASSERT_EQ(buckets.size(), 4u);
    EXPECT_EQ(buckets[0].mean, 10);
    EXPECT_EQ(buckets[0].n, 2);
    // A value of the wrong type reads as 0, and the entry itself is kept.
    EXPECT_EQ(buckets[1].mean, 0);
    // 3.9 loses its fraction and is not rounded.
    EXPECT_EQ(buckets[2].n, 3);
    EXPECT_EQ(buckets[3].mean, 0);  // out of range reads as missing
    EXPECT_EQ(buckets[3].n, 1);
}

TEST_F(QuantileManagerTest, UploadOneAtATime) {
    auto gate = apiServer().makeGate();
    // The handler waits at the gate, which keeps the first upload in flight for as long as the
    // test needs.
    apiServer().route("POST", "/api/user/quantile", [gate](const SeenRequest&) {
        gate->wait();
        return Reply::json("{}");
    });
    QuantileManager manager;
    manager.uploadScore(1234);
    ASSERT_TRUE(waitUntil([] { return apiServer().requestCount() == 1; }));
    EXPECT_TRUE(manager.isUploading());
    // Dropped and not queued: after the gate opens there is still just one request, the one with
    // 1234.
    manager.uploadScore(99);
    // Has to come before waitIdle, which would otherwise wait for a request that the gate holds
    // back.
    gate->open();
    waitIdle();
    EXPECT_FALSE(manager.isUploading());
    auto requests = apiServer().requests();
    ASSERT_EQ(requests.size(), 1u);
    // The extra parentheses keep the macro from splitting the braced value at its commas.
    EXPECT_EQ(json::parse(requests[0].body), (json{{"score", 1234}, {"type", "total"}}));
    EXPECT_NE(requests[0].header("Content-Type").find("application/json"), std::string::npos);

    apiServer().route("POST", "/api/user/quantile", Reply::text("no", 500));
    manager.uploadScore(5);
    waitIdle();
    EXPECT_FALSE(manager.isUploading());  // a failure is not retried, only the flag cleared
    EXPECT_EQ(apiServer().requestCount(), 2u);
}

TEST_F(QuantileManagerTest, DefaultConfigOnlyWhenEmpty) {
    {
        QuantileManager manager;
        manager.setDefaultConfig({{"buckets", json::array({{{"mean", 50}, {"n", 4}}})}});
        waitIdle();
        ASSERT_EQ(manager.getBuckets().size(), 1u);
        EXPECT_EQ(storedFile(), (json{{"buckets", json::array({{{"mean", 50}, {"n", 4}}})}, {"time", 0}}));
        // Two buckets are offered this time, so the count of 1 below shows they were ignored.
        manager.setDefaultConfig({{"buckets", json::array({{{"mean", 1}, {"n", 1}}, {{"mean", 2}, {"n", 1}}})}});
        waitIdle();
        EXPECT_EQ(manager.getBuckets().size(), 1u);
    }
    // Buckets from the file count as present.
    QuantileManager fromFile;
    // An empty list is offered, so the one bucket found afterwards can only come from the file.
    fromFile.setDefaultConfig({{"buckets", json::array()}});
    EXPECT_EQ(fromFile.getBuckets().size(), 1u);
    // Saved with time 0, so the server is still asked.
    EXPECT_EQ(load(fromFile), std::vector<bool>{true});
    // The server's three buckets replace the default one and are not added to it.
    EXPECT_EQ(fromFile.getBuckets().size(), 3u);

    // After a fetch that brought no buckets, defaults stay out too.
    std::filesystem::remove(filePath());
    answerBuckets(json::array());
    QuantileManager fetched;
    EXPECT_EQ(load(fetched), std::vector<bool>{true});
    // The list is empty here as well, but because of a fetch, and that must be told apart from
    // never having asked.
    fetched.setDefaultConfig({{"buckets", json::array({{{"mean", 50}, {"n", 4}}})}});
    waitIdle();
    EXPECT_TRUE(fetched.getBuckets().empty());
    EXPECT_EQ(storedFile()["buckets"], json::array());
}

TEST_F(QuantileManagerTest, FileSurvivesARestart) {
    // A fixed time keeps both managers on the same local day, which the freqCtrl check below
    // relies on.
    engine::Clock::setEpoch(1773412200);
    {
        QuantileManager manager;
        EXPECT_EQ(load(manager), std::vector<bool>{true});
    }
    // Built without any load, so all it knows was read from the file by its constructor.
    QuantileManager again;
    ASSERT_EQ(again.getBuckets().size(), 3u);
    EXPECT_EQ(again.getBuckets()[2].mean, 300);
    EXPECT_EQ(again.getBuckets()[2].n, 60);
    EXPECT_EQ(again.getTime(), 1773412200);
    EXPECT_TRUE(again.freqCtrl());
    EXPECT_FLOAT_EQ(again.getMyRank(50), 0.05f);
}

TEST_F(QuantileManagerTest, FileIsReplacedWholeThroughATemporaryName) {
    {
        QuantileManager manager;
        manager.setDefaultConfig({{"buckets", json::array({{{"mean", 50}, {"n", 4}}})}});
        waitIdle();
    }
    std::vector<std::string> temporaries;
    // The hook runs between writing the temporary file and renaming it over the target. It notes
    // only renames onto the quantile file, as others may pass through the same hook.
    engine::FileUtils::getInstance()->onBeforeRename = [&](const std::string& temp, const std::string& target) {
        if (target == filePath()) temporaries.push_back(temp);
        return false;  // as if the process died before the rename
    };
    QuantileManager manager;
    // The load still reports true, since its answer is about the fetch and not about the file.
    EXPECT_EQ(load(manager), std::vector<bool>{true});
    // The hook holds references to locals of this test, and the FileUtils instance outlives them.
    engine::FileUtils::getInstance()->onBeforeRename = nullptr;
    ASSERT_EQ(temporaries.size(), 1u);
    EXPECT_NE(temporaries[0], filePath());
    // The old contents are still complete: one default bucket and time 0, with nothing of the
    // three that were fetched.
    EXPECT_EQ(storedFile(), (json{{"buckets", json::array({{{"mean", 50}, {"n", 4}}})}, {"time", 0}}));
}

TEST_F(QuantileManagerTest, DamagedOrOddFilesLeaveTheManagerEmpty) {
    // File bytes with the state they should lead to. The logged field says whether the message
    // about an invalid file is expected.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        size_t buckets;
        int64_t time;
        bool logged;
    };
    // Only bytes that can't be decoded are logged, an empty file among them. A file that decodes
    // but has the wrong shape is read quietly, field by field, so good buckets are kept even when
    // the time is missing.
    const Case cases[] = {
        {"undecodable", {0xc1, 0x00}, 0, 0, true},
        {"empty", {}, 0, 0, true},
        {"not an object", json::to_msgpack(json::array({1, 2})), 0, 0, false},
        {"wrong types", json::to_msgpack(json{{"buckets", 3}, {"time", "x"}}), 0, 0, false},
        {"buckets only", json::to_msgpack(json{{"buckets", json::array({{{"mean", 1}, {"n", 1}}})}}), 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeDataToFile(engine::Data(c.bytes), filePath()));
        // Must be set up before the manager, as the constructor reads the file and logs at once.
        engine::LogCapture log;
        QuantileManager manager;
        EXPECT_EQ(manager.getBuckets().size(), c.buckets);
        EXPECT_EQ(manager.getTime(), c.time);
        EXPECT_EQ(log.contains("Invalid quantile file"), c.logged);
    }
}

TEST_F(QuantileManagerTest, SharedReadsTheFileOnce) {
    // The file has to be in place before the first call of shared, which reads it. The other tests
    // here build managers of their own and leave the shared one alone.
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeDataToFile(
        engine::Data(json::to_msgpack(json{{"buckets", json::array({{{"mean", 8}, {"n", 2}}})}, {"time", 5}})),
        filePath()));
    QuantileManager* shared = QuantileManager::shared();
    EXPECT_EQ(shared, QuantileManager::shared());
    ASSERT_EQ(shared->getBuckets().size(), 1u);
    EXPECT_EQ(shared->getTime(), 5);
}

}  // namespace
