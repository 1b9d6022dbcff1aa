// The level list store with the real account store against the local API server: when the
// window is refreshed, what callers get, the cache file and the packed list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/PuzzleDownloader.h"
#include "Classes/PuzzleStore.h"
#include "Classes/UserData.h"
#include "engine/platform/Clock.h"
#include "framework/base/Json.h"
#include "host/PackageMaker.h"
#include "tests/zkui/account/AccountFixture.h"

namespace account_test {
namespace {

constexpr double kNow = 1767225600;

// A test writes a cache file or none, routes the server's list, sets the player's level and asks
// the store for the next puzzle. The ids tell where an answer came from: written caches number
// their puzzles from 1, while the served levels start at 1001. The store is shared and reads its
// cache on first use, so the file has to be written before the store is touched.
class PuzzleStoreTest : public AccountTest {
protected:
    // The age of a cache is measured against this clock, so a list stamped kNow is fresh, and an
    // older one is made by subtracting seconds.
    void SetUp() override {
        AccountTest::SetUp();
        engine::Clock::setEpoch(kNow);
    }
    static std::string cacheFile() {
        return engine::FileUtils::getInstance()->getWritablePath() + "puzzle_cache/meta/puzzles.bin";
    }
    // A list of `count` puzzles with ids from `firstId`.
    static json listJson(int start, int count, int total, double time, int firstId = 1,
                         const std::string& base = "https://cdn.example/") {
        // The list as the cache file stores it. `start` is the 0-based index of the first puzzle
        // and doesn't affect the ids, which count from firstId.
        json puzzles = json::array();
        for (int k = 0; k < count; ++k)
            puzzles.push_back({{"id", firstId + k},
                               {"data", {{"md5", "m" + std::to_string(firstId + k)},
                                         {"resource", base + std::to_string(firstId + k) + ".zip"}}}});
        return {{"c", total}, {"i", start}, {"p", puzzles}, {"t", static_cast<int64_t>(time)}};
    }
    // Before the store's first use: its cache file.
    static void writeCache(const json& list) {
        engine::FileUtils::getInstance()->createDirectory(engine::FileUtils::getInstance()->getWritablePath() +
                                                           "puzzle_cache/meta/");
        // A failed ASSERT in a helper returns from the helper only; the test itself would run on
        // without its cache.
        ASSERT_TRUE(kavren::writeMsgPackFile(cacheFile(), list));
    }
    // The server's page from `start` (1-based) of a catalogue of `total` levels, ids 1000 + level.
    static void serveLevels(int total, int code = 200) {
        // A page holds at most 100 levels and ends early at the catalogue's end: a total of 30
        // asked from 1 gives ids 1001 to 1030. `code` goes into the JSON body, not the HTTP
        // status. Both values are captured by copy because the handler runs after this function
        // has returned.
        apiServer().route("GET", api("puzzles/default"), [total, code](const SeenRequest& r) {
            const int start = std::stoi(r.param("start"));
            json puzzles = json::array();
            for (int level = start; level <= total && level < start + 100; ++level)
                puzzles.push_back({{"id", 1000 + level}, {"data", {{"md5", "x"}, {"resource", "https://cdn.example/l.zip"}}}});
            return Reply::json(json{{"code", code}, {"payload", {{"puzzles", puzzles}, {"total", total}}}}.dump());
        });
    }
    // In this fixture the name means the puzzle store, not the account store that the progress
    // tests reach by it.
    static PuzzleStore* store() { return PuzzleStore::shared(); }
    // An answer without a puzzle keeps -1 for the id and the index.
    struct Answer {
        int result = -1;
        int id = -1;
        int index = -1;
    };
    // loadNextPuzzle's answers; `at` is the answer before any waiting.
    std::vector<Answer> loadNext(int calls = 1, std::vector<Answer>* at = nullptr) {
        // The callbacks share ownership of the list, so an answer that comes after this function
        // returns still has somewhere to go.
        auto answers = std::make_shared<std::vector<Answer>>();
        for (int i = 0; i < calls; ++i)
            store()->loadNextPuzzle([answers](PuzzleLoadResult r, Puzzle* p) {
                answers->push_back({r, p ? p->id : -1, p ? p->index : -1});
            });
        // Copied before waitIdle(), so it holds only the answers given during the call itself;
        // that separates a cached answer from one that needed a request.
        if (at) *at = *answers;
        waitIdle();
        return *answers;
    }
    static size_t listRequests() { return requestsTo("GET", "puzzles/default").size(); }
};

// The window covers indexes 0 to 99. The player's level is also the 0-based index of the next
// puzzle: at 89 ten more follow it, 90 to 99, and at 90 only nine, which calls for a refresh.
TEST_F(PuzzleStoreTest, TheWindowIsRefreshedWhenFewerThanTenLevelsFollowTheCurrentOne) {
    writeCache(listJson(0, 100, 500, kNow));
    serveLevels(500);
    startBound();
    UserData::shared()->setCurrentLevel(89, false);
    EXPECT_FALSE(store()->needRefresh());
    auto answers = loadNext();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].id, 90);
    EXPECT_EQ(answers[0].index, 89);
    EXPECT_EQ(listRequests(), 0u);

