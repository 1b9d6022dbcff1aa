// Unpacking a live-event package of 1 MB and of 16 MB into a fresh folder: through the
// framework's unpacker (engine zip reader, entry walk in 8 KiB reads, every name checked) beside
// libzip alone (open each entry by index, read in 8 KiB chunks, write the file). The packages are
// made at start by the event-package tool's writer in a temporary folder: "config.json", a
// picture and 16 deflated entries, half incompressible (like pictures), half repetitive text.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "framework/liveevent/EventAssetManager.h"
#include "tools/EventPackage.h"

namespace {

namespace fs = std::filesystem;
// The package's bytes are split evenly over these entries: 1 MB gives 65,536 bytes each, 16 MB
// gives 1,048,576.
constexpr int kEntries = 16;

struct Package {
    explicit Package(size_t totalBytes) {
        // mkdtemp fills in the X's in place, so the pattern has to be a writable array and not a
        // literal.
        char pattern[] = "/tmp/bench-event-unpack-XXXXXX";
        if (const char* dir = ::mkdtemp(pattern)) folder = dir;
        path = folder + "/package.zip";
        tools::EventPackageSpec spec;
        // The fixed seed gives the odd entries the same bytes in every run, so results can be
        // compared between runs.
        std::mt19937 random(11);
        for (int i = 0; i < kEntries; ++i) {
            std::string bytes(totalBytes / kEntries, '\0');
            // Odd entries keep the low byte of each random number; even ones repeat a 21-character
            // phrase, so the index stays below 21 and the terminating zero is not copied in.
            for (size_t j = 0; j < bytes.size(); ++j)
                bytes[j] = i % 2 ? static_cast<char>(random()) : "lantern garden night "[j % 21];
            spec.extra.push_back({"parts/" + std::to_string(i) + (i % 2 ? ".webp" : ".json"), std::move(bytes)});
        }
        ok = tools::writeEventPackage(path, spec);
    }
    ~Package() {
        std::error_code ec;
        // The folder name stays empty when mkdtemp failed, and then there is nothing to remove.
        if (!folder.empty()) fs::remove_all(folder, ec);
    }
    std::string folder;
    std::string path;
    bool ok = false;
};

// Both benchmarks share one package per size, built on first request and removed at exit.
// try_emplace constructs it inside the map: a temporary Package would delete the folder in its
// destructor. Map nodes do not move, so a returned reference survives later insertions.
const Package& package(size_t megabytes) {
    static std::map<size_t, Package> packages;
    auto it = packages.find(megabytes);
    if (it == packages.end()) it = packages.try_emplace(megabytes, megabytes << 20).first;
    return it->second;
}

bool libzipExtract(const std::string& zipPath, const std::string& target) {
    int error = 0;
    zip_t* archive = zip_open(zipPath.c_str(), ZIP_RDONLY, &error);
    if (!archive) return false;
    bool ok = true;
    char buffer[8192];
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; ok && i < count; ++i) {
        const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
        // Leaves the loop, not the function, so that the archive is still released below.
        if (!name) { ok = false; break; }
        const std::string out = target + "/" + name;
        if (out.back() == '/') { fs::create_directories(out); continue; }
        fs::create_directories(fs::path(out).parent_path());
        zip_file_t* entry = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        // The output file is opened only once the entry is, so a null file stands for either
        // failure, and each handle is closed only if it was opened.
        std::FILE* file = entry ? std::fopen(out.c_str(), "wb") : nullptr;
        ok = file != nullptr;
        for (zip_int64_t n; ok && (n = zip_fread(entry, buffer, sizeof buffer)) > 0;)
            ok = std::fwrite(buffer, 1, static_cast<size_t>(n), file) == static_cast<size_t>(n);
        if (file) std::fclose(file);
        if (entry) zip_fclose(entry);
    }
    // Frees the archive without writing anything back, as it was only read.
    zip_discard(archive);
    return ok;
}

// The unpacker is a template argument, so both benchmarks go through the same loop and differ in
// that call alone.
template <bool (*Unpack)(const std::string&, const std::string&)>
void runUnpack(benchmark::State& state) {
    const Package& pkg = package(static_cast<size_t>(state.range(0)));
    if (!pkg.ok) state.SkipWithError("package was not written");
    const std::string target = pkg.folder + "/out";
    for (auto _ : state) {
        if (!Unpack(pkg.path, target)) state.SkipWithError("unpacking failed");
        // Removing the output is kept out of the timing, and makes the next iteration create its
        // folders and files anew.
        state.PauseTiming();
        std::error_code ec;
        fs::remove_all(target, ec);
        state.ResumeTiming();
    }
    // Counts the uncompressed size of the sixteen entries, 16,777,216 bytes per iteration for 16
    // MB, not the size of the zip.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (state.range(0) << 20));
}

void BM_EventPackageUnpack(benchmark::State& state) { runUnpack<kavren::unpackEventPackage>(state); }
BENCHMARK(BM_EventPackageUnpack)->Arg(1)->Arg(16)->ArgName("MB")->Unit(benchmark::kMillisecond);

void BM_LibzipExtract(benchmark::State& state) { runUnpack<libzipExtract>(state); }
BENCHMARK(BM_LibzipExtract)->Arg(1)->Arg(16)->ArgName("MB")->Unit(benchmark::kMillisecond);

}  // namespace
