#pragma once
// The game shell's small dialogs by a short name, for the host's scripts: each shown on the
// current scene as its opener shows it (z 500, no delay), its result reported to `onResult`.
// Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "framework/dialog/DialogBase.h"

namespace host {

// "exit_game", "exit_level", "no_internet", "privacy", "about", "pause", "setting", "language".
const std::vector<std::string>& shellDialogNames();
// Null for an unknown name or when there is no scene.
kavren::DialogBase* showShellDialog(const std::string& name, std::function<void(int)> onResult = nullptr);

}  // namespace host
