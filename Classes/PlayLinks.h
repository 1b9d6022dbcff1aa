#pragma once
// The play modes' calls into screens and services that come later: the special play scene (made,
// or whether one runs), the challenge reward dialog and the rate dialog. Each is a replaceable function
// with a neutral default (no scene, nothing running, no dialog), so these parts stand before those screens exist; the
// screen that provides a call installs it, and tests install their own. Main thread.
#include <functional>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

class GameData;
class SpecialGameData;
namespace kavren {
class DialogBase;
}

// kavren::RateUsDialog made with the game's feedback helper, or null.
kavren::DialogBase* defaultRateUsDialog();

struct PlayLinks {
    // Whether the running scene is a special play scene.
    std::function<bool()> isSpecialSceneRunning = [] { return false; };
    // A new special play scene (autoreleased) for the play, or null: it cannot be made.
    std::function<engine::Scene*(SpecialGameData* data)> makeSpecialGameScene =
        [](SpecialGameData*) -> engine::Scene* { return nullptr; };
    // The running special play scene, or null.
    std::function<engine::Scene*()> currentSpecialGameScene = []() -> engine::Scene* { return nullptr; };
    // The challenge reward dialog (autoreleased, initialised with 0; the caller sets its callback
    // and adds it), or null: none can be made and the level-complete dialog goes on at once.
    std::function<kavren::DialogBase*()> makeChallengeDoneDialog = []() -> kavren::DialogBase* { return nullptr; };
    // The rate dialog (autoreleased; answers 0 rated, 1 later), or null. By default the
    // framework's rate dialog for the game's feedback helper.
    std::function<kavren::DialogBase*()> makeRateUsDialog = defaultRateUsDialog;
};

// The process-wide links.
PlayLinks& playLinks();
// Back to the neutral defaults.
void resetPlayLinks();
