#include "Classes/ChallengeManager.h"

ChallengeManager* ChallengeManager::shared() {
    static ChallengeManager* manager = new ChallengeManager();
    return manager;
}

void ChallengeManager::showChallengeDialogIfNeed(const std::function<void()>& then) {
    if (then) then();
}
