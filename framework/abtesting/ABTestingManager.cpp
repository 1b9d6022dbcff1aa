/*
 * Turns server answers about level experiments into stored records and puzzle bytes, and picks the
 * puzzle that replaces the ordinary one at a level index. An answer requested by preloadTests is
 * split into apply list, experiments and end index; the puzzles then download one by one, and once
 * all of an experiment's puzzles are stored it goes from new to cached. From there startExperiment
 * moves it to running and later to finished. Experiments, apply list and cache end are held in
 * memory and mirrored in ExperimentDB, so a restart goes on from the stored rows. Lookups of
 * puzzle ids use memory alone, so the apply list counts only after the first preloadTests call has
 * loaded it.
 */
#include "framework/abtesting/ABTestingManager.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/Log.h"
#include "framework/abtesting/ExperimentDB.h"
#include "framework/base/GameLinks.h"
#include "framework/base/Json.h"
#include "framework/net/NetworkUtils.h"

namespace kavren {

namespace {

using json = nlohmann::json;

// A number that is missing, no number or out of range reads as 0.
int intOf(const json& object, const char* key) {
    int value = 0;
    readNumber(object, key, value);
    return value;
}

std::string textOf(const json& object, const char* key) { return opt<std::string>(object, key, std::string()); }

// {"level", "puzzleId"} objects of an array; other entries are skipped, a later level wins.
template <class Keep>
std::unordered_map<int, int> readLevelEntries(const json& entries, Keep keep) {
    std::unordered_map<int, int> map;
    if (!entries.is_array()) return map;
    for (const auto& entry : entries) {
        if (!entry.is_object()) continue;
        // The filter sees 0 for a missing number, so the apply list's test for values above 0 also
        // drops incomplete entries.
        const int level = intOf(entry, "level");
        const int puzzleId = intOf(entry, "puzzleId");
        if (keep(level, puzzleId)) map[level] = puzzleId;
    }
    return map;
}

// Returns a reference into `object`, or to one shared null value, so lookups can be chained
// without a check at each step. The reference is valid only as long as `object` lives, so a
// temporary must not be passed.
const json& member(const json& object, const char* key) {
    static const json kNull;
    if (!object.is_object()) return kNull;
    auto it = object.find(key);
    return it == object.end() ? kNull : *it;
}

void logState(int state) { engine::logf(engine::LogLevel::Info, "Experiment state => %d", state); }

}  // namespace

ExperimentAnswer ExperimentAnswer::read(const std::string& body) {
    ExperimentAnswer answer;
    const json value = parseJson(body);
    if (!value.is_object()) return answer;
    if (value.contains("applyList")) {
        // Set even when the value is no array; the map is then empty and updateApplyList returns
        // without a write.
        answer.hasApplyList = true;
        answer.applyList =
            readLevelEntries(value["applyList"], [](int level, int puzzleId) { return level > 0 && puzzleId > 0; });
    }
    const json& list = member(value, "matchedExpList");
    if (list.is_array()) {
        for (const auto& entry : list) {
            // An entry without a "conf" object ends the list like one of the wrong type.
            if (!entry.is_object() || !member(entry, "conf").is_object()) break;
            // The const operator[] requires the key to exist, which the check above has ensured.
            const json& conf = entry["conf"];
            const json& scope = member(entry, "scope");
            auto experiment = engine::adoptRef(new Experiment());
            experiment->setId(intOf(entry, "id"));
            experiment->setName(textOf(entry, "name"));
            experiment->setStart(intOf(scope, "min"));
            experiment->setEnd(intOf(scope, "max"));
            experiment->setGroupName(textOf(conf, "groupName"));
            // Both bounds are part of the range: with 10 to 14, level 14 is kept, while level 15
            // is logged and dropped. Lookups rely on this filter and don't compare the range
            // again.
            const int start = experiment->getStart();
            const int end = experiment->getEnd();
            experiment->getPuzzles() = readLevelEntries(member(conf, "data"), [&](int level, int) {
                if (level >= start && level <= end) return true;
                engine::log(engine::LogLevel::Warn, "Invalid puzzle index");
                return false;
            });
            answer.experiments.pushBack(experiment.get());
        }
    }
    answer.endIndex = intOf(value, "endIndex");
    return answer;
}

ABTestingManagerImpl::ABTestingManagerImpl() {
    auto* db = ExperimentDB::shared();
    // The records must be loaded first, as the steps below walk them. The preload at the end
    // downloads only for those still new.
    db->queryOngoingExperiment(_experiments);
    for (auto* experiment : _experiments) {
        // startExperiment sets the tags just at the change to running, so a record restored as
        // running needs them set here. The keys hold one experiment, hence the stop at the first
        // match.
        if (experiment->getState() == Experiment::kStateRunning) {
            setStatsParamsOfExperiment(experiment);
            break;
        }
    }
    _cacheEnd = db->queryPrefs(ExperimentDB::kCacheEndKey);
    preloadExperimentPuzzles();
}

void ABTestingManagerImpl::preloadTests(int levelIndex) {
    if (_loadingTests) return;
    // Must precede the request: updateApplyList tells new entries from old ones by what is in
    // memory.
    loadApplyListIfNeed(levelIndex);
    const int index = getPreloadStartIndex(levelIndex);
    if (index < 0) return;
    // Set before GET, because an answer arriving inside the call would clear the flag first and a
    // later set would block further requests for good.
    _loadingTests = true;
    NetworkUtils::GET("experiment?index=" + std::to_string(index), [this](bool ok, const std::string& body) {
        // A failed request changes nothing but the flag, so the next preloadTests call asks again.
        if (ok) handleAnswer(body);
        _loadingTests = false;
    });
}

// An unfinished experiment fixes the index just before its start, whatever the player's level: a
// start of 20 gives 19. Without one, a lead of 5 levels is enough: at level 10 a cache end of 15
// gives -1, while a cache end of 14 gives max(10, 14) = 14.
int ABTestingManagerImpl::getPreloadStartIndex(int levelIndex) const {
    for (auto* experiment : _experiments)
        if (experiment->getState() != Experiment::kStateFinished) return experiment->getStart() - 1;
    // Widened to 64 bits so that adding 5 to a level index near the int limit can't overflow.
    if (static_cast<int64_t>(_cacheEnd) >= static_cast<int64_t>(levelIndex) + 5) return -1;
    return std::max(levelIndex, _cacheEnd);
}

void ABTestingManagerImpl::loadApplyListIfNeed(int levelIndex) {
    if (_applyListLoaded) return;
    // Runs once, so stored entries below this first level index stay out of memory until an answer
    // lists them again.
    ExperimentDB::shared()->queryApplyList(levelIndex, _applyList);
    // Puzzles already stored return at once, so this fetches just those an earlier run failed to
    // get.
    for (const auto& entry : _applyList) preloadPuzzleData(entry.second);
    _applyListLoaded = true;
}

void ABTestingManagerImpl::handleAnswer(const std::string& body) {
    ExperimentAnswer answer = ExperimentAnswer::read(body);
    // The apply list goes first because mergeExperiments may finish experiments and remove their
    // puzzles. A puzzle that moves from an experiment to the apply list thus keeps its bytes.
    if (answer.hasApplyList) updateApplyList(answer.applyList);
    mergeExperiments(answer.experiments);
    // The cache end only rises here, and an equal or lower value costs no database write.
    if (answer.endIndex > _cacheEnd) {
        _cacheEnd = answer.endIndex;
        ExperimentDB::shared()->updatePrefs(ExperimentDB::kCacheEndKey, _cacheEnd);
    }
}

void ABTestingManagerImpl::updateApplyList(const std::unordered_map<int, int>& entries) {
    std::unordered_map<int, int> added;
    // A level index already in memory keeps its puzzle id, even when the answer now names another.
    for (const auto& entry : entries)
        if (!_applyList.contains(entry.first)) added.insert(entry);
    if (added.empty()) return;
    ExperimentDB::shared()->insertApplyList(added);
    for (const auto& entry : added) {
        _applyList.insert(entry);
        preloadPuzzleData(entry.second);
    }
}

// Compares by id in two passes: known experiments the answer leaves out are finished, then unknown
// ones are added. With 1 and 2 known and 2 and 3 listed, 1 finishes, 2 keeps its old record
// unchanged and 3 is new. An empty list finishes all known ones.
void ABTestingManagerImpl::mergeExperiments(const engine::Vector<Experiment*>& experiments) {
    auto listed = [&](int id) {
        return std::any_of(experiments.begin(), experiments.end(), [&](Experiment* e) { return e->getId() == id; });
    };
    // A copy: finishing changes nothing in the vector, but keeps the loop plain.
    const engine::Vector<Experiment*> known = _experiments;
    for (auto* experiment : known)
        if (!listed(experiment->getId())) updateExperimentState(experiment, Experiment::kStateFinished);
    auto* db = ExperimentDB::shared();
    for (auto* experiment : experiments) {
        // Searches the growing member vector, so an id listed twice in one answer is added once.
        const bool isKnown = std::any_of(_experiments.begin(), _experiments.end(),
                                         [&](Experiment* e) { return e->getId() == experiment->getId(); });
        if (isKnown) continue;
        engine::logf(engine::LogLevel::Info, "New Experiment: %s, group:%s", experiment->getName().c_str(),
                     experiment->getGroupName().c_str());
        // Finished is final: a row finished before a restart stays so when listed again.
        if (db->queryExperimentState(experiment->getId()) == Experiment::kStateFinished)
            experiment->setState(Experiment::kStateFinished);
        else
            db->insertExperiment(experiment);
        // Finished records are added too, so that later answers find the id among the known ones
        // and don't ask the database again.
        _experiments.pushBack(experiment);
    }
    preloadExperimentPuzzles();
}

void ABTestingManagerImpl::preloadExperimentPuzzles() {
    const engine::Vector<Experiment*> experiments = _experiments;
    for (auto* experiment : experiments) preloadPuzzleData(experiment);
}

void ABTestingManagerImpl::preloadPuzzleData(Experiment* experiment) {
    if (!experiment || experiment->getState() >= Experiment::kStateCached) return;
    // Without puzzles no completion would run, so the experiment becomes cached here.
    if (experiment->getPuzzles().empty()) {
        setState(experiment, Experiment::kStateCached);
        return;
    }
    // The callbacks share this reference, which keeps the record alive until the last answer has
    // come.
    engine::RefPtr<Experiment> kept(experiment);
    for (int puzzleId : experiment->getPuzzleIds()) {
        // Each puzzle that arrives checks the whole set, so the order of arrival doesn't matter. A
        // failed one leaves the experiment new until a later preload tries again.
        preloadPuzzleData(puzzleId, [this, kept](bool ok) {
            if (!ok) return;
            // The state test stops repeated completions and late answers. If both of two puzzles
            // are stored already, the first completion sets cached and the second does nothing; an
            // experiment finished during the download doesn't fall back.
            if (isAllPuzzleCached(kept.get()) && kept->getState() <= Experiment::kStateNew)
                setState(kept.get(), Experiment::kStateCached);
        });
    }
}

void ABTestingManagerImpl::preloadPuzzleData(int puzzleId, Completion completion) {
    if (ExperimentDB::shared()->isPuzzleCached(puzzleId)) {
        // Here the completion runs before this method returns, so callers must be ready for that.
        if (completion) completion(true);
        return;
    }
    // A puzzle on its way is not requested twice, and the second caller's completion is not
    // called.
    if (_loadingPuzzles.contains(puzzleId)) return;
    _loadingPuzzles.insert(puzzleId);
    NetworkUtils::GET("generalPuzzle/" + std::to_string(puzzleId) + "/data",
                      [this, puzzleId, completion](bool ok, const std::string& body) {
                          // Cleared on failure as well, otherwise the puzzle could not be
                          // requested again in this run.
                          _loadingPuzzles.erase(puzzleId);
                          // The bytes must be stored before the completion runs, because the
                          // completion looks for them in the database.
                          if (ok)
                              ExperimentDB::shared()->insertPuzzle(
                                  puzzleId, DataRef::copy(body.data(), static_cast<int>(body.size())));
                          if (completion) completion(ok);
                      });
}

bool ABTestingManagerImpl::isAllPuzzleCached(const Experiment* experiment) const {
    if (!experiment) return false;
    return ExperimentDB::shared()->isPuzzleCached(experiment->getPuzzleIds());
}

// Memory is set first because the database call reads the new state from the record. The direction
// is not checked here; callers make sure that a state only rises.
void ABTestingManagerImpl::setState(Experiment* experiment, int state) {
    logState(state);
    experiment->setState(state);
    ExperimentDB::shared()->updateExperimentState(experiment);
}

void ABTestingManagerImpl::updateExperimentState(Experiment* experiment, int state) {
    // A state that is equal or lower is ignored, so finishing twice removes puzzles once.
    if (!experiment || state <= experiment->getState()) return;
    setState(experiment, state);
    if (state != Experiment::kStateFinished) return;
    // Puzzles may be shared, so one goes only when nothing else names it. If two experiments use
    // puzzle 70, finishing the first keeps it and finishing the second removes it, unless the
    // apply list names it.
    for (int puzzleId : experiment->getPuzzleIds())
        if (!isInApplyList(puzzleId) && !isNamedByUnfinished(puzzleId, experiment))
            ExperimentDB::shared()->removePuzzle(puzzleId);
}

bool ABTestingManagerImpl::isNamedByUnfinished(int puzzleId, const Experiment* except) const {
    for (auto* experiment : _experiments) {
        if (experiment == except || experiment->getState() == Experiment::kStateFinished) continue;
        for (const auto& entry : experiment->getPuzzles())
            if (entry.second == puzzleId) return true;
    }
    return false;
}

bool ABTestingManagerImpl::isInApplyList(int puzzleId) const {
    return std::any_of(_applyList.begin(), _applyList.end(), [&](const auto& e) { return e.second == puzzleId; });
}

void ABTestingManagerImpl::startExperiment(int levelIndex) {
    const engine::Vector<Experiment*> experiments = _experiments;
    for (auto* experiment : experiments) {
        if (experiment->getState() == Experiment::kStateFinished) continue;
        // The end belongs to the range: an experiment ending at 14 still runs at level 14 and
        // finishes at 15.
        if (experiment->getEnd() < levelIndex) {
            updateExperimentState(experiment, Experiment::kStateFinished);
            clearStatsParams();
        } else if (experiment->getState() == Experiment::kStateCached && levelIndex == experiment->getStart()) {
            // Needs the exact start level. An experiment starting at 10 that is still new at level
            // 10 doesn't start at 11, so a player gets it from its first level or not at all.
            setState(experiment, Experiment::kStateRunning);
            setStatsParamsOfExperiment(experiment);
        }
    }
}

Experiment* ABTestingManagerImpl::getRunningExperiment(int levelIndex) const {
    for (auto* experiment : _experiments)
        if (experiment->getState() == Experiment::kStateRunning && experiment->getStart() <= levelIndex &&
            experiment->getEnd() >= levelIndex)
            return experiment;
    return nullptr;
}

int ABTestingManagerImpl::getVarientPuzzleId(int levelIndex) const {
    for (auto* experiment : _experiments) {
        if (experiment->getState() != Experiment::kStateRunning) continue;
        const int puzzleId = experiment->getPuzzleId(levelIndex);
        // 0 means the experiment has no replacement at this level; the search goes on with the
        // next running one and then the apply list.
        if (puzzleId > 0) {
            engine::logf(engine::LogLevel::Info, "Use varient puzzle id: %d at index:%d from exp: %s", puzzleId,
                         levelIndex, experiment->getName().c_str());
            return puzzleId;
        }
    }
    // An entry counts even while its bytes are still downloading; loadPuzzleData returns null
    // until they are stored.
    auto it = _applyList.find(levelIndex);
    if (it == _applyList.end()) return 0;
    engine::logf(engine::LogLevel::Info, "Use varient puzzle id: %d at index:%d from apply list", it->second,
                 levelIndex);
    return it->second;
}

DataRef* ABTestingManagerImpl::loadPuzzleData(int puzzleId) { return ExperimentDB::shared()->queryPuzzleData(puzzleId); }

void ABTestingManagerImpl::setStatsParamsOfExperiment(const Experiment* experiment) {
    if (!experiment) return;
    gameLinks().analytics.addCommonParameters({{"exp_id", experiment->getId()}, {"exp_group", experiment->getGroupName()}});
}

// Must name the same keys as setStatsParamsOfExperiment, or a tag would outlast its experiment.
void ABTestingManagerImpl::clearStatsParams() {
    gameLinks().analytics.clearCommonParameters({"exp_id", "exp_group"});
}

ABTestingManager* ABTestingManager::shared() {
    // The first call also runs the database reads and may start downloads.
    static ABTestingManager* instance = new ABTestingManager();
    return instance;
}

ABTestingManager::ABTestingManager() : _impl(new ABTestingManagerImpl()) {}

ABTestingManager::~ABTestingManager() { delete _impl; }

void ABTestingManager::preloadTests(int levelIndex) { _impl->preloadTests(levelIndex); }

void ABTestingManager::startExperiment(int levelIndex) { _impl->startExperiment(levelIndex); }

int ABTestingManager::getExperimentId(int levelIndex) const {
    const Experiment* experiment = _impl->getRunningExperiment(levelIndex);
    return experiment ? experiment->getId() : 0;
}

std::string ABTestingManager::getExperimentGroup(int levelIndex) const {
    const Experiment* experiment = _impl->getRunningExperiment(levelIndex);
    return experiment ? experiment->getGroupName() : std::string();
}

int ABTestingManager::getVarientPuzzleId(int levelIndex) const { return _impl->getVarientPuzzleId(levelIndex); }

// Reads the database on each call, as no bytes are kept in memory.
DataRef* ABTestingManager::loadPuzzleData(int puzzleId) { return _impl->loadPuzzleData(puzzleId); }

}  // namespace kavren
