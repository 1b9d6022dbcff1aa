/*
 * Moves special puzzle data between disk, server and memory. The constructor reads the catalogue
 * list from disk; a later server answer is merged into that list, and if something changed,
 * listeners are told and a puzzle load is queued for each catalogue. Puzzle lists sit in cache
 * objects keyed by catalogue id, and the end of one load task starts the next. Offers are chosen
 * from the list order together with the progress in UserData, then looked up in those caches.
 */
#include "Classes/SpecialPuzzleStore.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "Classes/AccountStore.h"
#include "Classes/TaskManager.h"
#include "Classes/UserData.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/Json.h"
#include "framework/net/NetworkUtils.h"

SpecialPuzzleStore* SpecialPuzzleStore::shared() {
    static SpecialPuzzleStore* instance = new SpecialPuzzleStore();
    return instance;
}

// The order matters: initCacheDir sets the paths that the downloader and the cache reader use, and
// the filter needs the list already read.
SpecialPuzzleStore::SpecialPuzzleStore() {
    initCacheDir();
    specialPackageLinks().initDownloader(_dataPath);
    loadCatalogCache();
    filterCatalogs();
}

SpecialPuzzleStore::~SpecialPuzzleStore() = default;

void SpecialPuzzleStore::initCacheDir() {
    auto* files = engine::FileUtils::getInstance();
    _rootPath = files->getWritablePath() + kRootFolder;
    _metaPath = _rootPath + "meta/";
    _dataPath = _rootPath + "data/";
    // The root comes first because the other two folders lie inside it.
    for (const std::string& folder : {_rootPath, _metaPath, _dataPath})
        if (!files->isDirectoryExist(folder)) files->createDirectory(folder);
}

std::string SpecialPuzzleStore::getCatalogCacheFile() const { return _metaPath + kCatalogFile; }

void SpecialPuzzleStore::loadCatalogCache() {
    nlohmann::json stored = kavren::parseMsgPackFile(getCatalogCacheFile());
    // Only a null result falls back to the packed copy; a stored file that decodes to an empty
    // list is used as it is.
    if (stored.is_null()) stored = kavren::parseMsgPackFile(kPackedCatalogs);
    readCatalogs(stored);
}

void SpecialPuzzleStore::readCatalogList(const nlohmann::json& j, std::vector<engine::RefPtr<SpecialPuzzleCatalog>>& list,
                                         int64_t& time) {
    if (!j.is_object()) return;
    if (auto it = j.find("c"); it != j.end()) specialCatalogsFromJson(*it, list);
    kavren::readNumber(j, "t", time);
}

void SpecialPuzzleStore::filterCatalogList(std::vector<engine::RefPtr<SpecialPuzzleCatalog>>& list) {
    std::erase_if(list, [](const auto& catalog) { return catalog->puzzleCount == 0; });
    // Runs after the count filter, so an entry with id -1 that stood behind an empty catalogue is
    // now at the front. From [count 0, id -1, id 7] only 7 remains.
    if (!list.empty() && list.front()->id == -1) list.erase(list.begin());
}

nlohmann::json SpecialPuzzleStore::catalogListJson(const std::vector<engine::RefPtr<SpecialPuzzleCatalog>>& list,
                                                   int64_t time) {
    nlohmann::json objects = nlohmann::json::array();
    for (const auto& catalog : list) objects.push_back(*catalog);
    return {{"t", time}, {"c", std::move(objects)}};
}

void SpecialPuzzleStore::saveCatalogCache() { writeInBackground(getCatalogCacheFile(), catalogsJson()); }

void SpecialPuzzleStore::writeInBackground(const std::string& path, const nlohmann::json& value) {
    kavren::writeMsgPackInIOThread(path, value);
}

SpecialPuzzleCatalog* SpecialPuzzleStore::getCatalog(int id) const {
    for (const auto& catalog : catalogs)
        if (catalog->id == id) return catalog.get();
    return nullptr;
}

int SpecialPuzzleStore::getCatalogIndex(int id) const {
    for (size_t i = 0; i < catalogs.size(); ++i)
        if (catalogs[i]->id == id) return static_cast<int>(i);
    return 0;
}

