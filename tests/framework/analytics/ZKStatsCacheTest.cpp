/*
 * Checks what the event engine keeps on disk and what it makes of files it finds there. The tests
 * seed the cache and batch files directly, start an engine over them, add events, then compare the
 * files, the log and the uploads. Without a token events stay in the cache file, where they can be
 * read back; the corrupt-cache cases set one because they need the pending batch to leave. Results
 * are read only after the fixture has waited for outstanding work.
 */
#include <cstdlib>
#include <set>

#include "tests/framework/analytics/ZKStatsFixture.h"

namespace zkstats_test {
namespace {

TEST_F(ZKStatsTest, EventIsStampedAndCachedUnderANewUuid) {
    startEngine();
    // The caller's createdAt of 1 must lose to the engine's clock, which the fixture holds at
    // kEpoch, so 1700000000 is stored.
    engine().addEvent({{"eventType", "Game_a"}, {"params", {{"k", 1}}}, {"createdAt", 1}});
    waitIdle();

    json cache = readFile(cacheFile());
    ASSERT_TRUE(cache.is_object());
    ASSERT_TRUE(cache["uuid"].is_string());
    ASSERT_EQ(cache["events"].size(), 1u);
    // Comparing the whole object also fails on any extra key the engine might add.
    EXPECT_EQ(cache["events"][0], (json{{"eventType", "Game_a"},
                                         {"params", {{"k", 1}}},
                                         {"cliVer", "1.2.3"},
                                         {"createdAt", static_cast<int64_t>(kEpoch)}}));
    // Built from the fixture's getVersion "1.2.3" and getBuild "45".
    EXPECT_EQ(engine().getClientInfo(), "android/1.2.3/45");
    EXPECT_TRUE(uploads().empty());  // no token
}

TEST_F(ZKStatsTest, UuidHasSixteenCharactersAndLeavesTheCGeneratorAlone) {
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        std::string uuid = kavren::ZKStatsEngine::genUuid();
        ASSERT_EQ(uuid.size(), 16u);
        for (char c : uuid) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << uuid;
        // A repeated uuid would leave the set smaller than the 20 draws.
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 20u);

    // Equal seeds give equal sequences, so the first rand() after the second srand must match. A
    // genUuid that called rand() or srand() in between would shift it.
    std::srand(12345);
    const int expected = std::rand();
    std::srand(12345);
    (void)kavren::ZKStatsEngine::genUuid();
    EXPECT_EQ(std::rand(), expected);
}

TEST_F(ZKStatsTest, FullCacheDropsTheNextEventAndWritesNothing) {
    struct Case {
        size_t cached;
        bool accepted;
    };
    // Both sides of the limit end at 101 events: 100 cached plus the new one is accepted, while
    // 101 cached refuses the new one.
    for (const Case& c : {Case{100, true}, Case{101, false}}) {
        json events = json::array();
        for (size_t i = 0; i < c.cached; ++i) events.push_back(event("Game_" + std::to_string(i)));
        writeFile(cacheFile(), {{"uuid", "U"}, {"events", events}});
        // Kept as raw bytes, so a refused event can be shown to leave the file exactly as it was.
        const std::string before = engine::FileUtils::getInstance()->getStringFromFile(cacheFile());
        startEngine();
        engine::LogCapture log;

        add({"Game_new"});

        const json cache = readFile(cacheFile());
        EXPECT_EQ(log.contains("too many events to report, ignore"), !c.accepted) << c.cached;
        EXPECT_EQ(cache["events"].size(), 101u) << c.cached;
        EXPECT_EQ(cache["uuid"], "U");
        // In the refused case the last entry is still the seeded "Game_100".
        EXPECT_EQ(cache["events"].back()["eventType"] == "Game_new", c.accepted) << c.cached;
        if (!c.accepted) {
            EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(cacheFile()), before);
        }
    }
}

TEST_F(ZKStatsTest, EventsSurviveARestart) {
    startEngine();
    add({"Game_1", "Level_2"});
    // Taken before the restart; the second engine must go on with this uuid instead of generating
    // one.
    const std::string uuid = readFile(cacheFile())["uuid"];

    startEngine();  // a new process: same files, fresh engine
    add({"Tutorial_3"});

    const json cache = readFile(cacheFile());
    EXPECT_EQ(cache["uuid"], uuid);
    EXPECT_EQ(typesOf(cache), (std::vector<std::string>{"Game_1", "Level_2", "Tutorial_3"}));
}

