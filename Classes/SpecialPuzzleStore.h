#pragma once
// The content source of the special mode: the special catalogues the API server lists
// ("category/special"), cached in "special_puzzle_cache/meta/catalogs" (the packed
// "special/catalogs" when that is missing or undecodable), refreshed at most hourly after an
// anonymous sign-in; one list cache per catalogue (SpecialPuzzleCache) loaded through a queue that
// runs one task at a time; and the choice of the catalogue and position the n-th special offer
// comes from (a rotation over the catalogues in list order, by each catalogue's progress in
// UserData). Catalogue listeners are told only when a merged answer changed the list; the cache is
// encoded on the main thread at every merged answer and written whole on the IO queue. Every
// callback is called exactly once on the main thread. Main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/PuzzleLoadResult.h"
#include "Classes/SpecialPuzzle.h"
#include "Classes/SpecialPuzzleCache.h"
#include "engine/base/Ref.h"
#include "framework/base/ListenerList.h"

class SpecialCatalogChangedListener {
public:
    virtual ~SpecialCatalogChangedListener() = default;
    // The catalogue list changed (after it was sorted).
    virtual void onCatalogChanged() = 0;
};

class SpecialPuzzleStore {
public:
    using ResultCallback = std::function<void(PuzzleLoadResult result)>;
    using PuzzleCallback = std::function<void(PuzzleLoadResult result, SpecialPuzzle* puzzle)>;
    static constexpr const char* kRootFolder = "special_puzzle_cache/";
    static constexpr const char* kCatalogFile = "catalogs";
    static constexpr const char* kPackedCatalogs = "special/catalogs";
    static constexpr const char* kPuzzleFile = "puzzle_%d";
    static constexpr const char* kPackedPuzzles = "special/puzzle_%d";
    static constexpr const char* kCatalogPath = "category/special";
    static constexpr const char* kPagePath = "category/special/%d/puzzles?start=%d&length=%d";
    static constexpr int kPageLength = 30;
    static constexpr double kMaxAgeSeconds = 3600;

    // A list load waiting in the queue or running.
    struct PuzzleLoadTask {
        engine::RefPtr<SpecialPuzzleCatalog> catalog;
        // Page on from the end of the cached list instead of reloading from the progress.
        bool more = false;
        int count = kPageLength;
    };

    // Made on first call (folders, downloader folder, catalogue cache), never destroyed.
    static SpecialPuzzleStore* shared();
    SpecialPuzzleStore(const SpecialPuzzleStore&) = delete;
    SpecialPuzzleStore& operator=(const SpecialPuzzleStore&) = delete;

    // The catalogue list in sort order.
    std::vector<engine::RefPtr<SpecialPuzzleCatalog>> catalogs;
    // "t": epoch seconds of the last accepted answer; 0 when none.
    int64_t catalogTime = 0;

    const std::string& getRootPath() const { return _rootPath; }
    const std::string& getMetaPath() const { return _metaPath; }
    const std::string& getDataPath() const { return _dataPath; }

    // First catalogue with the id, or null.
    SpecialPuzzleCatalog* getCatalog(int id) const;
    // Position of the first catalogue with the id; 0 when none.
    int getCatalogIndex(int id) const;

    // Signs in and asks the server when the list is over an hour old and no request runs.
    void refreshCatalogs();
    bool isCatalogCacheExpired() const;
    bool isCatalogRequestRunning() const { return _catalogRequestRunning; }
    // Requests "category/special" and merges the answer; done(false) on a transport failure.
    void loadCatalogFromServer(std::function<void(bool ok)> done);
    // Merges a parsed answer as the server's; false (nothing changed, nothing written) when its
    // code is not 200 or it has no "payload".
    bool mergeCatalogAnswer(const nlohmann::json& answer, int64_t now);
    // The merge itself on a list: false when the answer is refused; `changed` tells whether the
    // list changed (then it is sorted by sort key, equal keys in their order).
    static bool mergeCatalogs(std::vector<engine::RefPtr<SpecialPuzzleCatalog>>& list, const nlohmann::json& answer,
                              bool& changed);
    void initCacheDir();
    void loadCatalogCache();
    void saveCatalogCache();
    std::string getCatalogCacheFile() const;
    // The stored object {"t": time, "c": [...]} and its reader (keys each when usable); readCatalogs
    // does not filter.
    nlohmann::json catalogsJson() const { return catalogListJson(catalogs, catalogTime); }
    void readCatalogs(const nlohmann::json& j) { readCatalogList(j, catalogs, catalogTime); }
    // Drops catalogues with a puzzle count of 0, then a first catalogue with id -1.
    void filterCatalogs() { filterCatalogList(catalogs); }
    static nlohmann::json catalogListJson(const std::vector<engine::RefPtr<SpecialPuzzleCatalog>>& list, int64_t time);
    static void readCatalogList(const nlohmann::json& j, std::vector<engine::RefPtr<SpecialPuzzleCatalog>>& list,
                                int64_t& time);
    static void filterCatalogList(std::vector<engine::RefPtr<SpecialPuzzleCatalog>>& list);

