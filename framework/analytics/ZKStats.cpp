/*
 * Hands analytics events and app lifecycle calls to a single engine, dropping events that neither
 * the engine's default filter nor the game's filter accepts. onAppLaunch must run first: the
 * event, background and foreground calls only look the engine up and do nothing while it is
 * missing. linkToStats lets the game's facade reach these functions through gameLinks().ownEngine.
 */
#include "framework/analytics/ZKStats.h"

#include "framework/analytics/ZKStatsEngineV1.h"
#include "framework/base/GameLinks.h"
#include "framework/base/Json.h"

using nlohmann::json;

namespace kavren {

ZKStatsEngine*& ZKStatsEngineFactory::engineSlot() {
    static ZKStatsEngine* engine = nullptr;
    return engine;
}

ZKStatsEngine* ZKStatsEngineFactory::getDefaultEngine() {
    // A reference to the slot itself, so the assignment below is what getEngine() returns from
    // then on.
    ZKStatsEngine*& engine = engineSlot();
    if (!engine) {
        engine = new ZKStatsEngineV1();  // never destroyed: IO tasks hold it
        engine->init();
    }
    return engine;
}

void ZKStats::onAppLaunch() { ZKStatsEngineFactory::getDefaultEngine(); }

void ZKStats::onAppEnterBackground() {
    if (auto* engine = ZKStatsEngineFactory::getEngine()) engine->onAppEnterBackground();
}

void ZKStats::onAppEnterForeground() {
    if (auto* engine = ZKStatsEngineFactory::getEngine()) engine->onAppEnterForeground();
}

// A name such as "Level_3" fails the default filter, so gameLinks().analytics.ownEngineKey alone
// decides on it.
bool ZKStats::passesFilter(const std::string& name) {
    auto* engine = ZKStatsEngineFactory::getEngine();
    return engine && (engine->getDefaultZarvickKey(name.c_str()) || gameLinks().analytics.ownEngineKey(name.c_str()));
}

void ZKStats::onEvent(const std::string& name) {
    // passesFilter is true only when the engine exists, so getEngine() cannot be null here.
    if (passesFilter(name)) ZKStatsEngineFactory::getEngine()->addEvent({{"eventType", name}});
}

void ZKStats::onEvent(const std::string& name, const json& params) {
    if (passesFilter(name)) ZKStatsEngineFactory::getEngine()->addEvent({{"eventType", name}, {"params", params}});
}

void ZKStats::onEvent(const std::string& name, const std::string& jsonText) { onEvent(name, parseJson(jsonText)); }

void ZKStats::linkToStats() {
    auto& link = gameLinks().ownEngine;
    link.onEvent = [](const std::string& name) { onEvent(name); };
    link.onEventWithParams = [](const std::string& name, const json& params) { onEvent(name, params); };
    link.onAppLaunch = [] { onAppLaunch(); };
    link.onAppEnterBackground = [] { onAppEnterBackground(); };
    link.onAppEnterForeground = [] { onAppEnterForeground(); };
}

}  // namespace kavren
