#pragma once
// The cached list of one special catalogue: position k holds the catalogue's k-th puzzle. Read at
// first use from "special_puzzle_cache/meta/puzzle_<id>" (the packed "special/puzzle_<id>" when
// that is missing or undecodable), filled page by page from
// "category/special/<id>/puzzles?start=<1-based>&length=<n>" (no sign-in) and written whole after
// every page. A reload from the catalogue progress cuts the list there and records the list time;
// a page appended at the end leaves it. One page request at a time: another answers 4. Every
// callback is called exactly once on the main thread. Main thread only; the file write runs on
// the IO queue.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/PuzzleLoadResult.h"
#include "Classes/SpecialPuzzle.h"
#include "engine/base/Ref.h"
#include "framework/base/ListenerList.h"

class SpecialPuzzleStore;

class SpecialPuzzleChangedListener {
public:
    virtual ~SpecialPuzzleChangedListener() = default;
    // A server page of the catalogue's list was stored.
    virtual void onPuzzleChanged(SpecialPuzzleCatalog* catalog) = 0;
};

class SpecialPuzzleCache : public engine::Ref {
public:
    using ResultCallback = std::function<void(PuzzleLoadResult result)>;
    static constexpr double kMaxAgeSeconds = 3600;

    // Reads the cached list of the catalogue (the store gives the folder and the catalogue).
    SpecialPuzzleCache(SpecialPuzzleStore* store, int catalogId);
    ~SpecialPuzzleCache() override = default;

    const int catalogId;
    // "ts": epoch seconds of the last reload from the progress; 0 when never.
    int64_t time = 0;
    std::vector<engine::RefPtr<SpecialPuzzle>> puzzles;
    kavren::ListenerList<SpecialPuzzleChangedListener> listeners;
    bool loading = false;

    void loadCachedPuzzles();
    // done(0) at once when the list is not empty and at most an hour old, else a page of
    // `count` from the catalogue progress (the cached count when that is negative or beyond it).
    void loadPuzzles(ResultCallback done, int count);
    // A page of `count` after the cached list when the catalogue has more, else done(0).
    void loadMorePuzzles(ResultCallback done, int count);
    // `start` 0-based. 0 a page with entries, 2 an empty page, 1 a failed or unparsable answer,
    // 4 a request of this cache under way.
    void loadPuzzleFromServer(int start, int length, ResultCallback done);
    void saveCache();
    std::string getPuzzleCacheFile() const;
    // Entry k gets index start + k and the store's catalogue of this id (null when none).
    void assignIndexAndCatalog(int start, const std::vector<engine::RefPtr<SpecialPuzzle>>& list) const;
    void notifyListeners();

    // The stored object {"puzzles": [...], "ts": time}.
    nlohmann::json toJson() const { return listJson(puzzles, time); }
    // "puzzles" appended with the list reader and "ts" taken, each when present and of its type.
    void read(const nlohmann::json& j) { readList(j, puzzles, time); }
    static nlohmann::json listJson(const std::vector<engine::RefPtr<SpecialPuzzle>>& list, int64_t time);
    static void readList(const nlohmann::json& j, std::vector<engine::RefPtr<SpecialPuzzle>>& list, int64_t& time);
    // The page of a server answer: "payload"."puzzles" (empty when missing); false when the body
    // does not parse.
    static bool readPage(const std::string& body, std::vector<engine::RefPtr<SpecialPuzzle>>& page);
    // Stores a page that starts at `start` as a server answer would (cut, append); `now` for the
    // list time of a cut. Does not write, tell or touch the more flag.
    void storePage(int start, std::vector<engine::RefPtr<SpecialPuzzle>> page, int64_t now) {
        storePage(puzzles, time, start, std::move(page), now);
    }
    static void storePage(std::vector<engine::RefPtr<SpecialPuzzle>>& list, int64_t& time, int start,
                          std::vector<engine::RefPtr<SpecialPuzzle>> page, int64_t now);

private:
    SpecialPuzzleStore* _store;
};
