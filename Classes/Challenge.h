#pragma once
// One challenge of the rotation, as the level's screens ask it. Until the challenges are built
// nothing makes one but tests, which set its state through the setters below (the challenge
// rotation replaces them with its start time, goals and reward steps).
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/base/Ref.h"

class Challenge : public engine::Ref {
public:
    enum State : int { kStateWaiting = 0, kStateRunning = 1, kStateOver = 2 };

    Challenge() = default;
    // 0 before its start, 1 during the 72 hours after it, 2 afterwards.
    int getState() const { return _state; }
    // Whether the current time has reached the challenge's start.
    bool isStarted() const { return _started; }
    // Whether every reward step has been reached.
    bool isCompleted() const { return _completed; }
    // Whether a reached reward step waits to be paid.
    bool hasReward() const { return _reward; }
    // The challenge's level progress + 1.
    void onGameFinished() { ++_levels; }
    int getCurLv() const { return _levels; }
    // Reward steps whose level is at most the level count.
    int getClaimedRewardIndex() const { return _claimedRewards; }
    // Cards of this challenge collected so far.
    int getCollectedCardCount() const { return _collectedCards; }
    // A string-table key.
    const std::string& getName() const { return _name; }
    // The epoch second of its start; the challenge runs for the 72 hours after it.
    int64_t getStartTime() const { return _startTime; }
    // (goal, progress) of the reward step that `level` levels fall in: here the one goal, and the
    // levels capped at it.
    std::pair<int, int> getGoalAndProgress(int level) const { return {_goal, std::clamp(level, 0, std::max(_goal, 0))}; }

    void setState(int state) { _state = state; }
    void setStarted(bool started) { _started = started; }
    void setCompleted(bool completed) { _completed = completed; }
    void setReward(bool reward) { _reward = reward; }
    void setGoal(int goal) { _goal = goal; }
    void setCurLv(int levels) { _levels = levels; }
    void setStartTime(int64_t seconds) { _startTime = seconds; }
    void setClaimedRewardIndex(int index) { _claimedRewards = index; }
    void setCollectedCardCount(int count) { _collectedCards = count; }
    void setName(std::string name) { _name = std::move(name); }

private:
    int _state = kStateWaiting;
    bool _started = false;
    bool _completed = false;
    bool _reward = false;
    int _goal = 0;
    int _levels = 0;
    int64_t _startTime = 0;
    int _claimedRewards = 0;
    int _collectedCards = 0;
    std::string _name;
};
