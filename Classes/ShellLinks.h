#pragma once
// The app shell's calls into screens that come later. Each is a replaceable function with a
// neutral default; the screen that provides a call installs it, and tests install theirs. None
// is open now: home's special button and the special footer of layouts call their screens
// directly. Main thread.
#include <functional>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

struct ShellLinks {};

// The process-wide links.
ShellLinks& shellLinks();
// Back to the neutral defaults.
void resetShellLinks();
