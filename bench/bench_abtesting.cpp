// The A/B-testing database on the main thread: a 64 KB and a 4 MB puzzle blob stored (insert,
// then delete to make room for the next round) and read back, and the stored check of 10 and
// 1,000 puzzle ids as one list query beside one query per id.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/WritableFolder.h"
#include "engine/base/Ref.h"
#include "framework/abtesting/ExperimentDB.h"

namespace {

ExperimentDB& db() {
    static bench::WritableFolder folder("bench-abtesting");
    static ExperimentDB* instance = new ExperimentDB();
    return *instance;
}

std::vector<uint8_t> blobOf(int64_t size) {
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 131 + 7);
    return bytes;
}

void BM_StorePuzzle(benchmark::State& state) {
    auto& store = db();
    const std::vector<uint8_t> bytes = blobOf(state.range(0));
    engine::RefPtr<kavren::DataRef> data(kavren::DataRef::copy(bytes.data(), static_cast<int>(bytes.size())));
    for (auto _ : state) {
        store.insertPuzzle(1, data.get());
        state.PauseTiming();
        store.removePuzzle(1);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_ReadPuzzle(benchmark::State& state) {
    auto& store = db();
    const std::vector<uint8_t> bytes = blobOf(state.range(0));
    const int id = 100 + static_cast<int>(state.range(0) / 1024);
    store.removePuzzle(id);
    store.insertPuzzle(id, kavren::DataRef::copy(bytes.data(), static_cast<int>(bytes.size())));
    engine::AutoreleasePool::current().clear();
    for (auto _ : state) {
        kavren::DataRef* data = store.queryPuzzleData(id);
        if (!data || data->getData().getSize() != bytes.size()) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(data);
        state.PauseTiming();
        engine::AutoreleasePool::current().clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// Ids 10,000 on, stored once; every id asked for is stored.
std::vector<int> storedIds(int64_t count) {
    static int stored = 0;
    auto& store = db();
    static const std::vector<uint8_t> small = blobOf(16);
    for (; stored < count; ++stored)
        store.insertPuzzle(10000 + stored, kavren::DataRef::copy(small.data(), static_cast<int>(small.size())));
    engine::AutoreleasePool::current().clear();
    std::vector<int> ids;
    for (int64_t i = 0; i < count; ++i) ids.push_back(10000 + static_cast<int>(i));
    return ids;
}

void BM_IsCachedList(benchmark::State& state) {
    const std::vector<int> ids = storedIds(state.range(0));
    for (auto _ : state)
        if (!db().isPuzzleCached(ids)) state.SkipWithError("not cached");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_IsCachedOneByOne(benchmark::State& state) {
    const std::vector<int> ids = storedIds(state.range(0));
    for (auto _ : state)
        for (int id : ids)
            if (!db().isPuzzleCached(id)) state.SkipWithError("not cached");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// Writes wait for the disk, so wall time is the measure.
BENCHMARK(BM_StorePuzzle)->Arg(64 << 10)->Arg(4 << 20)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPuzzle)->Arg(64 << 10)->Arg(4 << 20)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IsCachedList)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IsCachedOneByOne)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);
