/*
 * Holds the running state of one level and works out stage totals from the package on each call.
 * `_stage` picks the id list, loadGoals copies that stage's items into the current and pending
 * lists, onFound takes a goal out and addNextGoal refills from the pending ones. loadStage must
 * run before loadGoals, which reads `_stage`. setStage, setNextStage and retry end in
 * resetCurrentStage, so the stage's find count and goals restart together.
 */
#include "Classes/GameData.h"

#include <algorithm>
#include <unordered_set>

#include "Classes/PuzzleData.h"
#include "Classes/UserData.h"

GameData::GameData(Puzzle* puzzle) : _puzzle(puzzle) {}

GameData::~GameData() = default;

PuzzleData* GameData::getPuzzleData() const { return _puzzle ? _puzzle->data : nullptr; }

// Null for a missing package, a negative stage or one past the last, so callers test a single
// pointer. It points into the package's own list.
const std::vector<int32_t>* GameData::currentStageIds() const {
    const PuzzleData* data = getPuzzleData();
    if (!data || _stage < 0) return nullptr;
    const auto& stages = data->getStageData().stages;
    return static_cast<size_t>(_stage) < stages.size() ? &stages[static_cast<size_t>(_stage)] : nullptr;
}

int GameData::countWithItem(const std::vector<int32_t>& ids) const {
    const PuzzleData* data = getPuzzleData();
    // `data` is used unchecked here: both callers get this far only after a package was found.
    return static_cast<int>(std::count_if(ids.begin(), ids.end(), [data](int32_t id) { return data->getItemById(id); }));
}

void GameData::loadStage() {
    const int count = getStageCount();
    // std::clamp is undefined when the upper bound is below the lower, so zero stages is handled
    // apart. With 4 stages a saved 7 becomes 3.
    _stage = count == 0 ? 0 : std::clamp(UserData::shared()->getCurrentStage(), 0, count - 1);
}

void GameData::loadGoals() {
    const auto* ids = currentStageIds();
    if (!ids) return;
    _currentGoals.clear();
    _pendingGoals.clear();
    const PuzzleData* data = getPuzzleData();
    for (int32_t id : *ids) {
        const HiddenItem* item = data->getItemById(id);
        if (!item) continue;
        (_currentGoals.size() < kMaxCurrentGoals ? _currentGoals : _pendingGoals).push_back(*item);
    }
}

std::vector<HiddenItem> GameData::getItems() const {
    std::vector<HiddenItem> items;
    const PuzzleData* data = getPuzzleData();
    if (!data) return items;
    std::unordered_set<int32_t> gone;
    const auto& stages = data->getStageData().stages;
    // At stage 2 the ids of stages 0 and 1 and their links are left out, while the current stage's
    // items stay. The max comes before the cast because a negative stage would turn into a huge
    // size_t.
    const size_t finished = std::min(static_cast<size_t>(std::max(_stage, 0)), stages.size());
    for (size_t s = 0; s < finished; ++s)
        for (int32_t id : stages[s]) {
            gone.insert(id);
            for (int32_t linked : data->getLinkItems(id)) gone.insert(linked);
        }
    items.reserve(data->getItems().size());
    for (const HiddenItem& item : data->getItems())
        if (!gone.count(item.id)) items.push_back(item);
    return items;
}

int GameData::getItemIndex(int id) const {
    const auto* ids = currentStageIds();
    if (!ids) return -1;
    auto it = std::find(ids->begin(), ids->end(), id);
    return it == ids->end() ? -1 : static_cast<int>(it - ids->begin());
}

bool GameData::isGoal(int id) const {
    auto has = [id](const HiddenItem& item) { return item.id == id; };
    return std::any_of(_currentGoals.begin(), _currentGoals.end(), has) ||
           std::any_of(_pendingGoals.begin(), _pendingGoals.end(), has);
}

bool GameData::isCurrentGoal(int id) const {
    return std::any_of(_currentGoals.begin(), _currentGoals.end(), [id](const HiddenItem& item) { return item.id == id; });
}

void GameData::onFound(int id) {
    ++_foundCountInStage;
    // Needs the previous `_lastFoundTime`; after the next line the difference would be 0.
    _lastItemCostTime = _stageDuration - _lastFoundTime;
    _lastFoundTime = _stageDuration;
    removeItem(_currentGoals, id);
}

void GameData::update(float dt) {
    _stageDuration += dt;
    _levelDuration += dt;
}

const HiddenItem* GameData::addNextGoal() {
    if (_pendingGoals.empty() || _currentGoals.size() >= kMaxCurrentGoals) return nullptr;
    _currentGoals.push_back(_pendingGoals.front());
    _pendingGoals.erase(_pendingGoals.begin());
    return &_currentGoals.back();
}

void GameData::onWrongClick() {
    // With no hearts left a wrong click is not counted either, so both used counters grow only
    // when a heart is really taken.
    if (_hp <= 0) return;
    --_hp;
    ++_stageHpUsed;
    ++_levelHpUsed;
}

void GameData::onStageCleared() {
    _hp = kMaxHearts;
    _eventItemCount = 0;
}

// A stage without any item has a total of 0 and so counts as done at once; the same holds without
// a package.
bool GameData::isStageDone() const { return _foundCountInStage >= getTotalCountInStage(); }

int GameData::getTotalCountInStage() const {
    const auto* ids = currentStageIds();
    return ids ? countWithItem(*ids) : 0;
}

int GameData::getStageCount() const {
    const PuzzleData* data = getPuzzleData();
    return data ? static_cast<int>(data->getStageData().stages.size()) : 0;
}

int GameData::getTotalCount() const {
    const PuzzleData* data = getPuzzleData();
    if (!data) return 0;
    int total = 0;
    for (const auto& stage : data->getStageData().stages) total += countWithItem(stage);
    return total;
}

void GameData::resetCurrentStage() {
    if (!getPuzzleData()) return;
    _foundCountInStage = 0;
    _stageDuration = 0;
    _stageHintUsed = 0;
    _stageHpUsed = 0;
    loadGoals();
}

void GameData::setStage(int stage) {
    _stage = stage;
    UserData::shared()->setCurrentStage(stage);
    resetCurrentStage();
}

void GameData::setNextStage() {
    // The last stage is kept: with 3 stages, `_stage` 2 gives 3 >= 3.
    if (_stage + 1 >= getStageCount()) return;
    ++_stage;
    UserData::shared()->setCurrentStage(_stage);
    resetCurrentStage();
}

void GameData::retry() {
    _levelDuration = 0;
    _eventItemCount = 0;
    // The stage values are zeroed here too because resetCurrentStage returns early without a
    // package.
    _stageDuration = 0;
    _hp = kMaxHearts;
    ++_retryCount;
    _stageHpUsed = 0;
    _levelHpUsed = 0;
    _stageHintUsed = 0;
    _levelHintUsed = 0;
    resetCurrentStage();
}

void removeItem(std::vector<HiddenItem>& items, int id) {
    auto it = std::find_if(items.begin(), items.end(), [id](const HiddenItem& item) { return item.id == id; });
    if (it != items.end()) items.erase(it);
}
