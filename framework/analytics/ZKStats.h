#pragma once
// The own event engine's static facade and its factory. Until `onAppLaunch` makes the engine every
// call is ignored. Events pass when their name begins with "Game" or "Notification" (the engine's
// default filter, unless switched off) or "Game", "Level" or "Tutorial" (the game's filter);
// others are dropped without a trace. Main thread only.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/analytics/ZKStatsEngine.h"

namespace kavren {

class ZKStats {
public:
    static void onAppLaunch();
    static void onAppEnterBackground();
    static void onAppEnterForeground();

    static void onEvent(const std::string& name);
    // Queued as {"eventType": name, "params": params}, whatever `params` is.
    static void onEvent(const std::string& name, const nlohmann::json& params);
    // The Java side's form: text that is not JSON counts as null parameters.
    static void onEvent(const std::string& name, const std::string& jsonText);
    static void onEvent(const std::string& name, const char* jsonText) {
        onEvent(name, std::string(jsonText ? jsonText : ""));
    }

    static void setRealTimeEvents(const std::vector<std::string>& names) { ZKStatsEngine::setRealTimeEvents(names); }
    static void setEventReportSize(int size) { ZKStatsEngine::setEventReportSize(size); }
    static void disableDefaultZarvickKey() { ZKStatsEngine::setDefaultFilterEnabled(false); }

    // Whether `name` reaches the engine.
    static bool passesFilter(const std::string& name);
    // Points the five functions of gameLinks().ownEngine here, so the game's analytics facade
    // fans out to this engine.
    static void linkToStats();
};

class ZKStatsEngineFactory {
public:
    // Makes (and inits) the single engine on the first call.
    static ZKStatsEngine* getDefaultEngine();
    // The engine, or null before the first getDefaultEngine.
    static ZKStatsEngine* getEngine() { return engineSlot(); }

private:
    static ZKStatsEngine*& engineSlot();
};

}  // namespace kavren
