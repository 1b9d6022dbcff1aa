/*
 * Sets up the folders and builds the puzzles that the special-package tests share. SetUp points
 * the shared downloader at a data folder under the writable path and adds one more asset root, so
 * a test can place a package as already downloaded or as packed with the app. puzzleFor makes a
 * puzzle whose digest fits the given bytes, and both cachedPuzzle forms build on it and also write
 * those bytes where the downloader stores them. A derived fixture with its own SetUp must call
 * this one before it uses any of the helpers.
 */
#pragma once
// Special packages made by the special-package maker, put where the game looks for them: the
// special download folder, a packed-copy folder laid over the assets, or the local server.
#include <string>

#include "Classes/SpecialPuzzle.h"
#include "Classes/SpecialPuzzleData.h"
#include "Classes/SpecialPuzzleDownloader.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "host/PackageMaker.h"
#include "tests/support/EngineTest.h"
#include "host/SpecialPackageMaker.h"

namespace special_test {

class SpecialTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        installSpecialPackageLinks();
        _dataFolder = writablePath() + "special_puzzle_cache/data/";
        engine::FileUtils::getInstance()->createDirectory(_dataFolder);
        // The downloader is shared between tests, so each test has to point it at its own folder
        // again.
        SpecialPuzzleDownloader::shared()->init(_dataFolder);
        _packedRoot = writablePath() + "packed-assets/";
        engine::FileUtils::getInstance()->createDirectory(_packedRoot + "puzzles/special/");
        auto roots = engine::FileUtils::getInstance()->getAssetRoots();
        // Added to the existing roots, not put in their place, so the ordinary assets can still be
        // found.
        roots.push_back(_packedRoot);
        engine::FileUtils::getInstance()->setAssetRoots(roots);
    }

    static SpecialPuzzleDownloader* downloader() { return SpecialPuzzleDownloader::shared(); }
    static void writeFile(const std::string& path, const std::string& bytes) {
        // A failed write ends only this helper; the calling test runs on with the failure
        // recorded.
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(bytes, path)) << path;
    }
    static bool exists(const std::string& path) { return engine::FileUtils::getInstance()->isFileExist(path); }

    // A counted puzzle (held by the test) of the package bytes.
    static engine::RefPtr<SpecialPuzzle> puzzleFor(const std::string& url, const std::string& bytes, int id = 301,
                                                   bool colour = false) {
        engine::RefPtr<SpecialPuzzle> puzzle(new SpecialPuzzle());
        // `new` gives one reference and the RefPtr takes a second; this gives up the first, so the
        // count goes 1, 2, 1 and the RefPtr is the sole holder. Releasing before the RefPtr exists
        // would destroy the puzzle.
        puzzle->release();
        puzzle->id = id;
        puzzle->resource = url;
        puzzle->md5 = host::packageDigest(bytes);
        puzzle->isColor = colour;
        return puzzle;
    }
    // The package in the download folder, as if downloaded before.
    static engine::RefPtr<SpecialPuzzle> cachedPuzzle(const std::string& bytes,
                                                      const std::string& url = "https://cdn.example/special/a.zip",
                                                      bool colour = false) {
        auto puzzle = puzzleFor(url, bytes, 301, colour);
        // The storage path is worked out from the puzzle, so the puzzle has to be made first.
        writeFile(downloader()->getStorageFile(puzzle.get()), bytes);
        return puzzle;
    }
    static engine::RefPtr<SpecialPuzzle> cachedPuzzle(const host::SpecialPackageSpec& spec,
                                                      const std::string& url = "https://cdn.example/special/a.zip") {
        // The colour flag comes from the spec, so the puzzle and its package cannot disagree on
        // it.
        return cachedPuzzle(host::specialPackageBytes(spec), url, spec.colour);
    }
    void writePacked(const std::string& url, const std::string& bytes) {
        writeFile(_packedRoot + downloader()->getPackedFile(url), bytes);
    }

    std::string _dataFolder;
    std::string _packedRoot;
};

}  // namespace special_test
