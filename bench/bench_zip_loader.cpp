// Reading every entry of a 5 MB package: through the zip resource loader (engine zip reader,
// one lock per call, bytes grown as they arrive) beside libzip alone (stat, open, one read into
// a buffer of the stated size). The package is written at start into a temporary folder: 40
// deflated entries of 128 KiB, half incompressible (like sheets and pictures), half repetitive
// text (like descriptions).
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <zip.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "framework/zip/ZipResLoader.h"

namespace {

// Together 40 x 131,072 = 5,242,880 bytes before compression, the amount a full pass of either
// reader adds to its byte count.
constexpr int kEntries = 40;
constexpr size_t kEntrySize = 128 * 1024;

// Makes the package once and keeps the names for the readers. The contents must stay alive until
// zip_close, because the archive's sources only borrow them.
struct Package {
    Package() {
        char pattern[] = "/tmp/bench-zip-loader-XXXXXX";
        // mkdtemp fills in the X characters in place, hence the writable array. On failure folder
        // stays empty, and the destructor then removes nothing.
        if (const char* dir = ::mkdtemp(pattern)) folder = dir;
        path = folder + "/package.zip";
        // The fixed seed gives the same random bytes on every run.
        std::mt19937 random(7);
        for (int i = 0; i < kEntries; ++i) {
            std::vector<uint8_t> bytes(kEntrySize);
            // Odd entries take the low byte of each random draw. Even ones repeat a text of 17
            // characters, so j % 17 never reaches its terminator.
            for (size_t j = 0; j < bytes.size(); ++j)
                bytes[j] = i % 2 ? static_cast<uint8_t>(random()) : static_cast<uint8_t>("stage frame rect "[j % 17]);
            contents.push_back(std::move(bytes));
            names.push_back("entries/" + std::to_string(i) + (i % 2 ? ".webp" : ".plist"));
        }
        int error = 0;
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        for (int i = 0; archive && i < kEntries; ++i) {
            // The last argument, 0, tells libzip not to free the buffer.
            zip_source_t* source = zip_source_buffer(archive, contents[i].data(), contents[i].size(), 0);
            zip_file_add(archive, names[i].c_str(), source, 0);
        }
        // zip_close does the compressing and writing, so most failures show only here; a null
        // archive is caught before the call.
        if (!archive || zip_close(archive) != 0) engine::log(engine::LogLevel::Error, "bench: cannot write the package");
    }
    ~Package() {
        // The error_code overload reports failure without throwing from the destructor.
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
    std::string folder;
    std::string path;
    std::vector<std::string> names;
    std::vector<std::vector<uint8_t>> contents;
};

// Both benchmarks call this before their timed loops, so writing the package is not measured.
const Package& package() {
    static Package instance;
    return instance;
}

void BM_ZipResLoaderReadAll(benchmark::State& state) {
    const auto& pkg = package();
    engine::RefPtr<kavren::ZipResLoader> loader(kavren::ZipResLoader::create(pkg.path));
    if (!loader->isOpen()) state.SkipWithError("package did not open");
    size_t bytes = 0;
    for (auto _ : state) {
        for (const auto& name : pkg.names) {
            engine::Data data = loader->loadData(name);
            // The sum runs over all passes, so it is reported later without multiplying by the
            // iterations.
            bytes += data.getSize();
            benchmark::DoNotOptimize(data.getBytes());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    // No director ticks in this benchmark, so the autorelease pool is cleared by hand after the
    // measurement.
    engine::AutoreleasePool::current().clear();
}
BENCHMARK(BM_ZipResLoaderReadAll)->Unit(benchmark::kMillisecond);

void BM_LibzipReadAll(benchmark::State& state) {
    const auto& pkg = package();
    int error = 0;
    // Opened once outside the timed loop, as the loader is in the other benchmark, so only entry
    // reads are compared.
    zip_t* archive = zip_open(pkg.path.c_str(), ZIP_RDONLY, &error);
    if (!archive) {
        state.SkipWithError("package did not open");
        return;
    }
    size_t bytes = 0;
    std::vector<uint8_t> buffer;
    for (auto _ : state) {
        for (const auto& name : pkg.names) {
            zip_stat_t st;
            if (zip_stat(archive, name.c_str(), 0, &st) != 0) continue;
            zip_file_t* file = zip_fopen_index(archive, st.index, 0);
            if (!file) continue;
            // All entries have the same size, so the buffer is allocated at the first one and
            // reused afterwards.
            buffer.resize(st.size);
            zip_int64_t n = zip_fread(file, buffer.data(), buffer.size());
            zip_fclose(file);
            // zip_fread returns -1 on error, which must not be added as a huge unsigned number.
            bytes += n > 0 ? static_cast<size_t>(n) : 0;
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    zip_discard(archive);
}
BENCHMARK(BM_LibzipReadAll)->Unit(benchmark::kMillisecond);

}  // namespace