    void addCatalogListener(SpecialCatalogChangedListener* listener) { _catalogListeners.add(listener); }
    void removeCatalogListener(SpecialCatalogChangedListener* listener) { _catalogListeners.remove(listener); }
    void notifyCatalogChanged();

    // Where the n-th special offer comes from: the catalogue n mod N when its progress is below
    // its count, else the next one in circular order with room and the more flag; (null, -1) when
    // none or n < 0.
    std::pair<SpecialPuzzleCatalog*, int> getPuzzleInfo(int n) const;
    // Synchronous: done(2, null) when no catalogue can offer, else done(0, the cached entry or null).
    void loadNextPuzzle(int n, PuzzleCallback done);
    // Makes sure the list entry of the special task's next offer is cached: 0 there (or paged in),
    // 2 no catalogue can offer (or an empty page), 1 and 4 from the page request.
    void preloadNextPuzzle(ResultCallback done);
    // Rewrites every catalogue's progress from n offers.
    void setCatalogProgress(int n);
    // Index of the first cached puzzle of the catalogue not completed; 0 when none.
    int getFirstUnfinishedIndex(int catalogId) const;

    // List caches.
    std::string getPuzzleMetaFile(const SpecialPuzzleCatalog* catalog) const;
    std::string getPuzzleMetaFile(int catalogId) const;
    // Made (and its file read) on first use; lives as long as the store.
    SpecialPuzzleCache* getPuzzleCache(const SpecialPuzzleCatalog* catalog);
    SpecialPuzzleCache* getPuzzleCache(int catalogId);
    const std::vector<engine::RefPtr<SpecialPuzzle>>& getPuzzles(const SpecialPuzzleCatalog* catalog);
    int getCachePuzzleCount(const SpecialPuzzleCatalog* catalog);
    // Null when the index is negative or not below the cached count.
    SpecialPuzzle* getPuzzle(const SpecialPuzzleCatalog* catalog, int index);
    void addPuzzleListener(const SpecialPuzzleCatalog* catalog, SpecialPuzzleChangedListener* listener);
    void removePuzzleListener(const SpecialPuzzleCatalog* catalog, SpecialPuzzleChangedListener* listener);
    // Queues a reload of 30 from the progress.
    void loadPuzzles(SpecialPuzzleCatalog* catalog);
    // Queues a page of `count` after the cached list.
    void loadMorePuzzles(SpecialPuzzleCatalog* catalog, int count = kPageLength);
    void enqueueTask(SpecialPuzzleCatalog* catalog, bool more, int count);
    void runTaskIfAny();
    // A running or queued task names the catalogue.
    bool isLoading(const SpecialPuzzleCatalog* catalog) const;

private:
    SpecialPuzzleStore();
    ~SpecialPuzzleStore();
    void runTask(std::unique_ptr<PuzzleLoadTask> task);
    // Encoded now; written whole (temporary name, rename) on the IO queue, in call order.
    static void writeInBackground(const std::string& path, const nlohmann::json& value);
    friend class SpecialPuzzleCache;

    std::string _rootPath;
    std::string _metaPath;
    std::string _dataPath;
    bool _catalogRequestRunning = false;
    kavren::ListenerList<SpecialCatalogChangedListener> _catalogListeners;
    std::map<int, engine::RefPtr<SpecialPuzzleCache>> _caches;
    std::deque<std::unique_ptr<PuzzleLoadTask>> _tasks;
    std::vector<std::unique_ptr<PuzzleLoadTask>> _running;
};