// Files that cannot be read count as missing: deleted, logged, and the other file still used.
struct CorruptCase {
    const char* name;
    // Raw file content. A std::string carries its own length, so it can be empty or hold any byte
    // value.
    std::string bytes;
};
// GoogleTest finds this by argument type and prints the case name in failure messages instead of
// dumping the struct.
void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

const CorruptCase kCorruptCases[] = {
    {"Garbage", "not msgpack \xc1\xc1"},
    {"Empty", ""},
    {"TrailingBytes", std::string("\x80", 1) + "x"},
    {"NotAMap", std::string("\x92\x01\x02", 3)},
    {"InvalidUtf8", std::string("\x81\xa4uuid\xa2\xff\xfe", 9)},
};

// Both tests below run once for each entry of kCorruptCases.
class ZKStatsCorruptTest : public ZKStatsTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(ZKStatsCorruptTest, CorruptCacheDoesNotBlockThePendingBatch) {
    writeBytes(cacheFile(), GetParam().bytes);
    writeFile(batchFile(), {{"uuid", "R"}, {"events", {event("Game_old")}}});
    // The token has to be in place before startEngine: no event is added here, so the start itself
    // must send the batch.
    setToken("tok-1");
    engine::LogCapture log;

    startEngine();

    EXPECT_TRUE(log.contains("failed to parse stats cache"));
    EXPECT_FALSE(exists(cacheFile()));
    auto sent = uploads();
    ASSERT_EQ(sent.size(), 1u);
    // The batch keeps its own uuid "R"; losing the cache must not give it a new one.
    EXPECT_EQ(sent[0]["uuid"], "R");
    EXPECT_EQ(typesOf(sent[0]), std::vector<std::string>{"Game_old"});
    EXPECT_FALSE(exists(batchFile()));  // answered ok
}

TEST_P(ZKStatsCorruptTest, CorruptBatchIsDroppedAndTheCacheKept) {
    writeBytes(batchFile(), GetParam().bytes);
    // No token is set in this test, so the kept event cannot be uploaded and remains in the cache
    // for the checks below.
    writeFile(cacheFile(), {{"uuid", "C"}, {"events", {event("Game_kept")}}});
    engine::LogCapture log;

    startEngine();
    add({"Game_next"});

    EXPECT_TRUE(log.contains("failed to parse stats reporting"));
    EXPECT_FALSE(exists(batchFile()));
    // The new event is appended behind the one read from disk.
    EXPECT_EQ(cachedTypes(), (std::vector<std::string>{"Game_kept", "Game_next"}));
    EXPECT_EQ(readFile(cacheFile())["uuid"], "C");
}

// The struct's name becomes the test name suffix, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Files, ZKStatsCorruptTest, ::testing::ValuesIn(kCorruptCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SessionCase {
    const char* name;
    float seconds;
    int expectedDuration;  // -1: no end_session
};
void PrintTo(const SessionCase& c, std::ostream* os) { *os << c.name; }

class ZKStatsSessionTest : public ZKStatsTest, public ::testing::WithParamInterface<SessionCase> {};

TEST_P(ZKStatsSessionTest, BackgroundEndsTheSessionWhenItLastedFiveSeconds) {
    const SessionCase& c = GetParam();
    startEngine();
    tick(c.seconds, c.seconds);
    engine().onAppEnterBackground();
    waitIdle();

    EXPECT_TRUE(engine().isBackground());
    // A session that is too short writes nothing, so with no other events there is not even a
    // cache file.
    if (c.expectedDuration < 0) {
        EXPECT_FALSE(exists(cacheFile()));
        return;
    }
    const json cache = readFile(cacheFile());
    ASSERT_EQ(typesOf(cache), std::vector<std::string>{"end_session"});
    // Whole seconds, cut and not rounded: 65.7 gives 65, while 4.9 stays under the limit of five
    // and is not rounded up to it.
    EXPECT_EQ(cache["events"][0]["params"], (json{{"duration", c.expectedDuration}}));
}

INSTANTIATE_TEST_SUITE_P(Sessions, ZKStatsSessionTest,
                         ::testing::Values(SessionCase{"Short", 4.9f, -1}, SessionCase{"Five", 5.0f, 5},
                                           SessionCase{"Long", 65.7f, 65}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZKStatsTest, ForegroundStartsANewSession) {
    startEngine();
    // These 60 seconds would be enough for an end_session, but entering the foreground restarts
    // the count. Only the next 3 seconds apply when the app goes to the background, so nothing is
    // written.
    tick(60.0f, 60.0f);
    engine().onAppEnterForeground();
    tick(3.0f, 3.0f);
    engine().onAppEnterBackground();
    waitIdle();

    EXPECT_FALSE(exists(cacheFile()));
}

}  // namespace
}  // namespace zkstats_test
