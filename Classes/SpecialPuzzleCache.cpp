/*
 * Holds one catalogue's puzzle list in memory and keeps it in step with a file and with the
 * server. The constructor fills the list from disk; loadPuzzles and loadMorePuzzles then decide
 * whether a request is needed and from which position. Both go through loadPuzzleFromServer, whose
 * answer is parsed, given its indexes, spliced into the list, queued for writing and announced to
 * the listeners before the caller's callback runs.
 */
#include "Classes/SpecialPuzzleCache.h"

#include <cstdio>
#include <utility>

#include "Classes/SpecialPuzzleStore.h"
#include "Classes/UserData.h"
#include "engine/platform/Clock.h"
#include "framework/base/Json.h"
#include "framework/net/NetworkUtils.h"

namespace {

int64_t nowSeconds() { return static_cast<int64_t>(engine::Clock::systemSeconds()); }

}  // namespace

SpecialPuzzleCache::SpecialPuzzleCache(SpecialPuzzleStore* store, int catalogId) : catalogId(catalogId), _store(store) {
    loadCachedPuzzles();
}

std::string SpecialPuzzleCache::getPuzzleCacheFile() const { return _store->getPuzzleMetaFile(catalogId); }

void SpecialPuzzleCache::loadCachedPuzzles() {
    nlohmann::json stored = kavren::parseMsgPackFile(getPuzzleCacheFile());
    // Only a null result falls back to the packed list. A stored file that decodes to an object
    // with an empty list is kept as it is.
    if (stored.is_null()) {
        char packed[64];
        std::snprintf(packed, sizeof packed, SpecialPuzzleStore::kPackedPuzzles, catalogId);
        stored = kavren::parseMsgPackFile(packed);
    }
    read(stored);
    assignIndexAndCatalog(0, puzzles);
}

void SpecialPuzzleCache::readList(const nlohmann::json& j, std::vector<engine::RefPtr<SpecialPuzzle>>& list,
                                  int64_t& time) {
    // When neither file could be read this leaves the list empty and the time 0, so the first
    // loadPuzzles asks the server.
    if (!j.is_object()) return;
    if (auto it = j.find("puzzles"); it != j.end()) specialPuzzlesFromJson(*it, list);
    kavren::readNumber(j, "ts", time);
}

nlohmann::json SpecialPuzzleCache::listJson(const std::vector<engine::RefPtr<SpecialPuzzle>>& list, int64_t time) {
    // Created as an array so that an empty list is stored as [] and not as null.
    nlohmann::json objects = nlohmann::json::array();
    for (const auto& puzzle : list) objects.push_back(*puzzle);
    return {{"puzzles", std::move(objects)}, {"ts", time}};
}

void SpecialPuzzleCache::assignIndexAndCatalog(int start, const std::vector<engine::RefPtr<SpecialPuzzle>>& list) const {
    SpecialPuzzleCatalog* catalog = _store->getCatalog(catalogId);
    for (size_t k = 0; k < list.size(); ++k) {
        list[k]->index = start + static_cast<int>(k);
        list[k]->catalog = catalog;
    }
}

void SpecialPuzzleCache::loadPuzzles(ResultCallback done, int count) {
    // The subtraction is done in double and only the difference is narrowed: near 1.7 billion
    // seconds a float moves in steps of 128. A list with time 0 gets an age of decades and so
    // counts as stale.
    const float age = static_cast<float>(engine::Clock::systemSeconds() - static_cast<double>(time));
    if (!puzzles.empty() && age <= static_cast<float>(kMaxAgeSeconds)) {
        if (done) done(kPuzzleLoadSuccess);
        return;
    }
    const int cached = static_cast<int>(puzzles.size());
    int start = UserData::shared()->getSpecialCatalogProgress(catalogId);
    // Beyond the cached list the page would leave a gap: it starts where the list ends, so a
    // puzzle's index stays its position.
    if (start < 0 || start > cached) start = cached;
    // With 40 puzzles cached, progress 25 asks again from 25, while progress 60 asks from 40 and
    // only appends.
    loadPuzzleFromServer(start, count, std::move(done));
}

