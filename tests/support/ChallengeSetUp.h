#pragma once
// Challenges as the rotation hands them out, for the suites whose screens read the active one:
// the manager back to a fresh install in the test's writable folder, and a built-in challenge made
// active through the info file, with the steps and level count a test needs.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Classes/Challenge.h"
#include "Classes/ChallengeManager.h"
#include "Classes/UserData.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/Json.h"

namespace challenge_test {

inline int64_t now() {
    return static_cast<int64_t>(std::floor(engine::Clock::systemSeconds()));
}

// A run start that puts a challenge in `state`: an hour ahead, now, or just past its 72 hours.
inline int64_t startFor(int state) {
    if (state == Challenge::kStateWaiting) return now() + 3600;
    if (state == Challenge::kStateOver) return now() - Challenge::kRunSeconds - 1;
    return now();
}

// Fresh records and no run chosen, the player's card caches emptied; the challenge folder made in
// this test's writable folder.
inline void resetChallenges() {
    UserData::shared()->clearAllChallengeRecordCache();
    UserData::shared()->clearAllChallengeProgressCache();
    auto* manager = ChallengeManager::shared();
    engine::FileUtils::getInstance()->createDirectory(manager->getRootDir());
    manager->loadLocalChallenges();
    manager->clearData();
}

// Challenge `id` active from `start` (the player raised to the unlock level when below it), its
// reward steps at `stepLevels` (ten coins and a piece each) and `levels` won in this run.
inline Challenge* activate(int64_t start, const std::vector<int>& stepLevels, int levels, int id = 0) {
    resetChallenges();
    UserData* user = UserData::shared();
    if (user->getCurrentLevel() < 20) user->setCurrentLevel(20, false);
    auto* manager = ChallengeManager::shared();
    kavren::writeMsgPackFile(manager->getRootDir() + "infos",
                             {{"activeChallengeId", id}, {"lastOpenTime", start}, {"round", 0}});
    manager->loadInfos();
    Challenge* challenge = manager->getChallengeById(id);
    if (!challenge) return nullptr;
    challenge->_rewards.clear();
    for (int level : stepLevels)
        challenge->_rewards.push_back({level, 0, {{ChallengeRewardItem::kTypeCoins, 10}, {ChallengeRewardItem::kTypePieces, 1}}});
    challenge->setCurLv(levels);
    return manager->getActiveChallenge();
}

}  // namespace challenge_test
