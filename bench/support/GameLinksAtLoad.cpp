// Every benchmark runs with the game's links installed, as the app does at start.
#include "Classes/GameLinks.h"

namespace {

const bool kInstalled = (installGameLinks(), true);

}  // namespace