void SpecialPuzzleCache::loadMorePuzzles(ResultCallback done, int count) {
    const int cached = static_cast<int>(puzzles.size());
    const SpecialPuzzleCatalog* catalog = _store->getCatalog(catalogId);
    if (catalog && catalog->puzzleCount > cached) {
        loadPuzzleFromServer(cached, count, std::move(done));
        return;
    }
    if (done) done(kPuzzleLoadSuccess);
}

void SpecialPuzzleCache::loadPuzzleFromServer(int start, int length, ResultCallback done) {
    if (loading) {
        if (done) done(kPuzzleLoadBusy);
        return;
    }
    loading = true;
    char path[128];
    std::snprintf(path, sizeof path, SpecialPuzzleStore::kPagePath, catalogId, start + 1, length);
    // The captured reference keeps this cache alive until the answer has been handled, whoever
    // else lets go of it.
    engine::RefPtr<SpecialPuzzleCache> self(this);
    kavren::NetworkUtils::GET(path, [self, start, length, done = std::move(done)](bool ok, const std::string& body) {
        // Lowered before any listener or callback runs, so that each of them may ask for the next
        // page.
        self->loading = false;
        std::vector<engine::RefPtr<SpecialPuzzle>> page;
        if (!ok || !readPage(body, page)) {
            if (done) done(kPuzzleLoadFailed);
            return;
        }
        self->assignIndexAndCatalog(start, page);
        // Read before the move below takes the entries out of `page`.
        const bool empty = page.empty();
        self->storePage(start, std::move(page), nowSeconds());
        self->saveCache();
        // A refresh may have removed the catalogue while the page was on its way.
        if (SpecialPuzzleCatalog* catalog = self->_store->getCatalog(self->catalogId)) {
            // A page with entries sets the flag even if it is the last one. An empty page clears
            // it only when the catalogue's count promised an entry at `start` and at least one was
            // asked for.
            if (!empty) catalog->more = true;
            else if (start < catalog->puzzleCount && length > 0) catalog->more = false;
            self->notifyListeners();
        }
        if (done) done(empty ? kPuzzleLoadNoMore : kPuzzleLoadSuccess);
    });
}

bool SpecialPuzzleCache::readPage(const std::string& body, std::vector<engine::RefPtr<SpecialPuzzle>>& page) {
    const nlohmann::json answer = kavren::parseJson(body);
    // parseJson answers null for a parse error and for the text "null" alike.
    if (answer.is_null()) return nlohmann::json::accept(body);
    if (!answer.is_object()) return true;
    auto payload = answer.find("payload");
    if (payload == answer.end() || !payload->is_object()) return true;
    if (auto list = payload->find("puzzles"); list != payload->end()) specialPuzzlesFromJson(*list, page);
    return true;
}

void SpecialPuzzleCache::storePage(std::vector<engine::RefPtr<SpecialPuzzle>>& list, int64_t& time, int start,
                                   std::vector<engine::RefPtr<SpecialPuzzle>> page, int64_t now) {
    // With 40 entries, start 25 and a page of 10, entries 25 to 39 go and the list ends with 35.
    // An empty page still cuts and renews the time. `start` must not lie beyond the end, or
    // positions and indexes would part.
    if (start < static_cast<int>(list.size())) {
        list.erase(list.begin() + (start < 0 ? 0 : start), list.end());
        time = now;
    }
    list.reserve(list.size() + page.size());
    for (auto& puzzle : page) list.push_back(std::move(puzzle));
}

// The JSON is built here, before the write is queued, so later changes to the list do not reach a
// pending write.
void SpecialPuzzleCache::saveCache() { SpecialPuzzleStore::writeInBackground(getPuzzleCacheFile(), toJson()); }

void SpecialPuzzleCache::notifyListeners() {
    SpecialPuzzleCatalog* catalog = _store->getCatalog(catalogId);
    // Keeps the listener list alive while it is walked, even if a listener drops the last other
    // reference to this cache.
    engine::RefPtr<SpecialPuzzleCache> self(this);
    listeners.notify([catalog](SpecialPuzzleChangedListener* listener) { listener->onPuzzleChanged(catalog); });
}