bool SpecialPuzzleStore::isCatalogCacheExpired() const {
    // The subtraction is done in double and only the small difference is narrowed. Present epoch
    // seconds are too large for a float to hold to the second, so narrowing them first could shift
    // the age by up to a minute.
    const float age = static_cast<float>(engine::Clock::systemSeconds() - static_cast<double>(catalogTime));
    return age > static_cast<float>(kMaxAgeSeconds);
}

// A failed sign-in leaves the list and its time untouched, so the next call tries again.
void SpecialPuzzleStore::refreshCatalogs() {
    if (!isCatalogCacheExpired() || _catalogRequestRunning) return;
    AccountStore::shared()->signInAnonymously([this](bool ok) {
        if (ok) loadCatalogFromServer(nullptr);
    });
}

void SpecialPuzzleStore::loadCatalogFromServer(std::function<void(bool ok)> done) {
    _catalogRequestRunning = true;
    kavren::NetworkUtils::GET(kCatalogPath, [this, done = std::move(done)](bool ok, const std::string& body) {
        // Cleared before the merge and the callback, so that either may start a new request.
        // `done` reports the transport alone: an answer the merge refuses still gives done(true).
        _catalogRequestRunning = false;
        if (!ok) {
            if (done) done(false);
            return;
        }
        mergeCatalogAnswer(kavren::parseJson(body), static_cast<int64_t>(engine::Clock::systemSeconds()));
        if (done) done(true);
    });
}

bool SpecialPuzzleStore::mergeCatalogs(std::vector<engine::RefPtr<SpecialPuzzleCatalog>>& list,
                                       const nlohmann::json& answer, bool& changed) {
    changed = false;
    if (kavren::opt<int>(answer, "code", 0) != 200) return false;
    auto payload = answer.find("payload");
    if (payload == answer.end()) return false;
    std::vector<engine::RefPtr<SpecialPuzzleCatalog>> fresh;
    if (payload->is_object())
        if (auto categories = payload->find("categories"); categories != payload->end())
            specialCatalogsFromJson(*categories, fresh);

    std::unordered_set<int> present;
    for (const auto& catalog : fresh) {
        // The id is recorded before the count is checked. A stored catalogue that the server now
        // lists with 0 puzzles is therefore kept unchanged, while an unknown one with 0 puzzles is
        // not added.
        present.insert(catalog->id);
        if (catalog->puzzleCount == 0) continue;
        auto stored = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c->id == catalog->id; });
        if (stored != list.end()) {
            // update() stands on the left so that it runs even when `changed` is already true;
            // swapped, the short circuit would skip later updates. Updating in place also lets
            // holders of the stored object see the new values.
            changed = (*stored)->update(catalog.get()) || changed;
        } else {
            list.push_back(catalog);
            changed = true;
        }
    }
    const size_t before = list.size();
    std::erase_if(list, [&](const auto& catalog) { return !present.contains(catalog->id); });
    changed = changed || list.size() != before;
    if (changed)
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->sort < b->sort; });
    return true;
}

bool SpecialPuzzleStore::mergeCatalogAnswer(const nlohmann::json& answer, int64_t now) {
    bool changed = false;
    if (!mergeCatalogs(catalogs, answer, changed)) return false;
    if (changed) {
        notifyCatalogChanged();
        // A listener may change the list: the loads go over the list as it was told.
        const auto listed = catalogs;
        for (const auto& catalog : listed) loadPuzzles(catalog.get());
    }
    // The time is renewed even when nothing changed, so an accepted answer restarts the hour
    // before the next refresh.
    catalogTime = now;
    saveCatalogCache();
    return true;
}

void SpecialPuzzleStore::notifyCatalogChanged() {
    _catalogListeners.notify([](SpecialCatalogChangedListener* listener) { listener->onCatalogChanged(); });
}

std::pair<SpecialPuzzleCatalog*, int> SpecialPuzzleStore::getPuzzleInfo(int n) const {
    const int count = static_cast<int>(catalogs.size());
    if (count == 0 || n < 0) return {nullptr, -1};
    UserData* user = UserData::shared();
    const int first = n % count;
    SpecialPuzzleCatalog* candidate = catalogs[static_cast<size_t>(first)].get();
    int progress = user->getSpecialCatalogProgress(candidate->id);
    if (progress < candidate->puzzleCount) return {candidate, progress};
    // With 3 catalogues and n = 4 the first choice is index 1; the steps then try 2 and 0,
    // visiting every other catalogue once. The `more` flag is asked of these substitutes but not
    // of the first choice.
    for (int step = 1; step < count; ++step) {
        SpecialPuzzleCatalog* next = catalogs[static_cast<size_t>((first + step) % count)].get();
        progress = user->getSpecialCatalogProgress(next->id);
        if (progress < next->puzzleCount && next->more) return {next, progress};
    }
    return {nullptr, -1};
}

