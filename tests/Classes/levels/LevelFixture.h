#pragma once
// Level packages made by the package maker, put where the game looks for them: the download
// folder, a packed-copy folder laid over the assets, or the local server.
#include <string>

#include <nlohmann/json.hpp>

#include "Classes/GameData.h"
#include "Classes/Puzzle.h"
#include "Classes/PuzzleDownloader.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "host/PackageMaker.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LocalServer.h"

namespace levels_test {

using nlohmann::json;

class LevelTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PuzzleDownloader::shared()->init(writablePath() + "puzzle_cache/data/");
        engine::FileUtils::getInstance()->createDirectory(writablePath() + "puzzle_cache/data/");
        // A folder of packed copies over the app's assets.
        _packedRoot = writablePath() + "packed-assets/";
        engine::FileUtils::getInstance()->createDirectory(_packedRoot + "puzzles/");
        auto roots = engine::FileUtils::getInstance()->getAssetRoots();
        roots.push_back(_packedRoot);
        engine::FileUtils::getInstance()->setAssetRoots(roots);
    }

    static std::string packageBytes(const json& description) {
        std::string bytes, error;
        EXPECT_TRUE(host::makePackage(description, bytes, error)) << error;
        return bytes;
    }
    // A counted puzzle (held by the test) of the package bytes.
    static engine::RefPtr<Puzzle> puzzleFor(const std::string& url, const std::string& bytes, int id = 7) {
        engine::RefPtr<Puzzle> puzzle(new Puzzle());
        puzzle->release();
        puzzle->id = id;
        puzzle->resource = url;
        puzzle->md5 = host::packageDigest(bytes);
        return puzzle;
    }
    static void writeFile(const std::string& path, const std::string& bytes) {
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(bytes, path)) << path;
    }
    // The package in the download folder, as if downloaded before.
    static engine::RefPtr<Puzzle> cachedPuzzle(const json& description, const std::string& url = "https://cdn.example/p.zip") {
        const std::string bytes = packageBytes(description);
        auto puzzle = puzzleFor(url, bytes);
        writeFile(PuzzleDownloader::shared()->getStorageFile(puzzle.get()), bytes);
        return puzzle;
    }
    // The puzzle's package read as the game reads it, and a play state on it at its stored stage
    // with its goals.
    engine::RefPtr<GameData> playState(Puzzle* puzzle) {
        int result = -1;
        puzzle->loadData([&result](PuzzleLoadResult r) { result = r; });
        waitIdle();
        EXPECT_EQ(result, 0);
        auto data = engine::adoptRef(new GameData(puzzle));
        data->loadStage();
        data->loadGoals();
        return data;
    }
    void writePacked(const std::string& url, const std::string& bytes) {
        writeFile(_packedRoot + PuzzleDownloader::shared()->getPackedFile(url), bytes);
    }

    // A package with two stages and a linked item, sheets as asked.
    static json smallPackage(int sheets = 1) {
        return {{"id", 7},
                {"background", {{"width", 32}, {"height", 48}}},
                {"sheets", sheets},
                {"items", json::array({{{"id", 1}, {"size", {10, 8}}, {"p", {5, 6}}},
                                       {{"id", 2}, {"size", {12, 8}}},
                                       {{"id", 3}, {"size", {8, 8}}},
                                       {{"id", 12}, {"size", {9, 9}}}})},
                {"stages", json::array({json::array({1, 2}), json::array({3})})},
                {"links", json::array({json::array({1, json::array({12})})})}};
    }

    std::string _packedRoot;
};

}  // namespace levels_test
