// Level packages: the digest check a level start makes of a cached 1 and 8 MiB package (read in
// 4096-byte blocks) beside OpenSSL's MD5 of the same bytes already in memory; a whole package
// read (MessagePack descriptions on the IO queue, background and sheets into textures) with 1
// and 8 sheets; and the special-record query on an empty table and with one record.
#include <benchmark/benchmark.h>

#include <openssl/evp.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "Classes/Puzzle.h"
#include "Classes/PuzzleData.h"
#include "Classes/PuzzleDownloader.h"
#include "Classes/SpecialRecordManager.h"
#include "Classes/UserData.h"
#include "bench/support/LevelBench.h"
#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"
#include "framework/utils/Digest.h"
#include "host/PackageMaker.h"

namespace {

// BM_PackageRead and BM_IsSpecialCompleted discard the path and call this for its effect, before
// they touch the shared downloader, records or user data.
const std::string& folder() { return bench::levelFolder("bench-levels"); }

// The fixed seed gives equal bytes for equal sizes, so the file digest and the in-memory digest
// work on the same input.
std::string randomBytes(size_t size) {
    std::mt19937 random(11);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

using bench::drain;

void BM_CachedPackageDigest(benchmark::State& state) {
    const std::string path = folder() + "digest-" + std::to_string(state.range(0)) + ".zip";
    const std::string bytes = randomBytes(static_cast<size_t>(state.range(0)) << 20);
    // The temporary stream closes at the end of this statement, so the bytes are flushed before
    // the first digest opens the file.
    std::ofstream(path, std::ios::binary) << bytes;
    for (auto _ : state) benchmark::DoNotOptimize(kavren::computeFileMD5(path));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_CachedPackageDigest)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_OpenSslMd5InMemory(benchmark::State& state) {
    const std::string bytes = randomBytes(static_cast<size_t>(state.range(0)) << 20);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    for (auto _ : state) {
        EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_OpenSslMd5InMemory)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_PackageRead(benchmark::State& state) {
    const int sheets = static_cast<int>(state.range(0));
    nlohmann::json description = host::sampleLevel(3, 900 + sheets);
    description["sheets"] = sheets;
    // Eight more items per sheet: one sheet adds ids 100 to 107, eight sheets add 100 to 163.
    for (int id = 100; id < 100 + 8 * sheets; ++id) description["items"].push_back({{"id", id}, {"size", {90, 90}}});
    std::string bytes, error;
    if (!host::makePackage(description, bytes, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::RefPtr<Puzzle> puzzle(new Puzzle());
    // The RefPtr took its own reference, so the one from new is given back and puzzle stays the
    // sole owner.
    puzzle->release();
    puzzle->resource = "https://bench.example/" + std::to_string(sheets) + ".zip";
    puzzle->md5 = host::packageDigest(bytes);
    (void)folder();
    std::ofstream(PuzzleDownloader::shared()->getStorageFile(puzzle.get()), std::ios::binary) << bytes;
    for (auto _ : state) {
        auto* data = new PuzzleData(puzzle.get());
        // Still -1 if the callback has not run when drain() returns, which then counts as a failed
        // load. The lambda holds this local by reference, so drain() must come before the
        // iteration ends.
        int result = -1;
        data->loadTextures([&result](PuzzleLoadResult r) { result = r; });
        drain();
        if (result != kPuzzleLoadSuccess) state.SkipWithError("the package did not load");
        data->unloadTextures();
        data->release();
        // Keeps autoreleased objects from piling up over the iterations; the unloading and this
        // clearing are part of the measured time.
        engine::AutoreleasePool::current().clear();
    }
}
BENCHMARK(BM_PackageRead)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_IsSpecialCompleted(benchmark::State& state) {
    (void)folder();
    // The library may call this function several times to settle the iteration count, and a run
    // with argument 1 leaves record 42 behind, so table and cache are both emptied first.
    SpecialRecordManager::shared()->clearData();
    UserData::shared()->clearAllSpecialRecordCache();
    if (state.range(0) > 0) SpecialRecordManager::shared()->saveRecord({42, 1767225600});
    for (auto _ : state) benchmark::DoNotOptimize(UserData::shared()->isSpecialCompleted(42));
}
BENCHMARK(BM_IsSpecialCompleted)->Arg(0)->Arg(1);

}  // namespace
