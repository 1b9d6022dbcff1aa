#pragma once
// The challenge rotation as the level's screens ask it. Until the challenges are built there is
// no rotation: the active challenge is the one set from outside (tests stand one up), a step only
// drops an ended or completed challenge that owes nothing, and no challenge dialog is ever due, so the dialog
// gate goes on at once. Created on first use, never destroyed. Main thread only.
#include <functional>

#include "Classes/Challenge.h"
#include "engine/base/Ref.h"

class ChallengeManager {
public:
    static ChallengeManager* shared();

    // Launch-time set-up of the challenge folders and catalogue; nothing yet.
    void init() {}

    // The current challenge, or null. Not retained for the caller: hold it to keep it past a step.
    Challenge* getActiveChallenge() { return _active.get(); }
    // One rotation step: an ended (state 2) or completed challenge without a reward due is let go.
    void checkStates();
    // Shows the challenge dialog when due and runs `then` when it closes; at once otherwise.
    void showChallengeDialogIfNeed(const std::function<void()>& then);

    // Pieces that make up a card: `cardTotalPieces()` of the challenge and card.
    static int getCardTotalPiecesById(int challengeId, int cardIndex);
    // Replaceable until the challenge catalogue counts its own cards' pieces: 4 for card 0, 6 for
    // every other card, the challenge not read.
    using CardTotalPieces = std::function<int(int challengeId, int cardIndex)>;
    static CardTotalPieces& cardTotalPieces();

    // The challenge the manager reports as active (null for none).
    void setActiveChallenge(Challenge* challenge) { _active = challenge; }

private:
    ChallengeManager() = default;

    engine::RefPtr<Challenge> _active;
};
