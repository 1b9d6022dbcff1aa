#pragma once
// The A/B-testing service's SQLite file "abtesting.db" (schema version 1): the experiments with
// their states, the permanent apply list (level index to puzzle id), the downloaded puzzle data
// and integer preferences. Every value goes in as a bound parameter; lists longer than one
// statement may bind are split. Failures are reported by the base ("Db_error") and read as
// false, 0, null or nothing. Main thread only.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "framework/abtesting/Experiment.h"
#include "framework/storage/BaseDbHelper.h"
#include "framework/storage/DataRef.h"

class ExperimentDB : public kavren::BaseDbHelper {
public:
    static constexpr const char* kFileName = "abtesting.db";
    static constexpr const char* kCacheEndKey = "cacheEnd";

    // The one instance, opened on first use; never destroyed.
    static ExperimentDB* shared();

    // Opens the file in the writable folder.
    ExperimentDB();
    ~ExperimentDB() override = default;

    void insertExperiment(const Experiment* experiment);
    // Appends one new record per stored experiment that is not finished, in row order.
    void queryOngoingExperiment(engine::Vector<Experiment*>& experiments);
    bool updateExperimentState(const Experiment* experiment);
    // The stored state of the experiment, -1 when it has no row.
    int queryExperimentState(int experimentId);

    void insertApplyList(const std::unordered_map<int, int>& entries);
    // 0 when no row.
    int queryAppliedPuzzleId(int levelIndex);
    // map[idx] = puzzle id for every row whose level index is at least `levelIndex`.
    void queryApplyList(int levelIndex, std::unordered_map<int, int>& entries);

    void insertPuzzle(int puzzleId, const kavren::DataRef* data);
    bool isPuzzleCached(int puzzleId);
    // True when every distinct id is stored (an empty list too).
    bool isPuzzleCached(const std::vector<int>& puzzleIds);
    // An autoreleased copy of the stored bytes; null when there is no row.
    kavren::DataRef* queryPuzzleData(int puzzleId);
    bool removePuzzle(int puzzleId);

    // 0 when the key is absent.
    int queryPrefs(const std::string& key);
    void updatePrefs(const std::string& key, int value);

    // The conf column: MessagePack of [[level index, puzzle id], ...] in the map's order.
    static std::vector<uint8_t> encodeConf(const std::unordered_map<int, int>& puzzles);
    // Bytes that do not decode, and entries that are not two integers, read as nothing.
    static std::unordered_map<int, int> decodeConf(const uint8_t* bytes, size_t size);

protected:
    void createTables() override;
    void updateTables(int storedVersion) override;
};
