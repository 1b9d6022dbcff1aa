// The special instance of the package downloader against a real local server: its storage and
// packed-copy names, its analytics type on every package event, its quota, and the rules it
// shares with the level instance (one task per URL, only web addresses).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Classes/PuzzleDownloader.h"
#include "engine/base/Md5.h"
#include "engine/net/Downloader.h"
#include "tests/Classes/special_package/SpecialFixture.h"
#include "tests/support/LocalServer.h"
#include "tests/support/SentEvents.h"

namespace special_test {
namespace {

using engine::test::LocalServer;
using engine::test::Reply;
using nlohmann::json;

// Downloads special packages over HTTP from a server the test runs itself, and checks the stored
// files, the answers and the analytics events. served adds a route and makes a puzzle for it,
// fetch requests the puzzle and waits, and events reads back what was reported. One package, built
// in SetUp, supplies the bytes for all of these tests. An answer of 0 means the file is in
// storage, 1 that it could not be fetched.
class SpecialPuzzleDownloaderTest : public SpecialTest {
protected:
    void SetUp() override {
        SpecialTest::SetUp();
        ASSERT_TRUE(_server.start());
        // The record of sent events is shared between tests, so it is emptied before a test starts
        // to count its own.
        stats_test::clearSent();
        _bytes = host::specialPackageBytes({});
        ASSERT_FALSE(_bytes.empty());
    }
    engine::RefPtr<SpecialPuzzle> served(const std::string& name, int id = 301) {
        // The route is a pattern, hence the escaped dot, while the puzzle's URL has the plain one.
        _server.route("GET", "/s/" + name + "\\.zip", Reply::text(_bytes));
        return puzzleFor(_server.url("/s/" + name + ".zip"), _bytes, id);
    }
    std::vector<int> fetch(SpecialPuzzle* puzzle) {
        std::vector<int> answers;
        downloader()->downloadNow(puzzle, [&answers](PuzzleLoadResult r) { answers.push_back(r); });
        waitIdle();
        return answers;
    }
    // The package events sent, in order, each with its "type".
    static std::vector<std::string> events() {
        std::vector<std::string> names;
        for (const auto& sent : stats_test::sentTo("firebase"))
            if (sent.name.starts_with("Puzzle_DL"))
                names.push_back(sent.name + ":" + (sent.params ? sent.params->value("type", "?") : "?"));
        return names;
    }

    LocalServer _server;
    std::string _bytes;
};

TEST_F(SpecialPuzzleDownloaderTest, StorageAndPackedNamesAreTheLowerCaseHexDigestOfTheUrl) {
    // The second URL has a port and a query, which shows that the digest covers the whole address
    // and not just its path.
    const std::string urls[] = {"https://cdn.example/special/A.zip", "http://127.0.0.1:9/x?y=1"};
    for (const std::string& url : urls) {
        auto puzzle = puzzleFor(url, _bytes);
        const std::string hex = engine::md5Hex(url);
        ASSERT_EQ(hex.size(), 32u);
        EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos);
        EXPECT_EQ(downloader()->getStorageFile(puzzle.get()), _dataFolder + hex + ".zip") << url;
        EXPECT_EQ(downloader()->getPackedFile(url), "puzzles/special/" + hex + ".zip") << url;
    }
    EXPECT_EQ(PuzzleDownloader::shared()->getPackedFile(urls[0]), "puzzles/" + engine::md5Hex(urls[0]) + ".zip")
        << "the level instance keeps its own folder";
}

TEST_F(SpecialPuzzleDownloaderTest, APackedCopyUnderTheSpecialFolderIsCopiedWithoutARequest) {
    auto puzzle = puzzleFor("https://cdn.example/special/packed.zip", _bytes);
    writePacked(puzzle->resource, _bytes);
    EXPECT_TRUE(downloader()->isBuiltInPuzzle(puzzle.get()));
    EXPECT_EQ(fetch(puzzle.get()), std::vector<int>{0});
    // Copying a packed file is not a download: no start or success event is sent for it.
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(downloader()->getStorageFile(puzzle.get())), _bytes);
}

