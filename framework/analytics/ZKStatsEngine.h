#pragma once
// The framework's own event engine: keeps filtered analytics events in a small file cache
// ("stats.dat", at most 101 events) and uploads them in batches ("statsRep.dat", at most one) with
// POST "event" to the game's API server. Subclasses decide when to upload.
//
// Threads: the cache, the batch and both files belong to the IO queue; every IO task ends by
// handing the main thread a Snapshot, and the report decision (which reads the account token) and
// the upload run there. One upload is in flight at a time; a successful answer clears the batch
// only while the answered batch is still the pending one (its sequence id), so a late answer never
// deletes newer events. The engine outlives every task it queues (the game never destroys it).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kavren {

// Seconds from `time` (seconds since 1970) to now.
float elapsed(long time);

class ZKStatsEngine {
public:
    static constexpr size_t kMaxCachedEvents = 101;
    static constexpr double kMinSessionSeconds = 5.0;
    static constexpr const char* kReportPath = "event";
    static constexpr const char* kEndSessionEvent = "end_session";

    // What the main thread sees of the IO side, copied at the end of an IO task.
    struct Snapshot {
        bool hasEvents = false;  // the cache holds an "events" array
        size_t eventCount = 0;
        // The newest event's "eventType"; empty when there is none or it is not text.
        std::optional<std::string> newestType;
        nlohmann::json batch;    // the pending batch, null when none
        uint64_t batchSeq = 0;   // its sequence id, 0 when none
        bool hasBatch() const { return batchSeq != 0; }
    };

    ZKStatsEngine() = default;
    virtual ~ZKStatsEngine() = default;
    ZKStatsEngine(const ZKStatsEngine&) = delete;
    ZKStatsEngine& operator=(const ZKStatsEngine&) = delete;

    // Reads the app version, starts the session, and queues the load of both files followed by
    // a report check.
    bool init();
    // Stamps "cliVer" and "createdAt", then queues the event for the cache. Not filtered.
    void addEvent(const nlohmann::json& event);
    // `name` when it begins with "Game" or "Notification" and the default filter is on, else null.
    const char* getDefaultZarvickKey(const char* name) const;

    // Background: a session of 5 s or more adds "end_session" with its whole seconds.
    void onAppEnterBackground();
    // Foreground: a new session starts and a report check is queued.
    void onAppEnterForeground();

    std::string getCacheFileName() const;
    std::string getReportingFileName() const;
    // "android/<version>/<build>", the HTTP layer's client text.
    std::string getClientInfo() const;
    // 16 characters of [0-9A-Za-z] from a generator of its own.
    static std::string genUuid();

    bool isBackground() const { return _background; }
    int64_t getLastReportTime() const { return _lastReportTime; }
    bool isUploading() const { return _uploading; }
    const std::string& getVersion() const { return _version; }

    // Process-wide settings (main thread).
    static void setRealTimeEvents(const std::vector<std::string>& names) { settings().realTime = names; }
    static const std::vector<std::string>& getRealTimeEvents() { return settings().realTime; }
    static void setEventReportSize(int size) { settings().reportSize = size; }
    static int getEventReportSize() { return settings().reportSize; }
    static void setDefaultFilterEnabled(bool enabled) { settings().defaultFilter = enabled; }
    static bool isDefaultFilterEnabled() { return settings().defaultFilter; }

protected:
    // --- IO queue only ---
    // Both files into memory; an undecodable file is deleted and logged.
    virtual void loadCachedEvents();
    // The cache written whole to "stats.dat"; nothing when the cache is empty.
    virtual void saveEventToCache();
    // Deletes "statsRep.dat".
    virtual void clearCache();

    // --- main thread ---
    virtual bool shouldReportNow(const Snapshot& state) const = 0;
    virtual void reportEventToServerIfNeed(const Snapshot& state) = 0;

    // Queues `work` on the IO queue; unless it returns false, the snapshot after it then goes to
    // reportEventToServerIfNeed.
    void runThenCheck(std::function<bool()> work);
    // Has the IO side turn the cache into the batch when none is pending, then uploads that batch
    // if the decision still says yes.
    void takeBatchAndUpload();
    // POSTs the snapshot's batch with a fresh "clientTimestamp" unless an upload is in flight.
    void upload(const Snapshot& state);
    // The answer to the upload of batch `seq`.
    void onReportAnswered(uint64_t seq, bool ok);
    void setLastReportTime(int64_t seconds) { _lastReportTime = seconds; }

private:
    struct Settings {
        std::vector<std::string> realTime;
        int reportSize = 5;
        bool defaultFilter = true;
    };
    static Settings& settings();

    // IO side.
    void appendEvent(const nlohmann::json& event);
    void takeBatch();
    void clearBatch(uint64_t seq);
    uint64_t nextSeq() { return ++_lastSeq; }
    Snapshot snapshot() const;
    void queueIO(std::function<bool()> work, bool takeIfNeeded);
    // Main side: the snapshot as the main thread knows it (a batch already answered ok is gone).
    void handOver(Snapshot state, bool takeIfNeeded);

    // Owned by the IO queue.
    nlohmann::json _cache;
    nlohmann::json _batch;
    uint64_t _batchSeq = 0;
    uint64_t _lastSeq = 0;

    // Owned by the main thread.
    bool _background = false;
    int64_t _lastReportTime = 0;
    double _sessionStart = 0;
    std::string _version;
    bool _uploading = false;
    uint64_t _uploadSeq = 0;
    uint64_t _answeredSeq = 0;
};

}  // namespace kavren
