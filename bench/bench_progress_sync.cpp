// The merges of the account server's records into the player's progress, 100 beside 10,000
// server records: card pieces (the "cards" text), collected cards (a "collection" list) and
// special records (a "special" list). "fresh" merges into empty tables, so every record is
// written; otherwise the same records are merged again and nothing is left to write.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "Classes/ChallengeRecordManager.h"
#include "Classes/SpecialRecordManager.h"
#include "Classes/UserData.h"
#include "bench/support/WritableFolder.h"

namespace {

UserData* user() {
    static bench::WritableFolder folder("bench-progress-sync");
    return UserData::shared();
}

void emptyRecords() {
    ChallengeRecordManager::shared()->clearData();
    SpecialRecordManager::shared()->clearData();
    user()->clearAllChallengeProgressCache();
    user()->clearAllChallengeRecordCache();
    user()->clearAllSpecialRecordCache();
}

// 500 cards to a challenge, as many challenges as the count needs.
constexpr int kCardsPerChallenge = 500;

nlohmann::json cardsPayload(int64_t count) {
    nlohmann::json cards = nlohmann::json::object();
    for (int i = 0; i < count; ++i)
        cards[std::to_string(100 + i / kCardsPerChallenge)].push_back({{"idx", i % kCardsPerChallenge}, {"p", 1 + i % 6}});
    return {{"cards", cards.dump()}};
}

nlohmann::json collectionList(int64_t count) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"id", UserData::collectionId(100 + i / kCardsPerChallenge, i % kCardsPerChallenge)},
                        {"date", 1767225600 + i}});
    return list;
}

nlohmann::json specialList(int64_t count) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < count; ++i) list.push_back({{"id", 1 + i}, {"date", 1767225600 + i}});
    return list;
}

template <class Merge>
void runMerge(benchmark::State& state, const Merge& merge) {
    const bool fresh = state.range(1) != 0;
    emptyRecords();
    if (!fresh) merge();
    for (auto _ : state) {
        if (fresh) {
            state.PauseTiming();
            emptyRecords();
            state.ResumeTiming();
        }
        merge();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_MergeCardPieces(benchmark::State& state) {
    const nlohmann::json payload = cardsPayload(state.range(0));
    runMerge(state, [&] { user()->mergeChallengeProgress(payload); });
}

void BM_MergeCollectedCards(benchmark::State& state) {
    const nlohmann::json list = collectionList(state.range(0));
    runMerge(state, [&] { user()->mergeChallengeData(list); });
}

void BM_MergeSpecialRecords(benchmark::State& state) {
    const nlohmann::json list = specialList(state.range(0));
    runMerge(state, [&] { user()->mergeSpecialData(list); });
}

void sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"records", "fresh"})->Unit(benchmark::kMillisecond);
    for (int fresh : {1, 0})
        for (int records : {100, 10000}) b->Args({records, fresh});
}

BENCHMARK(BM_MergeCardPieces)->Apply(sizes);
BENCHMARK(BM_MergeCollectedCards)->Apply(sizes);
BENCHMARK(BM_MergeSpecialRecords)->Apply(sizes);

}  // namespace
