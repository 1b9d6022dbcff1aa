/*
 * Maps levels to puzzles through one cached window of the server's list. The constructor prepares
 * the folders and loads the cache; a refresh passes through anonymous sign-in, loadFromServer and
 * readReply, and notifyLoadResult then answers the callers waiting in `_callbacks`. `_loading`
 * spans that whole chain, so later callers join it instead of starting a second one.
 */
#include "Classes/PuzzleStore.h"

#include <utility>

#include "Classes/AccountStore.h"
#include "Classes/PuzzleDownloader.h"
#include "Classes/UserData.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/IOThread.h"
#include "framework/base/Json.h"
#include "framework/net/NetworkUtils.h"

PuzzleStore* PuzzleStore::shared() {
    static PuzzleStore* instance = new PuzzleStore();
    return instance;
}

PuzzleStore::PuzzleStore() {
    auto* files = engine::FileUtils::getInstance();
    _rootPath = files->getWritablePath() + "puzzle_cache/";
    _metaPath = _rootPath + "meta/";
    _dataPath = _rootPath + "data/";
    for (const std::string& folder : {_rootPath, _metaPath, _dataPath})
        if (!files->isDirectoryExist(folder)) files->createDirectory(folder);
    PuzzleDownloader::shared()->init(_dataPath);
    loadCache();
}

void PuzzleStore::loadCache() {
    if (!_cache) _cache = std::make_unique<PuzzleCache>();
    auto* files = engine::FileUtils::getInstance();
    engine::Data bytes = files->getDataFromFile(_metaPath + kCacheFile);
    if (bytes.isNull() || bytes.getSize() == 0) bytes = files->getDataFromFile(kPackedList);
    if (!bytes.isNull()) readCacheBytes(bytes.getBytes(), bytes.getSize(), *_cache);
    assignIndex();
}

void PuzzleStore::saveCache() {
    if (!_cache) return;
    std::vector<uint8_t> encoded;
    try {
        encoded = nlohmann::json::to_msgpack(_cache->toJson());
    } catch (const nlohmann::json::exception&) {
        return;
    }
    const std::string path = _metaPath + kCacheFile;
    // The job owns its bytes, so later changes to the cache can't reach a write still in the
    // queue.
    auto data = std::make_shared<engine::Data>(std::move(encoded));
    kavren::runInIOThread([path, data] { engine::FileUtils::getInstance()->writeDataToFile(*data, path); });
}

void PuzzleStore::clearCache() { _cache = std::make_unique<PuzzleCache>(); }

Puzzle* PuzzleStore::getCachedPuzzle(int level) const {
    const int n = static_cast<int>(_cache->puzzles.size());
    // With start 40 and 100 puzzles, levels 40 to 139 are found and level 40 is index 0.
    if (level < _cache->start || level >= _cache->start + n) return nullptr;
    return _cache->puzzles[static_cast<size_t>(level - _cache->start)];
}

bool PuzzleStore::needRefresh() const {
    const int level = UserData::shared()->getCurrentLevel();
    const int n = static_cast<int>(_cache->puzzles.size());
    if (level < _cache->start) return true;
    if (engine::Clock::systemSeconds() - static_cast<double>(_cache->time) > kMaxAgeSeconds) return true;
    // With start 0, 100 puzzles and a total of 500, level 89 has ten levels after it and needs
    // nothing here; level 90 has nine and asks for more.
    return _cache->start + n < _cache->total && (_cache->start + n - 1) - level < kPreloadCount;
}

void PuzzleStore::loadNextPuzzle(PuzzleCallback callback) {
    const int level = UserData::shared()->getCurrentLevel();
    if (Puzzle* puzzle = getCachedPuzzle(level)) {
        if (callback) callback(kPuzzleLoadSuccess, puzzle);
        return;
    }
    // The level is fixed at the call, and the cache is asked again before the result is looked at.
    // Past the end of a complete, fresh list no request is made: refreshPuzzles answers success,
    // the lookup finds nothing and the caller gets kPuzzleLoadNoMore.
    refreshPuzzles([this, level, callback = std::move(callback)](PuzzleLoadResult result) {
        Puzzle* puzzle = getCachedPuzzle(level);
        if (!callback) return;
        if (puzzle) callback(kPuzzleLoadSuccess, puzzle);
        else callback(result != kPuzzleLoadSuccess ? result : kPuzzleLoadNoMore, nullptr);
    });
}

