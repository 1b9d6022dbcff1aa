/*
 * Stores stamped events on the IO queue and uploads them in batches from the main thread. Every
 * change to the cache or batch runs as an IO task; unless that task returns false, a copied
 * snapshot goes to handOver on the main thread, where the subclass decides about reporting. A yes
 * without a pending batch goes back to the IO side, which turns the cache into a batch, and a
 * second snapshot then leads to the upload. A successful answer queues the batch's removal, while
 * a failed one leaves it for a later check.
 */
#include "framework/analytics/ZKStatsEngine.h"

#include <algorithm>
#include <random>
#include <utility>

#include "bridge/Melvo.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/IOThread.h"
#include "framework/base/Json.h"
#include "framework/net/NetworkUtils.h"

using nlohmann::json;

namespace kavren {
namespace {

constexpr const char* kCacheFile = "stats.dat";
constexpr const char* kReportingFile = "statsRep.dat";
constexpr const char* kUuidAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr size_t kUuidLength = 16;

engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

int32_t nowSeconds32() { return static_cast<int32_t>(static_cast<int64_t>(engine::Clock::systemSeconds())); }

bool startsWith(const char* name, const char* prefix) {
    return std::string_view(name).starts_with(prefix);
}

// A readable state file is a MessagePack object that also has a JSON text (strings valid UTF-8).
json loadStateFile(const std::string& path, const char* failureLine) {
    if (!files()->isFileExist(path)) return json();
    json value = parseMsgPackFile(path);
    bool readable = value.is_object();
    // nlohmann's dump() throws on a string that is not valid UTF-8, so such a file is removed like
    // an undecodable one.
    if (readable) {
        try {
            (void)value.dump();
        } catch (const json::exception&) {
            readable = false;
        }
    }
    if (readable) return value;
    files()->removeFile(path);
    engine::log(engine::LogLevel::Warn, failureLine);
    return json();
}

}  // namespace

// The subtraction is done in double because a float near 1.7 billion moves in steps of 128 s, too
// coarse for an interval of 300 s.
float elapsed(long time) { return static_cast<float>(engine::Clock::systemSeconds() - static_cast<double>(time)); }

ZKStatsEngine::Settings& ZKStatsEngine::settings() {
    static Settings value;
    return value;
}

bool ZKStatsEngine::init() {
    _version = melvo::getVersion();
    _sessionStart = engine::Clock::steadySeconds();
    // The load replaces _cache and _batch outright, so it has to be queued before the first
    // addEvent, whose event it would otherwise wipe from memory.
    runThenCheck([this] {
        loadCachedEvents();
        return true;
    });
    return true;
}

void ZKStatsEngine::addEvent(const json& event) {
    // The stamps are set before queueing, so "createdAt" is the time of the call and not of the
    // file write. An event that is not an object is replaced by an empty one and carries just the
    // stamps.
    json stamped = event.is_object() ? event : json::object();
    stamped["cliVer"] = _version;
    stamped["createdAt"] = nowSeconds32();
    runThenCheck([this, stamped = std::move(stamped)] {
        auto events = _cache.is_object() ? _cache.find("events") : _cache.end();
        // With 101 events cached the next one is dropped, and returning false also skips its
        // report check. Events already moved into the batch do not count.
        if (events != _cache.end() && events->is_array() && events->size() >= kMaxCachedEvents) {
            engine::log(engine::LogLevel::Warn, "too many events to report, ignore");
            return false;
        }
        appendEvent(stamped);
        return true;
    });
}

const char* ZKStatsEngine::getDefaultZarvickKey(const char* name) const {
    if (!name || !isDefaultFilterEnabled()) return nullptr;
    return startsWith(name, "Game") || startsWith(name, "Notification") ? name : nullptr;
}

void ZKStatsEngine::onAppEnterBackground() {
    // _background is already true when the check after "end_session" runs, so the policy sees a
    // background app. The steady clock keeps changes of the wall clock out of the duration: 65.8 s
    // is sent as 65, and 4.9 s adds no event.
    _background = true;
    const double session = engine::Clock::steadySeconds() - _sessionStart;
    if (session < kMinSessionSeconds) return;
    addEvent({{"eventType", kEndSessionEvent}, {"params", {{"duration", static_cast<int64_t>(session)}}}});
}

void ZKStatsEngine::onAppEnterForeground() {
    _sessionStart = engine::Clock::steadySeconds();
    _background = false;
    // Work that does nothing still yields a snapshot, which gives a batch left by a failed upload
    // another try.
    runThenCheck([] { return true; });
}

std::string ZKStatsEngine::getCacheFileName() const { return files()->getWritablePath() + kCacheFile; }
std::string ZKStatsEngine::getReportingFileName() const { return files()->getWritablePath() + kReportingFile; }

std::string ZKStatsEngine::getClientInfo() const {
    return "android/" + melvo::getVersion() + "/" + melvo::getBuild();
}

std::string ZKStatsEngine::genUuid() {
    std::random_device seed;
    std::mt19937 generator(seed());
    std::string uuid;
    uuid.reserve(kUuidLength);
    // 62 is the alphabet's length (10 digits and 2 x 26 letters) and must change with it.
    for (size_t i = 0; i < kUuidLength; ++i) uuid += kUuidAlphabet[generator() % 62];
    return uuid;
}

void ZKStatsEngine::loadCachedEvents() {
    _batch = loadStateFile(getReportingFileName(), "failed to parse stats reporting");
    // Sequence ids are not stored, so a batch found on disk gets a new one and counts as pending
    // again.
    _batchSeq = _batch.is_object() && !_batch.empty() ? nextSeq() : 0;
    _cache = loadStateFile(getCacheFileName(), "failed to parse stats cache");
}

void ZKStatsEngine::saveEventToCache() {
    if (_cache.is_null() || _cache.empty()) return;
    if (!writeMsgPackFile(getCacheFileName(), _cache))
        engine::log(engine::LogLevel::Warn, "failed to save stats cache");
}

void ZKStatsEngine::clearCache() { files()->removeFile(getReportingFileName()); }

void ZKStatsEngine::runThenCheck(std::function<bool()> work) { queueIO(std::move(work), true); }

// Passing false keeps handOver from asking for another batch, which could go round endlessly when
// there is nothing to take.
void ZKStatsEngine::takeBatchAndUpload() {
    queueIO(
        [this] {
            takeBatch();
            return true;
        },
        false);
}

void ZKStatsEngine::queueIO(std::function<bool()> work, bool takeIfNeeded) {
    runInIOThread([this, work = std::move(work), takeIfNeeded] {
        if (!work()) return;
        Snapshot state = snapshot();
        engine::Director::getInstance()->runOnMainThread(
            [this, state = std::move(state), takeIfNeeded]() mutable { handOver(std::move(state), takeIfNeeded); });
    });
}

void ZKStatsEngine::upload(const Snapshot& state) {
    if (_uploading || !state.hasBatch()) return;
    _uploading = true;
    _uploadSeq = state.batchSeq;
    // The timestamp goes into a copy, so the stored batch stays as it was taken.
    json body = state.batch;
    body["clientTimestamp"] = nowSeconds32();
    const uint64_t seq = state.batchSeq;
    NetworkUtils::POST(kReportPath, body, [this, seq](bool ok, const std::string&) { onReportAnswered(seq, ok); });
}

void ZKStatsEngine::onReportAnswered(uint64_t seq, bool ok) {
    if (seq == _uploadSeq) _uploading = false;
    if (!ok) return;
    _lastReportTime = static_cast<int64_t>(engine::Clock::systemSeconds());
    // Noted at once, because clearBatch runs later and snapshots made before it still carry the
    // answered batch.
    _answeredSeq = std::max(_answeredSeq, seq);
    runInIOThread([this, seq] { clearBatch(seq); });
}

void ZKStatsEngine::appendEvent(const json& event) {
    if (!_cache.is_object()) _cache = json::object();
    // The uuid is made once per cache and moves with it into the batch, so a repeated upload
    // carries the same one.
    if (!_cache.contains("uuid")) _cache["uuid"] = genUuid();
    json& events = _cache["events"];
    if (!events.is_array()) events = json::array();
    events.push_back(event);
    saveEventToCache();
}

void ZKStatsEngine::takeBatch() {
    // A pending batch is never overwritten; new events wait in the cache until clearBatch resets
    // the id to 0.
    if (_batchSeq != 0) return;
    const json* events = _cache.is_object() && _cache.contains("events") ? &_cache["events"] : nullptr;
    if (!events || !events->is_array() || events->empty()) return;
    _batch = std::move(_cache);
    _cache = json::object();
    _batchSeq = nextSeq();
    // The rename keeps the events in exactly one whole file at every moment.
    if (!files()->renameFile(getCacheFileName(), getReportingFileName()) &&
        !writeMsgPackFile(getReportingFileName(), _batch))
        engine::log(engine::LogLevel::Warn, "failed to save stats reporting");
}

void ZKStatsEngine::clearBatch(uint64_t seq) {
    if (seq != _batchSeq) return;  // a late answer to an older batch
    clearCache();
    _batch = json();
    _batchSeq = 0;
}

ZKStatsEngine::Snapshot ZKStatsEngine::snapshot() const {
    Snapshot state;
    // Filled in before the early returns below, so a pending batch is reported even when the cache
    // is empty.
    if (_batchSeq != 0) {
        state.batch = _batch;
        state.batchSeq = _batchSeq;
    }
    if (!_cache.is_object()) return state;
    auto it = _cache.find("events");
    if (it == _cache.end() || !it->is_array()) return state;
    state.hasEvents = true;
    state.eventCount = it->size();
    if (!it->empty()) {
        const json& newest = it->back();
        if (newest.is_object() && newest.contains("eventType") && newest["eventType"].is_string())
            state.newestType = newest["eventType"].get<std::string>();
    }
    return state;
}

void ZKStatsEngine::handOver(Snapshot state, bool takeIfNeeded) {
    // After batch 1 is answered, _answeredSeq is 1 and a late snapshot still holding batch 1 loses
    // it here, or it would be sent twice; batch 2 passes.
    if (state.hasBatch() && state.batchSeq <= _answeredSeq) {
        state.batch = json();
        state.batchSeq = 0;
    }
    if (takeIfNeeded) {
        reportEventToServerIfNeed(state);
    } else if (state.hasBatch() && shouldReportNow(state)) {
        upload(state);
    }
}

}  // namespace kavren