TEST_F(SpecialPuzzleDownloaderTest, EveryPackageEventCarriesTheSpecialType) {
    auto puzzle = served("events");
    // A wrong file in the puzzle's place makes the request report it as corrupt and then download
    // anew, giving corrupt, start and success. The 404 below adds start and fail.
    writeFile(downloader()->getStorageFile(puzzle.get()), "damaged");
    EXPECT_EQ(fetch(puzzle.get()), std::vector<int>{0});
    _server.route("GET", "/s/gone\\.zip", Reply::text("gone", 404));
    auto gone = puzzleFor(_server.url("/s/gone.zip"), _bytes);
    EXPECT_EQ(fetch(gone.get()), std::vector<int>{1});
    EXPECT_EQ(events(), (std::vector<std::string>{"Puzzle_DL_corrupt:special", "Puzzle_DL_start:special",
                                                  "Puzzle_DL_success:special", "Puzzle_DL_start:special",
                                                  "Puzzle_DL_fail:special"}));
}

TEST_F(SpecialPuzzleDownloaderTest, TwoRequestsForOnePuzzleShareOneDownload) {
    auto puzzle = served("shared");
    std::vector<int> answers;
    // Adding 100 or 200 marks which caller was answered. {100, 200} means that both got 0, in the
    // order they asked.
    downloader()->downloadNow(puzzle.get(), [&](PuzzleLoadResult r) { answers.push_back(100 + r); });
    downloader()->downloadNow(puzzle.get(), [&](PuzzleLoadResult r) { answers.push_back(200 + r); });
    waitIdle();
    EXPECT_EQ(answers, (std::vector<int>{100, 200}));
    EXPECT_EQ(_server.requestCount(), 1u);
}

TEST_F(SpecialPuzzleDownloaderTest, OnlyWebAddressesReachTheDownloader) {
    const std::string local = writablePath() + "secret.zip";
    writeFile(local, _bytes);
    for (const std::string& url : {"file://" + local, std::string("ftp://127.0.0.1/x.zip"), std::string("")}) {
        auto puzzle = puzzleFor(url, _bytes);
        EXPECT_EQ(fetch(puzzle.get()), std::vector<int>{1}) << url;
        EXPECT_FALSE(downloader()->isDownloaded(puzzle.get())) << url;
    }
    EXPECT_EQ(_server.requestCount(), 0u);
    // Refused addresses don't even send a start event, so they don't count as failed downloads.
    EXPECT_TRUE(events().empty());
}

// Traced: the old files take 10 + 6 + 4 = 20 MiB, the whole quota, and the two packages come on
// top. The loaded package is the oldest but is held, so the 10 MiB file goes. The rest is then
// well below the limit, and the 6 and 4 MiB files stay.
TEST_F(SpecialPuzzleDownloaderTest, TheQuotaOfTwentyMebibytesSparesALoadedPackage) {
    EXPECT_EQ(downloader()->getQuota(), 20971520);
    // A loaded package holds its file; the oldest files go until the folder fits.
    auto loaded = cachedPuzzle(_bytes, "https://cdn.example/special/loaded.zip");
    auto package = engine::adoptRef(new SpecialPuzzleData(loaded.get()));
    std::vector<int> answers;
    package->loadTextures([&](PuzzleLoadResult r) { answers.push_back(r); });
    waitIdle();
    ASSERT_EQ(answers, std::vector<int>{0});
    // Files are removed by age, so the pauses keep their times apart. Written in the same instant,
    // their order would be left to chance.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::vector<std::string> files;
    for (int mib : {10, 6, 4}) {
        files.push_back(_dataFolder + "old" + std::to_string(mib) + ".zip");
        // Shifting by 20 turns mebibytes into bytes: 10 becomes 10485760.
        writeFile(files.back(), std::string(static_cast<size_t>(mib) << 20, 'o'));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    auto fresh = served("fresh");
    EXPECT_EQ(fetch(fresh.get()), std::vector<int>{0});
    EXPECT_TRUE(exists(downloader()->getStorageFile(loaded.get()))) << "held by the loaded package";
    EXPECT_FALSE(exists(files[0]));
    EXPECT_TRUE(exists(files[1]));
    EXPECT_TRUE(exists(files[2]));
    EXPECT_TRUE(exists(downloader()->getStorageFile(fresh.get())));
    package->unloadTextures();
}

}  // namespace
}  // namespace special_test
