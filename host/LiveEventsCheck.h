#pragma once
// The host's look at live events: the game's event store and event over the framework's bases,
// and the two script steps that show them. "eventcheck" asks the API server for "activity",
// waits (in real time, game time standing) for the downloads and unpacking, and reports the
// EVT_* analytics events sent meanwhile, each listed package with its state and the unpacked
// files. "eventactive" reports the event the store makes active: id, texts, start and end.
// Main thread.
#include <string>
#include <vector>

namespace host {

// One line per fact, ready to print.
std::vector<std::string> runEventCheck();
std::vector<std::string> describeActiveEvent();

}  // namespace host
