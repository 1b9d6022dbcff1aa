#include "framework/update/UpdateChecker.h"

namespace kavren {

void UpdateChecker::startCheck() {}

bool UpdateChecker::showUpdateIfAny(const DialogFactory&) { return false; }

}  // namespace kavren
