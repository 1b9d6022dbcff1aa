// Player property writes through the store: one `set` per key (one statement and one commit
// each) beside one batched `updateProperties` of the same keys (one statement, or a few in one
// transaction), for 10 to 1,000 keys. Every run rewrites keys that already exist.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "bench/support/WritableFolder.h"
#include "framework/storage/UserProperty.h"

namespace {

kavren::UserProperty& store() {
    static bench::WritableFolder folder("bench-properties");
    static std::unique_ptr<kavren::UserProperty> instance = [] {
        auto p = std::make_unique<kavren::UserProperty>();
        p->init();
        return p;
    }();
    return *instance;
}

std::map<std::string, int> batchOf(int64_t count, int value) {
    std::map<std::string, int> batch;
    for (int64_t i = 0; i < count; ++i) batch["key_" + std::to_string(i)] = value + static_cast<int>(i);
    return batch;
}

void BM_SetOneByOne(benchmark::State& state) {
    auto& properties = store();
    int round = 0;
    for (auto _ : state) {
        for (const auto& [key, value] : batchOf(state.range(0), ++round))
            if (!properties.set(key, value)) state.SkipWithError("write failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_UpdateBatched(benchmark::State& state) {
    auto& properties = store();
    int round = 0;
    for (auto _ : state) {
        if (!properties.updateProperties(batchOf(state.range(0), ++round))) state.SkipWithError("write failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// Commits wait for the disk, so wall time is the measure. One by one stops at 100 keys: a thousand
// commits take seconds per run.
BENCHMARK(BM_SetOneByOne)->Arg(10)->Arg(100)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateBatched)->Arg(10)->Arg(100)->Arg(1000)->UseRealTime()->Unit(benchmark::kMillisecond);
