#pragma once
// Knows which puzzle is which level: a window of up to 100 consecutive levels fetched from
// "puzzles/default" from the player's current level on, cached in "puzzle_cache/meta/puzzles.bin"
// (the packed list "puzzles/meta" when there is no cache), refreshed when it is an hour old, when
// the current level lies before it, or when fewer than ten cached levels follow the current one
// and the server has more. One list request at a time: callers that ask meanwhile wait for its
// result, in call order. Every callback is called exactly once on the main thread. The cache is
// encoded on the main thread and written whole on the IO queue. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Puzzle.h"
#include "Classes/PuzzleCache.h"
#include "Classes/PuzzleLoadResult.h"

class PuzzleStore {
public:
    using ResultCallback = std::function<void(PuzzleLoadResult result)>;
    using PuzzleCallback = std::function<void(PuzzleLoadResult result, Puzzle* puzzle)>;
    static constexpr const char* kCacheFile = "puzzles.bin";
    static constexpr const char* kPackedList = "puzzles/meta";
    static constexpr int kWindow = 100;
    static constexpr int kPreloadCount = 10;
    static constexpr double kMaxAgeSeconds = 3600;

    static PuzzleStore* shared();

    // The puzzle of the current level: at once when cached, else after a refresh (2 when the
    // level is not in the list afterwards, the refresh's error when it failed).
    void loadNextPuzzle(PuzzleCallback callback);
    // Refreshes when needRefresh(); callback(0) at once otherwise.
    void refreshPuzzles(ResultCallback callback);
    // Refresh when needed, then preload the current level's package and the nine after it.
    void preloadPuzzles();
    // Removes the puzzle's package file (on the IO queue).
    void clearPuzzleStorage(Puzzle* puzzle);
    bool needRefresh() const;
    int64_t getCacheTime() const { return _cache->time; }
    int getTotalPuzzleCount() const { return _cache->start + static_cast<int>(_cache->puzzles.size()); }
    // The cached puzzle of a level, or null.
    Puzzle* getCachedPuzzle(int level) const;
    const PuzzleCache& getCache() const { return *_cache; }

    const std::string& getRootPath() const { return _rootPath; }
    const std::string& getMetaPath() const { return _metaPath; }
    const std::string& getDataPath() const { return _dataPath; }

    // A "puzzles/default" reply for the window from `level`: with "code" 200 and a "payload", the
    // cache takes its puzzles and total, `now` and `level` (true); else the cache stays (false).
    static bool readReply(const std::string& body, int level, int64_t now, PuzzleCache& cache);
    // MessagePack bytes of a cache file (strict); false, cache untouched, when they do not decode.
    static bool readCacheBytes(const uint8_t* bytes, size_t size, PuzzleCache& cache);

    void loadCache();
    void saveCache();
    void clearCache();
    void assignIndex() { _cache->assignIndex(); }

private:
    PuzzleStore();
    void loadFromServer();
    void notifyLoadResult(PuzzleLoadResult result);

    std::string _rootPath;
    std::string _metaPath;
    std::string _dataPath;
    bool _loading = false;
    std::vector<ResultCallback> _callbacks;
    std::unique_ptr<PuzzleCache> _cache = std::make_unique<PuzzleCache>();
};
