/*
 * Chooses between a built-in base URL and an override. checkOverride does the whole examination
 * and returns either a normalised URL or the reason for refusal; baseAddressRefusal reports that
 * reason, while resolveBaseAddress logs it and falls back to the built-in address. Both use the
 * same check, so they agree on what is accepted.
 */
#include "framework/net/BaseAddress.h"

#include <optional>

#include "engine/base/Ascii.h"
#include "engine/base/Log.h"

namespace kavren {

namespace {

bool isDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

using engine::asciiLower;
using engine::equalsIgnoringCase;

// No leading zeros: resolvers read "0177" as octal, which would be another address.
bool isDecimalOctet(std::string_view s) {
    // The limit of three digits also keeps stoi within range.
    if (!isDigits(s) || s.size() > 3 || (s.size() > 1 && s[0] == '0')) return false;
    return std::stoi(std::string(s)) <= 255;
}

bool isLoopbackIPv4(std::string_view host) {
    int parts = 0;
    size_t start = 0;
    while (true) {
        size_t dot = host.find('.', start);
        std::string_view octet = host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (!isDecimalOctet(octet) || (parts == 0 && octet != "127")) return false;
        ++parts;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts == 4;
}

bool isHostName(std::string_view host) {
    if (host.empty()) return false;
    if (host.front() == '[') {
        if (host.size() < 3 || host.back() != ']') return false;
        for (char c : host.substr(1, host.size() - 2)) {
            bool ok = (c >= '0' && c <= '9') || (asciiLower(c) >= 'a' && asciiLower(c) <= 'f') || c == ':' || c == '.';
            if (!ok) return false;
        }
        return true;
    }
    for (char c : host) {
        char l = asciiLower(c);
        bool ok = (l >= 'a' && l <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

struct Override {
    std::optional<std::string> url;
    const char* refusal = nullptr;
};

Override checkOverride(std::string_view text) {
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters without this cast.
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F || c == '?' || c == '#' || c == '\\')
            return {std::nullopt, "spaces, control characters, queries and fragments are not allowed"};
    }
    size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos) return {std::nullopt, "not an absolute URL"};
    std::string_view scheme = text.substr(0, schemeEnd);
    const bool secure = equalsIgnoringCase(scheme, "https");
    if (!secure && !equalsIgnoringCase(scheme, "http")) return {std::nullopt, "only https and http are accepted"};

    std::string_view rest = text.substr(schemeEnd + 3);
    size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    std::string_view path = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    // "http://localhost@evil.example/" goes to evil.example.
    if (authority.empty() || authority.find('@') != std::string_view::npos)
        return {std::nullopt, "no host, or user information before the host"};

    std::string_view host = authority;
    std::string_view port;
    // The colons inside a bracketed IPv6 host are not port separators, so the search there is for
    // "]:". In "[::1]:8080" it is found at 4, hostEnd becomes 5, the host is "[::1]" and the port
    // "8080".
    size_t portColon = authority.front() == '[' ? authority.find("]:") : authority.find(':');
    if (portColon != std::string_view::npos) {
        size_t hostEnd = authority.front() == '[' ? portColon + 1 : portColon;
        host = authority.substr(0, hostEnd);
        port = authority.substr(hostEnd + 1);
        // The length is tested before stoi, so a long digit string cannot overflow it; "65535"
        // passes, "65536" does not.
        if (!isDigits(port) || port.size() > 5 || std::stoi(std::string(port)) < 1 || std::stoi(std::string(port)) > 65535)
            return {std::nullopt, "bad port"};
    }
    if (!isHostName(host)) return {std::nullopt, "bad host"};
    if (!secure && !isLoopbackHost(host)) return {std::nullopt, "plain http is accepted only for loopback hosts"};

    std::string url = std::string(secure ? "https" : "http") + "://" + std::string(authority) + std::string(path);
    if (url.back() != '/') url += '/';
    return {url, nullptr};
}

}  // namespace

bool isLoopbackHost(std::string_view host) {
    // The IPv6 form is matched only in this spelling, brackets included, as checkOverride leaves
    // them on the host.
    return equalsIgnoringCase(host, "localhost") || host == "[::1]" || isLoopbackIPv4(host);
}

std::string baseAddressRefusal(std::string_view overrideUrl) {
    Override checked = checkOverride(overrideUrl);
    return checked.url ? std::string() : checked.refusal;
}

std::string resolveBaseAddress(const char* variable, const char* overrideUrl, const std::string& builtIn) {
    // An unset or empty override is the normal case and gives the built-in address without a log
    // line.
    if (!overrideUrl || !*overrideUrl) return builtIn;
    Override checked = checkOverride(overrideUrl);
    if (!checked.url) {
        engine::logf(engine::LogLevel::Warn, "%s ignored (%s): %s", variable, checked.refusal, overrideUrl);
        return builtIn;
    }
    engine::logf(engine::LogLevel::Info, "Base URL from %s: %s", variable, checked.url->c_str());
    return *checked.url;
}

}  // namespace kavren