void PuzzleStore::refreshPuzzles(ResultCallback callback) {
    if (!needRefresh()) {
        if (callback) callback(kPuzzleLoadSuccess);
        return;
    }
    // Queued before the `_loading` test, so a caller that joins a running request is answered with
    // it.
    if (callback) _callbacks.push_back(std::move(callback));
    if (_loading) return;
    _loading = true;
    AccountStore::shared()->signInAnonymously([this](bool ok) {
        if (ok) loadFromServer();
        else notifyLoadResult(kPuzzleLoadFailed);
    });
}

void PuzzleStore::loadFromServer() {
    // Read after sign-in and carried to readReply, so the window is filed under the level it was
    // asked for even if the player has moved on. Level 40 sends start=41 and is stored as start
    // 40.
    const int level = UserData::shared()->getCurrentLevel();
    const std::string path = "puzzles/default?start=" + std::to_string(level + 1) + "&length=" + std::to_string(kWindow);
    kavren::NetworkUtils::GET(path, [this, level](bool ok, const std::string& body) {
        if (!ok) {
            notifyLoadResult(kPuzzleLoadFailed);
            return;
        }
        if (readReply(body, level, static_cast<int64_t>(engine::Clock::systemSeconds()), *_cache)) saveCache();
        notifyLoadResult(kPuzzleLoadSuccess);
    });
}

bool PuzzleStore::readReply(const std::string& body, int level, int64_t now, PuzzleCache& cache) {
    nlohmann::json reply = kavren::parseJson(body);
    if (!reply.is_object() || kavren::opt<int>(reply, "code", 0) != 200 || !reply.contains("payload")) return false;
    const nlohmann::json& payload = reply["payload"];
    cache.clearPuzzles();
    if (payload.is_object()) {
        if (auto it = payload.find("puzzles"); it != payload.end()) cache.puzzles = puzzlesFromJson(*it);
        cache.total = kavren::opt<int32_t>(payload, "total", cache.total);
    }
    cache.time = now;
    cache.start = level;
    cache.assignIndex();
    return true;
}

bool PuzzleStore::readCacheBytes(const uint8_t* bytes, size_t size, PuzzleCache& cache) {
    if (!bytes || size == 0) return false;
    // The flags demand that all bytes be used and turn a decoding error into a discarded value
    // instead of an exception.
    nlohmann::json list = nlohmann::json::from_msgpack(bytes, bytes + size, true, false);
    if (list.is_discarded()) return false;
    cache.read(list);
    return true;
}

void PuzzleStore::notifyLoadResult(PuzzleLoadResult result) {
    // Cleared before the callbacks run; otherwise a request made by one of them would be queued
    // with no load to answer it.
    _loading = false;
    // Swapped out first: a callback that asks again starts a new request.
    std::vector<ResultCallback> waiting;
    waiting.swap(_callbacks);
    for (const ResultCallback& callback : waiting) callback(result);
}

void PuzzleStore::preloadPuzzles() {
    refreshPuzzles([this](PuzzleLoadResult) {
        // Runs whatever the result was, since the old window may still hold some of these levels;
        // those it lacks are skipped.
        const int level = UserData::shared()->getCurrentLevel();
        for (int i = 0; i < kPreloadCount; ++i)
            if (Puzzle* puzzle = getCachedPuzzle(level + i)) PuzzleDownloader::shared()->preload(puzzle);
    });
}

void PuzzleStore::clearPuzzleStorage(Puzzle* puzzle) {
    if (!puzzle) return;
    // The path is worked out here, so the queued job doesn't need the puzzle to stay alive.
    const std::string path = PuzzleDownloader::shared()->getStorageFile(puzzle);
    kavren::runInIOThread([path] { engine::FileUtils::getInstance()->removeFile(path); });
}
