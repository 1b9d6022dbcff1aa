#pragma once
// The code the A/B-testing and score-quantile fuzz targets run on one input, shared with the
// seed-corpus test so that both drive the same paths. Each returns whether the input was
// accepted and aborts when an invariant breaks.
//   fuzzExperimentAnswer  an "experiment?index=" answer read into records; every entry kept lies
//                         in its experiment's range, and each map survives the stored encoding;
//                         the bytes also go through the stored conf reader
//   fuzzQuantileAnswer    a "user/quantile" answer read into buckets, made the manager's buckets
//                         and saved; every rank over them and a set of scores is -1 (no buckets)
//                         or in [0, 0.999], and a manager made afresh reads the same buckets
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/InFlight.h"
#include "engine/platform/FileUtils.h"
#include "framework/abtesting/ABTestingManager.h"
#include "framework/abtesting/ExperimentDB.h"
#include "framework/quantile/QuantileManager.h"

namespace kavren::fuzz {

namespace service_detail {

inline void check(bool condition) {
    if (!condition) std::abort();
}

inline void drain() {
    auto* director = engine::Director::getInstance();
    while (engine::InFlight::count() > 0 || director->pendingMainThreadFunctions() > 0) {
        director->tick(0);
        std::this_thread::yield();
    }
}

inline std::vector<int> scoresFor(const std::vector<QuantileData>& buckets, const uint8_t* data, size_t size) {
    std::vector<int> scores{0, -1, 1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    for (const auto& bucket : buckets) {
        scores.push_back(bucket.mean);
        if (bucket.mean > std::numeric_limits<int>::min()) scores.push_back(bucket.mean - 1);
        if (bucket.mean < std::numeric_limits<int>::max()) scores.push_back(bucket.mean + 1);
    }
    for (size_t i = 0; i + 4 <= size && i < 64; i += 4) {
        uint32_t raw = static_cast<uint32_t>(data[i]) | static_cast<uint32_t>(data[i + 1]) << 8 |
                       static_cast<uint32_t>(data[i + 2]) << 16 | static_cast<uint32_t>(data[i + 3]) << 24;
        scores.push_back(static_cast<int>(raw));
    }
    return scores;
}

}  // namespace service_detail

inline bool fuzzExperimentAnswer(const uint8_t* data, size_t size) {
    using service_detail::check;
    const std::string body(reinterpret_cast<const char*>(data), size);
    ExperimentAnswer answer = ExperimentAnswer::read(body);
    for (const auto& [level, puzzleId] : answer.applyList) check(level > 0 && puzzleId > 0);
    for (Experiment* experiment : answer.experiments) {
        check(experiment->getState() == Experiment::kStateNew);
        for (const auto& [level, puzzleId] : experiment->getPuzzles())
            check(level >= experiment->getStart() && level <= experiment->getEnd());
        const auto conf = ExperimentDB::encodeConf(experiment->getPuzzles());
        check(ExperimentDB::decodeConf(conf.data(), conf.size()) == experiment->getPuzzles());
        check(experiment->getPuzzleIds().size() == experiment->getPuzzles().size());
    }
    ExperimentDB::decodeConf(data, size);
    const nlohmann::json value = nlohmann::json::parse(body, nullptr, false);
    return value.is_object();
}

inline bool fuzzQuantileAnswer(const uint8_t* data, size_t size) {
    using service_detail::check;
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + QuantileManager::kFileName;
    std::error_code ec;
    std::filesystem::remove(path, ec);
    std::vector<QuantileData> buckets;
    const bool accepted = QuantileManager::readAnswer(std::string(reinterpret_cast<const char*>(data), size), buckets);

    QuantileManager manager;
    manager.setDefaultConfig({{"buckets", QuantileManager::toJson(buckets)}});
    service_detail::drain();
    check(manager.getBuckets().size() == buckets.size());
    for (int score : service_detail::scoresFor(buckets, data, size)) {
        const float rank = manager.getMyRank(score);
        if (buckets.empty())
            check(rank == -1.0f);
        else
            check(rank >= 0.0f && rank <= QuantileManager::kMaxRank);
    }
    QuantileManager again;
    check(again.getBuckets().size() == buckets.size());
    for (size_t i = 0; i < buckets.size(); ++i)
        check(again.getBuckets()[i].mean == buckets[i].mean && again.getBuckets()[i].n == buckets[i].n);
    return accepted;
}

}  // namespace kavren::fuzz
