// Live-event packages against real local servers: an announcement downloads, unpacks and reports
// its package; repeats, withdrawals, failed downloads, broken and hostile archives, other URL
// schemes, the permanent folder and the asset list across a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/net/Downloader.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/Json.h"
#include "framework/liveevent/EventAsset.h"
#include "framework/liveevent/EventAssetManager.h"
#include "tests/framework/liveevent/LiveEventTestSupport.h"
#include "tests/support/EngineTest.h"

namespace kavren {
namespace {

using json = nlohmann::json;
using engine::test::Reply;
namespace fs = std::filesystem;

// Drives the asset manager from an announcement to the files on disk and compares the record
// states, the reported events, the requests made and the saved list. One server answers the
// activity request and another, started here, serves the packages. checkUpdate() publishes an
// answer, lets the manager fetch it and waits until all is done; tests that need a moment in
// between take these steps singly and hold the package back with a gate. Record pointers are
// compared across updates, because a repeat must change the record in place. The two suites at the
// end check plain functions and need no fixture.
class EventAssetManagerTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        // The base goes first, since the steps below already use writablePath().
        EngineTest::SetUp();
        engine::Clock::setEpoch(1780000000.5);  // whole seconds stay whole as game time moves
        _events = &test::recordEvents();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without the
        // server that url() points to.
        ASSERT_TRUE(_files.start());
        _package = test::packageBytes(tools::eventPackageItems({}), writablePath());
        ASSERT_FALSE(_package.empty());
        _files.route("GET", "/events/12.zip", test::zipReply(_package));
    }

    // SetUp does not call this, which lets a test write the list file first and have the manager
    // read it on first use.
    EventAssetManager* manager() { return EventAssetManager::shared(); }
    std::string url(const std::string& path) const { return _files.url(path); }
    std::string cache() const { return writablePath() + "event_cache"; }
    bool exists(const std::string& path) const { return fs::exists(path); }

    // Returns after the download and the unpacking, not just after the answer, so a caller sees
    // the final state.
    void checkUpdate(const json& activities) {
        test::announce(activities);
        manager()->checkUpdate();
        waitIdle();
    }
    // The list is MessagePack in spite of its ".json" name; a text JSON parser cannot read it.
    json listOnDisk() const { return parseMsgPackFile(cache() + "/assets.json"); }
    // Counts requests for this one path, which tells a download that was started again from one
    // that was left alone.
    size_t packageRequests() const {
        size_t n = 0;
        for (const auto& r : _files.requests()) n += r.path == "/events/12.zip";
        return n;
    }
    std::vector<std::string> eventNames() const { return test::namesOf(*_events); }
    // Serves the package at `path` but stops after a few bytes until the returned gate opens.
    std::shared_ptr<engine::test::Gate> holdPackage(const std::string& path) {
        // Must run before the announcement, as it replaces the route. With ten bytes sent the
        // request has arrived and the download is open, but it cannot finish, so the state in
        // between holds still for the test.
        auto gate = _files.makeGate();
        Reply held = test::zipReply(_package);
        held.pauseAfter = 10;
        held.pauseGate = gate;
        _files.route("GET", path, held);
        return gate;
    }

    engine::test::LocalServer _files;
    std::string _package;
    // Points to a list the test support owns and fills as events are sent; the fixture does not
    // free it.
    std::vector<test::SentEvent>* _events = nullptr;
};

