// The special picture's tap hit test on puzzles of 10 and of 200 clues side by side: a tap that
// misses every clue (the whole clue list walked) and a tap on the last clue of the list.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Classes/SpecialGameData.h"
#include "Classes/SpecialPictureWidget.h"
#include "Classes/SpecialPuzzle.h"
#include "Classes/SpecialPuzzleDownloader.h"
#include "bench/support/LevelBench.h"
#include "bench/support/WritableFolder.h"
#include "framework/base/Kavren.h"
#include "host/PackageMaker.h"
#include "host/SpecialPackageMaker.h"

namespace {

constexpr float kSide = 1000;

// A loaded special puzzle of `count` clues in rows across a 1000 x 1000 background; null when
// the package does not load.
engine::RefPtr<SpecialPuzzle> loadedPuzzle(int count) {
    static bench::WritableFolder folder("bench-special-hit");
    // The downloader is set up once per process, on the first call; later calls with other clue
    // counts share the same folder.
    static const bool ready = [] {
        SpecialPuzzleDownloader::shared()->init(folder.path + "data/");
        engine::FileUtils::getInstance()->createDirectory(folder.path + "data/");
        return true;
    }();
    (void)ready;
    host::SpecialPackageSpec spec;
    spec.prefix = "phit" + std::to_string(count) + "_";  // a package prefix starts with "p"
    spec.clues = count;
    spec.backgroundWidth = static_cast<int>(kSide);
    spec.backgroundHeight = static_cast<int>(kSide);
    spec.layers = {"cloud"};
    nlohmann::json shapes = nlohmann::json::array();
    // Twenty clues to a row, 45 apart: clue 0 is at (40, 40), clue 19 at (895, 40), clue 199 at
    // (895, 445). The z-orders run against the list, from count for the first clue down to 1 for
    // the last.
    for (int k = 0; k < count; ++k)
        shapes.push_back({{"type", "rect"}, {"x", 40 + (k % 20) * 45}, {"y", 40 + (k / 20) * 45}, {"rx", 12}, {"ry", 10},
                          {"rotation", 0}, {"index", k}, {"zOrder", count - k}});
    // The layer's name repeats the one in spec.layers; change both together.
    spec.data = {{"shapes", shapes}, {"layers", nlohmann::json::array({{{"name", "cloud"}, {"x", 500}, {"y", 500}, {"zOrder", 1}}})}};
    const std::string bytes = host::specialPackageBytes(spec);
    auto puzzle = engine::adoptRef(new SpecialPuzzle());
    puzzle->id = count;
    puzzle->resource = "https://bench.example/special-hit-" + std::to_string(count) + ".zip";
    // Taken from the very bytes written below, so the digest matches the stored package.
    puzzle->md5 = host::packageDigest(bytes);
    std::ofstream(SpecialPuzzleDownloader::shared()->getStorageFile(puzzle.get()), std::ios::binary) << bytes;
    // The callback replaces -1 while drain() runs; if it has not been called by then, the function
    // returns null as for a failed load.
    int result = -1;
    puzzle->loadData([&result](PuzzleLoadResult r) { result = r; });
    bench::drain();
    return result == kPuzzleLoadSuccess ? puzzle : nullptr;
}

void run(benchmark::State& state, bool hitLast) {
    auto puzzle = loadedPuzzle(static_cast<int>(state.range(0)));
    if (!puzzle) {
        state.SkipWithError("the puzzle did not load");
        return;
    }
    auto data = engine::adoptRef(new SpecialGameData(puzzle.get(), SpecialGameData::kFromList));
    engine::RefPtr<SpecialPictureWidget> picture(kavren::create<SpecialPictureWidget>(engine::Size(750, 1100), data.get()));
    // The empty check also guards the back() call below, which is undefined on an empty list.
    if (!picture || picture->getTreasures().empty()) {
        state.SkipWithError("no picture");
        return;
    }
    // The miss point (995, 995) lies beyond the last column at x = 895, whose clues have an rx of
    // 12, so it touches none of them.
    const engine::Vec2 target = hitLast ? picture->getTreasures().back()->getPosition() : engine::Vec2(kSide - 5, kSide - 5);
    // findTreasureAt gets a world-space point, so the picture position is converted once, outside
    // the timed loop.
    const engine::Vec2 tap = picture->getContentSprite()->convertToWorldSpace(target);
    for (auto _ : state) benchmark::DoNotOptimize(picture->findTreasureAt(tap));
    state.counters["clues"] = static_cast<double>(picture->getTreasures().size());
    // The picture was built on this puzzle's data, so its reference is dropped before the data is
    // unloaded.
    picture = nullptr;
    puzzle->unloadData();
}

void BM_SpecialHitTestMiss(benchmark::State& state) { run(state, false); }
BENCHMARK(BM_SpecialHitTestMiss)->Arg(10)->Arg(200);

void BM_SpecialHitTestLastClue(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_SpecialHitTestLastClue)->Arg(10)->Arg(200);

}  // namespace
