#pragma once
// Told after every change of the player's current level (UserData::setCurrentLevel).
class CurrentLevelChangedListener {
public:
    virtual ~CurrentLevelChangedListener() = default;
    virtual void onCurrentLevelChanged() = 0;
};