    UserData::shared()->setCurrentLevel(90, false);
    EXPECT_TRUE(store()->needRefresh());
    bool refreshed = false;
    store()->refreshPuzzles([&](PuzzleLoadResult r) { refreshed = r == kPuzzleLoadSuccess; });
    waitIdle();
    EXPECT_TRUE(refreshed);
    auto requests = requestsTo("GET", "puzzles/default");
    ASSERT_EQ(requests.size(), 1u);
    // The request counts levels from 1, so index 90 is asked for as 91, while the cache goes on
    // storing 90.
    EXPECT_EQ(requests[0].param("start"), "91");
    EXPECT_EQ(requests[0].param("length"), "100");
    EXPECT_EQ(store()->getCache().start, 90);
    // The new page replaces the window, so index 90 now has the server's id 1000 + 91.
    EXPECT_EQ(store()->getCachedPuzzle(90)->id, 1091);
    EXPECT_EQ(store()->getCachedPuzzle(90)->index, 90);
    // This count is the window's start plus its length, 90 + 100, and not the catalogue's 500.
    EXPECT_EQ(store()->getTotalPuzzleCount(), 190);
}

// At level 95 only four levels follow, yet no refresh is due, because the window already reaches
// the total of 100. At level 100 the next index lies past the last one, 99, and the answer comes
// during the call, without a request.
TEST_F(PuzzleStoreTest, BeyondTheLastLevelThereIsNothingAvailable) {
    writeCache(listJson(0, 100, 100, kNow));
    startBound();
    UserData::shared()->setCurrentLevel(95, false);
    EXPECT_FALSE(store()->needRefresh());
    UserData::shared()->setCurrentLevel(100, false);
    EXPECT_FALSE(store()->needRefresh());
    std::vector<Answer> atOnce;
    auto answers = loadNext(1, &atOnce);
    ASSERT_EQ(atOnce.size(), 1u);
    EXPECT_EQ(atOnce[0].result, kPuzzleLoadNoMore);
    EXPECT_EQ(atOnce[0].id, -1);
    EXPECT_EQ(listRequests(), 0u);
}

// Age alone makes a refresh due here, as level 0 has plenty of levels after it. A single load
// prefers the quick answer from the old window; preloading sends the request, and the new page
// brings a new time stamp and the server's ids.
TEST_F(PuzzleStoreTest, AnOldCacheStillServesACachedLevelAtOnceButRefreshesForPreloads) {
    writeCache(listJson(0, 100, 500, kNow - 3601));
    serveLevels(500);
    startBound();
    EXPECT_TRUE(store()->needRefresh());
    std::vector<Answer> atOnce;
    loadNext(1, &atOnce);
    ASSERT_EQ(atOnce.size(), 1u);
    EXPECT_EQ(atOnce[0].id, 1);
    EXPECT_EQ(listRequests(), 0u);
    store()->preloadPuzzles();
    waitIdle();
    EXPECT_EQ(listRequests(), 1u);
    EXPECT_EQ(store()->getCacheTime(), static_cast<int64_t>(kNow));
    EXPECT_EQ(store()->getCachedPuzzle(0)->id, 1001);
}

