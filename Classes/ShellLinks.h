#pragma once
// The app shell's calls into the special mode's screens, which come later: the special list scene
// of home's special button and the special footer of layouts.
// Each is a replaceable function with a neutral default (no scene, no node);
// the special mode installs its own, and tests install theirs. Main thread.
#include <functional>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

struct ShellLinks {
    // A new special footer (autoreleased) for a layout, or null: the layout places nothing.
    std::function<engine::Node*()> makeSpecialGameFooter = []() -> engine::Node* { return nullptr; };
};

// The process-wide links.
ShellLinks& shellLinks();
// Back to the neutral defaults.
void resetShellLinks();
