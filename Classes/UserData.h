#pragma once
// The player's progress store, so far as the account store needs it: the current level (the
// player property "lv", 0-based), the reset of local progress, and the exchange of the cloud copy
// ("accountData/v2") and the achievements ("accountData/achievement") with the account server.
// Card progress and the record databases do not exist yet: merges leave "cards" and the
// achievement groups alone, and a push has no group to send. A guest pushes and pulls nothing.
// Requests answer on the main thread; every callback is called exactly once. Main thread only.
#include <functional>

#include <nlohmann/json.hpp>

class UserData {
public:
    static constexpr const char* kLevelKey = "lv";
    static constexpr const char* kStageKey = "curStage";

    // Created on first call; never null.
    static UserData* shared();

    int getCurrentLevel() const;
    // Stores the level; with `push`, POST "accountData/v2" {"lv": level} (not for a guest).
    void setCurrentLevel(int level, bool push);

    // Coins back to the initial 200 (as a server value: no event), level and stage 0 without a
    // push, every preference cleared.
    void clearData();
    // The "payload" of "accountData/v2": a larger "lv" or "coins" replaces the local one.
    void mergeCommonData(const nlohmann::json& payload);
    // Not for a guest: POST "accountData/v2" with `value`, or with null {"lv", "coins"} of now.
    void syncCommonDataToServer(const nlohmann::json& value);
    // A guest gets false at once; else GET "accountData/achievement" and `done` gets its success.
    void syncAchievementDataFromServer(std::function<void(bool ok)> done);
    // POST "accountData/achievement" {"achievements": [group]}; null sends the local groups (none
    // yet: no body).
    void syncAchievementDataToServer(const nlohmann::json& group);

private:
    UserData() = default;
};
