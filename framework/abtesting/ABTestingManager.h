#pragma once
// A/B testing of level variants: the API server may replace, for this player, the puzzle played
// at chosen level indices, through experiments (a range of level indices, the player's group and
// per level index a puzzle id) and a permanent apply list. The service fetches both ahead of the
// player's progress, stores the replacement puzzles in ExperimentDB, starts an experiment when
// the player reaches its first level with all its puzzles stored, tags every analytics event
// with the running experiment ("exp_id", "exp_group"), finishes experiments that were passed or
// are no longer listed, and answers which puzzle to play at a level index. The puzzle bytes are
// handed out unchanged. No screen calls it yet. Main thread only; answers arrive there.
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Ref.h"
#include "framework/abtesting/Experiment.h"
#include "framework/storage/DataRef.h"

namespace kavren {

// What an "experiment?index=" answer says, by the reading rules of the service.
struct ExperimentAnswer {
    bool hasApplyList = false;
    // Entries whose level index and puzzle id are both above 0; a later level index wins.
    std::unordered_map<int, int> applyList;
    // New records (state 0) in answer order, up to the first entry that is no object or whose
    // "conf" is no object; "data" entries outside the record's range are left out.
    engine::Vector<Experiment*> experiments;
    int endIndex = 0;

    static ExperimentAnswer read(const std::string& body);
};

class ABTestingManagerImpl {
public:
    using Completion = std::function<void(bool ok)>;

    // Loads the unfinished experiments and the stored "cacheEnd", tags the first running one
    // and downloads what they still miss.
    ABTestingManagerImpl();

    void preloadTests(int levelIndex);
    void startExperiment(int levelIndex);
    // The first running experiment whose range holds the level index, or null.
    Experiment* getRunningExperiment(int levelIndex) const;
    int getVarientPuzzleId(int levelIndex) const;
    DataRef* loadPuzzleData(int puzzleId);

    bool isInApplyList(int puzzleId) const;
    bool isAllPuzzleCached(const Experiment* experiment) const;
    // Below 0: nothing to ask for.
    int getPreloadStartIndex(int levelIndex) const;
    void preloadExperimentPuzzles();

    void loadApplyListIfNeed(int levelIndex);
    void updateApplyList(const std::unordered_map<int, int>& entries);
    void mergeExperiments(const engine::Vector<Experiment*>& experiments);
    void preloadPuzzleData(Experiment* experiment);
    void preloadPuzzleData(int puzzleId, Completion completion = nullptr);
    void updateExperimentState(Experiment* experiment, int state);
    void setStatsParamsOfExperiment(const Experiment* experiment);
    void clearStatsParams();

    const engine::Vector<Experiment*>& getExperiments() const { return _experiments; }
    const std::unordered_map<int, int>& getApplyList() const { return _applyList; }
    int getCacheEnd() const { return _cacheEnd; }
    bool isLoadingTests() const { return _loadingTests; }

private:
    void handleAnswer(const std::string& body);
    // Whether an unfinished experiment other than `except` plays the puzzle.
    bool isNamedByUnfinished(int puzzleId, const Experiment* except) const;
    void setState(Experiment* experiment, int state);

    engine::Vector<Experiment*> _experiments;
    std::unordered_map<int, int> _applyList;
    bool _applyListLoaded = false;
    int _cacheEnd = 0;
    bool _loadingTests = false;
    std::unordered_set<int> _loadingPuzzles;
};

class ABTestingManager {
public:
    // Made on first use, never destroyed.
    static ABTestingManager* shared();

    ABTestingManager();
    ~ABTestingManager();
    ABTestingManager(const ABTestingManager&) = delete;
    ABTestingManager& operator=(const ABTestingManager&) = delete;

    // Asks the server for experiments ahead of the player at `levelIndex` (one request at a time).
    void preloadTests(int levelIndex);
    // The level at `levelIndex` begins: finishes passed experiments, starts a cached one there.
    void startExperiment(int levelIndex);
    // 0 and "" when no running experiment covers the level index.
    int getExperimentId(int levelIndex) const;
    std::string getExperimentGroup(int levelIndex) const;
    // The puzzle to play instead; 0 plays the ordinary one.
    int getVarientPuzzleId(int levelIndex) const;
    // An autoreleased copy of the stored bytes, or null.
    DataRef* loadPuzzleData(int puzzleId);

    ABTestingManagerImpl* getImpl() const { return _impl; }

private:
    ABTestingManagerImpl* _impl = nullptr;
};

}  // namespace kavren
