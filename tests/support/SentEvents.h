#pragma once
// What the analytics facade (Stats) sent, read back in order: the vendors' recorded Java calls merged
// with the calls that reached the own event engine's link (installed by `recordOwnEngine`).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace stats_test {

struct Sent {
    std::string receiver;  // "firebase", "thinking", "own", "adjust"
    std::string name;      // event name (the token for Adjust)
    // The parameters as received; empty for the parameterless form.
    std::optional<nlohmann::json> params;
    // Adjust's second argument, the raw text.
    std::string rawText;
};

// Installs a recording link for the own engine (events, launch, background, foreground).
void recordOwnEngine();
// Calls of onAppLaunch, onAppEnterBackground, onAppEnterForeground at the link, in order.
const std::vector<std::string>& ownLifecycleCalls();
// Forgets everything sent so far (the Java call record included).
void clearSent();
// Every event sent so far, in order.
std::vector<Sent> sentEvents();
// Only those of one receiver.
std::vector<Sent> sentTo(const std::string& receiver);
// User properties as Firebase received them, (name, text) in order.
std::vector<std::pair<std::string, std::string>> firebaseUserProperties();

}  // namespace stats_test
