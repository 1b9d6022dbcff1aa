// The first levels packed with the app: "puzzles/meta" names each packed copy by its URL and
// carries its digest; each copy holds a playable level of stages of three goals or more, the first
// level's tutorial stage too (its last goal is found after the tutorial, so every lesson is left by
// a touch).
#include <gtest/gtest.h>

#include <set>

#include "Classes/PuzzleData.h"
#include "Classes/PuzzleStore.h"
#include "engine/base/Md5.h"
#include "framework/base/Json.h"
#include "framework/utils/Digest.h"
#include "framework/zip/ZipResLoader.h"
#include "tests/Classes/levels/LevelFixture.h"

namespace levels_test {
namespace {

// Checks the levels that ship in the app's assets, not ones made by the test: the fixture's extra
// asset folder stays empty here. The first test walks the packed list and compares each copy's
// name, digest and contents, reading just the descriptions. The second takes the first entry
// through the same loadData path the game uses, down to a sprite frame for each item.
class PackedLevelsTest : public LevelTest {};

TEST_F(PackedLevelsTest, EachPackedCopyMatchesItsDigestAndHoldsAPlayableLevel) {
    const json list = kavren::parseMsgPackFile(PuzzleStore::kPackedList);
    ASSERT_TRUE(list.is_object());
    EXPECT_EQ(list["i"], 0);
    ASSERT_TRUE(list["p"].is_array());
    ASSERT_GE(list["p"].size(), 2u);
    auto* files = engine::FileUtils::getInstance();
    int number = 0;
    for (const json& entry : list["p"]) {
        ++number;
        SCOPED_TRACE(entry.dump());
        const std::string url = entry["data"]["resource"];
        EXPECT_TRUE(url.starts_with("https://")) << "a fixed address, never the stand-in's port";
        // The copy's file name is the MD5 of its URL, so a changed address in the list also needs
        // a renamed file.
        const std::string packed = files->fullPathForFilename("puzzles/" + engine::md5Hex(url) + ".zip");
        // The path must resolve inside the assets; a copy found elsewhere would prove nothing
        // about what is packed.
        ASSERT_TRUE(files->isAssetPath(packed));
        EXPECT_EQ(kavren::computeFileMD5(packed), entry["data"]["md5"]);

        engine::RefPtr<kavren::ZipResLoader> zip(kavren::ZipResLoader::create(packed));
        PuzzleData::PackageRead read;
        ASSERT_TRUE(PuzzleData::readDescriptions(zip->loadMsgPack("stages.bin"), zip->loadMsgPack("data.bin"), read));
        const auto& stages = read.stages.stages;
        ASSERT_GE(stages.size(), 2u);
        for (size_t s = 0; s < stages.size(); ++s) EXPECT_GE(stages[s].size(), 3u) << "stage " << s;
        EXPECT_FALSE(read.stages.links.empty());
        std::set<int> items;
        for (const HiddenItem& item : read.items) items.insert(item.id);
        // A goal without an item could not be found by the player, so each stage id must be in the
        // item list.
        for (const auto& stage : stages)
            for (int id : stage) EXPECT_TRUE(items.count(id)) << "goal " << id;
        // Both ends of a link are looked up, the id itself and each id linked to it.
        for (const auto& [id, linked] : read.stages.links)
            for (int other : linked) EXPECT_TRUE(items.count(id) && items.count(other)) << "link " << id;
        EXPECT_FALSE(read.sheets.empty());
        EXPECT_TRUE(zip->isFileExist(read.bg));
    }
}

TEST_F(PackedLevelsTest, TheFirstLevelLoadsFromItsPackedCopy) {
    const json list = kavren::parseMsgPackFile(PuzzleStore::kPackedList);
    std::vector<Puzzle*> puzzles = puzzlesFromJson(list["p"]);
    // Guards the index below against an empty list.
    ASSERT_FALSE(puzzles.empty());
    // The RefPtr takes its own count before the loop gives back the one each puzzle came with. The
    // first puzzle lives on and the others can go; in the reverse order it would be freed before
    // use.
    engine::RefPtr<Puzzle> first(puzzles[0]);
    for (Puzzle* p : puzzles) p->release();
    std::vector<PuzzleLoadResult> answers;
    first->loadData([&](PuzzleLoadResult r) { answers.push_back(r); });
    waitIdle();
    EXPECT_EQ(answers, std::vector<PuzzleLoadResult>{kPuzzleLoadSuccess});
    ASSERT_NE(first->data, nullptr);
    EXPECT_TRUE(first->data->resourceLoaded());
    for (const HiddenItem& item : first->data->getItems())
        EXPECT_NE(first->data->getSpriteFrame(item), nullptr) << "item " << item.id;
    first->unloadData();
}

}  // namespace
}  // namespace levels_test
