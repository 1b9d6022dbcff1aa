#pragma once
// The play modes' calls into screens and services that come later: the special play scene (made,
// or whether one runs) and the level-complete dialog's follow-ups. Each is a replaceable function
// with a neutral default (no scene, nothing running, no follow-up), so these parts stand before those screens exist; the
// screen that provides a call installs it, and tests install their own. Main thread.
#include <functional>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

class GameData;
class SpecialGameData;
class WinDialog;

struct PlayLinks {
    // Whether the running scene is a special play scene.
    std::function<bool()> isSpecialSceneRunning = [] { return false; };
    // A new special play scene (autoreleased) for the play, or null: it cannot be made.
    std::function<engine::Scene*(SpecialGameData* data)> makeSpecialGameScene =
        [](SpecialGameData*) -> engine::Scene* { return nullptr; };
    // The running special play scene, or null.
    std::function<engine::Scene*()> currentSpecialGameScene = []() -> engine::Scene* { return nullptr; };
    // The level-complete dialog's follow-ups once its chest is done (challenge reward, special
    // offer, rate dialog, sign-in prompt, permissions); `special`: the special task is full and
    // ready. Each runs when due; `done` ends the chain. None is due yet: `done` at once.
    std::function<void(WinDialog* dialog, bool special, std::function<void()> done)> runWinFollowUps =
        [](WinDialog*, bool, std::function<void()> done) {
            if (done) done();
        };
};

// The process-wide links.
PlayLinks& playLinks();
// Back to the neutral defaults.
void resetPlayLinks();
