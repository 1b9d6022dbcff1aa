#pragma once
// Process-wide settings of the app shell that the framework reads: the API server's base address
// and the font choices every label goes through.
//
// `kBaseUrl` is the secure address of the API host ending in "/api/" (the host is the build
// setting GAME_API_HOST). The environment variable GAME_API_BASE_URL overrides it, read once at
// the first use: an https address with a host, or a plain http one whose host is loopback
// (127.0.0.0/8, localhost, [::1]); anything else is ignored with a log line. Never empty; an
// override without a trailing "/" gets one, so that base + path always joins. Thread safe.
//
// The fonts: Nunito where its files can draw the current language, else the platform's font.
#include <string>
#include <string_view>

#include "framework/base/GameLinks.h"
#include "framework/net/BaseAddress.h"

// Reads like a constant string; the address is fixed at its first use.
class ApiBaseUrl {
public:
    const std::string& str() const;
    const char* c_str() const { return str().c_str(); }
    operator const std::string&() const { return str(); }
};

inline constexpr ApiBaseUrl kBaseUrl{};

// The app's legal notice, shown on the about page.
inline constexpr const char kCopyrightNotice[] = "\u00A9 2026 Zarvick Games. All rights reserved.";

inline std::string operator+(const ApiBaseUrl& base, std::string_view path) {
    return base.str() + std::string(path);
}
inline bool operator==(const ApiBaseUrl& base, std::string_view text) { return base.str() == text; }

// The address for an override text (null or empty: none): the override when it is acceptable,
// else the built-in address, logging why an override was refused.
std::string resolveBaseUrl(const char* overrideUrl);
// Why `resolveBaseUrl` would refuse this override; "" when it would take it.
std::string baseUrlRefusal(std::string_view overrideUrl);
// Whether plain http may go to this host (framework/net/BaseAddress.h).
using kavren::isLoopbackHost;

using kavren::kSystemBoldFontName;
using kavren::kSystemFontName;

// True when Nunito can draw the current language.
bool shouldUseTTF();
// "fonts/Nunito-Bold.ttf" when Nunito covers the language, else kSystemFontName.
std::string defaultFontName();
// "fonts/Nunito-Black.ttf" when Nunito covers the language, else kSystemBoldFontName.
std::string defaultBoldFontName();
// The same answer as defaultFontName().
std::string defaultLightFontName();
// Nunito whatever the language.
std::string defaultTTFFontName();
std::string defaultBoldTTFFontName();
std::string defaultSystemFont();
std::string defaultSystemBoldFont();
// The platform's default font: the empty name.
std::string defaultSystemLightFont();
