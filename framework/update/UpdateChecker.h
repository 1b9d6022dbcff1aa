#pragma once
// The start-up check for a server message about a new version, shown once on home. Until the
// update notice is built no check starts and no message is ever there. Main thread.
#include <functional>

namespace kavren {

class BaseUpdateDialog;

class UpdateChecker {
public:
    using DialogFactory = std::function<BaseUpdateDialog*()>;

    // Starts the one check of the run.
    static void startCheck();
    // Keeps the factory and shows the dialog when a message is there; false when no check
    // was started.
    static bool showUpdateIfAny(const DialogFactory& factory);
};

}  // namespace kavren
