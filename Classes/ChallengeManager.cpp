#include "Classes/ChallengeManager.h"

ChallengeManager* ChallengeManager::shared() {
    static ChallengeManager* manager = new ChallengeManager();
    return manager;
}

void ChallengeManager::checkStates() {
    if (_active && (_active->getState() == Challenge::kStateOver || _active->isCompleted()) && !_active->hasReward())
        _active = nullptr;
}

void ChallengeManager::showChallengeDialogIfNeed(const std::function<void()>& then) {
    if (then) then();
}

namespace {

int statedPieces(int, int cardIndex) { return cardIndex == 0 ? 4 : 6; }

}  // namespace

ChallengeManager::CardTotalPieces& ChallengeManager::cardTotalPieces() {
    static CardTotalPieces pieces = statedPieces;
    return pieces;
}

int ChallengeManager::getCardTotalPiecesById(int challengeId, int cardIndex) {
    const CardTotalPieces& pieces = cardTotalPieces();
    return pieces ? pieces(challengeId, cardIndex) : statedPieces(challengeId, cardIndex);
}