TEST_F(EventAssetManagerTest, AnAnnouncedPackageIsDownloadedUnpackedAndReported) {
    auto gate = holdPackage("/events/12.zip");

    test::announce(json::array({test::activity(12, url("/events/12.zip"))}));
    manager()->checkUpdate();
    // The server's count marks the moment the download is under way. The gate is still closed, so
    // the state checked below cannot have moved on.
    ASSERT_TRUE(waitUntil([&] { return packageRequests() == 1; }));
    EventAsset* asset = manager()->findAssetById(12);
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->getState(), EventAsset::kAssetStateDownloading);
    EXPECT_EQ(asset->getName(), "event 12");

    // The same answer while it downloads starts nothing.
    manager()->checkUpdate();
    // Game time passes while the gate is closed; this is the duration reported below.
    tick(5);
    gate->open();
    waitIdle();

    EXPECT_EQ(asset->getState(), EventAsset::kAssetStateReady);
    EXPECT_EQ(packageRequests(), 1u);
    EXPECT_TRUE(exists(cache() + "/12/config.json"));
    EXPECT_TRUE(exists(cache() + "/12/pic.png"));
    // The zip goes once it is unpacked; a package that fails to unpack keeps it.
    EXPECT_FALSE(exists(cache() + "/12.zip"));
    // "st" holds the state as a number, 3 for ready; later tests read 2 for failed. Files of
    // earlier runs hold these numbers, so changing them would give old records another meaning.
    EXPECT_EQ(listOnDisk(), json({{"assets", {{{"id", 12}, {"name", "event 12"}, {"resource", url("/events/12.zip")}, {"st", 3}}}}}));
    ASSERT_EQ(eventNames(), (std::vector<std::string>{"EVT_download_start", "EVT_download_success"}));
    EXPECT_EQ((*_events)[0].params, json({{"evt_id", 12}}));
    // Start and end lie 5 seconds apart. The half second in the start time keeps a small extra
    // step of the clock from tipping the whole-second result to 4 or 6.
    EXPECT_EQ((*_events)[1].params, json({{"evt_id", 12}, {"duration", 5}}));

    // And while it is ready, again nothing.
    checkUpdate(json::array({test::activity(12, url("/events/12.zip"))}));
    EXPECT_EQ(packageRequests(), 1u);
    EXPECT_EQ(_events->size(), 2u);

    EXPECT_EQ(asset->getPath("config.json"), writablePath() + "event_cache/12/config.json");
    // An empty name gives the folder itself, without a slash at the end.
    EXPECT_EQ(asset->getPath(""), writablePath() + "event_cache/12");
    EXPECT_EQ(manager()->getFirstAsset(), asset);
    EXPECT_EQ(manager()->getAssets().size(), 1u);
}

TEST_F(EventAssetManagerTest, AWithdrawnEventLosesFolderZipAndRecord) {
    checkUpdate(json::array({test::activity(12, url("/events/12.zip"))}));
    // Holds the record beyond its removal from the manager's list; a plain pointer could be left
    // dangling when the state is read below.
    engine::RefPtr<EventAsset> asset(manager()->findAssetById(12));
    ASSERT_EQ(asset->getState(), EventAsset::kAssetStateReady);
    // Unpacking has already deleted the zip, so one is put back by hand to show that the removal
    // takes it too.
    engine::FileUtils::getInstance()->writeStringToFile("left over", cache() + "/12.zip");

    checkUpdate(json::array({test::activity(99, url("/events/99.zip"), 0)}));
    EXPECT_NE(manager()->findAssetById(12), nullptr) << "an unlisted id withdrawn changes nothing";

    checkUpdate(json::array({test::activity(12, url("/events/12.zip"), 0)}));
    EXPECT_EQ(asset->getState(), EventAsset::kAssetStateRemoved) << "holders see the removal";
    EXPECT_EQ(manager()->findAssetById(12), nullptr);
    EXPECT_FALSE(exists(cache() + "/12"));
    EXPECT_FALSE(exists(cache() + "/12.zip"));
    // The list is written again with no records rather than deleted.
    EXPECT_EQ(listOnDisk(), json({{"assets", json::array()}}));
}

TEST_F(EventAssetManagerTest, AnEventWithdrawnWhileItDownloadsLeavesNothingBehind) {
    auto gate = holdPackage("/events/12.zip");
    test::announce(json::array({test::activity(12, url("/events/12.zip"))}));
    manager()->checkUpdate();
    ASSERT_TRUE(waitUntil([&] { return packageRequests() == 1; }));
    test::announce(json::array({test::activity(12, url("/events/12.zip"), false)}));
    manager()->checkUpdate();
    // Waits for the removal while the download is still held, and opens the gate after that. The
    // rest of the package then arrives for a record that is gone, which is the order under test.
    ASSERT_TRUE(waitUntil([&] { return manager()->findAssetById(12) == nullptr; }));
    gate->open();
    waitIdle();
    EXPECT_EQ(manager()->findAssetById(12), nullptr);
    EXPECT_FALSE(exists(cache() + "/12"));
    EXPECT_FALSE(exists(cache() + "/12.zip"));
    // The cut download reports neither success nor failure.
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"EVT_download_start"}));
}