// Nobody is signed in, so the first load has to register before it can ask for the list. The
// second caller joins that run: one registration, one list request, and both get 1051, the id for
// index 50.
TEST_F(PuzzleStoreTest, CallersDuringOneRequestShareItsSignInAndAnswer) {
    serveLevels(100);
    UserData::shared()->setCurrentLevel(50, false);  // beyond the packed list
    auto answers = loadNext(2);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].id, 1051);
    EXPECT_EQ(answers[1].id, 1051);
    EXPECT_EQ(requestsTo("POST", "user/register").size(), 1u);
    EXPECT_EQ(listRequests(), 1u);
}

// The second call is made from inside the first one's answer. It must not be attached to the
// request that is just ending, or it would wait for an answer already given out; two list requests
// show that it got its own.
TEST_F(PuzzleStoreTest, ACallerThatAsksAgainFromItsAnswerStartsANewRequest) {
    apiServer().route("GET", api("puzzles/default"), Reply::text("down", 503));
    startBound();
    UserData::shared()->setCurrentLevel(50, false);
    std::vector<int> answers;
    store()->refreshPuzzles([&](PuzzleLoadResult first) {
        answers.push_back(first);
        // The added 10 marks the second answer, so the comparison shows both the order and who was
        // answered.
        store()->refreshPuzzles([&](PuzzleLoadResult second) { answers.push_back(10 + second); });
    });
    waitIdle();
    EXPECT_EQ(answers, (std::vector<int>{kPuzzleLoadFailed, 10 + kPuzzleLoadFailed}));
    EXPECT_EQ(listRequests(), 2u);
}

// Level 0 lies in the cached window and is served although the cache is old and no sign-in is
// possible. Level 40 lies outside its 20 puzzles and needs the list, which can't be requested
// without an account, so the load fails.
TEST_F(PuzzleStoreTest, ASignInFailureAnswersFromTheCacheOrFails) {
    writeCache(listJson(0, 20, 500, kNow - 7200));
    apiServer().route("POST", api("user/register"), Reply::text("down", 500));
    auto answers = loadNext();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, kPuzzleLoadSuccess);
    UserData::shared()->setCurrentLevel(40, false);
    answers = loadNext();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, kPuzzleLoadFailed);
    EXPECT_EQ(listRequests(), 0u);
}

// A reply that arrives but can't be used counts as a finished refresh. The level is then looked up
// in the unchanged window and not found, which gives "no more"; only a failed transfer gives
// "failed". The store isn't reset between cases, so each one also relies on the window still
// holding its 20 puzzles from index 0.
TEST_F(PuzzleStoreTest, ARefusedReplyLeavesTheWindowAndAnswersSuccess) {
    struct Case {
        const char* what;
        Reply reply;
        int expected;  // for level 40, outside the cached window
    };
    const Case cases[] = {
        {"code 500", Reply::json(R"({"code": 500, "payload": {"puzzles": [], "total": 1}})"), kPuzzleLoadNoMore},
        {"no payload", Reply::json(R"({"code": 200})"), kPuzzleLoadNoMore},
        {"not JSON", Reply::brokenJson(), kPuzzleLoadNoMore},
        {"transfer failed", Reply::text("no", 503), kPuzzleLoadFailed},
    };
    writeCache(listJson(0, 20, 500, kNow));
    startBound();
    UserData::shared()->setCurrentLevel(40, false);
    for (const Case& c : cases) {
        apiServer().route("GET", api("puzzles/default"), c.reply);
        auto answers = loadNext();
        ASSERT_EQ(answers.size(), 1u) << c.what;
        EXPECT_EQ(answers[0].result, c.expected) << c.what;
        EXPECT_EQ(store()->getCache().start, 0) << c.what;
        EXPECT_EQ(store()->getCache().puzzles.size(), 20u) << c.what;
    }
}

