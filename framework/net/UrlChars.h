#pragma once
// The character classes of URL texts (RFC 3986 as the URL class applies it) and the small text
// tests its parser, builder and setters share. A table lookup per character: parsing is hot.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kavren::urltext {

enum CharClass : uint8_t {
    kPlain = 1 << 0,
    kAt = 1 << 1,
    kColon = 1 << 2,
    kSlash = 1 << 3,
    kQuestion = 1 << 4,
    kPercent = 1 << 5,
    kHexColonDot = 1 << 6,  // the alphabet of IPv6 texts, not a class of its own
};

inline constexpr std::array<uint8_t, 256> kClasses = [] {
    std::array<uint8_t, 256> table{};
    auto mark = [&](std::string_view chars, uint8_t cls) {
        for (char c : chars) table[static_cast<unsigned char>(c)] |= cls;
    };
    mark("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~!$&'()*+,;=", kPlain);
    mark("@", kAt);
    mark(":", kColon);
    mark("/", kSlash);
    mark("?", kQuestion);
    mark("%", kPercent);
    mark("0123456789abcdefABCDEF:.", kHexColonDot);
    return table;
}();

// Parser sets. User info also takes '%': the builder percent-encodes it, so its own output must
// parse again.
inline constexpr uint8_t kUserInfoChars = kPlain | kColon | kPercent;
inline constexpr uint8_t kFutureChars = kPlain | kColon;
inline constexpr uint8_t kHostChars = kPlain;
inline constexpr uint8_t kPathChars = kPlain | kAt | kColon | kSlash | kPercent;
inline constexpr uint8_t kQueryChars = kPlain | kAt | kColon | kSlash | kQuestion | kPercent;
// Builder sets: what stays unencoded.
inline constexpr uint8_t kUserInfoKept = kPlain | kColon;
inline constexpr uint8_t kPathKept = kPlain | kAt | kColon | kSlash;
inline constexpr uint8_t kQueryKept = kPlain | kAt | kColon | kSlash | kQuestion;

inline bool in(char c, uint8_t set) { return kClasses[static_cast<unsigned char>(c)] & set; }

inline bool allIn(std::string_view s, uint8_t set) {
    for (char c : s)
        if (!in(c, set)) return false;
    return true;
}

// The first position from `pos` whose character is one of `chars` (a handful), or npos. The
// library's find_first_of runs a memchr over `chars` for every character, which dominates parsing.
template <size_t N>
size_t findAny(std::string_view s, const char (&chars)[N], size_t pos = 0) {
    for (size_t i = pos; i < s.size(); ++i)
        for (size_t k = 0; k + 1 < N; ++k)
            if (s[i] == chars[k]) return i;
    return std::string_view::npos;
}

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
inline bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

inline int hexValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A decimal number from 0 to `max` without leading zeros ("0" itself allowed).
inline bool isDecimal(std::string_view s, unsigned max) {
    if (s.empty() || s.size() > 5 || (s[0] == '0' && s.size() > 1)) return false;
    unsigned value = 0;
    for (char c : s) {
        if (!isDigit(c)) return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value <= max;
}

}  // namespace kavren::urltext