// Success can come with a null puzzle: the index is the user's progress, which may lie beyond the
// cached list. preloadNextPuzzle is the method that pages the list up to it.
void SpecialPuzzleStore::loadNextPuzzle(int n, PuzzleCallback done) {
    auto [catalog, index] = getPuzzleInfo(n);
    if (!done) return;
    if (!catalog) done(kPuzzleLoadNoMore, nullptr);
    else done(kPuzzleLoadSuccess, getPuzzle(catalog, index));
}

void SpecialPuzzleStore::preloadNextPuzzle(ResultCallback done) {
    TaskManager* tasks = TaskManager::shared();
    tasks->levelTask();  // loads the tasks when missing
    const int n = tasks->specialTask ? tasks->specialTask->claimed : 0;
    auto [catalog, index] = getPuzzleInfo(n);
    if (!catalog) {
        if (done) done(kPuzzleLoadNoMore);
        return;
    }
    const int cached = getCachePuzzleCount(catalog);
    if (index < cached) {
        if (done) done(kPuzzleLoadSuccess);
        return;
    }
    if (catalog->puzzleCount > cached) {
        // The page starts at the end of the cached list and reaches two entries past the wanted
        // one. With 30 cached and index 31 it asks for 4 from 30, which covers 30 to 33.
        getPuzzleCache(catalog)->loadPuzzleFromServer(cached, index - cached + 3, std::move(done));
        return;
    }
    if (done) done(kPuzzleLoadSuccess);
}

void SpecialPuzzleStore::setCatalogProgress(int n) {
    // The counting ends before any progress is written, because getPuzzleInfo reads that same
    // progress. For n = 5 and two catalogues with room, offers 0, 2 and 4 go to the first and 1
    // and 3 to the second, giving 3 and 2. A catalogue without offers is set to 0.
    std::unordered_map<int, int> counts;
    for (int i = 0; i < n; ++i)
        if (SpecialPuzzleCatalog* catalog = getPuzzleInfo(i).first) ++counts[catalog->id];
    for (const auto& catalog : catalogs) {
        auto it = counts.find(catalog->id);
        UserData::shared()->setSpecialCatalogProgress(catalog->id, it == counts.end() ? 0 : it->second);
    }
}

int SpecialPuzzleStore::getFirstUnfinishedIndex(int catalogId) const {
    // An unknown id returns here, before getPuzzleCache would create a cache for it.
    if (!getCatalog(catalogId)) return 0;
    auto* self = const_cast<SpecialPuzzleStore*>(this);
    // A copy: the completion lookups must not see the list change under them.
    const std::vector<engine::RefPtr<SpecialPuzzle>> list = self->getPuzzleCache(catalogId)->puzzles;
    for (const auto& puzzle : list)
        if (!UserData::shared()->isSpecialCompleted(puzzle->id)) return puzzle->index;
    return 0;
}

std::string SpecialPuzzleStore::getPuzzleMetaFile(int catalogId) const {
    // Room enough for any int: "puzzle_" takes 7 characters, the longest number 11 and the
    // terminator 1.
    char name[32];
    std::snprintf(name, sizeof name, kPuzzleFile, catalogId);
    return _metaPath + name;
}

std::string SpecialPuzzleStore::getPuzzleMetaFile(const SpecialPuzzleCatalog* catalog) const {
    return getPuzzleMetaFile(catalog ? catalog->id : 0);
}

SpecialPuzzleCache* SpecialPuzzleStore::getPuzzleCache(int catalogId) {
    auto it = _caches.find(catalogId);
    if (it != _caches.end()) return it->second.get();
    auto cache = engine::adoptRef(new SpecialPuzzleCache(this, catalogId));
    // Taken before the move below, which hands the reference to the map. The caller gets a
    // borrowed pointer.
    SpecialPuzzleCache* made = cache.get();
    _caches.emplace(catalogId, std::move(cache));
    return made;
}

