#pragma once
// The play modes' calls into screens and services that come later: the challenge reward dialog
// and the rate dialog. Each is a replaceable function with a neutral default (no dialog), so these
// parts stand before those screens exist; the screen that provides a call installs it, and tests
// install their own. Main thread.
#include <functional>

#include "engine/scene/Node.h"

namespace kavren {
class DialogBase;
}

// kavren::RateUsDialog made with the game's feedback helper, or null.
kavren::DialogBase* defaultRateUsDialog();

struct PlayLinks {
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
