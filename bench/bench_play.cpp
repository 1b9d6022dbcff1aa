// The level picture's per-tap and per-stage work on levels of 60 and 600 items side by side: the
// hit test of a tap that misses every goal (the whole child list walked) and the item list the
// picture is built from in the middle stage (finished stages and their links left out).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "Classes/GameData.h"
#include "Classes/PictureWidget.h"
#include "Classes/Puzzle.h"
#include "Classes/PuzzleData.h"
#include "Classes/PuzzleDownloader.h"
#include "bench/support/LevelBench.h"
#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/Kavren.h"
#include "host/PackageMaker.h"

namespace {

const std::string& folder() { return bench::levelFolder("bench-play"); }

using bench::drain;

// A loaded level of `count` items in three stages of count / 10 goals, each goal linking one
// decoy; null when the package does not load.
engine::RefPtr<Puzzle> loadedLevel(int count) {
    nlohmann::json items = nlohmann::json::array(), stages = nlohmann::json::array(), links = nlohmann::json::array();
    for (int id = 1; id <= count; ++id)
        items.push_back({{"id", id}, {"size", {24, 24}}, {"p", {(id * 37) % 1400 + 20, (id * 53) % 2400 + 20}}});
    const int goals = count / 10;
    for (int s = 0; s < 3; ++s) {
        nlohmann::json stage = nlohmann::json::array();
        for (int g = 0; g < goals; ++g) {
            const int id = s * goals + g + 1;
            stage.push_back(id);
            links.push_back({id, {count - id}});
        }
        stages.push_back(stage);
    }
    nlohmann::json description = {{"id", count},         {"background", {{"width", 1500}, {"height", 2500}}},
                                  {"sheets", 1},         {"items", items},
                                  {"stages", stages},    {"links", links}};
    std::string bytes, error;
    if (!host::makePackage(description, bytes, error)) return nullptr;
    auto puzzle = engine::adoptRef(new Puzzle());
    puzzle->resource = "https://bench.example/play-" + std::to_string(count) + ".zip";
    puzzle->md5 = host::packageDigest(bytes);
    (void)folder();
    std::ofstream(PuzzleDownloader::shared()->getStorageFile(puzzle.get()), std::ios::binary) << bytes;
    int result = -1;
    puzzle->loadData([&result](PuzzleLoadResult r) { result = r; });
    drain();
    return result == kPuzzleLoadSuccess ? puzzle : nullptr;
}

void BM_HitTestMiss(benchmark::State& state) {
    auto puzzle = loadedLevel(static_cast<int>(state.range(0)));
    if (!puzzle) {
        state.SkipWithError("the level did not load");
        return;
    }
    auto data = engine::adoptRef(new GameData(puzzle.get()));
    data->setStage(0);
    engine::RefPtr<PictureWidget> picture(kavren::create<PictureWidget>(engine::Size(750, 1100), data.get()));
    // A point far from every item: each child is tested.
    const engine::Vec2 miss = picture->getContentSprite()->convertToWorldSpace({1490, 2490});
    for (auto _ : state) benchmark::DoNotOptimize(picture->findCurrentGoalAt(miss));
    state.counters["children"] = static_cast<double>(picture->getContentSprite()->getChildrenCount());
}
BENCHMARK(BM_HitTestMiss)->Arg(60)->Arg(600);

void BM_ItemsOfTheMiddleStage(benchmark::State& state) {
    auto puzzle = loadedLevel(static_cast<int>(state.range(0)));
    if (!puzzle) {
        state.SkipWithError("the level did not load");
        return;
    }
    auto data = engine::adoptRef(new GameData(puzzle.get()));
    data->setStage(1);
    for (auto _ : state) benchmark::DoNotOptimize(data->getItems());
    state.counters["items"] = static_cast<double>(data->getItems().size());
}
BENCHMARK(BM_ItemsOfTheMiddleStage)->Arg(60)->Arg(600);

}  // namespace
