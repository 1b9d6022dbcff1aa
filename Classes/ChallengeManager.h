#pragma once
// The challenge rotation as the level's screens ask it. Until the challenges are built there is
// no active challenge and no challenge dialog is ever due, so the dialog gate goes on at once.
// Created on first use, never destroyed. Main thread only.
#include <functional>

class Challenge;

class ChallengeManager {
public:
    static ChallengeManager* shared();

    // The current challenge, or null (always null yet).
    Challenge* getActiveChallenge() { return nullptr; }
    // Shows the challenge dialog when due and runs `then` when it closes; at once otherwise.
    void showChallengeDialogIfNeed(const std::function<void()>& then);

private:
    ChallengeManager() = default;
};
