#pragma once
// The measured loop of the table benches: one scroll step per iteration, `step` units up the
// content from its lowest position `lowest`, wrapping after `maxSpan` units (or the whole
// scrollable height when shorter); each step asks the visible cells.
#include <algorithm>

#include <benchmark/benchmark.h>

#include "framework/widget/views/TableView.h"

namespace bench {

inline void scrollSteps(benchmark::State& state, kavren::TableView* table, float lowest, float step, float maxSpan) {
    const float span = std::min(-lowest, maxSpan);
    float travelled = 0;
    for (auto _ : state) {
        travelled += step;
        if (travelled > span) travelled = 0;
        table->jumpToPosition({0, lowest + travelled});
        benchmark::DoNotOptimize(table->visibleCells().size());
    }
}

}  // namespace bench
