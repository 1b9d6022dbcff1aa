// The level package downloader against a real local server: shared tasks, the preload queue,
// cached, packed and downloaded files with their analytics, failures and the quota.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/net/Downloader.h"
#include "tests/Classes/levels/LevelFixture.h"
#include "tests/support/SentEvents.h"

namespace levels_test {
namespace {

using engine::test::LocalServer;
using engine::test::Reply;

// Runs the shared downloader against a local server and judges each case by up to three traces:
// the answers its callbacks collect, the requests the server saw and the "Puzzle_DL" events sent.
// A test makes a puzzle whose md5 fits _bytes, asks for it, lets waitIdle finish the work and then
// compares. The callbacks capture locals of the test by reference, so waitIdle has to come before
// those locals end. QuotaTest builds on the same fixture and adds files of several MiB to push the
// download folder over its size limit.
class PackageDownloaderTest : public LevelTest {
protected:
    // The base set-up comes first because it points the downloader at this test's folder. Events
    // sent before this point are cleared, so events() lists just what the test itself causes.
    void SetUp() override {
        LevelTest::SetUp();
        ASSERT_TRUE(_server.start());
        stats_test::clearSent();
        _bytes = packageBytes(smallPackage());
    }
    void TearDown() override {
        // The limit is set through a static call and would outlast the fixture, so a test that
        // lowered it must not pass it on to the next one.
        engine::network::Downloader::setFreeSpaceLimit(-1);
        LevelTest::TearDown();
    }
    // A package served at /p/NAME.zip.
    engine::RefPtr<Puzzle> served(const std::string& name, int id = 7) {
        // The route is a pattern, hence the escaped dot, while the URL below carries the plain
        // one. The digest given to the puzzle is that of the bytes served, so a finished transfer
        // passes the check.
        _server.route("GET", "/p/" + name + "\\.zip", Reply::text(_bytes));
        return puzzleFor(_server.url("/p/" + name + ".zip"), _bytes, id);
    }
    static PuzzleDownloader* downloader() { return PuzzleDownloader::shared(); }
    // Names of the package events sent, in order.
    static std::vector<std::string> events() {
        std::vector<std::string> names;
        // Filtering by prefix keeps unrelated events out of the exact list comparisons.
        for (const auto& sent : stats_test::sentTo("firebase"))
            if (sent.name.starts_with("Puzzle_DL")) names.push_back(sent.name);
        return names;
    }
    static json lastParams(const std::string& name) {
        json found;
        // Later matches overwrite earlier ones, so the last event of that name wins. Events
        // without parameters are skipped, and the result stays a null json when none matched.
        for (const auto& sent : stats_test::sentTo("firebase"))
            if (sent.name == name && sent.params) found = *sent.params;
        return found;
    }