TEST_F(PuzzleStoreTest, TheCacheSurvivesAReloadAndAStoppedWriteLeavesTheOldOne) {
    serveLevels(300);
    startBound();
    UserData::shared()->setCurrentLevel(50, false);
    ASSERT_EQ(loadNext()[0].id, 1051);
    const json written = kavren::parseMsgPackFile(cacheFile());
    EXPECT_EQ(written["i"], 50);
    EXPECT_EQ(written["c"], 300);
    EXPECT_EQ(written["t"], static_cast<int64_t>(kNow));
    // A stored puzzle has no index of its own; after the reload below it is worked out again from
    // the list's start, 50 + 0.
    EXPECT_EQ(written["p"][0], json::parse(R"({"data":{"md5":"x","resource":"https://cdn.example/l.zip"},"id":1051})"));
    store()->clearCache();
    store()->loadCache();
    EXPECT_EQ(store()->getCachedPuzzle(50)->id, 1051);
    EXPECT_EQ(store()->getCachedPuzzle(50)->index, 50);

    // Returning false stops the write just before the new file would replace the old one. The
    // window in memory still moves on to level 201, but the file must equal the earlier content.
    engine::FileUtils::getInstance()->onBeforeRename = [](const std::string&, const std::string&) { return false; };
    UserData::shared()->setCurrentLevel(200, false);
    ASSERT_EQ(loadNext()[0].id, 1201);
    // The hook sits on a shared object and would go on blocking renames for later users.
    engine::FileUtils::getInstance()->onBeforeRename = nullptr;
    EXPECT_EQ(kavren::parseMsgPackFile(cacheFile()), written);
}

// An unreadable cache file does not bring in the packed list: the window stays empty with start 0.
// The next load then finds nothing for level 0 and asks the server.
TEST_F(PuzzleStoreTest, ACacheThatDoesNotDecodeLeavesTheWindowEmptyAndTheNextLoadRefreshes) {
    engine::FileUtils::getInstance()->createDirectory(engine::FileUtils::getInstance()->getWritablePath() +
                                                       "puzzle_cache/meta/");
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile("\xc1\xc1 broken", cacheFile()));
    serveLevels(30);
    EXPECT_EQ(store()->getCache().puzzles.size(), 0u);
    EXPECT_EQ(store()->getCache().start, 0);
    auto answers = loadNext();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].id, 1001);
    EXPECT_EQ(listRequests(), 1u);
}

TEST_F(PuzzleStoreTest, WithoutACacheThePackedListServesTheFirstLevels) {
    // The expected values are read from the packed file itself, so the list can be replaced
    // without changing this test.
    const json packed = kavren::parseMsgPackFile(PuzzleStore::kPackedList);
    ASSERT_TRUE(packed.is_object());
    EXPECT_EQ(store()->getCache().start, packed["i"]);
    EXPECT_EQ(store()->getCache().total, packed["c"]);
    EXPECT_EQ(store()->getCacheTime(), packed["t"]);
    ASSERT_FALSE(store()->getCache().puzzles.empty());
    EXPECT_EQ(store()->getCachedPuzzle(0)->id, packed["p"][0]["id"]);
}

TEST_F(PuzzleStoreTest, PreloadingSuppliesTheCurrentLevelAndTheNineAfterIt) {
    // Downloads go to a port that refuses connections, so the tasks are created but no package can
    // arrive.
    engine::test::RefusedPort refused;
    ASSERT_TRUE(refused.init());
    writeCache(listJson(0, 30, 30, kNow, 1, refused.baseUrl() + "/"));
    startBound();
    UserData::shared()->setCurrentLevel(3, false);
    store()->preloadPuzzles();
    // Running and pending tasks are added up because their split depends on the downloader. From
    // level 3 they cover indexes 3 to 12. The count is taken before waitIdle(), while the tasks
    // still exist.
    EXPECT_EQ(PuzzleDownloader::shared()->runningTaskCount() + PuzzleDownloader::shared()->pendingTaskCount(), 10u);
    // Deleting a finished level's package.
    const std::string file = PuzzleDownloader::shared()->getStorageFile(store()->getCachedPuzzle(3));
    // The package is written by hand, as the refused download can't supply one.
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile("zip", file));
    store()->clearPuzzleStorage(store()->getCachedPuzzle(3));
    waitIdle();
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(file));
}

}  // namespace
}  // namespace account_test
