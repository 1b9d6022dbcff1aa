// The level picture's per-tap and per-stage work on levels of 60 and 600 items side by side: the
// hit test of a tap that misses every goal (the whole child list walked) and the item list the
// picture is built from in the middle stage (finished stages and their links left out).
#include <benchmark/benchmark.h>

#include "Classes/GameData.h"
#include "Classes/PictureWidget.h"
#include "Classes/Puzzle.h"
#include "bench/support/LevelBench.h"
#include "engine/base/Director.h"
#include "framework/base/Kavren.h"

namespace {

engine::RefPtr<Puzzle> loadedLevel(int count) { return bench::loadedLevel("bench-play", count); }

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