    // A new fixture is made for each test, so request counts start at zero.
    LocalServer _server;
    // The package that served() hands out; it must be filled before served() is called, since both
    // the reply and the digest come from it.
    std::string _bytes;
};

TEST_F(PackageDownloaderTest, TwoRequestsForOneUrlShareOneDownloadAndAnswerInCallOrder) {
    auto first = served("shared");
    // Same URL but another id: the two requests can be joined by address alone, and the pId of 7
    // checked below shows that the event speaks for the first caller.
    auto second = puzzleFor(first->resource, _bytes, 8);
    std::vector<int> answers;
    // The offsets tell the callers apart and keep the result visible: success is 0, so 100 and 200
    // mean both succeeded, in call order.
    downloader()->downloadNow(first.get(), [&](PuzzleLoadResult r) { answers.push_back(100 + r); });
    downloader()->downloadNow(second.get(), [&](PuzzleLoadResult r) { answers.push_back(200 + r); });
    waitIdle();
    EXPECT_EQ(answers, (std::vector<int>{100, 200}));
    // Two callers, yet one request and one start/success pair.
    EXPECT_EQ(_server.requestCount(), 1u);
    EXPECT_EQ(events(), (std::vector<std::string>{"Puzzle_DL_start", "Puzzle_DL_success"}));
    EXPECT_EQ(lastParams("Puzzle_DL_success")["type"], "common");
    EXPECT_EQ(lastParams("Puzzle_DL_success")["pId"], 7);
    EXPECT_TRUE(downloader()->isDownloaded(first.get()));
}

TEST_F(PackageDownloaderTest, ACallbackThatAsksAgainGetsANewTaskAndItsOwnAnswer) {
    auto puzzle = served("again");
    std::vector<std::string> answers;
    downloader()->downloadNow(puzzle.get(), [&](PuzzleLoadResult first) {
        answers.push_back("first " + std::to_string(first));
        // This call is made while the first task is giving its answers. It needs a task of its
        // own, because a callback added to a task that is already finishing could be left without
        // an answer.
        downloader()->downloadNow(puzzle.get(), [&](PuzzleLoadResult second) {
            answers.push_back("second " + std::to_string(second));
        });
    });
    waitIdle();
    EXPECT_EQ(answers, (std::vector<std::string>{"first 0", "second 0"}));
    EXPECT_EQ(_server.requestCount(), 1u);  // the second found the verified file
    // Both tasks must be gone, including the one begun inside a callback.
    EXPECT_EQ(downloader()->runningTaskCount(), 0u);
}

TEST_F(PackageDownloaderTest, PreloadsWaitInLineAndADownloadNowOfAQueuedOneStartsIt) {
    std::vector<engine::RefPtr<Puzzle>> puzzles;
    for (int i = 0; i < 10; ++i) puzzles.push_back(served("level" + std::to_string(i), i));
    for (auto& p : puzzles) downloader()->preload(p.get());
    // Read before waitIdle, so nothing has finished yet: of ten preloads one runs and nine wait.
    EXPECT_EQ(downloader()->runningTaskCount(), 1u);
    EXPECT_EQ(downloader()->pendingTaskCount(), 9u);
    // Asked again: nothing new.
    downloader()->preload(puzzles[0].get());
    // One repeat is for the running task and this one for the last in the queue, so both places
    // are checked for duplicates.
    downloader()->preload(puzzles[9].get());
    EXPECT_EQ(downloader()->pendingTaskCount(), 9u);

    std::vector<PuzzleLoadResult> answers;
    downloader()->downloadNow(puzzles[5].get(), [&](PuzzleLoadResult r) { answers.push_back(r); });
    // level5 leaves the queue and runs beside level0, so 1 + 1 run and 9 - 1 wait. An urgent
    // request does not wait for the preload slot.
    EXPECT_EQ(downloader()->runningTaskCount(), 2u);
    EXPECT_EQ(downloader()->pendingTaskCount(), 8u);
    waitIdle();
    EXPECT_EQ(answers, std::vector<PuzzleLoadResult>{kPuzzleLoadSuccess});
    EXPECT_EQ(downloader()->runningTaskCount(), 0u);
    EXPECT_EQ(downloader()->pendingTaskCount(), 0u);
    // Ten, not eleven: the queue does not fetch level5 a second time.
    EXPECT_EQ(_server.requestCount(), 10u);
    for (auto& p : puzzles) EXPECT_TRUE(downloader()->isDownloaded(p.get()));
    // The queue ran in order: level0 and level5 side by side (either may reach the server first),
    // then 1, 2, ...
    std::vector<std::string> paths;
    for (const auto& r : _server.requests()) paths.push_back(r.path);
    // Stops the test here on a wrong count, since the iterator range and back() below need enough
    // elements.
    ASSERT_EQ(paths.size(), 10u);
    EXPECT_EQ(std::set<std::string>(paths.begin(), paths.begin() + 2),
              (std::set<std::string>{"/p/level0.zip", "/p/level5.zip"}));
    EXPECT_EQ(paths.back(), "/p/level9.zip");

    // A file that is there is not preloaded again.
    _server.clearRequests();
    // preload takes no callback, so the request count is what shows that nothing was fetched.
    downloader()->preload(puzzles[3].get());
    waitIdle();
    EXPECT_EQ(_server.requestCount(), 0u);
}

TEST_F(PackageDownloaderTest, ACachedFileWithAnotherDigestIsRemovedAndDownloadedAgain) {
    auto puzzle = served("corrupt");
    // A file is already at the path the downloader will look at, so its existence alone must not
    // count as a hit; the digest decides.
    writeFile(downloader()->getStorageFile(puzzle.get()), "not the package");
    std::vector<PuzzleLoadResult> answers;
    downloader()->downloadNow(puzzle.get(), [&](PuzzleLoadResult r) { answers.push_back(r); });
    waitIdle();
    EXPECT_EQ(answers, std::vector<PuzzleLoadResult>{kPuzzleLoadSuccess});
    // The corrupt event comes before the start event: the bad file is dealt with first, then an
    // ordinary download follows.
    EXPECT_EQ(events(), (std::vector<std::string>{"Puzzle_DL_corrupt", "Puzzle_DL_start", "Puzzle_DL_success"}));
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(downloader()->getStorageFile(puzzle.get())), _bytes);

