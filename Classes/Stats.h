#pragma once
// The game's single analytics entry point: a static facade that sends each event, in a fixed
// order, to Firebase, ThinkingData, the framework's own event engine and (for the names of the
// Adjust token table) Adjust. Common parameters set here ride along on every later event and win
// over a caller's key of the same name. Fire and forget: nothing reports an error. Main thread.
//
// Observing events in tests: every vendor call is a recorded Java call of melvo::kMelvoClass.
//   auto calls = engine::JavaCalls::getCalls(melvo::kMelvoClass, "onFirebaseEvent");
//   // calls[i].args[0] is the event name (std::string); args[1], when present, is the
//   // parameters as compact JSON text: nlohmann::json::parse(std::get<std::string>(args[1])).
// "onThinkingEvent" carries the same arguments; "onAdjustEvent" only (token, "").
// So a "Db_error" {"type": "prepare"} report shows as an "onFirebaseEvent" call with args
// {"Db_error", "{\"type\":\"prepare\"}"} (plus any common parameters that are set).
// tests/support/SentEvents.h reads them back parsed: stats_test::sentTo("firebase").
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/EventTables.h"
#include "Classes/UserPropertyFormatter.h"
#include "framework/base/GameLinks.h"

class Stats {
public:
    // A price in US dollars a caller may attach; Firebase also gets it as "value" with "currency".
    static constexpr const char* PARAM_USD_PRICE = "usdPrice";

    static void onEvent(const std::string& name);
    // `params` is a JSON object or null; any other value counts as null.
    static void onEvent(const std::string& name, const nlohmann::json& params);

    // Firebase gets the formatter's rounded text, ThinkingData the integer itself.
    static void setUserProperty(const std::string& name, int value);
    static void setUserProperty(const std::string& name, const std::string& value);
    static void setUserProperty(const std::string& name, const char* value) {
        setUserProperty(name, std::string(value ? value : ""));
    }
    static void setUserPropertyPrecision(const std::string& name, const std::vector<UserPropertyPrecision>& steps);

    // Merges an object's keys (a key already present is replaced); anything but an object is ignored.
    static void addCommonParameters(const nlohmann::json& object);
    static void clearCommonParameter(const std::string& key);
    static void clearCommonParameters(const std::vector<std::string>& keys);
    // Null until the first addCommonParameters.
    static const nlohmann::json& getCommonParameters();
    // Non-empty: null, {} and [] count as none.
    static bool hasCommonParameters();

    static void onAppLaunch();
    static void onAppEnterBackground();
    static void onAppEnterForeground();

    // The link to the framework's own event engine (kavren::gameLinks().ownEngine). That engine
    // installs its functions there; an empty function does nothing, so events flow to the vendors
    // before it exists.
    using OwnEngineLink = kavren::OwnEngineLink;
    static OwnEngineLink& ownEngine();
};
