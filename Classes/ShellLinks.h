#pragma once
// The app shell's calls into screens that come later. Each is a replaceable function with a
// neutral default (no scene, no node); the screen that provides a call installs it, and tests
// install theirs. The special mode's screens are called directly now: none is open. Main thread.
#include <functional>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

struct ShellLinks {};

// The process-wide links.
ShellLinks& shellLinks();
// Back to the neutral defaults.
void resetShellLinks();