    // A valid cached file answers without a request or an event.
    _server.clearRequests();
    // Events, requests and answers are all reset, so the checks below speak for the second call
    // alone.
    stats_test::clearSent();
    answers.clear();
    downloader()->downloadNow(puzzle.get(), [&](PuzzleLoadResult r) { answers.push_back(r); });
    waitIdle();
    EXPECT_EQ(answers, std::vector<PuzzleLoadResult>{kPuzzleLoadSuccess});
    EXPECT_EQ(_server.requestCount(), 0u);
    EXPECT_TRUE(events().empty());
}

TEST_F(PackageDownloaderTest, APackedCopyIsCopiedWithoutAnEventOrARequest) {
    auto puzzle = puzzleFor("https://cdn.example/packed.zip", _bytes);
    // The local server has no route for this address, so the bytes can come from the packed copy
    // alone.
    writePacked(puzzle->resource, _bytes);
    EXPECT_TRUE(downloader()->isBuiltInPuzzle(puzzle.get()));
    std::vector<PuzzleLoadResult> answers;
    downloader()->downloadNow(puzzle.get(), [&](PuzzleLoadResult r) { answers.push_back(r); });
    waitIdle();
    EXPECT_EQ(answers, std::vector<PuzzleLoadResult>{kPuzzleLoadSuccess});
    EXPECT_TRUE(events().empty());
    // The packed bytes end up in the download folder, where later reads find them like a
    // downloaded file.
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(downloader()->getStorageFile(puzzle.get())), _bytes);
}

TEST_F(PackageDownloaderTest, FailedDownloadsAnswerByCauseAndLeaveNoFile) {
    struct Case {
        const char* what;
        Reply reply;
        int64_t freeSpace;
        PuzzleLoadResult result;
        const char* reason;  // "" for the transfer's own text
    };
    // The first case offers 4096 bytes against a limit of 100, so it ends as storage full before
    // its wrong digest matters. The other two run with -1, which lifts the limit, and share one
    // result code; the third is told apart by its reason "corrupt".
    const Case cases[] = {
        {"storage full", Reply::text(std::string(4096, 'x')), 100, kPuzzleLoadStorageFull, ""},
        {"not found", Reply::text("gone", 404), -1, kPuzzleLoadFailed, ""},
        {"wrong bytes", Reply::text("these are not the package's bytes"), -1, kPuzzleLoadFailed, "corrupt"},
    };
    int n = 0;
    for (const Case& c : cases) {
        stats_test::clearSent();
        // Set anew in each round, or the 100 of the first case would also fail the later ones.
        engine::network::Downloader::setFreeSpaceLimit(c.freeSpace);
        // A separate address per case (fail0, fail1, fail2) keeps routes and stored files from
        // mixing.
        const std::string name = "fail" + std::to_string(n++);
        _server.route("GET", "/p/" + name + "\\.zip", c.reply);
        auto puzzle = puzzleFor(_server.url("/p/" + name + ".zip"), _bytes);
        std::vector<PuzzleLoadResult> answers;
        downloader()->downloadNow(puzzle.get(), [&](PuzzleLoadResult r) { answers.push_back(r); });
        waitIdle();
        EXPECT_EQ(answers, std::vector<PuzzleLoadResult>{c.result}) << c.what;
        EXPECT_FALSE(downloader()->isDownloaded(puzzle.get())) << c.what;
        EXPECT_EQ(events(), (std::vector<std::string>{"Puzzle_DL_start", "Puzzle_DL_fail"})) << c.what;
        const json params = lastParams("Puzzle_DL_fail");
        // An empty reason means that the text belongs to the transfer, so it is enough that some
        // text is there. The gtest macros are built so that this else pairs with the if as
        // written.
        if (*c.reason) EXPECT_EQ(params["reason"], c.reason) << c.what;
        else EXPECT_TRUE(params["reason"].is_string() && !params["reason"].get<std::string>().empty()) << c.what;
    }
}

TEST_F(PackageDownloaderTest, OnlyWebAddressesAreDownloaded) {
    const std::string local = writablePath() + "secret.zip";
    writeFile(local, _bytes);
    for (const std::string& url : {"file://" + local, std::string("ftp://127.0.0.1/x.zip"), std::string("p.zip")}) {
        // A new capture per round, so each address has to produce its own message.
        engine::LogCapture log;
        auto puzzle = puzzleFor(url, _bytes);
        std::vector<PuzzleLoadResult> answers;
        downloader()->downloadNow(puzzle.get(), [&](PuzzleLoadResult r) { answers.push_back(r); });
        waitIdle();
        EXPECT_EQ(answers, std::vector<PuzzleLoadResult>{kPuzzleLoadFailed}) << url;
        EXPECT_FALSE(downloader()->isDownloaded(puzzle.get())) << url;
        EXPECT_TRUE(log.contains("refused a URL that is not http(s)")) << url;
    }
    // Refused addresses end before the start event, unlike failed transfers.
    EXPECT_TRUE(events().empty());
}

