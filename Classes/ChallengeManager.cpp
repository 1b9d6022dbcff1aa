#include "Classes/ChallengeManager.h"

ChallengeManager* ChallengeManager::shared() {
    static ChallengeManager* manager = new ChallengeManager();
    return manager;
}

void ChallengeManager::checkStates() {
    if (_active && _active->getState() == Challenge::kStateOver && !_active->hasReward()) _active = nullptr;
}

void ChallengeManager::showChallengeDialogIfNeed(const std::function<void()>& then) {
    if (then) then();
}
