/*
 * Records what reaches the own event engine's link and merges it with the recorded Java calls into
 * one ordered list. Each own event notes how many Java calls came before it, and `sentEvents`
 * restores the order from that count. Own events show up only once `recordOwnEngine` has installed
 * its handlers.
 */
#include "tests/support/SentEvents.h"

#include "Classes/Stats.h"
#include "bridge/Melvo.h"
#include "engine/platform/JavaCalls.h"

namespace stats_test {

namespace {

using nlohmann::json;

struct OwnCall {
    size_t javaCallsBefore = 0;
    Sent sent;
};

std::vector<OwnCall>& ownCalls() {
    static std::vector<OwnCall> calls;
    return calls;
}

std::vector<std::string>& lifecycleCalls() {
    static std::vector<std::string> calls;
    return calls;
}

bool isVendorCall(const engine::JavaCall& call) {
    return call.className == melvo::kMelvoClass &&
           (call.methodName == "onFirebaseEvent" || call.methodName == "onThinkingEvent" ||
            call.methodName == "onAdjustEvent");
}

std::string text(const engine::JavaValue& value) {
    const auto* s = std::get_if<std::string>(&value);
    return s ? *s : std::string("<not text>");
}

// Expects a call that passed `isVendorCall`: any other method name would come out as adjust.
Sent toSent(const engine::JavaCall& call) {
    Sent sent;
    sent.receiver = call.methodName == "onFirebaseEvent"   ? "firebase"
                    : call.methodName == "onThinkingEvent" ? "thinking"
                                                           : "adjust";
    sent.name = call.args.empty() ? "" : text(call.args[0]);
    if (call.args.size() > 1) {
        sent.rawText = text(call.args[1]);
        // Must be valid JSON for these two receivers: `parse` throws on anything else, the "<not
        // text>" placeholder included.
        if (sent.receiver != "adjust") sent.params = json::parse(sent.rawText);
    }
    return sent;
}

}  // namespace

void recordOwnEngine() {
    auto record = [](const std::string& name, std::optional<json> params) {
        // The count covers all Java calls, not just vendor ones, because `sentEvents` walks the
        // unfiltered record.
        ownCalls().push_back({engine::JavaCalls::getCalls().size(), {"own", name, std::move(params), ""}});
    };
    auto& link = Stats::ownEngine();
    link.onEvent = [record](const std::string& name) { record(name, std::nullopt); };
    link.onEventWithParams = [record](const std::string& name, const json& params) { record(name, params); };
    link.onAppLaunch = [] { lifecycleCalls().push_back("launch"); };
    link.onAppEnterBackground = [] { lifecycleCalls().push_back("background"); };
    link.onAppEnterForeground = [] { lifecycleCalls().push_back("foreground"); };
}

const std::vector<std::string>& ownLifecycleCalls() { return lifecycleCalls(); }

// Both records go together because the counts refer to the Java record: a count of 5 kept against
// 2 Java calls would not be reached and would hold back the own events behind it.
void clearSent() {
    engine::JavaCalls::clearCalls();
    ownCalls().clear();
}

std::vector<Sent> sentEvents() {
    // An own-engine call goes in after the Java calls made before it.
    const auto all = engine::JavaCalls::getCalls();
    const auto& owns = ownCalls();
    std::vector<Sent> events;
    size_t own = 0;
    // Runs one step past the last Java call so that own events sent after it are still placed.
    // With three Java calls, an own event counted at 2 lands between the second and the third.
    for (size_t i = 0; i <= all.size(); ++i) {
        while (own < owns.size() && owns[own].javaCallsBefore == i) events.push_back(owns[own++].sent);
        if (i < all.size() && isVendorCall(all[i])) events.push_back(toSent(all[i]));
    }
    return events;
}

std::vector<Sent> sentTo(const std::string& receiver) {
    std::vector<Sent> result;
    for (auto& sent : sentEvents())
        if (sent.receiver == receiver) result.push_back(sent);
    return result;
}

std::vector<std::pair<std::string, std::string>> firebaseUserProperties() {
    std::vector<std::pair<std::string, std::string>> result;
    for (const auto& call : engine::JavaCalls::getCalls(melvo::kMelvoClass, "setFirebaseUserProperty")) {
        if (call.args.size() == 2) result.emplace_back(text(call.args[0]), text(call.args[1]));
    }
    return result;
}

}  // namespace stats_test
