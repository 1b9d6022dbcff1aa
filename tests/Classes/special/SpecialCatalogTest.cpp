// The special catalogue store: construction from the cache or the packed copy, the hourly refresh
// after a sign-in, the merge of an answer, the colour text, and the choice of the next offer.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Classes/TaskManager.h"
#include "tests/Classes/special/SpecialFixture.h"

namespace special_test {
namespace {

// --- construction ------------------------------------------------------------------------------

struct StartCase {
    const char* name;
    // What lies in the cache file: no file, a readable list, bytes that cannot be read, or a file
    // with nothing in it. The last three cases below a good cache must all fall through to the
    // packed copy.
    enum Cache { kNone, kGood, kDamaged, kEmpty } cache;
    bool packed;
    // The ids expected in the store, in list order, and below them the time expected with them.
    // Both come from the same source, never one from the cache and one from the packed copy.
    std::vector<int> ids;
    int64_t time;
};

// GoogleTest finds this function by the type's namespace and uses it to print the parameter when a
// case fails, so the output shows the name instead of raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class StoreStartTest : public SpecialTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StoreStartTest, ReadsTheCacheElseThePackedCopy) {
    const StartCase& c = GetParam();
    // The files are written before store() is called for the first time, because the store reads
    // them while it is being built.
    if (c.cache == StartCase::kGood) cacheCatalogs(json::array({catalogJson(1, 5), catalogJson(2, 5)}), 1000);
    if (c.cache == StartCase::kDamaged) writeMetaBytes("catalogs", std::string("\x82\xa1t", 3));
    if (c.cache == StartCase::kEmpty) writeMetaBytes("catalogs", "");
    // Id 9 and time 500 appear nowhere in the good cache, so the result tells which of the two
    // sources was read.
    if (c.packed) writePacked("special/catalogs", json{{"t", 500}, {"c", json::array({catalogJson(9, 4)})}});
    EXPECT_EQ(idsOf(store()->catalogs), c.ids);
    EXPECT_EQ(store()->catalogTime, c.time);
    // The three folders must exist whatever was found, even with neither cache nor packed copy,
    // since later writes go into them.
    for (const char* folder : {"special_puzzle_cache/", "special_puzzle_cache/meta/", "special_puzzle_cache/data/"})
        EXPECT_TRUE(engine::FileUtils::getInstance()->isDirectoryExist(writablePath() + folder)) << folder;
}

// The last argument turns the name field into the test's name, so names must be unique within the
// suite and hold only letters, digits and underscores. With no source at all the list is empty and
// the time is 0.
INSTANTIATE_TEST_SUITE_P(
    Sources, StoreStartTest,
    ::testing::Values(StartCase{"cache_over_packed", StartCase::kGood, true, {1, 2}, 1000},
                      StartCase{"no_cache_packed", StartCase::kNone, true, {9}, 500},
                      StartCase{"damaged_cache_packed", StartCase::kDamaged, true, {9}, 500},
                      StartCase{"empty_cache_packed", StartCase::kEmpty, true, {9}, 500},
                      StartCase{"nothing_at_all", StartCase::kNone, false, {}, 0},
                      StartCase{"damaged_cache_no_packed", StartCase::kDamaged, false, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct FilterCase {
    const char* name;
    // Goes under "c" just as it stands, so a case can also put an object or a plain string where a
    // list is expected.
    json list;
    std::vector<int> ids;
};

void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class StoreFilterTest : public SpecialTest, public ::testing::WithParamInterface<FilterCase> {};

// The order of the two steps shows with 4 (no puzzles), -1, 5. Dropping the empty 4 first brings
// -1 to the front, where it is dropped as well, and 5 remains. The other way round -1 would stay.
TEST_P(StoreFilterTest, DropsEmptyCataloguesThenALeadingMinusOne) {
    const FilterCase& c = GetParam();
    writePacked("special/catalogs", json{{"t", 1}, {"c", c.list}});
    EXPECT_EQ(idsOf(store()->catalogs), c.ids);
}

// At most one -1 goes: of two in a row the second stays, and one behind another catalogue is kept.
// An object is read by its values in key order, and a string gives an empty list.
INSTANTIATE_TEST_SUITE_P(
    Lists, StoreFilterTest,
    ::testing::Values(
        FilterCase{"leading_minus_one_and_empty", json::array({catalogJson(-1, 3), catalogJson(4, 0), catalogJson(5, 2)}), {5}},
        FilterCase{"minus_one_second_stays", json::array({catalogJson(5, 2), catalogJson(-1, 3)}), {5, -1}},
        FilterCase{"minus_one_first_after_zero_removal", json::array({catalogJson(4, 0), catalogJson(-1, 3), catalogJson(5, 2)}), {5}},
        FilterCase{"only_the_first_position", json::array({catalogJson(-1, 3), catalogJson(-1, 3)}), {-1}},
        FilterCase{"object_values_are_read", json{{"a", catalogJson(6, 1)}, {"b", catalogJson(7, 1)}}, {6, 7}},
        FilterCase{"not_a_list", json("nope"), {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The list and its time are read separately. The bad time leaves 0, which counts as over an hour
// old, so the next refresh asks the server although the catalogues are usable.
TEST_F(SpecialTest, AnUnreadableTimeKeepsTheCataloguesReadBeforeIt) {
    writePacked("special/catalogs", json{{"t", "soon"}, {"c", json::array({catalogJson(3, 2)})}});
    EXPECT_EQ(idsOf(store()->catalogs), std::vector<int>{3});
    EXPECT_EQ(store()->catalogTime, 0);
}

// --- records -----------------------------------------------------------------------------------

struct ColorCase {
    const char* name;
    json color;  // null: no "color" key
    // Color4B takes red, green, blue and then alpha, while the text has alpha first. The expected
    // value and the expected text are therefore ordered differently.
    engine::Color4B read;
    const char* written;
};

void PrintTo(const ColorCase& c, std::ostream* os) { *os << c.name; }

// Records need neither store nor server, so this suite does without the fixture of the others.
class CatalogColorTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(CatalogColorTest, TheColourIsWrittenAlphaFirstAndReadsBackTheSame) {
    const ColorCase& c = GetParam();
    json object = catalogJson(1, 2);
    if (!c.color.is_null()) object["attr"]["color"] = c.color;
    auto catalog = engine::adoptRef(new SpecialPuzzleCatalog());
    from_json(object, *catalog);
    EXPECT_EQ(catalog->color, c.read);
    // The assignment goes through the record's own conversion to JSON, the counterpart of
    // from_json above.
    json written = *catalog;
    EXPECT_EQ(written["attr"]["color"], c.written);
    // Reads into a fresh record, so a colour left over from the first reading cannot hide a text
    // that fails to read back.
    auto again = engine::adoptRef(new SpecialPuzzleCatalog());
    from_json(written, *again);
    EXPECT_EQ(again->color, c.read);
}

// "#80AABBCC" gives alpha 0x80 and red 0xaa and is written back in lower case. "#abc" doubles its
// digits to aa, bb, cc and gets alpha ff. A missing, empty or non-string value gives all zeros,
// but a text that is no colour gives opaque white.
INSTANTIATE_TEST_SUITE_P(
    Texts, CatalogColorTest,
    ::testing::Values(ColorCase{"eight_digits", "#ff112233", {0x11, 0x22, 0x33, 0xff}, "#ff112233"},
                      ColorCase{"eight_digits_translucent", "#80AABBCC", {0xaa, 0xbb, 0xcc, 0x80}, "#80aabbcc"},
                      ColorCase{"six_digits", "#112233", {0x11, 0x22, 0x33, 0xff}, "#ff112233"},
                      ColorCase{"three_digits", "#abc", {0xaa, 0xbb, 0xcc, 0xff}, "#ffaabbcc"},
                      ColorCase{"missing", nullptr, {0, 0, 0, 0}, "#00000000"},
                      ColorCase{"empty", "", {0, 0, 0, 0}, "#00000000"},
                      ColorCase{"not_a_string", 7, {0, 0, 0, 0}, "#00000000"},
                      ColorCase{"bad_text_is_white", "red", {255, 255, 255, 255}, "#ffffffff"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpecialRecords, KeysOfTheWrongTypeLeaveTheirFields) {
    auto catalog = engine::adoptRef(new SpecialPuzzleCatalog());
    // Fills the record with good values first. The second reading has a bad value under each of
    // these keys, so whatever is checked afterwards must come from this line.
    from_json(json{{"id", 4}, {"name", {{"en", "Cats"}, {"fr", "Chats"}}}, {"sort", 2}, {"attr", {{"puzzlesCount", 9}}}}, *catalog);
    // 1.5e30 is a number but far outside the range of an int, so it is refused like the wrong
    // types and sort stays 2.
    from_json(json{{"id", "x"}, {"name", {{"en", 3}}}, {"sort", 1.5e30}, {"attr", {{"puzzlesCount", "9"}}}}, *catalog);
    EXPECT_EQ(catalog->id, 4);
    // A bad text in the new map leaves the whole old map in place, including the French name that
    // the second object does not mention.
    EXPECT_EQ(catalog->name.at("fr"), "Chats");
    EXPECT_EQ(catalog->sort, 2);
    EXPECT_EQ(catalog->puzzleCount, 9);
    // Neither reading mentions this flag, so it still has the true that a new record starts with.
    EXPECT_TRUE(catalog->more);

    auto puzzle = engine::adoptRef(new SpecialPuzzle());
    from_json(puzzleJson(8), *puzzle);
    from_json(json{{"id", nullptr}, {"data", {{"md5", 1}, {"resource", false}}}, {"attr", {{"isColor", 1}, {"thumb", 2}}}}, *puzzle);
    EXPECT_EQ(puzzle->id, 8);
    EXPECT_EQ(puzzle->md5, "md5-8");
    EXPECT_EQ(puzzle->resource, "https://cdn.example/8.zip");
    EXPECT_TRUE(puzzle->isColor);
    EXPECT_EQ(puzzle->thumb, "https://cdn.example/t8.png");
    // Index, catalogue and package never reach the JSON.
    puzzle->index = 5;
    EXPECT_EQ(json(*puzzle), puzzleJson(8));
}

// update() copies names, sort and count from the other record and returns whether one of them
// differed. The return value decides whether a merge counts as a change, so a colour that alone
// differs must give false.
TEST(SpecialRecords, AnUpdateTakesNamesSortAndCountButNeverTheColourOrId) {
    struct Row {
        const char* name;
        json other;
        bool changed;
    };
    const json base = catalogJson(3, 10, 1, "#ff010203");
    // The last row differs just by an added language. Names are compared as whole maps, so that is
    // a change even though the English text is the same.
    const Row rows[] = {
        {"same", base, false},
        {"colour_only", catalogJson(3, 10, 1, "#ff999999"), false},
        {"sort", catalogJson(3, 10, 2), true},
        {"count", catalogJson(3, 11, 1), true},
        {"name_text", json{{"id", 3}, {"name", {{"en", "Other"}}}, {"sort", 1}, {"attr", {{"puzzlesCount", 10}}}}, true},
        {"extra_language", json{{"id", 3}, {"name", {{"en", "Cat 3"}, {"de", "Katze"}}}, {"sort", 1}, {"attr", {{"puzzlesCount", 10}}}}, true},
    };
    for (const Row& row : rows) {
        auto stored = engine::adoptRef(new SpecialPuzzleCatalog());
        from_json(base, *stored);
        // New records start with true, so false here shows that the update leaves the flag alone
        // instead of taking it from the other record.
        stored->more = false;
        auto other = engine::adoptRef(new SpecialPuzzleCatalog());
        from_json(row.other, *other);
        // Set after reading, so that the two ids differ in every row and a copied id would be
        // noticed.
        other->id = 99;
        EXPECT_EQ(stored->update(other.get()), row.changed) << row.name;
        EXPECT_EQ(stored->id, 3) << row.name;
        EXPECT_EQ(stored->color, engine::Color4B(1, 2, 3, 255)) << row.name;
        EXPECT_FALSE(stored->more) << row.name;
        // Holds for the unchanged rows too: whatever update() returns, the three fields it covers
        // end up equal.
        EXPECT_EQ(stored->name, other->name) << row.name;
        EXPECT_EQ(stored->sort, other->sort) << row.name;
        EXPECT_EQ(stored->puzzleCount, other->puzzleCount) << row.name;
    }
}

// --- refresh -----------------------------------------------------------------------------------

struct AgeCase {
    // Seconds between the time stored with the list and the test's present, kNow.
    double age;
    bool asks;
};

void PrintTo(const AgeCase& c, std::ostream* os) { *os << c.age << " s"; }

class RefreshAgeTest : public SpecialTest, public ::testing::WithParamInterface<AgeCase> {};

// The limit itself is still fresh: at 3600 seconds nothing is sent, at 3601 the store asks.
TEST_P(RefreshAgeTest, AsksOnlyWhenTheListIsOverAnHourOld) {
    cacheCatalogs(json::array({catalogJson(1, 5)}), kNow - GetParam().age);
    serveCatalogs(answerJson(json::array({catalogJson(1, 5)})));
    EXPECT_EQ(store()->isCatalogCacheExpired(), GetParam().asks);
    store()->refreshCatalogs();
    waitIdle();
    // A fresh list causes no traffic at all, so the sign-in is skipped along with the catalogue
    // request.
    EXPECT_EQ(requestsTo("GET", "category/special").size(), GetParam().asks ? 1u : 0u);
    EXPECT_EQ(requestsTo("POST", "user/register").size(), GetParam().asks ? 1u : 0u) << "a sign-in first";
}

// An age of kNow puts the stored time at 0, the value a store without a readable time has. The
// cast in the name function matters: to_string of a double would add a decimal point, which a test
// name may not contain.
INSTANTIATE_TEST_SUITE_P(Ages, RefreshAgeTest,
                         ::testing::Values(AgeCase{0, false}, AgeCase{3599, false}, AgeCase{3600, false},
                                           AgeCase{3601, true}, AgeCase{kNow, true}),
                         [](const auto& info) { return "age_" + std::to_string(static_cast<long long>(info.param.age)); });

TEST_F(SpecialTest, ARefreshSignsInThenSendsOneRequestAndAnotherWhileItRunsSendsNone) {
    // The reply waits at the gate, so the request stays open for as long as the test needs to look
    // at the running state and refresh again.
    auto gate = apiServer().makeGate();
    apiServer().route("GET", api("category/special"), [gate](const SeenRequest&) {
        gate->wait();
        return Reply::json(answerJson(json::array({catalogJson(1, 5)})).dump());
    });
    // Returns before the sign-in is answered. The running flag covers the catalogue request alone
    // and turns true only after the sign-in, which is why the test waits for it below.
    store()->refreshCatalogs();
    EXPECT_FALSE(store()->isCatalogRequestRunning()) << "not while the sign-in is pending";
    ASSERT_TRUE(waitUntil([] { return store()->isCatalogRequestRunning(); }));
    // This call falls into the running request and must be dropped, not queued: the count further
    // down is still one after everything has settled.
    store()->refreshCatalogs();
    gate->open();
    ASSERT_TRUE(waitUntil([] { return !store()->isCatalogRequestRunning(); }));
    waitIdle();
    const std::vector<std::string> lines = requestLines();
    // An ASSERT, so that the test stops here when too few requests were seen instead of reading
    // front() of an empty list.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(), "POST " + api("user/register"));
    EXPECT_EQ(requestsTo("GET", "category/special").size(), 1u);
    EXPECT_EQ(store()->catalogTime, static_cast<int64_t>(kNow));
    // The answer has set the time to kNow, so this refresh finds a fresh list and sends nothing.
    store()->refreshCatalogs();
    waitIdle();
    EXPECT_EQ(requestsTo("GET", "category/special").size(), 1u) << "fresh now";
}

TEST_F(SpecialTest, AFailedSignInSendsNoCatalogueRequest) {
    apiServer().route("POST", api("user/register"), Reply::text("down", 500));
    // The catalogue answer is ready all the same. If the store asked despite the failed sign-in,
    // the request would be counted and the list would fill.
    serveCatalogs(answerJson(json::array({catalogJson(1, 5)})));
    store()->refreshCatalogs();
    waitIdle();
    EXPECT_TRUE(requestsTo("GET", "category/special").empty());
    EXPECT_TRUE(store()->catalogs.empty());
}

// --- merge -------------------------------------------------------------------------------------

struct MergeCase {
    const char* name;
    json answer;
    // Whether the answer was taken, which renews the time and the cache file. It is separate from
    // told: an answer equal to the stored list is accepted, yet nobody is told.
    bool accepted;
    std::vector<int> ids;
    int told;  // listener calls
    // Puzzle counts expected after the merge, in the same order as ids.
    std::vector<int> counts;
};

void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }

class MergeTest : public SpecialTest, public ::testing::WithParamInterface<MergeCase> {};

// Stored: 1 (sort 1, 5 puzzles), 2 (sort 2, 6 puzzles).
TEST_P(MergeTest, MergesTheAnswerTellsOnChangeAndWritesTheCache) {
    const MergeCase& c = GetParam();
    cacheCatalogs(json::array({catalogJson(1, 5, 1), catalogJson(2, 6, 2)}), 1000);
    // A change makes the store load the lists of its catalogues, so each id used in the cases
    // needs a reply here.
    for (int id : {1, 2, 3, 4}) servePages(id, 0, 100 * id);
    // Both listeners write to one log, which shows that they are told in the order in which they
    // were added.
    CountingCatalogListener first, second;
    std::vector<std::string> order;
    first.name = "first";
    second.name = "second";
    first.log = second.log = &order;
    store()->addCatalogListener(&first);
    store()->addCatalogListener(&second);
    serveCatalogs(c.answer);
    std::vector<bool> done;
    // The callback reports that the request came back, not that the answer was taken, so it gets
    // true even for the refused answers. It must come exactly once.
    store()->loadCatalogFromServer([&](bool ok) { done.push_back(ok); });
    waitIdle();
    EXPECT_EQ(done, std::vector<bool>{true});
    EXPECT_EQ(idsOf(store()->catalogs), c.ids);
    std::vector<int> counts;
    for (const auto& catalog : store()->catalogs) counts.push_back(catalog->puzzleCount);
    EXPECT_EQ(counts, c.counts);
    EXPECT_EQ(first.calls, c.told);
    EXPECT_EQ(second.calls, c.told);
    if (c.told) {
        EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    }
    // A list load for every catalogue after a change only, in list order.
    std::vector<int> loaded;
    // Walks the requests in the order they arrived, so the comparison below checks the order of
    // the list loads as well as their number.
    for (const SeenRequest& r : apiServer().requests())
        for (int id : {1, 2, 3, 4})
            if (r.path == api("category/special/" + std::to_string(id) + "/puzzles")) loaded.push_back(id);
    // Without a change no list is loaded. After one, the catalogues that remain are all loaded,
    // not just those that changed: with a new 3 sorted in front the order is 3, 1, 2.
    EXPECT_EQ(loaded, c.told ? c.ids : std::vector<int>{});
    const json cache = readMeta("catalogs");
    if (c.accepted) {
        EXPECT_EQ(store()->catalogTime, static_cast<int64_t>(kNow));
        // An accepted answer rewrites the file even if the list stayed the same, because the new
        // time has to outlast a restart.
        EXPECT_EQ(cache, store()->catalogsJson());
        EXPECT_EQ(cache["t"], static_cast<int64_t>(kNow));
    } else {
        EXPECT_EQ(store()->catalogTime, 1000);
        EXPECT_EQ(cache["t"], 1000) << "file untouched";
    }
}

// The unchanged case sends the catalogues in reverse, and sorting puts them back. With equal sort
// keys the known 1 and 2 stay in front and the new ones follow as sent, 4 before 3. A count of 0
// never replaces a known count and never adds a catalogue. With code 200 an unusable payload
// empties the list, but a missing payload refuses the answer.
INSTANTIATE_TEST_SUITE_P(
    Answers, MergeTest,
    ::testing::Values(
        MergeCase{"unchanged", answerJson(json::array({catalogJson(2, 6, 2), catalogJson(1, 5, 1)})), true, {1, 2}, 0, {5, 6}},
        MergeCase{"new_one_sorted_in", answerJson(json::array({catalogJson(1, 5, 1), catalogJson(2, 6, 2), catalogJson(3, 4, 0)})),
                  true, {3, 1, 2}, 1, {4, 5, 6}},
        MergeCase{"equal_keys_keep_their_order",
                  answerJson(json::array({catalogJson(1, 5, 7), catalogJson(2, 6, 7), catalogJson(4, 1, 7), catalogJson(3, 1, 7)})),
                  true, {1, 2, 4, 3}, 1, {5, 6, 1, 1}},
        MergeCase{"count_changed", answerJson(json::array({catalogJson(1, 8, 1), catalogJson(2, 6, 2)})), true, {1, 2}, 1, {8, 6}},
        MergeCase{"known_with_zero_count_keeps_old_count",
                  answerJson(json::array({catalogJson(1, 0, 1), catalogJson(2, 6, 2)})), true, {1, 2}, 0, {5, 6}},
        MergeCase{"unknown_with_zero_count_skipped",
                  answerJson(json::array({catalogJson(1, 5, 1), catalogJson(2, 6, 2), catalogJson(4, 0, 0)})), true, {1, 2}, 0, {5, 6}},
        MergeCase{"missing_one_removed", answerJson(json::array({catalogJson(2, 6, 2)})), true, {2}, 1, {6}},
        MergeCase{"no_categories_empties", json{{"code", 200}, {"payload", json::object()}}, true, {}, 1, {}},
        MergeCase{"payload_not_object_empties", json{{"code", 200}, {"payload", 3}}, true, {}, 1, {}},
        MergeCase{"code_not_200", json{{"code", 500}, {"payload", {{"categories", json::array()}}}}, false, {1, 2}, 0, {5, 6}},
        MergeCase{"code_missing", json{{"payload", {{"categories", json::array()}}}}, false, {1, 2}, 0, {5, 6}},
        MergeCase{"no_payload", json{{"code", 200}}, false, {1, 2}, 0, {5, 6}},
        MergeCase{"not_an_object", json::array({1, 2}), false, {1, 2}, 0, {5, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpecialTest, AFailedOrUnparsableAnswerChangesNothing) {
    cacheCatalogs(json::array({catalogJson(1, 5)}), 1000);
    struct Row {
        Reply reply;
        bool ok;
    };
    // A server error reports false, while a reply that arrives but cannot be parsed reports true.
    // In both cases list, time and file stay as they were.
    const Row rows[] = {{Reply::text("gone", 500), false}, {Reply::brokenJson(), true}};
    for (const Row& row : rows) {
        apiServer().route("GET", api("category/special"), row.reply);
        std::vector<bool> done;
        store()->loadCatalogFromServer([&](bool ok) { done.push_back(ok); });
        waitIdle();
        EXPECT_EQ(done, std::vector<bool>{row.ok});
        // The flag has to be cleared after a failure too, or later refreshes would be taken for
        // duplicates of a request that has ended.
        EXPECT_FALSE(store()->isCatalogRequestRunning());
        EXPECT_EQ(idsOf(store()->catalogs), std::vector<int>{1});
        EXPECT_EQ(store()->catalogTime, 1000);
        EXPECT_EQ(readMeta("catalogs")["t"], 1000);
    }
}

TEST_F(SpecialTest, CacheWritesGoToATemporaryNameAndAreRenamedInOrder) {
    cacheCatalogs(json::array({catalogJson(1, 5)}), 1000);
    std::mutex mutex;
    std::vector<std::string> temps;
    const std::string target = metaPath() + "catalogs";
    // Called before each rename with the temporary and the final name. Other files may pass
    // through it as well, so just the renames onto the catalogue file are collected, and returning
    // true lets the rename go ahead.
    engine::FileUtils::getInstance()->onBeforeRename = [&](const std::string& temp, const std::string& to) {
        // The lock lets the hook be called from a thread other than the test's.
        std::lock_guard<std::mutex> lock(mutex);
        if (to == target) temps.push_back(temp);
        return true;
    };
    // Three merges in a row without waiting, with times 2006, 2007 and 2008. Their writes may
    // still be pending together, so the order in which they land is really tested.
    for (int count : {6, 7, 8}) {
        ASSERT_TRUE(store()->mergeCatalogAnswer(answerJson(json::array({catalogJson(1, count)})), 2000 + count));
    }
    waitIdle();
    EXPECT_EQ(temps.size(), 3u);
    for (const std::string& temp : temps) EXPECT_NE(temp, target);
    const json cache = readMeta("catalogs");
    EXPECT_EQ(cache["t"], 2008) << "the last write lands last";
    EXPECT_EQ(cache["c"][0]["attr"]["puzzlesCount"], 8);
}

// --- next offer --------------------------------------------------------------------------------

struct InfoCase {
    const char* name;
    std::vector<int> counts;    // catalogues 1, 2, 3... in list order
    // How many puzzles of each catalogue have been offered. A catalogue has room while this is
    // below its count.
    std::vector<int> progress;
    std::vector<bool> more;
    // Number of the offer. Taken modulo the number of catalogues, it picks the one to try first.
    int n;
    int catalog;  // 0: none
    // Position of the puzzle to offer, which equals the chosen catalogue's progress, or -1 when
    // there is none.
    int index;
};

void PrintTo(const InfoCase& c, std::ostream* os) { *os << c.name; }

class PuzzleInfoTest : public SpecialTest, public ::testing::WithParamInterface<InfoCase> {};

// The first candidate needs nothing but room. If it is full, the ones after it are tried in turn,
// wrapping round, and those need both room and the more flag.
TEST_P(PuzzleInfoTest, TheFirstCandidateElseTheNextWithRoomAndMore) {
    const InfoCase& c = GetParam();
    json list = json::array();
    // The position doubles as the sort key, so the list order stays the order of the ids 1, 2, 3
    // and the case tables can be read by position.
    for (size_t i = 0; i < c.counts.size(); ++i) list.push_back(catalogJson(static_cast<int>(i) + 1, c.counts[i], static_cast<int>(i)));
    cacheCatalogs(list);
    for (size_t i = 0; i < c.counts.size(); ++i) {
        UserData::shared()->setSpecialCatalogProgress(static_cast<int>(i) + 1, c.progress[i]);
        // Set on the loaded record itself, since records come out of the cache with the flag on.
        store()->catalogs[i]->more = c.more[i];
    }
    auto [catalog, index] = store()->getPuzzleInfo(c.n);
    EXPECT_EQ(catalog ? catalog->id : 0, c.catalog);
    EXPECT_EQ(index, c.index);
}

// With counts 2, 10, 3 and progress 2, 5, 0, offer 3 starts at 3 % 3 = 0. Catalogue 1 is full, so
// catalogue 2 gives index 5. Without more on catalogue 2, offer 0 passes over it to catalogue 3,
// index 0, yet offer 1 still takes catalogue 2 because it is the first candidate there.
INSTANTIATE_TEST_SUITE_P(
    Rotation, PuzzleInfoTest,
    ::testing::Values(InfoCase{"a_full_gives_b", {2, 10, 3}, {2, 5, 0}, {true, true, true}, 0, 2, 5},
                      InfoCase{"b_first", {2, 10, 3}, {2, 5, 0}, {true, true, true}, 1, 2, 5},
                      InfoCase{"c_first", {2, 10, 3}, {2, 5, 0}, {true, true, true}, 2, 3, 0},
                      InfoCase{"wraps_to_a_full_then_b", {2, 10, 3}, {2, 5, 0}, {true, true, true}, 3, 2, 5},
                      InfoCase{"first_candidate_ignores_more", {2, 10, 3}, {2, 5, 0}, {true, false, true}, 1, 2, 5},
                      InfoCase{"fallback_needs_more", {2, 10, 3}, {2, 5, 0}, {true, false, true}, 0, 3, 0},
                      InfoCase{"all_full", {2, 3}, {2, 3}, {true, true}, 5, 0, -1},
                      InfoCase{"room_only_without_more", {2, 3}, {2, 1}, {true, false}, 0, 0, -1},
                      InfoCase{"negative_n", {2, 3}, {0, 0}, {true, true}, -1, 0, -1},
                      InfoCase{"no_catalogues", {}, {}, {}, 0, 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpecialTest, TheProgressRebuildPlacesEveryOfferWithTheStoredProgress) {
    cacheCatalogs(json::array({catalogJson(1, 10, 0), catalogJson(2, 10, 1), catalogJson(3, 1, 2)}));
    UserData::shared()->setSpecialCatalogProgress(3, 1);  // full: its turns go to the next one
    // Offers 0 to 4 are placed anew. Offer 2 belongs to catalogue 3, which is full by its stored
    // progress, so the search wraps to catalogue 1. The new counts replace the old ones
    // afterwards, so catalogue 3 ends at 0 and not at its earlier 1.
    store()->setCatalogProgress(5);
    EXPECT_EQ(UserData::shared()->getSpecialCatalogProgress(1), 3);  // offers 0, 2, 3
    EXPECT_EQ(UserData::shared()->getSpecialCatalogProgress(2), 2);  // offers 1, 4
    EXPECT_EQ(UserData::shared()->getSpecialCatalogProgress(3), 0);
    store()->setCatalogProgress(0);
    for (int id : {1, 2, 3}) EXPECT_EQ(UserData::shared()->getSpecialCatalogProgress(id), 0) << id;
}

// With room in both, the offers simply alternate: 0, 2 and 4 go to the first catalogue, 1 and 3 to
// the second.
TEST_F(SpecialTest, TwoCataloguesWithRoomShareFiveOffersThreeAndTwo) {
    cacheCatalogs(json::array({catalogJson(1, 10, 0), catalogJson(2, 10, 1)}));
    store()->setCatalogProgress(5);
    EXPECT_EQ(UserData::shared()->getSpecialCatalogProgress(1), 3);
    EXPECT_EQ(UserData::shared()->getSpecialCatalogProgress(2), 2);
}

TEST_F(SpecialTest, TheNextPuzzleIsTheCachedEntryOrNullAndNoneWithoutACatalogue) {
    cacheCatalogs(json::array({catalogJson(1, 10, 0)}));
    cachePuzzles(1, puzzlesJson(500, 3));
    // Serves both as the table of expected answers and as the record of what the callback
    // received, with -1 standing for no puzzle.
    struct Row {
        int progress;
        int result, id, index;
    };
    // Three of ten puzzles are cached. Progress 3 still has room but no entry, so the answer is
    // result 0 with a null puzzle, and callers must check the pointer as well. Progress 10 fills
    // the catalogue and gives result 2.
    const Row rows[] = {{0, 0, 500, 0}, {2, 0, 502, 2}, {3, 0, -1, -1}, {10, 2, -1, -1}};
    for (const Row& row : rows) {
        UserData::shared()->setSpecialCatalogProgress(1, row.progress);
        std::vector<Row> answers;
        store()->loadNextPuzzle(0, [&](PuzzleLoadResult r, SpecialPuzzle* p) {
            answers.push_back({row.progress, r, p ? p->id : -1, p ? p->index : -1});
        });
        // The callback has run before loadNextPuzzle returns, so state that the caller sets up
        // after the call comes too late for it.
        ASSERT_EQ(answers.size(), 1u) << "before the call returns";
        EXPECT_EQ(answers[0].result, row.result) << row.progress;
        EXPECT_EQ(answers[0].id, row.id) << row.progress;
        EXPECT_EQ(answers[0].index, row.index) << row.progress;
    }
    waitIdle();
    // The missing entry at progress 3 is not fetched from here; bringing it in is left to the
    // preload.
    EXPECT_TRUE(pageRequests(1).empty());
}

TEST_F(SpecialTest, TheFirstUnfinishedIndexSkipsCompletedPuzzles) {
    cacheCatalogs(json::array({catalogJson(1, 10, 0), catalogJson(2, 10, 1)}));
    cachePuzzles(1, puzzlesJson(500, 4));
    EXPECT_EQ(store()->getFirstUnfinishedIndex(1), 0);
    UserData::shared()->onSpecialCompleted(500);
    UserData::shared()->onSpecialCompleted(501);
    EXPECT_EQ(store()->getFirstUnfinishedIndex(1), 2);
    UserData::shared()->onSpecialCompleted(502);
    UserData::shared()->onSpecialCompleted(503);
    // 0 is also the answer when nothing is left, when the list is empty and when the catalogue is
    // unknown, so a caller cannot tell these cases from an unfinished first puzzle.
    EXPECT_EQ(store()->getFirstUnfinishedIndex(1), 0) << "all completed";
    EXPECT_EQ(store()->getFirstUnfinishedIndex(2), 0) << "empty list";
    EXPECT_EQ(store()->getFirstUnfinishedIndex(7), 0) << "no such catalogue";
}

TEST_F(SpecialTest, APuzzleIsLockedFromTheProgressOnUnlessCompleted) {
    cacheCatalogs(json::array({catalogJson(1, 10, 0)}));
    cachePuzzles(1, puzzlesJson(500, 4));
    // Progress 2 opens the puzzles at 0 and 1. Those at 2 and 3 lie beyond it, but 503 at index 3
    // has been completed and so stays open, leaving only index 2 locked.
    UserData::shared()->setSpecialCatalogProgress(1, 2);
    UserData::shared()->onSpecialCompleted(503);
    std::vector<bool> locked;
    for (const auto& puzzle : store()->getPuzzles(store()->getCatalog(1))) locked.push_back(puzzle->isLocked());
    EXPECT_EQ(locked, (std::vector<bool>{false, false, true, false}));
}

// --- preload -----------------------------------------------------------------------------------

TEST_F(SpecialTest, ThePreloadAnswersAtOnceWhenTheEntryIsCachedOrNothingCanBeOffered) {
    cacheCatalogs(json::array({catalogJson(1, 3, 0)}));
    cachePuzzles(1, puzzlesJson(500, 3));
    struct Row {
        int progress, result;
    };
    // The last entry, index 2, is still cached and gives 0. Progress 3 equals the count, so no
    // catalogue can offer anything and the result is 2.
    for (const Row& row : {Row{0, 0}, Row{2, 0}, Row{3, 2}}) {
        UserData::shared()->setSpecialCatalogProgress(1, row.progress);
        std::vector<int> answers;
        store()->preloadNextPuzzle([&](PuzzleLoadResult r) { answers.push_back(r); });
        // Compared before waitIdle, so an answer that came later through the server would fail
        // here.
        EXPECT_EQ(answers, std::vector<int>{row.result}) << row.progress;
    }
    waitIdle();
    EXPECT_TRUE(pageRequests(1).empty());
}

TEST_F(SpecialTest, ThePreloadPagesInTheMissingEntriesAndThreeMore) {
    cacheCatalogs(json::array({catalogJson(1, 50, 0)}));
    cachePuzzles(1, puzzlesJson(500, 2));
    servePages(1, 50, 500);
    TaskManager::shared()->levelTask();
    TaskManager::shared()->specialTask->claimed = 0;
    // Index 4 is wanted while the list holds two entries, so two are missing before it. With three
    // more that makes 5.
    UserData::shared()->setSpecialCatalogProgress(1, 4);
    std::vector<int> answers;
    store()->preloadNextPuzzle([&](PuzzleLoadResult r) { answers.push_back(r); });
    waitIdle();
    EXPECT_EQ(answers, std::vector<int>{0});
    // The query starts at entry 3, counted from one, and asks for 5 entries. These are indexes 2
    // to 6, which bring the list to seven puzzles.
    EXPECT_EQ(pageQueries(1), std::vector<std::string>{"3,5"});
    EXPECT_EQ(idsOf(store()->getPuzzles(store()->getCatalog(1))), (std::vector<int>{500, 501, 502, 503, 504, 505, 506}));
    // A puzzle from a later page gets its index from its place in the whole list, not from its
    // place in the page.
    EXPECT_EQ(store()->getPuzzle(store()->getCatalog(1), 4)->index, 4);
}

TEST_F(SpecialTest, ThePreloadDuringAQueuedLoadOfTheSameListIsBusy) {
    cacheCatalogs(json::array({catalogJson(1, 50, 0)}), kNow);
    // The gate holds back the page, so the list is still loading when the preload asks for the
    // same one.
    auto gate = apiServer().makeGate();
    servePages(1, 50, 500, gate);
    store()->loadPuzzles(store()->getCatalog(1));  // empty list: asks the server
    EXPECT_TRUE(store()->isLoading(store()->getCatalog(1)));
    std::vector<int> answers;
    store()->preloadNextPuzzle([&](PuzzleLoadResult r) { answers.push_back(r); });
    // The busy answer, 4, comes at once. The preload neither waits for the running load nor gets a
    // second answer when that ends.
    EXPECT_EQ(answers, std::vector<int>{4});
    gate->open();
    waitIdle();
    EXPECT_FALSE(store()->isLoading(store()->getCatalog(1)));
    // One query in total, the one of the plain load for the first 30 entries, so the busy preload
    // has sent none of its own.
    EXPECT_EQ(pageQueries(1), std::vector<std::string>{"1,30"});
}

}  // namespace
}  // namespace special_test

namespace special_test {
namespace {

// The app's own packed copies, as a fresh install reads them.
class PackedSpecialTest : public account_test::AccountTest {};

TEST_F(PackedSpecialTest, ThePackedCataloguesAndListsAreReadable) {
    SpecialPuzzleStore* store = SpecialPuzzleStore::shared();
    ASSERT_EQ(idsOf(store->catalogs), (std::vector<int>{101, 102, 103}));
    EXPECT_EQ(store->catalogTime, 0) << "a fresh install asks the server";
    for (const auto& catalog : store->catalogs) {
        EXPECT_FALSE(catalog->getName().empty()) << catalog->id;
        // A record without a readable colour has alpha 0, so this shows that the packed data
        // brings a colour for each catalogue.
        EXPECT_NE(catalog->color.a, 0) << catalog->id;
        const auto& list = store->getPuzzles(catalog.get());
        ASSERT_FALSE(list.empty()) << catalog->id;
        // The packed list may hold just the beginning of a catalogue, but never more puzzles than
        // the catalogue says it has.
        EXPECT_LE(static_cast<int>(list.size()), catalog->puzzleCount);
        for (size_t k = 0; k < list.size(); ++k) {
            EXPECT_EQ(list[k]->index, static_cast<int>(k));
            // Compares addresses: the puzzle must point back to the very record in the store's
            // list, not to an equal copy.
            EXPECT_EQ(list[k]->catalog.get(), catalog.get());
            // Searching backwards from position 0 can match only at the start, so this is a test
            // for the prefix.
            EXPECT_EQ(list[k]->resource.rfind("https://", 0), 0u) << list[k]->resource;
        }
    }
}

}  // namespace
}  // namespace special_test
