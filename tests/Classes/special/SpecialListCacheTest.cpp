// The special list caches against the local API server: freshness, the 1-based start, the reload
// cut versus the load-more append, the more flag, the busy answer, the queue of list loads, a
// page after its catalogue went, and the cache file and its packed fallback.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/Classes/special/SpecialFixture.h"

namespace special_test {
namespace {

// The helpers ask the store afresh on every call instead of keeping pointers, so they follow a
// merge or a cut. The first call of one of them makes the store, so cache and packed files must be
// written before it.
class ListCacheTest : public SpecialTest {
protected:
    SpecialPuzzleCatalog* catalog(int id = 1) { return store()->getCatalog(id); }
    SpecialPuzzleCache* cache(int id = 1) { return store()->getPuzzleCache(id); }
    std::vector<int> ids(int id = 1) { return idsOf(store()->getPuzzles(catalog(id))); }
    // Results of one cache operation, after the answer.
    std::vector<int> run(const std::function<void(SpecialPuzzleCache::ResultCallback)>& call) {
        // Shared with the callback, so the vector stays valid even if the callback is kept after
        // this function has returned.
        auto results = std::make_shared<std::vector<int>>();
        call([results](PuzzleLoadResult r) { results->push_back(r); });
        waitIdle();
        return *results;
    }
    // Index and catalogue of every entry match its position and the store's catalogue.
    void expectPositions(int id = 1) {
        const auto& list = store()->getPuzzles(catalog(id));
        for (size_t k = 0; k < list.size(); ++k) {
            EXPECT_EQ(list[k]->index, static_cast<int>(k));
            EXPECT_EQ(list[k]->catalog.get(), catalog(id));
        }
    }
};

TEST_F(ListCacheTest, AFreshListAnswersAtOnceAndAnOldOrEmptyOneAsksTheServer) {
    struct Row {
        const char* name;
        int cached;
        double age;
        bool asks;
    };
    // The limit is inclusive: an age of 3600 seconds still counts as fresh, 3601 does not. The
    // last row has age 0 but no entries, so emptiness alone is enough to ask the server.
    const Row rows[] = {{"fresh", 3, 0, false}, {"an_hour", 3, 3600, false}, {"old", 3, 3601, true}, {"empty", 0, 0, true}};
    // One store per process: each row is a catalogue of its own.
    json list = json::array();
    for (int i = 0; i < 4; ++i) list.push_back(catalogJson(i + 1, 40, i));
    cacheCatalogs(list);
    for (int i = 0; i < 4; ++i) {
        // Row i caches ids from 100 * (i + 1), the same ids the server gives for that catalogue,
        // so a reload does not change which puzzles come first.
        cachePuzzles(i + 1, puzzlesJson(100 * (i + 1), rows[i].cached), kNow - rows[i].age);
        servePages(i + 1, 40, 100 * (i + 1));
    }
    for (int i = 0; i < 4; ++i) {
        // The result is 0 whether the list came from the cache or the server; the request count
        // below tells the two apart.
        EXPECT_EQ(run([&](auto done) { cache(i + 1)->loadPuzzles(done, 30); }), std::vector<int>{0}) << rows[i].name;
        EXPECT_EQ(pageRequests(i + 1).size(), rows[i].asks ? 1u : 0u) << rows[i].name;
    }
}

TEST_F(ListCacheTest, TheFirstPageIntoAnEmptyListAppendsAndTheSecondCutsAndRecordsTheTime) {
    cacheCatalogs(json::array({catalogJson(1, 40)}));
    servePages(1, 40, 100);
    // Neither a cache file nor a packed list exists for this catalogue, so the cache starts empty
    // with time 0.
    EXPECT_EQ(cache()->time, 0);
    EXPECT_EQ(run([&](auto done) { cache()->loadPuzzles(done, 30); }), std::vector<int>{0});
    EXPECT_EQ(pageQueries(1), std::vector<std::string>{"1,30"}) << "1-based start";
    EXPECT_EQ(ids().size(), 30u);
    EXPECT_EQ(cache()->time, 0) << "appended: no list time";
    expectPositions();

    // The time is still 0, so the list counts as old and the next load asks again, now from the
    // progress: entries 0 to 4 stay, the request starts at 6, and 5 + 30 gives 35 entries.
    UserData::shared()->setSpecialCatalogProgress(1, 5);
    EXPECT_EQ(run([&](auto done) { cache()->loadPuzzles(done, 30); }), std::vector<int>{0});
    EXPECT_EQ(pageQueries(1), (std::vector<std::string>{"1,30", "6,30"}));
    EXPECT_EQ(ids().size(), 35u);
    EXPECT_EQ(ids()[4], 104);
    EXPECT_EQ(ids()[34], 134);
    EXPECT_EQ(cache()->time, static_cast<int64_t>(kNow)) << "cut at the progress";
    expectPositions();
    // The file must match the cache in memory in full, time included, not just in its length.
    const json file = readMeta("puzzle_1");
    EXPECT_EQ(file, cache()->toJson());
    EXPECT_EQ(file["puzzles"].size(), 35u);
}

TEST_F(ListCacheTest, APackedListWithAnOldTimeIsReplacedFromTheProgressOn) {
    cacheCatalogs(json::array({catalogJson(1, 40)}));
    // Ids from 900 set the packed entries apart from the server's ids from 100, so the place where
    // the list was cut shows in the result.
    writePacked("special/puzzle_1", json{{"puzzles", puzzlesJson(900, 10)}, {"ts", 5}});
    servePages(1, 40, 100);
    EXPECT_EQ(ids().size(), 10u);
    EXPECT_EQ(cache()->time, 5);
    UserData::shared()->setSpecialCatalogProgress(1, 4);
    EXPECT_EQ(run([&](auto done) { cache()->loadPuzzles(done, 3); }), std::vector<int>{0});
    // Progress 4 keeps the first four packed entries; the page of 3 then starts at 0-based
    // position 4, which the server answers with 104 to 106.
    EXPECT_EQ(ids(), (std::vector<int>{900, 901, 902, 903, 104, 105, 106}));
    EXPECT_EQ(cache()->time, static_cast<int64_t>(kNow));
    expectPositions();
}

TEST_F(ListCacheTest, LoadMoreAppendsAndKeepsTheListTime) {
    cacheCatalogs(json::array({catalogJson(1, 40)}));
    // The time is far in the past, yet loading more does not reload the list: it asks from its
    // end, 5 entries giving start 6.
    cachePuzzles(1, puzzlesJson(100, 5), 1234);
    servePages(1, 40, 100);
    EXPECT_EQ(run([&](auto done) { cache()->loadMorePuzzles(done, 4); }), std::vector<int>{0});
    EXPECT_EQ(pageQueries(1), std::vector<std::string>{"6,4"});
    EXPECT_EQ(ids(), (std::vector<int>{100, 101, 102, 103, 104, 105, 106, 107, 108}));
    // Keeping the old time matters: an appended page must not make the older entries before it
    // look fresh to the next loadPuzzles.
    EXPECT_EQ(cache()->time, 1234);
    expectPositions();
    EXPECT_EQ(readMeta("puzzle_1")["ts"], 1234);
}

TEST_F(ListCacheTest, LoadMoreWithEverythingCachedAsksNothing) {
    cacheCatalogs(json::array({catalogJson(1, 3)}));
    cachePuzzles(1, puzzlesJson(100, 3));
    servePages(1, 3, 100);
    // The list already holds the 3 puzzles that the catalogue counts. The caller still gets its
    // one result, and it is 0, not the 2 of an empty page.
    EXPECT_EQ(run([&](auto done) { cache()->loadMorePuzzles(done, 4); }), std::vector<int>{0});
    EXPECT_TRUE(pageRequests(1).empty());
}

TEST_F(ListCacheTest, AReloadWhoseProgressLiesBeyondTheListPagesFromItsEnd) {
    cacheCatalogs(json::array({catalogJson(1, 40)}));
    // Time 0 makes the list old, so loadPuzzles has to ask the server.
    cachePuzzles(1, puzzlesJson(100, 3), 0);
    servePages(1, 40, 100);
    // With 3 entries cached, the start is held to the list's end: the request is 4,4 and not 11,4,
    // which would leave a gap between entry 2 and the new page.
    UserData::shared()->setSpecialCatalogProgress(1, 10);
    EXPECT_EQ(run([&](auto done) { cache()->loadPuzzles(done, 4); }), std::vector<int>{0});
    EXPECT_EQ(pageQueries(1), std::vector<std::string>{"4,4"});
    EXPECT_EQ(ids(), (std::vector<int>{100, 101, 102, 103, 104, 105, 106}));
    expectPositions();
}

// total and count are set apart on purpose: the server may run out of puzzles before the number
// its catalogue promises, and the flag depends on that difference.
struct MoreCase {
    const char* name;
    int total;     // puzzles the server has
    int count;     // the catalogue's puzzle count
    int start;     // 0-based
    int length;
    bool moreBefore;
    int result;
    bool moreAfter;
};

// Found by gtest through the argument's namespace, so a failure shows the case name instead of the
// raw bytes of the struct.
void PrintTo(const MoreCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter interface alone, because ListCacheTest already brings in the gtest Test base
// that TestWithParam would add a second time.
class MoreFlagTest : public ListCacheTest, public ::testing::WithParamInterface<MoreCase> {};

// Two puzzles are cached and the page starts at 2. With total 2 and count 10, the request 3,3
// comes back empty although 2 is below 10, so the flag is cleared. With count 2 the same empty
// page lies at the end of the count and the flag stays as it was.
TEST_P(MoreFlagTest, OnlyPageResultsChangeTheMoreFlag) {
    const MoreCase& c = GetParam();
    cacheCatalogs(json::array({catalogJson(1, c.count)}));
    cachePuzzles(1, puzzlesJson(100, 2));
    servePages(1, c.total, 100);
    // Set to the opposite of the expected value where a change is expected, so that a flag left
    // alone fails the test.
    catalog()->more = c.moreBefore;
    CountingPuzzleListener listener;
    store()->addPuzzleListener(catalog(), &listener);
    EXPECT_EQ(run([&](auto done) { cache()->loadPuzzleFromServer(c.start, c.length, done); }), std::vector<int>{c.result});
    EXPECT_EQ(catalog()->more, c.moreAfter);
    // The listener is told once per page in all four cases, including those where the page is
    // empty and the flag stays.
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(listener.last, catalog());
}

// The last argument turns the case name into part of the test name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Pages, MoreFlagTest,
    ::testing::Values(MoreCase{"entries_set_it", 10, 10, 2, 3, false, 0, true},
                      MoreCase{"empty_inside_the_count_clears_it", 2, 10, 2, 3, true, 2, false},
                      MoreCase{"empty_at_the_count_leaves_it", 2, 2, 2, 3, true, 2, true},
                      MoreCase{"empty_with_length_zero_leaves_it", 10, 10, 2, 0, true, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListCacheTest, ASecondRequestWhileOneRunsIsBusyAndChangesNothing) {
    cacheCatalogs(json::array({catalogJson(1, 40)}));
    auto gate = apiServer().makeGate();
    servePages(1, 40, 100, gate);
    std::vector<int> results;
    cache()->loadPuzzleFromServer(0, 5, [&](PuzzleLoadResult r) { results.push_back(r); });
    cache()->loadPuzzleFromServer(0, 5, [&](PuzzleLoadResult r) { results.push_back(r); });
    // The busy result arrives inside the second call, while the gate still holds the first
    // request; that is why 4 comes before 0 below.
    EXPECT_EQ(results, std::vector<int>{4});
    gate->open();
    waitIdle();
    EXPECT_EQ(results, (std::vector<int>{4, 0}));
    EXPECT_EQ(pageRequests(1).size(), 1u);
    EXPECT_FALSE(cache()->loading);
}

TEST_F(ListCacheTest, AFailedOrUnparsableAnswerKeepsTheListAndAnEmptyOneStillCuts) {
    cacheCatalogs(json::array({catalogJson(1, 40)}));
    cachePuzzles(1, puzzlesJson(100, 6), 77);
    struct Row {
        const char* name;
        Reply reply;
        int result;
        size_t left;
        int64_t time;
        bool more;
    };
    // The rows share one cache and run in order. The first two must leave 6 entries and time 77
    // for the next; the last one cuts the list, so it has to stay last. Its answer parses but has
    // no payload and counts as an empty page at 3: three entries stay, the time is renewed and, as
    // 3 is below 40, the flag is cleared.
    const Row rows[] = {
        {"status_500", Reply::text("down", 500), 1, 6, 77, true},
        {"broken", Reply::brokenJson(), 1, 6, 77, true},
        {"no_payload_cuts", Reply::json(R"({"code":500})"), 2, 3, static_cast<int64_t>(kNow), false},
    };
    for (const Row& row : rows) {
        // Takes the place of the previous row's answer on the same path.
        apiServer().route("GET", api("category/special/1/puzzles"), row.reply);
        EXPECT_EQ(run([&](auto done) { cache()->loadPuzzleFromServer(3, 5, done); }), std::vector<int>{row.result}) << row.name;
        EXPECT_EQ(ids().size(), row.left) << row.name;
        EXPECT_EQ(cache()->time, row.time) << row.name;
        EXPECT_EQ(catalog()->more, row.more) << row.name;
        EXPECT_FALSE(cache()->loading) << row.name;
    }
}

TEST_F(ListCacheTest, QueuedLoadsRunOneAtATimeAndPageOnFromTheNewEnd) {
    cacheCatalogs(json::array({catalogJson(1, 40), catalogJson(2, 40, 1)}));
    cachePuzzles(1, puzzlesJson(100, 2));
    // Time 0 makes this list old, so that loadPuzzles below really sends a request instead of
    // answering from the cache.
    cachePuzzles(2, puzzlesJson(200, 2), 0);
    auto gate = apiServer().makeGate();
    // Holding catalogue 1 is enough: the later loads wait in the queue behind it.
    servePages(1, 40, 100, gate);
    servePages(2, 40, 200);
    store()->loadMorePuzzles(catalog(1), 3);
    // The start is worked out when the load runs, not when it is queued: the first asks 3,3 and
    // leaves 5 entries, so this one asks 6,3. Fixed at queue time, both would have asked for the
    // same page.
    store()->loadMorePuzzles(catalog(1), 3);
    store()->loadPuzzles(catalog(2));
    EXPECT_TRUE(store()->isLoading(catalog(1)));
    EXPECT_TRUE(store()->isLoading(catalog(2))) << "queued";
    // Without this wait the count below could be read before the first request has reached the
    // server.
    ASSERT_TRUE(waitUntil([] { return !pageRequests(1).empty(); }));
    EXPECT_EQ(apiServer().requestCount(), 1u) << "one task at a time";
    gate->open();
    waitIdle();
    std::vector<std::string> order;
    for (const SeenRequest& r : apiServer().requests()) order.push_back(r.path + "?" + r.param("start") + "," + r.param("length"));
    EXPECT_EQ(order, (std::vector<std::string>{api("category/special/1/puzzles") + "?3,3", api("category/special/1/puzzles") + "?6,3",
                                               api("category/special/2/puzzles") + "?1,30"}));
    EXPECT_EQ(ids(1).size(), 8u);
    expectPositions(1);
    EXPECT_FALSE(store()->isLoading(catalog(1)));
    EXPECT_FALSE(store()->isLoading(catalog(2)));
}

TEST_F(ListCacheTest, APageAfterItsCatalogueWasRemovedIsStoredButTellsNoOne) {
    cacheCatalogs(json::array({catalogJson(1, 40), catalogJson(2, 40, 1)}));
    auto gate = apiServer().makeGate();
    servePages(1, 0, 100, gate);  // an empty page
    SpecialPuzzleCatalog* removed = catalog(1);
    // Keeps the catalogue alive after the merge drops it from the store, so its flag can still be
    // read at the end.
    engine::RefPtr<SpecialPuzzleCatalog> held(removed);
    CountingPuzzleListener listener;
    store()->addPuzzleListener(removed, &listener);
    std::vector<int> results;
    cache(1)->loadPuzzleFromServer(0, 5, [&](PuzzleLoadResult r) { results.push_back(r); });
    // The answer lists catalogue 2 alone, which removes catalogue 1 while its page is still held
    // at the gate.
    ASSERT_TRUE(store()->mergeCatalogAnswer(answerJson(json::array({catalogJson(2, 40, 1)})), static_cast<int64_t>(kNow)));
    EXPECT_EQ(store()->getCatalog(1), nullptr);
    gate->open();
    // Waits for the callback first and then for the remaining work, so that the cache file is
    // written before it is read.
    ASSERT_TRUE(waitUntil([&] { return !results.empty(); }));
    waitIdle();
    EXPECT_EQ(results, std::vector<int>{2});
    EXPECT_EQ(listener.calls, 0);
    // For a catalogue still held, an empty page at 0 with a count of 40 would have cleared the
    // flag and told the listener.
    EXPECT_TRUE(held->more) << "the flag of a catalogue no longer held stays";
    EXPECT_TRUE(readMeta("puzzle_1").is_object()) << "still written";
}

TEST_F(ListCacheTest, ADamagedCacheFallsBackToThePackedCopy) {
    cacheCatalogs(json::array({catalogJson(1, 40), catalogJson(2, 40, 1), catalogJson(3, 40, 2)}));
    writeMetaBytes("puzzle_1", std::string("\x92\x01", 2));  // an array cut short
    writeMetaBytes("puzzle_2", "");
    // An intact cache file, to show that it wins over the packed copy written for the same id
    // below.
    writeMeta("puzzle_3", json{{"puzzles", puzzlesJson(300, 1)}, {"ts", 9}});
    for (int id : {1, 2, 3}) writePacked("special/puzzle_" + std::to_string(id), json{{"puzzles", puzzlesJson(900, 2)}, {"ts", 3}});
    EXPECT_EQ(ids(1), (std::vector<int>{900, 901}));
    // The time comes from the same file as the puzzles: 3 from the packed copy here, 9 from the
    // cache file of catalogue 3.
    EXPECT_EQ(cache(1)->time, 3);
    EXPECT_EQ(ids(2), (std::vector<int>{900, 901}));
    EXPECT_EQ(ids(3), std::vector<int>{300});
    EXPECT_EQ(cache(3)->time, 9);
    for (int id : {1, 2, 3}) expectPositions(id);
}

TEST_F(ListCacheTest, AnUnknownCatalogueStillHasAnEmptyCacheAndNullEntries) {
    cacheCatalogs(json::array({catalogJson(1, 40)}));
    cachePuzzles(1, puzzlesJson(100, 2));
    EXPECT_EQ(store()->getCachePuzzleCount(nullptr), 0);
    EXPECT_EQ(store()->getPuzzle(nullptr, 0), nullptr);
    // Two puzzles are cached, so 0 and 1 are the valid positions; one step outside either end
    // gives null instead of reading past the list.
    EXPECT_EQ(store()->getPuzzle(catalog(), -1), nullptr);
    EXPECT_EQ(store()->getPuzzle(catalog(), 2), nullptr);
    EXPECT_EQ(store()->getPuzzle(catalog(), 1)->id, 101);
}

}  // namespace
}  // namespace special_test