// The old files add up to 9 + 8 + 7 = 24 MiB, over the limit of 20 before the new package arrives,
// and finishing a download triggers the clean-up.
class QuotaTest : public PackageDownloaderTest {
protected:
    // Files of 9, 8 and 7 MiB, oldest first, then a download.
    std::vector<std::string> fillThenDownload(bool holdOldest) {
        std::vector<std::string> files;
        for (int mib : {9, 8, 7}) {
            files.push_back(downloader()->getStoragePath() + "old" + std::to_string(mib) + ".zip");
            // Shifting by 20 turns MiB into bytes: 9 << 20 is 9437184.
            writeFile(files.back(), std::string(static_cast<size_t>(mib) << 20, 'o'));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));  // distinct change times
        }
        // The hold is by path and covers the download, during which the clean-up runs. It is given
        // back below because the downloader is shared.
        if (holdOldest) downloader()->holdFile(files[0]);
        auto puzzle = served("fresh");
        std::vector<PuzzleLoadResult> answers;
        downloader()->downloadNow(puzzle.get(), [&](PuzzleLoadResult r) { answers.push_back(r); });
        waitIdle();
        EXPECT_EQ(answers, std::vector<PuzzleLoadResult>{kPuzzleLoadSuccess});
        if (holdOldest) downloader()->releaseFile(files[0]);
        // The new package is index 3, after the old files at 0 to 2 in order of age.
        files.push_back(downloader()->getStorageFile(puzzle.get()));
        return files;
    }
    static bool exists(const std::string& path) { return engine::FileUtils::getInstance()->isFileExist(path); }
};

// Dropping the 9 MiB file leaves 15 MiB and the new package, which fits, so the clean-up stops
// after one file.
TEST_F(QuotaTest, TheOldestFilesGoUntilTheFolderFitsTwentyMebibytes) {
    auto files = fillThenDownload(false);
    EXPECT_FALSE(exists(files[0]));
    EXPECT_TRUE(exists(files[1]));
    EXPECT_TRUE(exists(files[2]));
    EXPECT_TRUE(exists(files[3]));
}

// With the 9 MiB file held, the 8 MiB one goes. That leaves 9 + 7 = 16 MiB and the new package, so
// the 7 MiB file stays.
TEST_F(QuotaTest, AFileInUseIsSparedAndTheNextOldestGoesInstead) {
    auto files = fillThenDownload(true);
    EXPECT_TRUE(exists(files[0]));
    EXPECT_FALSE(exists(files[1]));
    EXPECT_TRUE(exists(files[2]));
    EXPECT_TRUE(exists(files[3]));
}

TEST_F(QuotaTest, APackageBeingReadIsSparedByADownloadThatEndsMeanwhile) {
    // A loaded package holds its file.
    auto loaded = cachedPuzzle(smallPackage(), "https://cdn.example/loaded.zip");
    std::vector<PuzzleLoadResult> answers;
    // Here the hold comes from loading the package, not from a call to holdFile in the test.
    loaded->loadData([&](PuzzleLoadResult r) { answers.push_back(r); });
    waitIdle();
    ASSERT_EQ(answers, std::vector<PuzzleLoadResult>{kPuzzleLoadSuccess});
    // Makes the loaded package older than the files below, so by age alone it would be the first
    // to go.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // 12 + 9 = 21 MiB is over the limit without the packages; once big12 is gone, 9 MiB and the
    // packages fit.
    for (int mib : {12, 9}) {
        writeFile(downloader()->getStoragePath() + "big" + std::to_string(mib) + ".zip",
                  std::string(static_cast<size_t>(mib) << 20, 'b'));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    auto puzzle = served("after");
    // No callback is given; the clean-up after the download must run all the same.
    downloader()->downloadNow(puzzle.get(), nullptr);
    waitIdle();
    EXPECT_TRUE(exists(downloader()->getStorageFile(loaded.get())));
    EXPECT_FALSE(exists(downloader()->getStoragePath() + "big12.zip"));
    // Unloaded after the checks, because the file is spared while the package is loaded.
    loaded->unloadData();
}

}  // namespace
}  // namespace levels_test