// A null catalogue maps to id 0, the same rule getPuzzleMetaFile follows.
SpecialPuzzleCache* SpecialPuzzleStore::getPuzzleCache(const SpecialPuzzleCatalog* catalog) {
    return getPuzzleCache(catalog ? catalog->id : 0);
}

// This is the live list, which a load may change; code that keeps it across loads or callbacks
// should copy it.
const std::vector<engine::RefPtr<SpecialPuzzle>>& SpecialPuzzleStore::getPuzzles(const SpecialPuzzleCatalog* catalog) {
    return getPuzzleCache(catalog)->puzzles;
}

int SpecialPuzzleStore::getCachePuzzleCount(const SpecialPuzzleCatalog* catalog) {
    return static_cast<int>(getPuzzles(catalog).size());
}

SpecialPuzzle* SpecialPuzzleStore::getPuzzle(const SpecialPuzzleCatalog* catalog, int index) {
    const auto& list = getPuzzles(catalog);
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)].get();
}

void SpecialPuzzleStore::addPuzzleListener(const SpecialPuzzleCatalog* catalog, SpecialPuzzleChangedListener* listener) {
    getPuzzleCache(catalog)->listeners.add(listener);
}

void SpecialPuzzleStore::removePuzzleListener(const SpecialPuzzleCatalog* catalog,
                                              SpecialPuzzleChangedListener* listener) {
    getPuzzleCache(catalog)->listeners.remove(listener);
}

void SpecialPuzzleStore::loadPuzzles(SpecialPuzzleCatalog* catalog) { enqueueTask(catalog, false, kPageLength); }

void SpecialPuzzleStore::loadMorePuzzles(SpecialPuzzleCatalog* catalog, int count) { enqueueTask(catalog, true, count); }

void SpecialPuzzleStore::enqueueTask(SpecialPuzzleCatalog* catalog, bool more, int count) {
    if (!catalog) return;
    auto task = std::make_unique<PuzzleLoadTask>();
    // The task's counted reference keeps the catalogue alive if a merge drops it from the list
    // while the task waits.
    task->catalog = catalog;
    task->more = more;
    task->count = count;
    _tasks.push_back(std::move(task));
    runTaskIfAny();
}

void SpecialPuzzleStore::runTaskIfAny() {
    // Called after each enqueue and each completion, so a waiting task starts as soon as none is
    // running.
    if (!_running.empty() || _tasks.empty()) return;
    std::unique_ptr<PuzzleLoadTask> task = std::move(_tasks.front());
    // Removed from the queue before it runs, since a task can complete at once and call back into
    // this method.
    _tasks.pop_front();
    runTask(std::move(task));
}

void SpecialPuzzleStore::runTask(std::unique_ptr<PuzzleLoadTask> owned) {
    PuzzleLoadTask* task = owned.get();
    // Must come before the load starts: `complete` may run inside that call and has to find the
    // task here to erase it.
    _running.push_back(std::move(owned));
    SpecialPuzzleCache* cache = getPuzzleCache(task->catalog.get());
    auto complete = [this, task](PuzzleLoadResult) {
        // The erase destroys the task, so the captured pointer serves only for comparison. The
        // result is ignored, which lets the queue go on after a failed load.
        std::erase_if(_running, [task](const auto& running) { return running.get() == task; });
        runTaskIfAny();
    };
    if (!task->more) {
        cache->loadPuzzles(complete, task->count);
        return;
    }
    // Looked up again by id because the catalogue may have left the list while the task waited;
    // the task then completes without a request. With 30 puzzles cached and a count of 45, the
    // page starts at 30.
    const SpecialPuzzleCatalog* catalog = getCatalog(cache->catalogId);
    const int cached = static_cast<int>(cache->puzzles.size());
    if (catalog && catalog->puzzleCount > cached) cache->loadPuzzleFromServer(cached, task->count, complete);
    else complete(kPuzzleLoadSuccess);
}

bool SpecialPuzzleStore::isLoading(const SpecialPuzzleCatalog* catalog) const {
    if (!catalog) return false;
    const int id = catalog->id;
    // Matches by id, so a different object for the same catalogue also counts as loading.
    auto names = [id](const auto& task) { return task->catalog->id == id; };
    return std::any_of(_running.begin(), _running.end(), names) || std::any_of(_tasks.begin(), _tasks.end(), names);
}
