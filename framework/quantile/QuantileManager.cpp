/*
 * Estimates which share of recorded results lies below a score, from buckets of a mean and a
 * count. Buckets come from the saved file at construction, from a default config while nothing is
 * held, or from the server, and the latter two are saved again. The stored time limits successful
 * loads to one per local day. Ranking works on the buckets in memory and needs no request.
 */
#include "framework/quantile/QuantileManager.h"

#include <utility>

#include "engine/base/Data.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/IOThread.h"
#include "framework/base/Json.h"
#include "framework/net/NetworkUtils.h"
#include "framework/widget/calendar/CalendarDates.h"

namespace {

using json = nlohmann::json;

int64_t now() { return static_cast<int64_t>(engine::Clock::systemSeconds()); }

std::string filePath() { return engine::FileUtils::getInstance()->getWritablePath() + QuantileManager::kFileName; }

}  // namespace

QuantileManager* QuantileManager::shared() {
    // This instance is never deleted, so request callbacks holding its `this` stay valid.
    static QuantileManager* instance = new QuantileManager();
    return instance;
}

QuantileManager::QuantileManager() { loadData(); }

std::vector<QuantileData> QuantileManager::readBuckets(const json& array) {
    std::vector<QuantileData> buckets;
    if (!array.is_array()) return buckets;
    // Entries keep their order and nothing sorts them later, while rankOf needs rising means.
    for (const auto& entry : array) {
        if (!entry.is_object()) continue;
        QuantileData bucket;
        kavren::readNumber(entry, "mean", bucket.mean);
        kavren::readNumber(entry, "n", bucket.n);
        buckets.push_back(bucket);
    }
    return buckets;
}

// Expects a body such as {"result":{"buckets":[{"mean":100,"n":10}]}}. The list is emptied first,
// so it is empty after a false return; an empty array still counts as an answer.
bool QuantileManager::readAnswer(const std::string& body, std::vector<QuantileData>& buckets) {
    buckets.clear();
    const json value = kavren::parseJson(body);
    if (!value.is_object()) return false;
    auto result = value.find("result");
    if (result == value.end() || !result->is_object()) return false;
    auto list = result->find("buckets");
    if (list == result->end() || !list->is_array()) return false;
    buckets = readBuckets(*list);
    return true;
}

json QuantileManager::toJson(const std::vector<QuantileData>& buckets) {
    json array = json::array();
    for (const auto& bucket : buckets) array.push_back({{"mean", bucket.mean}, {"n", bucket.n}});
    return array;
}

void QuantileManager::loadData() {
    auto* files = engine::FileUtils::getInstance();
    const std::string path = filePath();
    if (!files->isFileExist(path)) return;
    const engine::Data data = files->getDataFromFile(path);
    // The flags demand that the whole input be used and turn bad bytes into a discarded value
    // instead of an exception.
    const json value = json::from_msgpack(data.bytes(), true, false);
    if (value.is_discarded()) {
        engine::log(engine::LogLevel::Warn, "Invalid quantile file");
        return;
    }
    if (!value.is_object()) return;
    auto buckets = value.find("buckets");
    if (buckets != value.end() && buckets->is_array()) _buckets = readBuckets(*buckets);
    kavren::readNumber(value, "time", _time);
}

void QuantileManager::saveData() {
    // Encoded here, so the task shares nothing with the manager.
    engine::Data bytes(json::to_msgpack(json{{"buckets", toJson(_buckets)}, {"time", _time}}));
    // The path is worked out on the calling thread, before the task is queued.
    kavren::runInIOThread([bytes = std::move(bytes), path = filePath()] {
        engine::FileUtils::getInstance()->writeDataToFile(bytes, path);
    });
}

void QuantileManager::setDefaultConfig(const json& config) {
    // Defaults never replace saved or downloaded data. They leave `_time` alone, so they do not
    // count as today's load.
    if (_time > 0 || !_buckets.empty()) return;
    if (config.is_object()) {
        auto buckets = config.find("buckets");
        if (buckets != config.end()) _buckets = readBuckets(*buckets);
    }
    saveData();
}

bool QuantileManager::freqCtrl() const { return kavren::sameLocalDay(_time, now()); }

void QuantileManager::loadQuantile(std::function<void(bool ok)> completion) {
    if (freqCtrl()) {
        // Called before loadQuantile returns. To the caller, false means either "already loaded
        // today" or "request failed".
        if (completion) completion(false);
        return;
    }
    kavren::NetworkUtils::GET("user/quantile?type=total", [this, completion](bool ok, const std::string& body) {
        if (ok) {
            readAnswer(body, _buckets);
            // The time moves only on success, so a failed request can be repeated the same day.
            _time = now();
            saveData();
        }
        if (completion) completion(ok);
    });
}

void QuantileManager::uploadScore(int score) {
    // A score arriving during an upload is dropped, not queued. The callback lowers the flag on
    // failure too, so a later score can go out.
    if (_uploading) return;
    _uploading = true;
    kavren::NetworkUtils::POST("user/quantile", json{{"score", score}, {"type", "total"}},
                               [this](bool, const std::string&) { _uploading = false; });
}

float QuantileManager::getMyRank(int score) {
    // -1 tells "no buckets" apart from a real rank of 0.
    if (_buckets.empty()) return -1.0f;
    calculateRank(score);
    return _myRank;
}

void QuantileManager::calculateRank(int score) { _myRank = rankOf(_buckets, score); }

// Assumes each bucket's count is spread evenly between the previous mean (0 for the first) and its
// own. With means 100 and 200, counts 10 and 30, a score of 150 passes 10, adds 30 * 50 / 100 =
// 15, and ranks 25 / 40 = 0.625.
float QuantileManager::rankOf(const std::vector<QuantileData>& buckets, int score) {
    if (buckets.empty()) return 0.0f;
    int64_t totalCount = 0;
    for (const auto& bucket : buckets) totalCount += bucket.n;
    const float total = static_cast<float>(totalCount);
    // `stop` becomes the first bucket whose mean exceeds the score. A score equal to a mean passes
    // that bucket whole: 100 in the example above gives 10 / 40 = 0.25.
    size_t stop = 0;
    int64_t passed = 0;
    while (stop < buckets.size() && buckets[stop].mean <= score) passed += buckets[stop++].n;
    float rankSum = 0.0f;
    if (stop == buckets.size()) {
        // At or above the last mean there is nothing to interpolate: every bucket is below.
        rankSum = static_cast<float>(passed);
    } else {
        const int64_t low = stop == 0 ? 0 : buckets[stop - 1].mean;
        const int64_t width = static_cast<int64_t>(buckets[stop].mean) - low;
        // Multiplied in 64 bits, as a large count times a large score can exceed 32.
        const int64_t product = static_cast<int64_t>(buckets[stop].n) * (static_cast<int64_t>(score) - low);
        // The width is zero only for a first mean of 0 with a negative score; later buckets have
        // the previous mean at or below the score and their own above it.
        if (width != 0) rankSum = static_cast<float>(product) / static_cast<float>(width);
        rankSum += static_cast<float>(passed);
    }
    // Buckets whose counts are all zero would otherwise divide by zero.
    if (total == 0.0f) return 0.0f;
    const float rank = rankSum / total;
    if (!(rank > 0.0f)) return 0.0f;  // negative counts or scores, and NaN
    // From the last mean upwards the quotient is 1, so such scores end at kMaxRank.
    if (static_cast<double>(rank) > 0.999) return kMaxRank;
    return rank;
}
