#pragma once
// One A/B experiment the API server matched for this player: its range of level indices, the
// player's group, the puzzle to play per level index, and how far it got. A state only ever
// rises; 3 is final. Shared by retain and release.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

class Experiment : public engine::Ref {
public:
    enum State { kStateNew = 0, kStateCached = 1, kStateRunning = 2, kStateFinished = 3 };

    // A new record with count 1: every number 0, both strings empty, an empty map.
    Experiment() = default;

    int getId() const { return _id; }
    void setId(int id) { _id = id; }
    int getStart() const { return _start; }
    void setStart(int start) { _start = start; }
    int getEnd() const { return _end; }
    void setEnd(int end) { _end = end; }
    int getState() const { return _state; }
    void setState(int state) { _state = state; }
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getGroupName() const { return _groupName; }
    void setGroupName(const std::string& groupName) { _groupName = groupName; }
    // Level index to puzzle id.
    const std::unordered_map<int, int>& getPuzzles() const { return _puzzles; }
    std::unordered_map<int, int>& getPuzzles() { return _puzzles; }

    // 0 when the map has no entry for the level index.
    int getPuzzleId(int levelIndex) const;
    // One per map entry, in the map's order: an id played at two levels is listed twice.
    std::vector<int> getPuzzleIds() const;

private:
    int _id = 0;
    int _start = 0;
    int _end = 0;
    int _state = kStateNew;
    std::string _name;
    std::string _groupName;
    std::unordered_map<int, int> _puzzles;
};
