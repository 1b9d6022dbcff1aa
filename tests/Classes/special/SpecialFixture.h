/*
 * Builds the JSON, canned server answers and on-disk files that the special store tests start
 * from, and the fixture that ties them to the account test environment. The JSON builders feed two
 * paths: the cache and packed writers put lists on disk for the store to read, while the serve
 * functions have the local server answer with the same shapes. SetUp pins the clock to kNow, which
 * is also the default time of cached lists, so such a list has age 0 unless a test gives another
 * time. Outcomes are read back through the id, query and file helpers and the counting listeners.
 */
#pragma once
// The special store with the real account store against the local API server. The store is made
// on first use, so a test writes the files it should find (cache or packed copy) first; each test
// runs in its own process (ctest). Packed copies are written under an extra asset root of the
// test's own.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/SpecialPuzzleStore.h"
#include "Classes/UserData.h"
#include "engine/platform/Clock.h"
#include "framework/base/Json.h"
#include "tests/zkui/account/AccountFixture.h"

namespace special_test {

using account_test::api;
using engine::test::apiServer;
using engine::test::Reply;
using engine::test::SeenRequest;
using nlohmann::json;

constexpr double kNow = 1767225600;

// An empty color leaves the key out altogether instead of writing an empty string.
inline json catalogJson(int id, int count, int sort = 0, const std::string& color = "") {
    json attr = {{"puzzlesCount", count}};
    if (!color.empty()) attr["color"] = color;
    return {{"id", id}, {"name", {{"en", "Cat " + std::to_string(id)}}}, {"sort", sort}, {"attr", attr}};
}

// The content follows from the id: 104 gives md5-104 and isColor true, 101 gives md5-101 and
// isColor false.
inline json puzzleJson(int id) {
    return {{"id", id},
            {"data", {{"md5", "md5-" + std::to_string(id)}, {"resource", "https://cdn.example/" + std::to_string(id) + ".zip"}}},
            {"attr", {{"isColor", id % 2 == 0}, {"thumb", "https://cdn.example/t" + std::to_string(id) + ".png"}}}};
}

// Puzzles with ids first .. first + count - 1.
inline json puzzlesJson(int first, int count) {
    // Starts as an array so that a count of 0 gives [] and not null.
    json list = json::array();
    for (int k = 0; k < count; ++k) list.push_back(puzzleJson(first + k));
    return list;
}

inline json answerJson(const json& categories) {
    return {{"code", 200}, {"payload", {{"categories", categories}}}};
}

// Ids in list order.
inline std::vector<int> idsOf(const std::vector<engine::RefPtr<SpecialPuzzleCatalog>>& list) {
    std::vector<int> ids;
    for (const auto& c : list) ids.push_back(c->id);
    return ids;
}
inline std::vector<int> idsOf(const std::vector<engine::RefPtr<SpecialPuzzle>>& list) {
    std::vector<int> ids;
    for (const auto& p : list) ids.push_back(p->id);
    return ids;
}

struct CountingCatalogListener : SpecialCatalogChangedListener {
    void onCatalogChanged() override {
        ++calls;
        if (log) log->push_back(name);
    }
    int calls = 0;
    std::string name;
    // Not owned. Listeners given the same vector record there the order in which they were called;
    // null records nothing.
    std::vector<std::string>* log = nullptr;
};

struct CountingPuzzleListener : SpecialPuzzleChangedListener {
    void onPuzzleChanged(SpecialPuzzleCatalog* catalog) override {
        ++calls;
        last = catalog;
    }
    int calls = 0;
    // Good for comparing addresses; it does not keep the catalogue alive.
    SpecialPuzzleCatalog* last = nullptr;
};

class SpecialTest : public account_test::AccountTest {
protected:
    void SetUp() override {
        AccountTest::SetUp();
        // Set before the test body can make the store, so list ages are measured from kNow and not
        // from the machine's time.
        engine::Clock::setEpoch(kNow);
        auto* files = engine::FileUtils::getInstance();
        _packedRoot = writablePath() + "packed/";
        files->createDirectory(_packedRoot + "special/");
        std::vector<std::string> roots = files->getAssetRoots();
        roots.push_back(_packedRoot);
        files->setAssetRoots(roots);
        // No packed copy unless the test writes one: an empty file reads as missing.
        writePacked("special/catalogs", std::string());
    }
    void TearDown() override {
        // Lets running work finish while a rename hook set by the test is still in place; the base
        // teardown comes last.
        waitIdle();
        engine::FileUtils::getInstance()->onBeforeRename = nullptr;
        AccountTest::TearDown();
    }

