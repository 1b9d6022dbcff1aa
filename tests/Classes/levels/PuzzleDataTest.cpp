// A level package read into a PuzzleData: items and links as the player's picture needs them,
// each failure answered once, joined loads, and textures rebuilt after a renderer loss.
#include <gtest/gtest.h>

#include <vector>

#include "Classes/HiddenItem.h"
#include "Classes/PuzzleData.h"
#include "Classes/PuzzleSpriteFrameCache.h"
#include "Classes/PuzzleStageData.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/Texture2D.h"
#include "engine/platform/AppEvents.h"
#include "tests/Classes/levels/LevelFixture.h"

namespace levels_test {
namespace {

// Follows a level package from its JSON descriptions to live textures. Two plain tests cover the
// parsing of items and stages; the fixture tests put a made package in the download folder, load
// it through Puzzle::loadData and inspect the PuzzleData left on the puzzle. Loading finishes
// during waitIdle, so results are read after it, except where a test checks an answer given at
// once or a read still under way.
TEST(HiddenItemTest, ItemMapsReadEachKeyOnlyWhenItHasItsKind) {
    struct Case {
        const char* map;
        float x, y, sx, sy, r;
        int z;
    };
    // "s" may be a pair or one number for both axes, but with "sx" or "sy" present it no longer
    // counts: s 3 with sx 2 gives 2 and 1, not 2 and 3. A value of the wrong kind, or a
    // one-element "s", leaves the default, and z 2.0 is taken as 2.
    const Case cases[] = {
        {R"({"id": 7, "s": [0.5, 2]})", 0, 0, 0.5f, 2, 0, 0},
        {R"({"id": 7, "s": 3})", 0, 0, 3, 3, 0, 0},
        {R"({"id": 7, "s": 3, "sx": 2})", 0, 0, 2, 1, 0, 0},
        {R"({"id": 7})", 0, 0, 1, 1, 0, 0},
        {R"({"id": 7, "p": [10, 20.5], "z": 4, "r": 30})", 10, 20.5f, 1, 1, 30, 4},
        {R"({"id": 7, "p": "far", "z": "top", "r": [1], "s": [1]})", 0, 0, 1, 1, 0, 0},
        {R"({"id": 7, "z": 2.0, "sy": 4})", 0, 0, 1, 4, 0, 2},
    };
    for (const Case& c : cases) {
        HiddenItem item;
        from_json(json::parse(c.map), item);
        EXPECT_EQ(item.id, 7) << c.map;
        EXPECT_FLOAT_EQ(item.pos.x, c.x) << c.map;
        EXPECT_FLOAT_EQ(item.pos.y, c.y) << c.map;
        EXPECT_FLOAT_EQ(item.scaleX, c.sx) << c.map;
        EXPECT_FLOAT_EQ(item.scaleY, c.sy) << c.map;
        EXPECT_FLOAT_EQ(item.rotation, c.r) << c.map;
        EXPECT_EQ(item.zOrder, c.z) << c.map;
    }
}

TEST(PuzzleStageDataTest, ARepeatedLinkKeepsItsFirstListAndAnUnlinkedIdHasNone) {
    PuzzleStageData data;
    // Entries of the wrong shape are skipped without failing the rest: the stage "x", the link
    // "bad" and the link [9], which has no list.
    from_json(json::parse(R"({"stages": [[1, 2], "x", [3]], "links": [[5, [6, 7]], [5, [8]], "bad", [9]]})"), data);
    EXPECT_EQ(data.stages, (std::vector<std::vector<int32_t>>{{1, 2}, {3}}));
    EXPECT_EQ(data.linksOf(5), (std::vector<int32_t>{6, 7}));
    EXPECT_TRUE(data.linksOf(9).empty());
    json back;
    to_json(back, data);
    // Writing gives back what was kept, so the second list for 5 and the malformed entries are
    // gone.
    EXPECT_EQ(back, json::parse(R"({"stages": [[1, 2], [3]], "links": [[5, [6, 7]]]})"));
}

class PuzzleDataTest : public LevelTest {
protected:
    // Returns all answers, not just the last, so that comparing with a one-element list catches
    // both a missing and a repeated answer. The callback refers to the local vector, which is why
    // waitIdle runs before the return.
    std::vector<PuzzleLoadResult> load(Puzzle* puzzle) {
        std::vector<PuzzleLoadResult> results;
        puzzle->loadData([&results](PuzzleLoadResult r) { results.push_back(r); });
        waitIdle();
        return results;
    }
};

TEST_F(PuzzleDataTest, APackageLoadsItsItemsFramesAndStagesAndASecondLoadAnswersAtOnce) {
    auto puzzle = cachedPuzzle(smallPackage());
    EXPECT_EQ(load(puzzle.get()), std::vector<PuzzleLoadResult>{kPuzzleLoadSuccess});
    PuzzleData* data = puzzle->data;
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->resourceLoaded());
    EXPECT_EQ(data->getItems().size(), 4u);
    EXPECT_EQ(data->getStageData().stages.size(), 2u);
    ASSERT_NE(data->getItemById(1), nullptr);
    EXPECT_FLOAT_EQ(data->getItemById(1)->pos.x, 5);
    EXPECT_EQ(data->getItemById(99), nullptr);
    EXPECT_TRUE(data->hasLink(1));
    EXPECT_EQ(data->getLinkItems(1), std::vector<int32_t>{12});
    EXPECT_TRUE(data->getLinkItems(2).empty());
    engine::SpriteFrame* frame = data->getSpriteFrame(*data->getItemById(12));
    ASSERT_NE(frame, nullptr);
    // Frames are cached under the item's id written as text, and both ways of asking give the same
    // object.
    EXPECT_EQ(data->getSpriteFrames()->getSpriteFrameByName("12"), frame);
    EXPECT_EQ(data->getTextureFiles(), std::vector<std::string>{"sheet_0.webp"});
    EXPECT_EQ(data->getBgTexture()->getPixelsWide(), 32);
    EXPECT_TRUE(data->hasRendererListener());

