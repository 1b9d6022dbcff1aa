#pragma once
// The play modes' calls into screens that come later: the challenge reward dialog. Each is a
// replaceable function with a neutral default (no dialog), so these parts stand before those
// screens exist; the screen that provides a call installs it, and tests install their own. Main
// thread.
#include <functional>

#include "engine/scene/Node.h"

namespace kavren {
class DialogBase;
}

struct PlayLinks {
    // The challenge reward dialog (autoreleased, initialised with 0; the caller sets its callback
    // and adds it), or null: none can be made and the level-complete dialog goes on at once.
    std::function<kavren::DialogBase*()> makeChallengeDoneDialog = []() -> kavren::DialogBase* { return nullptr; };
};

// The process-wide links.
PlayLinks& playLinks();
// Back to the neutral defaults.
void resetPlayLinks();
