// The special packages the app ships under "puzzles/special/" and those the host's stand-in
// serves: each loads as the game loads it, and no two share a frame-name prefix.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "framework/zip/ZipResLoader.h"
#include "host/ApiServer.h"
#include "tests/Classes/special_package/SpecialFixture.h"

namespace special_test {
namespace {

class PackedSpecialPackageTest : public SpecialTest {
protected:
    // The prefixes the sheets of one package give, as the package reader finds them.
    static std::set<std::string> prefixesOf(const std::string& bytes) {
        // The reader starts with one reference from `new`, given up by the release below once the
        // last sheet is read. The prefixes are strings of their own and outlive it.
        auto* zip = new kavren::ZipResLoader();
        engine::Data data;
        data.copy(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        zip->initWithData(std::move(data));
        // A set, so sheets that agree on their prefix give one entry; more than one entry means
        // the sheets of a package disagree.
        std::set<std::string> prefixes;
        for (const std::string& image : SpecialPuzzleData::topLevelImages(zip->listImageFiles(false)))
            prefixes.insert(SpecialPuzzleData::prefixOfSheet(
                engine::readPlist(zip->loadText(SpecialPuzzleData::plistNameFor(image)))));
        zip->release();
        return prefixes;
    }
};

TEST_F(PackedSpecialPackageTest, TheShippedPackageIsCopiedAndLoadsWithItsOwnPrefix) {
    const std::string url = "https://cdn.zindle.example/special/101/10101.zip";
    const std::string packed = std::string(GAME_SOURCE_DIR) + "/resources/" + downloader()->getPackedFile(url);
    // Read straight from the source tree, not through the asset search, to get the very bytes that
    // ship.
    const std::string bytes = engine::FileUtils::getInstance()->getStringFromFile(packed);
    ASSERT_FALSE(bytes.empty()) << packed;
    // The digest is worked out from those same bytes, so the copy the downloader makes must match
    // the shipped file.
    auto puzzle = puzzleFor(url, bytes, 10101);
    std::vector<int> answers;
    // The host is a reserved example name with no server behind it, so success can only come from
    // the packed copy.
    downloader()->downloadNow(puzzle.get(), [&](PuzzleLoadResult r) { answers.push_back(r); });
    waitIdle();
    // Loading the textures needs the stored file, so the test stops here if the copy failed.
    ASSERT_EQ(answers, std::vector<int>{0});
    auto package = engine::adoptRef(new SpecialPuzzleData(puzzle.get()));
    package->loadTextures([&](PuzzleLoadResult r) { answers.push_back(r); });
    waitIdle();
    // Both callbacks append to one vector; two zeros mean that each of them answered once and with
    // success.
    EXPECT_EQ(answers, (std::vector<int>{0, 0}));
    EXPECT_EQ(package->getPrefix(), "p10101_");
    EXPECT_EQ(package->getClues().size(), 5u);
    for (int k = 0; k < 5; ++k) EXPECT_NE(package->getListClueSpriteFrames(k), nullptr) << k;
}

TEST_F(PackedSpecialPackageTest, EveryShippedAndServedPackageHasAPrefixOfItsOwn) {
    // Reads whatever the folder holds, so a package added there later is checked without a change
    // to this test.
    std::vector<std::string> packages;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(GAME_SOURCE_DIR) + "/resources/puzzles/special"))
        packages.push_back(engine::FileUtils::getInstance()->getStringFromFile(entry.path().string()));
    // Has to stay alive until the downloads in the loop are over.
    host::ApiServer server;
    ASSERT_TRUE(server.start());
    for (int id : {10101, 10102, 20201}) {
        const nlohmann::json data = server.specialPackageData(id);
        auto puzzle = puzzleFor(data["resource"], "", id);
        // puzzleFor was given no bytes, so its digest is that of empty content. The server's value
        // must replace it before the download starts, or the check would refuse the package.
        puzzle->md5 = data["md5"];
        std::vector<int> answers;
        downloader()->downloadNow(puzzle.get(), [&](PuzzleLoadResult r) { answers.push_back(r); });
        waitIdle();
        EXPECT_EQ(answers, std::vector<int>{0}) << id << ": downloaded and its digest checked";
        packages.push_back(engine::FileUtils::getInstance()->getStringFromFile(downloader()->getStorageFile(puzzle.get())));
    }
    std::set<std::string> seen;
    for (const std::string& bytes : packages) {
        const std::set<std::string> prefixes = prefixesOf(bytes);
        // Has to be an ASSERT: the next line dereferences begin(), which an empty set does not
        // allow.
        ASSERT_EQ(prefixes.size(), 1u) << "one prefix per package";
        // insert reports false in `second` when an earlier package already gave this prefix.
        EXPECT_TRUE(seen.insert(*prefixes.begin()).second) << *prefixes.begin();
    }
}

}  // namespace
}  // namespace special_test