    std::vector<PuzzleLoadResult> again;
    // There is no waitIdle after this call: an already loaded package has to answer inside
    // loadData.
    puzzle->loadData([&again](PuzzleLoadResult r) { again.push_back(r); });
    EXPECT_EQ(again, std::vector<PuzzleLoadResult>{kPuzzleLoadSuccess});  // before loadData returned
    EXPECT_EQ(puzzle->data, data);
}

TEST_F(PuzzleDataTest, EachBrokenPartAnswersOneFailure) {
    struct Case {
        const char* what;
        // Parts listed in omit are left out of the package; those in garble are present but
        // unreadable.
        json omit, garble;
        int sheets;
    };
    // With two sheets the first one lacks its texture, so a good second sheet must not hide the
    // failure of the first.
    const Case cases[] = {
        {"no data.bin", {"data.bin"}, json::array(), 1},
        {"no stages.bin", {"stages.bin"}, json::array(), 1},
        {"stages.bin not MessagePack", json::array(), {"stages.bin"}, 1},
        {"no background", {"bg"}, json::array(), 1},
        {"background not a picture", json::array(), {"bg"}, 1},
        {"first of two sheets without its texture", {"texture:0"}, json::array(), 2},
        {"no sheets at all", json::array(), json::array(), 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        json description = smallPackage(c.sheets);
        description["omit"] = c.omit;
        description["garble"] = c.garble;
        // Each case has its own address and so its own stored file.
        auto puzzle = cachedPuzzle(description, "https://cdn.example/broken-" + std::to_string(n++) + ".zip");
        EXPECT_EQ(load(puzzle.get()), std::vector<PuzzleLoadResult>{kPuzzleLoadFailed}) << c.what;
        // A failed load still leaves a PuzzleData on the puzzle, so callers must ask
        // resourceLoaded() and not just test the pointer.
        ASSERT_NE(puzzle->data, nullptr) << c.what;
        EXPECT_FALSE(puzzle->data->resourceLoaded()) << c.what;
        EXPECT_FALSE(puzzle->data->hasRendererListener()) << c.what;
        EXPECT_FALSE(puzzle->data->isLoading()) << c.what;
    }
}

TEST_F(PuzzleDataTest, AFailedPackageIsReadAfreshByTheNextLoad) {
    json description = smallPackage();
    description["omit"] = {"data.bin"};
    auto puzzle = cachedPuzzle(description);
    EXPECT_EQ(load(puzzle.get()), std::vector<PuzzleLoadResult>{kPuzzleLoadFailed});
    PuzzleData* failed = puzzle->data;
    // Keeps the failed object alive so that the new one cannot land at the same address, which
    // would make the pointer comparison below meaningless.
    failed->retain();
    // The package on disk is whole now.
    const std::string bytes = packageBytes(smallPackage());
    // The digest has to change along with the file, or the downloader would treat the whole
    // package as corrupt.
    puzzle->md5 = host::packageDigest(bytes);
    writeFile(PuzzleDownloader::shared()->getStorageFile(puzzle.get()), bytes);
    EXPECT_EQ(load(puzzle.get()), std::vector<PuzzleLoadResult>{kPuzzleLoadSuccess});
    EXPECT_NE(puzzle->data, failed);
    failed->release();
}

TEST_F(PuzzleDataTest, TwoLoadsAtOnceShareOnePackageReadAndAreEachAnsweredOnce) {
    auto puzzle = cachedPuzzle(smallPackage(2));
    std::vector<int> answers;
    // Success is 0, so 10 and 20 show which caller was answered, and in what order.
    puzzle->loadData([&](PuzzleLoadResult r) { answers.push_back(10 + r); });
    puzzle->loadData([&](PuzzleLoadResult r) { answers.push_back(20 + r); });
    waitIdle();
    EXPECT_EQ(answers, (std::vector<int>{10, 20}));
    ASSERT_NE(puzzle->data, nullptr);
    EXPECT_TRUE(puzzle->data->resourceLoaded());
    EXPECT_EQ(puzzle->data->getTextures().size(), 2u);

    // Joining a read already under way, straight on the package.
    auto other = cachedPuzzle(smallPackage(), "https://cdn.example/other.zip");
    other->loadData(nullptr);
    // Waits just until the PuzzleData exists, not until it is loaded; the assertion below makes
    // sure that the read is still running when the others join.
    waitUntil([&] { return other->data != nullptr; });
    ASSERT_TRUE(other->data->isLoading());
    std::vector<PuzzleLoadResult> joined;
    other->loadData([&](PuzzleLoadResult r) { joined.push_back(r); });
    // One caller joins through the puzzle and this one directly on the package; both must be
    // answered by the same read.
    other->data->loadTextures([&](PuzzleLoadResult r) { joined.push_back(r); });
    waitIdle();
    EXPECT_EQ(joined, (std::vector<PuzzleLoadResult>{kPuzzleLoadSuccess, kPuzzleLoadSuccess}));
}

TEST_F(PuzzleDataTest, ARendererLossRebuildsTheTexturesFromThePackageWhileItIsThere) {
    auto puzzle = cachedPuzzle(smallPackage(2));
    ASSERT_EQ(load(puzzle.get()), std::vector<PuzzleLoadResult>{kPuzzleLoadSuccess});
    PuzzleData* data = puzzle->data;
    std::vector<engine::Texture2D*> textures = data->getTextures();
    // The background goes last, after the two sheets, so the counts cover three textures and the
    // comparison further down can cut it off again.
    textures.push_back(data->getBgTexture());
    auto counts = [&] {
        std::vector<unsigned> c;
        for (auto* t : textures) c.push_back(t->getInitCount());
        return c;
    };
    EXPECT_EQ(counts(), (std::vector<unsigned>{1, 1, 1}));
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(engine::kEventRendererRecreated);
    // The count rises from 1 to 2 on the same texture objects: they are refilled in place, so
    // sprites that point at them stay valid.
    EXPECT_EQ(counts(), (std::vector<unsigned>{2, 2, 2}));
    EXPECT_EQ(data->getTextures(), std::vector<engine::Texture2D*>(textures.begin(), textures.end() - 1));

    // With the package gone there is nothing to rebuild from, so the event must leave the counts
    // at 2.
    engine::FileUtils::getInstance()->removeFile(data->getPackagePath());
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(engine::kEventRendererRecreated);
    EXPECT_EQ(counts(), (std::vector<unsigned>{2, 2, 2}));
}

TEST_F(PuzzleDataTest, UnloadingOrReleasingALoadedPackageRemovesItsRendererListener) {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    auto puzzle = cachedPuzzle(smallPackage());
    ASSERT_EQ(load(puzzle.get()), std::vector<PuzzleLoadResult>{kPuzzleLoadSuccess});
    engine::Texture2D* bg = puzzle->data->getBgTexture();
    // Keeps the texture alive past unloadData, so its count can still be read.
    bg->retain();
    puzzle->unloadData();
    EXPECT_EQ(puzzle->data, nullptr);
    dispatcher->dispatchCustomEvent(engine::kEventRendererRecreated);
    // Still 1: the event no longer reaches the unloaded package.
    EXPECT_EQ(bg->getInitCount(), 1u);
    bg->release();

    // Released while loaded: the renderer event must not reach the freed package.
    ASSERT_EQ(load(puzzle.get()), std::vector<PuzzleLoadResult>{kPuzzleLoadSuccess});
    puzzle = nullptr;
    // There is no expectation after this; a listener left behind would run on freed memory here.
    dispatcher->dispatchCustomEvent(engine::kEventRendererRecreated);
}

}  // namespace
}  // namespace levels_test
