// The script steps of level play acting in a special play scene: find taps the first clue left,
// miss costs a heart, hint uses the scene's own button, press reaches the unnamed pause button,
// and a snapshot draws the scene with its pictures.
#include <gtest/gtest.h>

#include <string>

#include "Classes/SpecialGameData.h"
#include "Classes/SpecialGameScene.h"
#include "Classes/SpecialPuzzle.h"
#include "Classes/SpecialPuzzleData.h"
#include "Classes/SpecialPuzzleDownloader.h"
#include "Classes/SpecialPictureWidget.h"
#include "engine/platform/FileUtils.h"
#include "host/PackageMaker.h"
#include "host/PlaySteps.h"
#include "host/Snapshot.h"
#include "host/SpecialPackageMaker.h"
#include "tests/host/StepsFixture.h"

namespace engine::test {
namespace {

// The puzzle and the game data are kept in RefPtr members, so both outlive startSpecial and the
// test can still read found positions, hearts and hints after the scene has been started.
class SpecialPlayStepsTest : public StepsTest {
protected:
    // Places a package file at the path the downloader gives for the puzzle, then loads it through
    // the puzzle itself. The md5 is taken from the same bytes that are written, so record and file
    // agree. Returns null when the scene cannot be created.
    SpecialGameScene* startSpecial() {
        installSpecialPackageLinks();
        const std::string folder = writablePath() + "special_puzzle_cache/data/";
        FileUtils::getInstance()->createDirectory(folder);
        // The downloader gets its folder before getStorageFile is asked for a path below.
        SpecialPuzzleDownloader::shared()->init(folder);
        const std::string bytes = host::specialPackageBytes({});
        _puzzle = adoptRef(new SpecialPuzzle());
        _puzzle->resource = "https://cdn.example/special/steps.zip";
        _puzzle->md5 = host::packageDigest(bytes);
        EXPECT_TRUE(FileUtils::getInstance()->writeStringToFile(
            bytes, SpecialPuzzleDownloader::shared()->getStorageFile(_puzzle.get())));
        bool loaded = false;
        _puzzle->loadData([&](PuzzleLoadResult result) { loaded = result == kPuzzleLoadSuccess; });
        // The callback writes to the local `loaded`, so the wait also keeps that variable alive
        // until the answer comes. A result other than kPuzzleLoadSuccess leaves it false and the
        // wait fails.
        EXPECT_TRUE(waitUntil([&] { return loaded; }));
        _data = adoptRef(new SpecialGameData(_puzzle.get(), SpecialGameData::kFromList));
        auto* scene = kavren::create<SpecialGameScene>(_data.get());
        if (!scene) return nullptr;
        director()->replaceScene(scene);
        tick(0);
        return SpecialGameScene::getCurrent();
    }
    RefPtr<SpecialPuzzle> _puzzle;
    RefPtr<SpecialGameData> _data;
};

TEST_F(SpecialPlayStepsTest, FindMissHintAndPressActInTheSpecialPlay) {
    SpecialGameScene* scene = startSpecial();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(run("find\nmiss\nhint 250\n")) << _error;
    // Only position 0 is listed, so the wrong tap that followed the find added nothing.
    EXPECT_EQ(_data->getFoundPositions(), std::vector<int>{0});
    EXPECT_EQ(_data->getHearts(), 4);
    // Each run call empties _out first, so the lines printed by find and miss have to be checked
    // before the next script is run.
    EXPECT_NE(_out.str().find("clue 0 found"), std::string::npos) << _out.str();
    EXPECT_NE(_out.str().find("wrong tap"), std::string::npos) << _out.str();
    EXPECT_EQ(scene->getChildByName(host::kHostHintName), nullptr) << "the scene's own hint button serves";
    ASSERT_TRUE(run("wait 1\npress btn_hint\n")) << _error;
    EXPECT_EQ(_data->getHintsUsed(), 1);
    EXPECT_TRUE(scene->getPicture()->isHintShowing());
    ASSERT_TRUE(run("wait 1\npress btn_pause\n")) << _error;
    EXPECT_FALSE(scene->isTimerRunning()) << "paused";

    const std::string svg = host::snapshotSvg(scene, 750, 1625);
    EXPECT_NE(svg.find("SpecialGameFooter"), std::string::npos);
    EXPECT_NE(svg.find(";base64,"), std::string::npos) << "the package's picture is drawn";
}

}  // namespace
}  // namespace engine::test
