#pragma once
// Where a score stands among all players' scores. The API server keeps buckets (a mean score and
// a count each) for the score type "total"; the manager fetches them at most once per local
// calendar day, keeps them in "quantileData" in the writable folder, uploads the player's score
// (one upload at a time) and turns a score into a rank in [0, 0.999], the fraction of players
// below it, by linear interpolation between the buckets. No screen calls it yet. Main thread
// only; the file is written whole on the IO queue from bytes encoded on the main thread.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct QuantileData {
    int mean = 0;
    int n = 0;
};

class QuantileManager {
public:
    static constexpr const char* kFileName = "quantileData";
    static constexpr float kMaxRank = 0.999f;

    // Made on first use (reading the file), never destroyed.
    static QuantileManager* shared();

    // Empty, then the file is read.
    QuantileManager();

    void loadData();
    void saveData();
    // Buckets to use until the server's arrive; ignored once buckets or a fetch time exist.
    void setDefaultConfig(const nlohmann::json& config);
    // True when the last successful fetch was on today's local date.
    bool freqCtrl() const;
    // Fetches the buckets unless done today: `completion` (may be empty) gets whether it asked and
    // got an answer.
    void loadQuantile(std::function<void(bool ok)> completion);
    // Dropped while another upload is in flight.
    void uploadScore(int score);
    // -1 without buckets; otherwise the rank in [0, 0.999].
    float getMyRank(int score);
    // Needs at least one bucket.
    void calculateRank(int score);

    // Buckets from an array of {"mean", "n"} objects (a key missing or no number reads 0); entries
    // that are not objects are skipped.
    static std::vector<QuantileData> readBuckets(const nlohmann::json& array);
    // The buckets of a "user/quantile" answer {"result": {"buckets": [...]}}; false, with none,
    // when the body has no such array.
    static bool readAnswer(const std::string& body, std::vector<QuantileData>& buckets);
    static nlohmann::json toJson(const std::vector<QuantileData>& buckets);
    // The rank of `score` over non-empty `buckets`, in [0, 0.999].
    static float rankOf(const std::vector<QuantileData>& buckets, int score);

    const std::vector<QuantileData>& getBuckets() const { return _buckets; }
    int64_t getTime() const { return _time; }
    bool isUploading() const { return _uploading; }

private:
    std::vector<QuantileData> _buckets;
    float _myRank = 0;
    bool _uploading = false;
    int64_t _time = 0;
};