TEST_F(EventAssetManagerTest, ARecordRemovedWhileItsPackageUnpacksKeepsNoFolder) {
    // The folder comes first because both files are written into it, and both must be there before
    // the manager is first used, two steps below.
    engine::FileUtils::getInstance()->createDirectory(cache());
    ASSERT_TRUE(writeMsgPackFile(cache() + "/assets.json",
                                 {{"assets", {{{"id", 12}, {"name", "a"}, {"resource", url("/events/12.zip")}, {"st", 0}}}}}));
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(_package, cache() + "/12.zip"));
    EventAsset* asset = manager()->findAssetById(12);
    ASSERT_NE(asset, nullptr);
    // The finished download is played by hand, with the record's own URL and zip path. A real one
    // would leave no sure moment between the queued unpacking and its outcome in which to remove
    // the record.
    engine::network::DownloadTask task;
    task.requestURL = asset->getResource();
    task.storagePath = manager()->getZipStoragePath(asset);
    manager()->onFileTaskSuccess(task);  // the unpacking is queued; its outcome comes in a later tick
    // The test holds no reference of its own, so the pointer must not be used after this call.
    manager()->removeAsset(asset);
    waitIdle();
    // The unpacking may have written files by now, so a late outcome has to clean up its folder
    // and stay silent.
    EXPECT_FALSE(exists(cache() + "/12"));
    EXPECT_TRUE(_events->empty());
    EXPECT_EQ(listOnDisk(), json({{"assets", json::array()}}));
}

TEST_F(EventAssetManagerTest, AFailedDownloadIsStateTwoAndARepeatTakesTheNewUrl) {
    _files.route("GET", "/events/gone.zip", Reply::text("no", 403));
    checkUpdate(json::array({test::activity(12, url("/events/gone.zip"))}));
    EventAsset* asset = manager()->findAssetById(12);
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->getState(), EventAsset::kAssetStateFailed);
    ASSERT_EQ(eventNames(), (std::vector<std::string>{"EVT_download_start", "EVT_download_fail"}));
    EXPECT_EQ((*_events)[1].params["evt_id"], 12);
    EXPECT_TRUE((*_events)[1].params["err"].is_string());
    // The wording of the error is left open; it must be text and not empty.
    EXPECT_FALSE((*_events)[1].params["err"].get<std::string>().empty());
    EXPECT_EQ(listOnDisk()["assets"][0]["st"], 2);

    // The same id comes with another URL. A failed record takes the new one and tries again, while
    // the first test shows that a ready record starts nothing.
    checkUpdate(json::array({test::activity(12, url("/events/12.zip"))}));
    EXPECT_EQ(manager()->findAssetById(12), asset);
    EXPECT_EQ(asset->getResource(), url("/events/12.zip"));
    EXPECT_EQ(asset->getState(), EventAsset::kAssetStateReady);
    EXPECT_EQ(manager()->getAllAssets().size(), 1u);
}

// The download itself works, so the failure is reported as one of unpacking, with no
// "EVT_download_success" before it.
TEST_F(EventAssetManagerTest, ABrokenPackageKeepsItsZipAndIsStateTwo) {
    _files.route("GET", "/events/12.zip", test::zipReply("this is not a zip archive"));
    checkUpdate(json::array({test::activity(12, url("/events/12.zip"))}));
    EXPECT_EQ(manager()->findAssetById(12)->getState(), EventAsset::kAssetStateFailed);
    EXPECT_TRUE(exists(cache() + "/12.zip"));
    ASSERT_EQ(eventNames(), (std::vector<std::string>{"EVT_download_start", "EVT_decompress_fail"}));
    EXPECT_EQ((*_events)[1].params, json({{"evt_id", 12}}));
}

