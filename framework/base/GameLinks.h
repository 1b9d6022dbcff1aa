#pragma once
// The services the framework and the kit call that belong to the game above them: the analytics
// sink and the own event engine's filter, the effect sounds, the fonts and the API base address.
// Each is a replaceable function with a neutral default (nothing sent, no sound, the platform's
// fonts, which are DejaVu Sans here, the built-in address), so the lower layers stand before the
// game exists; the game installs all of them in one call at start (installGameLinks() in
// Classes/GameLinks.h) and tests may replace single ones. The account store's session hooks
// (NetworkUtils::setSessionHooks) and the layout builder's links (LayoutLinks) have the same
// shape. Main thread only; `baseUrl` may be called from any thread once installed.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#ifndef GAME_API_HOST
#define GAME_API_HOST "api.zindle.example"
#endif

namespace kavren {

// The API server's address fixed at build time.
inline constexpr const char kBuiltInBaseUrl[] = "https://" GAME_API_HOST "/api/";
inline constexpr const char kSystemFontName[] = "";
inline constexpr const char kSystemBoldFontName[] = "sans-serif-medium";

// The effects the framework and the kit play.
enum class EffectSound { Click, CoinShow, CoinCollect };

struct AnalyticsLinks {
    std::function<void(const std::string& name)> onEvent = [](const std::string&) {};
    // `params` is a JSON object.
    std::function<void(const std::string& name, const nlohmann::json& params)> onEventWithParams =
        [](const std::string&, const nlohmann::json&) {};
    std::function<void(const std::string& name, int value)> setUserProperty = [](const std::string&, int) {};
    // Keys that ride along on every later event.
    std::function<void(const nlohmann::json& object)> addCommonParameters = [](const nlohmann::json&) {};
    std::function<void(const std::vector<std::string>& keys)> clearCommonParameters =
        [](const std::vector<std::string>&) {};
    // The game's filter of the own event engine: `name` when it passes, else null.
    std::function<const char*(const char* name)> ownEngineKey = [](const char*) -> const char* { return nullptr; };
};

// The game's analytics facade fans out to the own event engine through these; the engine's
// facade installs them (ZKStats::linkToStats). An empty function does nothing.
struct OwnEngineLink {
    std::function<void(const std::string& name)> onEvent;
    std::function<void(const std::string& name, const nlohmann::json& params)> onEventWithParams;
    std::function<void()> onAppLaunch;
    std::function<void()> onAppEnterBackground;
    std::function<void()> onAppEnterForeground;
};

struct FontLinks {
    // Whether the game's TrueType fonts can draw the current language.
    std::function<bool()> shouldUseTTF = [] { return false; };
    std::function<std::string()> defaultFontName = [] { return std::string(kSystemFontName); };
    std::function<std::string()> defaultBoldFontName = [] { return std::string(kSystemBoldFontName); };
    // The game's TrueType fonts whatever the language.
    std::function<std::string()> defaultTTFFontName = [] { return std::string(kSystemFontName); };
    std::function<std::string()> defaultBoldTTFFontName = [] { return std::string(kSystemBoldFontName); };
};

struct GameLinks {
    AnalyticsLinks analytics;
    OwnEngineLink ownEngine;
    std::function<void(EffectSound effect)> playEffect = [](EffectSound) {};
    FontLinks fonts;
    // The account store's session token; "" (no account) holds back the reports that need one.
    std::function<std::string()> accountToken = [] { return std::string(); };
    // The account's id; 0 without an account.
    std::function<int()> accountId = [] { return 0; };
    // The API server's base address, ending in "/".
    std::function<std::string()> baseUrl = [] { return std::string(kBuiltInBaseUrl); };
};

// The process-wide links.
GameLinks& gameLinks();
// Back to the neutral defaults.
void resetGameLinks();

// Shorthands for the lower layers' callers.
void sendEvent(const std::string& name);
void sendEvent(const std::string& name, const nlohmann::json& params);
void playEffect(EffectSound effect);
bool shouldUseTTF();
std::string defaultFontName();
std::string defaultBoldFontName();
std::string defaultTTFFontName();
std::string defaultBoldTTFFontName();

}  // namespace kavren
