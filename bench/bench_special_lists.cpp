// A page stored into a special list cache of 30 and of 3,000 entries as a server answer is: the
// last 30 entries replaced by the page, then the whole list re-encoded as the cache file's
// MessagePack (nlohmann JSON), beside msgpack-c encoding the same list (same bytes) as a peer.
#include <benchmark/benchmark.h>

#include <msgpack.h>

#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/SpecialPuzzleCache.h"

namespace {

constexpr int kPage = 30;

using PuzzleList = std::vector<engine::RefPtr<SpecialPuzzle>>;

PuzzleList makePuzzles(int first, int count) {
    PuzzleList list;
    for (int k = 0; k < count; ++k) {
        auto puzzle = engine::adoptRef(new SpecialPuzzle());
        puzzle->id = first + k;
        puzzle->index = k;
        puzzle->isColor = k % 2 == 0;
        puzzle->md5 = "1B2M2Y8AsgTpgAEAAAAAAA==";
        puzzle->resource = "https://cdn.zindle.example/special/101/" + std::to_string(first + k) + ".zip";
        puzzle->thumb = "https://cdn.zindle.example/special/101/" + std::to_string(first + k) + ".png";
        list.push_back(std::move(puzzle));
    }
    return list;
}

void packText(msgpack_packer& pk, const std::string& text) {
    msgpack_pack_str(&pk, text.size());
    msgpack_pack_str_body(&pk, text.data(), text.size());
}

// The cache file's object in the key order nlohmann JSON writes (sorted).
void packList(msgpack_sbuffer& buffer, const PuzzleList& list, int64_t time) {
    msgpack_packer pk;
    msgpack_packer_init(&pk, &buffer, msgpack_sbuffer_write);
    msgpack_pack_map(&pk, 2);
    packText(pk, "puzzles");
    msgpack_pack_array(&pk, list.size());
    for (const auto& puzzle : list) {
        msgpack_pack_map(&pk, 3);
        packText(pk, "attr");
        msgpack_pack_map(&pk, 2);
        packText(pk, "isColor");
        if (puzzle->isColor) msgpack_pack_true(&pk);
        else msgpack_pack_false(&pk);
        packText(pk, "thumb");
        packText(pk, puzzle->thumb);
        packText(pk, "data");
        msgpack_pack_map(&pk, 2);
        packText(pk, "md5");
        packText(pk, puzzle->md5);
        packText(pk, "resource");
        packText(pk, puzzle->resource);
        packText(pk, "id");
        msgpack_pack_int32(&pk, puzzle->id);
    }
    packText(pk, "ts");
    msgpack_pack_int64(&pk, time);
}

void BM_StorePageAndEncode(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    PuzzleList list = makePuzzles(1, size);
    const PuzzleList page = makePuzzles(100000, kPage);
    int64_t time = 1767225600;
    size_t bytes = 0;
    for (auto _ : state) {
        SpecialPuzzleCache::storePage(list, time, size - kPage, page, time + 1);
        const std::vector<uint8_t> encoded = nlohmann::json::to_msgpack(SpecialPuzzleCache::listJson(list, time));
        bytes = encoded.size();
        benchmark::DoNotOptimize(encoded.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_StorePageAndEncode)->Arg(30)->Arg(3000);

void BM_MsgpackCEncode(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const PuzzleList list = makePuzzles(1, size);
    const int64_t time = 1767225600;
    // The peer writes the very bytes of the cache file, or there is nothing to compare.
    {
        msgpack_sbuffer buffer;
        msgpack_sbuffer_init(&buffer);
        packList(buffer, list, time);
        const std::vector<uint8_t> ours = nlohmann::json::to_msgpack(SpecialPuzzleCache::listJson(list, time));
        const bool same = buffer.size == ours.size() && std::memcmp(buffer.data, ours.data(), ours.size()) == 0;
        msgpack_sbuffer_destroy(&buffer);
        if (!same) {
            state.SkipWithError("msgpack-c and the cache file differ");
            return;
        }
    }
    size_t bytes = 0;
    for (auto _ : state) {
        msgpack_sbuffer buffer;
        msgpack_sbuffer_init(&buffer);
        packList(buffer, list, time);
        bytes = buffer.size;
        benchmark::DoNotOptimize(buffer.data);
        msgpack_sbuffer_destroy(&buffer);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_MsgpackCEncode)->Arg(30)->Arg(3000);

}  // namespace
