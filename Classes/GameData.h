#pragma once
// The state of the level being played: stage, goals shown and pending, hearts, clocks and the
// counters the level scene, footer, dialogs and analytics read. Shared (counted) by the loader,
// the level scene and its dialogs; the same object serves every stage and every retry. Stage
// progress is stored in UserData ("curStage"), so a restarted level resumes there.
// Stage totals count only ids that have an item in the package (an id without one can never be
// found). Every operation is safe without a loaded package: it then sees no stage and no item.
// Main thread only.
#include <cstdint>
#include <vector>

#include "Classes/HiddenItem.h"
#include "Classes/Puzzle.h"
#include "engine/base/Ref.h"

class PuzzleData;

class GameData : public engine::Ref {
public:
    static constexpr int kMaxHearts = 5;
    static constexpr size_t kMaxCurrentGoals = 3;

    // The puzzle is retained; its `data` is the loaded package.
    explicit GameData(Puzzle* puzzle);
    ~GameData() override;

    Puzzle* getPuzzle() const { return _puzzle.get(); }
    // The loaded package, or null.
    PuzzleData* getPuzzleData() const;

    // Stage from UserData, clamped to the stages (0 without any).
    void loadStage();
    // The stage's ids with an item: the first three current, the rest pending, in order.
    void loadGoals();
    // The package's items in file order without those of finished stages and their links.
    std::vector<HiddenItem> getItems() const;
    // Position of the id in the current stage, or -1.
    int getItemIndex(int id) const;
    const std::vector<HiddenItem>& getCurrentGoals() const { return _currentGoals; }
    const std::vector<HiddenItem>& getPendingGoals() const { return _pendingGoals; }
    bool isGoal(int id) const;
    bool isCurrentGoal(int id) const;
    // A find of a current goal: counted, timed, and the goal leaves the current ones.
    void onFound(int id);
    float getLastItemCostTime() const { return _lastItemCostTime; }
    void update(float dt);
    // The first pending goal moved to the end of the current ones (valid until the next change),
    // or null when none is pending or three are shown.
    const HiddenItem* addNextGoal();
    // One heart less while any is left.
    void onWrongClick();
    void onStageCleared();
    bool isStageDone() const;
    int getTotalCountInStage() const;
    int getFoundCountInStage() const { return _foundCountInStage; }
    int getStageCount() const;
    int getTotalCount() const;
    bool isGameDone() const { return isStageDone() && _stage + 1 >= getStageCount(); }
    bool hasMoreStage() const { return _stage + 1 < getStageCount(); }
    bool isLastStage() const { return getStageCount() == _stage + 1; }
    void resetCurrentStage();
    void setStage(int stage);
    void setNextStage();
    // Back to the start of the current stage with full hearts and fresh clocks; the stage stays.
    void retry();

    int getStage() const { return _stage; }
    int getEventItemCount() const { return _eventItemCount; }
    void setEventItemCount(int count) { _eventItemCount = count; }
    float getStageDuration() const { return _stageDuration; }
    float getLevelDuration() const { return _levelDuration; }
    int getHp() const { return _hp; }
    void setHp(int hp) { _hp = hp; }
    int getStageHpUsed() const { return _stageHpUsed; }
    int getLevelHpUsed() const { return _levelHpUsed; }
    int getStageHintUsed() const { return _stageHintUsed; }
    int getLevelHintUsed() const { return _levelHintUsed; }
    // One hint more in the stage and the level.
    void addHintUsed() {
        ++_stageHintUsed;
        ++_levelHintUsed;
    }
    int getRetryCount() const { return _retryCount; }

private:
    // The ids of the current stage; empty without one.
    const std::vector<int32_t>* currentStageIds() const;
    int countWithItem(const std::vector<int32_t>& ids) const;

    engine::RefPtr<Puzzle> _puzzle;
    int32_t _stage = 0;
    int32_t _foundCountInStage = 0;
    int32_t _eventItemCount = 0;
    float _stageDuration = 0;
    float _levelDuration = 0;
    float _lastFoundTime = 0;
    float _lastItemCostTime = 0;
    int32_t _hp = kMaxHearts;
    int32_t _stageHpUsed = 0;
    int32_t _levelHpUsed = 0;
    int32_t _stageHintUsed = 0;
    int32_t _levelHintUsed = 0;
    int32_t _retryCount = 0;
    std::vector<HiddenItem> _currentGoals;
    std::vector<HiddenItem> _pendingGoals;
};

// Removes the first item with the id from the list.
void removeItem(std::vector<HiddenItem>& items, int id);
