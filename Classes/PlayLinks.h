#pragma once
// The play modes' calls into screens and services that come later: the rate dialog. It is a
// replaceable function with a neutral default (no dialog), so these parts stand before that
// screen exists; the screen that provides the call installs it, and tests install their own.
// Main thread.
#include <functional>

#include "engine/scene/Node.h"

namespace kavren {
class DialogBase;
}

// kavren::RateUsDialog made with the game's feedback helper, or null.
kavren::DialogBase* defaultRateUsDialog();

struct PlayLinks {
    // The rate dialog (autoreleased; answers 0 rated, 1 later), or null. By default the
    // framework's rate dialog for the game's feedback helper.
    std::function<kavren::DialogBase*()> makeRateUsDialog = defaultRateUsDialog;
};

// The process-wide links.
PlayLinks& playLinks();
// Back to the neutral defaults.
void resetPlayLinks();
