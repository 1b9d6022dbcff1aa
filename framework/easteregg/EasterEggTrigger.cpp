#include "framework/easteregg/EasterEggTrigger.h"

namespace kavren {

void EasterEggTrigger::startTrigger(engine::Node*, int) {}

}  // namespace kavren
