#pragma once
// The play modes' calls into screens that come later: the special play's fail and done dialogs
// and the level-complete dialog's follow-ups. Each is a replaceable function with a neutral
// default (no dialog, no follow-up), so these parts stand before those screens exist; the screen
// that provides a call installs it, and tests install their own. Main thread.
#include <functional>

#include "engine/scene/Node.h"

class GameData;
class SpecialGameData;
class SpecialGameScene;
class WinDialog;

struct PlayLinks {
    // The special play's fail dialog for `data`, made (autoreleased) but not yet shown: the scene
    // adds it at z 500 to the running scene. `onResult` gets 1 after a revive (hearts already 1)
    // and 2 after a retry (the data already reset). Null: no dialog, nothing more happens.
    std::function<engine::Node*(SpecialGameScene* scene, SpecialGameData* data, std::function<void(int result)> onResult)>
        showSpecialFailDialog = [](SpecialGameScene*, SpecialGameData*, std::function<void(int)>) -> engine::Node* {
        return nullptr;
    };
    // The special play's done dialog for `data`, made as above; null: none, the completion goes on.
    std::function<engine::Node*(SpecialGameData* data)> showSpecialDoneDialog =
        [](SpecialGameData*) -> engine::Node* { return nullptr; };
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