// Each archive has a good "config.json" ahead of the bad entry, so one bad name must fail the
// package as a whole. "a/../../evil.txt" goes down one folder and up two, ending outside; the
// backslash form does so where "\\" separates folders; "ok/../.." names a folder and no file.
TEST_F(EventAssetManagerTest, HostileEntryNamesFailThePackageAndNothingLandsOutside) {
    const char* names[] = {"../evil.txt", "a/../../evil.txt", "/tmp/evil.txt", "a\\..\\evil.txt", "..", "ok/../.."};
    // A fresh id for each name gives each its own record, zip and folder, so no case is decided by
    // the state the one before it left.
    int id = 20;
    for (const char* name : names) {
        const std::string path = "/events/" + std::to_string(id) + ".zip";
        _files.route("GET", path,
                     test::zipReply(test::packageBytes({{"config.json", "{}"}, {name, "evil"}}, writablePath())));
        checkUpdate(json::array({test::activity(id, url(path))}));
        EventAsset* asset = manager()->findAssetById(id);
        ASSERT_NE(asset, nullptr) << name;
        EXPECT_EQ(asset->getState(), EventAsset::kAssetStateFailed) << name;
        EXPECT_EQ(_events->back().name, "EVT_decompress_fail") << name;
        ++id;
    }
    EXPECT_FALSE(exists(writablePath() + "evil.txt"));
    EXPECT_FALSE(exists(cache() + "/evil.txt"));
    EXPECT_FALSE(exists("/tmp/evil.txt"));
    // Only the packages' folders, their zips and the list are in the cache.
    for (const auto& entry : fs::recursive_directory_iterator(writablePath())) {
        // Walks the whole writable folder, not just the places checked above, and so also finds a
        // file that landed somewhere unforeseen.
        const std::string p = entry.path().string();
        EXPECT_EQ(p.find("evil"), std::string::npos) << p;
    }
}

TEST_F(EventAssetManagerTest, OnlyWebUrlsAreDownloaded) {
    engine::FileUtils::getInstance()->writeStringToFile(_package, writablePath() + "local.zip");
    const std::string urls[] = {"file://" + writablePath() + "local.zip", "ftp://127.0.0.1/x.zip", "gopher://x", ""};
    int id = 30;
    for (const std::string& u : urls) {
        checkUpdate(json::array({test::activity(id, u)}));
        EventAsset* asset = manager()->findAssetById(id);
        // A refused URL still gets a record and a failure event, so it shows up like other failed
        // downloads.
        ASSERT_NE(asset, nullptr) << u;
        EXPECT_EQ(asset->getState(), EventAsset::kAssetStateFailed) << u;
        EXPECT_EQ(_events->back().name, "EVT_download_fail") << u;
        EXPECT_FALSE(exists(cache() + "/" + std::to_string(id))) << u;
        ++id;
    }
}

TEST_F(EventAssetManagerTest, MovingToPermanentStoragePutsTheFileOnTheSearchPath) {
    checkUpdate(json::array({test::activity(12, url("/events/12.zip"))}));
    EventAsset* asset = manager()->findAssetById(12);
    ASSERT_EQ(asset->getState(), EventAsset::kAssetStateReady);

    manager()->moveToPermanentStorage(asset, "pic.png");
    const std::string moved = writablePath() + "event_permanent/pic.png";
    EXPECT_TRUE(exists(moved));
    EXPECT_FALSE(exists(cache() + "/12/pic.png"));
    // The file is found by its bare name, which needs the permanent folder to be on the search
    // path and not just the file to be in it.
    EXPECT_EQ(engine::FileUtils::getInstance()->fullPathForFilename("pic.png"), moved);

    // Seen from the package's folder, "../12/config.json" leads back to a file that exists, yet it
    // is refused: the rule judges the written path, not where it ends up. getPath() answers with
    // an empty string, and the move then does nothing.
    for (const char* bad : {"../12/config.json", "/etc/passwd", "a\\b"}) {
        EXPECT_EQ(asset->getPath(bad), "") << bad;
        manager()->moveToPermanentStorage(asset, bad);
    }
    EXPECT_TRUE(exists(cache() + "/12/config.json"));
    EXPECT_FALSE(exists(writablePath() + "config.json"));
}