    static SpecialPuzzleStore* store() { return SpecialPuzzleStore::shared(); }
    std::string metaPath() const { return writablePath() + "special_puzzle_cache/meta/"; }

    // A failed ASSERT_TRUE leaves this helper, not the calling test: the failure is recorded and
    // the test body runs on.
    void writePacked(const std::string& name, const json& value) {
        ASSERT_TRUE(kavren::writeMsgPackFile(_packedRoot + name, value));
    }
    // Raw bytes, for empty or damaged files. Pass a std::string: a bare literal converts to json
    // just as well, and the call would be ambiguous.
    void writePacked(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(bytes, _packedRoot + name));
    }
    // Makes both directories itself, parent first, so it works before the store has been used.
    void writeMeta(const std::string& name, const json& value) {
        engine::FileUtils::getInstance()->createDirectory(writablePath() + "special_puzzle_cache/");
        engine::FileUtils::getInstance()->createDirectory(metaPath());
        ASSERT_TRUE(kavren::writeMsgPackFile(metaPath() + name, value));
    }
    void writeMetaBytes(const std::string& name, const std::string& bytes) {
        engine::FileUtils::getInstance()->createDirectory(writablePath() + "special_puzzle_cache/");
        engine::FileUtils::getInstance()->createDirectory(metaPath());
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(bytes, metaPath() + name));
    }
    // Before the store's first use: its catalogue cache.
    void cacheCatalogs(const json& list, double time = kNow) {
        writeMeta("catalogs", json{{"t", static_cast<int64_t>(time)}, {"c", list}});
    }
    void cachePuzzles(int catalogId, const json& list, double time = kNow) {
        writeMeta("puzzle_" + std::to_string(catalogId), json{{"puzzles", list}, {"ts", static_cast<int64_t>(time)}});
    }
    // Waits first, so that a write still under way has reached the disk before the file is read.
    json readMeta(const std::string& name) {
        waitIdle();
        return kavren::parseMsgPackFile(metaPath() + name);
    }

    static void serveCatalogs(const json& answer) {
        apiServer().route("GET", api("category/special"), Reply::json(answer.dump()));
    }
    // Pages of a catalogue whose k-th puzzle (0-based) has id base + k, `total` puzzles in all.
    static void servePages(int catalogId, int total, int base, std::shared_ptr<engine::test::Gate> gate = nullptr) {
        // The handler captures by value, the gate included, because it runs after this function
        // has returned.
        apiServer().route("GET", api("category/special/" + std::to_string(catalogId) + "/puzzles"),
                          [total, base, gate](const SeenRequest& r) {
                              // Holds back the answer, not the request: the server has recorded it
                              // by now, so a test can see it in pageRequests while the gate is
                              // shut.
                              if (gate) gate->wait();
                              const int start = std::stoi(r.param("start"));
                              const int length = std::stoi(r.param("length"));
                              json list = json::array();
                              // The request's start is 1-based and k is 0-based: with total 40 and
                              // base 100, a request for 6,4 runs k from 5 to 8 and gives ids 105
                              // to 108. A start past the total gives an empty list, still with
                              // code 200.
                              for (int k = start - 1; k < total && k < start - 1 + length; ++k)
                                  list.push_back(puzzleJson(base + k));
                              return Reply::json(json{{"code", 200}, {"payload", {{"puzzles", list}}}}.dump());
                          });
    }
    static std::vector<SeenRequest> pageRequests(int catalogId) {
        return requestsTo("GET", "category/special/" + std::to_string(catalogId) + "/puzzles");
    }
    // "start,length" of each page request of the catalogue.
    static std::vector<std::string> pageQueries(int catalogId) {
        std::vector<std::string> queries;
        for (const SeenRequest& r : pageRequests(catalogId)) queries.push_back(r.param("start") + "," + r.param("length"));
        return queries;
    }

    // Ends in a slash, since file names are appended to it directly.
    std::string _packedRoot;
};

}  // namespace special_test
