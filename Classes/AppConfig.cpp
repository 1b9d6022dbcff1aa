/*
 * Resolves the API address once per process and picks font names by language. The address rules
 * are left to the framework; this code only supplies the variable name and the built-in fallback.
 */
#include "Classes/AppConfig.h"

#include <cstdlib>

#include "framework/net/BaseAddress.h"
#include "framework/strings/Language.h"

namespace {

constexpr const char* kBaseUrlVariable = "GAME_API_BASE_URL";

}  // namespace

std::string baseUrlRefusal(std::string_view overrideUrl) { return kavren::baseAddressRefusal(overrideUrl); }

std::string resolveBaseUrl(const char* overrideUrl) {
    return kavren::resolveBaseAddress(kBaseUrlVariable, overrideUrl, kavren::kBuiltInBaseUrl);
}

const std::string& ApiBaseUrl::str() const {
    // The static is initialised by the first caller, so later changes to the environment variable
    // have no effect.
    static const std::string url = resolveBaseUrl(std::getenv(kBaseUrlVariable));
    return url;
}

// The language is asked for on every call, so names fetched after a language change follow it,
// while labels already built keep theirs.
bool shouldUseTTF() { return kavren::isSupportedByNunito(kavren::getLang()); }

std::string defaultFontName() { return shouldUseTTF() ? defaultTTFFontName() : kSystemFontName; }
std::string defaultBoldFontName() { return shouldUseTTF() ? defaultBoldTTFFontName() : kSystemBoldFontName; }
std::string defaultLightFontName() { return defaultFontName(); }
std::string defaultTTFFontName() { return "fonts/Nunito-Bold.ttf"; }
std::string defaultBoldTTFFontName() { return "fonts/Nunito-Black.ttf"; }
std::string defaultSystemFont() { return kSystemFontName; }
std::string defaultSystemBoldFont() { return kSystemBoldFontName; }
std::string defaultSystemLightFont() { return ""; }