// Of the four entries the text is skipped, while the record with a number for a name is kept with
// an empty one, so three remain. The first has state 1, a download in progress.
TEST_F(EventAssetManagerTest, TheListOfAnEarlierRunIsReadBackAndACutDownloadRetried) {
    engine::FileUtils::getInstance()->createDirectory(cache());
    json list = {{"assets",
                  {{{"id", 12}, {"name", "cut"}, {"resource", url("/events/12.zip")}, {"st", 1}},
                   {{"id", 13}, {"name", "ready"}, {"resource", "https://example.invalid/13.zip"}, {"st", 3}},
                   "not a record",
                   {{"id", 14}, {"name", 5}, {"st", 0}}}}};
    ASSERT_TRUE(writeMsgPackFile(cache() + "/assets.json", list));

    // A reference to the manager's own list, so the checks after the update see the changed
    // records.
    const auto& all = manager()->getAllAssets();
    ASSERT_EQ(all.size(), 3u);
    // No download is running after a restart, so a record left in that state could wait forever;
    // read back as failed, it can be tried again.
    EXPECT_EQ(all[0]->getState(), EventAsset::kAssetStateFailed) << "a download the end of the app cut off";
    EXPECT_EQ(all[1]->getState(), EventAsset::kAssetStateReady);
    EXPECT_EQ(all[2]->getName(), "");
    // The first ready record, not the first in the list.
    EXPECT_EQ(manager()->getFirstAsset(), all[1]);
    EXPECT_EQ(manager()->findAssetByUrl("https://example.invalid/13.zip"), all[1]);

    checkUpdate(json::array({test::activity(12, url("/events/12.zip"))}));
    EXPECT_EQ(all[0]->getState(), EventAsset::kAssetStateReady);
    // This list holds the ready records, now 12 and 13, while the file keeps all three.
    EXPECT_EQ(manager()->getAssets().size(), 2u);
    EXPECT_EQ(readAssetList(listOnDisk()).size(), 3u);
}

TEST_F(EventAssetManagerTest, ABadAnswerChangesNothing) {
    for (const std::string& body : {std::string("broken {"), std::string("{}"), std::string("{\"activities\": 3}"), std::string("[]")}) {
        // Each pass replaces the route, so the next request gets the new body. The bodies fail at
        // different depths: no JSON, no "activities", "activities" that is no array, and a top
        // level that is no object.
        engine::test::apiServer().route("GET", "/api/activity", Reply::json(body));
        manager()->checkUpdate();
        waitIdle();
        EXPECT_TRUE(manager()->getAllAssets().empty()) << body;
    }
    engine::test::apiServer().route("GET", "/api/activity", Reply::text("down", 500));
    manager()->checkUpdate();
    waitIdle();
    EXPECT_TRUE(manager()->getAllAssets().empty());
    EXPECT_TRUE(_events->empty());
}

TEST(EventAnnouncementTest, EnableReadsAsAnInt) {
    struct Case {
        json enable;
        bool on;
    } cases[] = {{1, true}, {true, true}, {7, true}, {2.7, true}, {0.5, false}, {0, false},
                 {false, false}, {"1", false}, {nullptr, false}, {-1, true}};
    for (const Case& c : cases) {
        json element = {{"id", 3}};
        // null in the table stands for a missing member.
        if (!c.enable.is_null()) element["enable"] = c.enable;
        std::vector<EventAnnouncement> read;
        ASSERT_TRUE(readActivityAnswer(json{{"activities", {element, "x"}}}.dump(), read));
        // The element "x" is no object but still gives an entry, switched off, so the entries keep
        // the positions of the answer.
        ASSERT_EQ(read.size(), 2u);
        EXPECT_EQ(read[0].enabled, c.on) << c.enable.dump();
        EXPECT_EQ(read[0].id, 3);
        EXPECT_FALSE(read[1].enabled);
    }
}

// Returns the part before the last separator, "a/b" for "a/b/c.png", and the whole text when there
// is none. The POSIX function of the same name gives the last part instead.
TEST(EventAssetPathsTest, BasenameAndSafeRelativePaths) {
    EXPECT_EQ(basename("a/b/c.png"), "a/b");
    EXPECT_EQ(basename("c.png"), "c.png");
    EXPECT_EQ(basename("a\\b.png"), "a");
    // Just a whole ".." segment is refused, so "..a/b.." passes, while "a/../b" fails although it
    // would stay inside. The path is a std::string built with a length, because a plain literal
    // would end at its zero byte.
    struct Case {
        std::string path;
        bool safe;
    } cases[] = {{"config.json", true}, {"a/b/c.png", true}, {"a/./b", true}, {"..a/b..", true},
                 {"", false},           {"/abs", false},     {"../x", false}, {"a/../b", false},
                 {"a/..", false},       {"a\\b", false},     {std::string("a\0b", 3), false}};
    for (const Case& c : cases) EXPECT_EQ(isSafeRelativePath(c.path), c.safe) << c.path;
}

}  // namespace
}  // namespace kavren
