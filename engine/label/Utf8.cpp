/*
 * Converts in both directions by stepping one code point at a time: decodeOne reads and advances
 * an index, encodeOne appends bytes. The strict, lenient and counting functions share decodeOne,
 * so they agree on what is malformed and differ only in their response to it. Because decodeOne
 * moves the index forward even on failure, their loops always end.
 */
#include "engine/label/Utf8.h"

#include <cstdint>

namespace engine {

namespace {

// Decodes one code point at `i`; returns false for a malformed sequence, with `i` moved past
// its first byte so that decoding resumes at the next possible start.
bool decodeOne(std::string_view s, size_t& i, char32_t& cp) {
    auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    uint8_t b0 = byte(i);
    size_t length = 0;
    char32_t min = 0;
    if (b0 < 0x80) { cp = b0; ++i; return true; }
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII. For E2 82
    // AC, cp starts as 2, becomes 0x82, then 0x20AC.
    if (b0 >= 0xC2 && b0 <= 0xDF) { length = 2; cp = b0 & 0x1F; min = 0x80; }
    else if (b0 >= 0xE0 && b0 <= 0xEF) { length = 3; cp = b0 & 0x0F; min = 0x800; }
    else if (b0 >= 0xF0 && b0 <= 0xF4) { length = 4; cp = b0 & 0x07; min = 0x10000; }
    else { ++i; return false; }
    // Must precede the loop, which reads up to length - 1 bytes past i.
    if (i + length > s.size()) { ++i; return false; }
    for (size_t k = 1; k < length; ++k) {
        uint8_t b = byte(i + k);
        if ((b & 0xC0) != 0x80) { ++i; return false; }
        cp = (cp << 6) | (b & 0x3F);
    }
    // min catches overlong forms: E0 80 80 yields 0, below 0x800.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++i; return false; }
    i += length;
    return true;
}

bool isScalarValue(char32_t cp) { return cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF); }

// Expects a value that passed isScalarValue; nothing is checked here.
void encodeOne(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

bool utf8ToUtf32(std::string_view utf8, std::u32string& out) {
    out.clear();
    // A code point takes at least one byte, so this capacity is enough.
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        if (!decodeOne(utf8, i, cp)) {
            out.clear();
            return false;
        }
        out += cp;
    }
    return true;
}

std::u32string utf8ToUtf32Lenient(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        // A bad lead byte consumes only itself: E2 82 41 gives two replacements, then 'A'.
        out += decodeOne(utf8, i, cp) ? cp : kReplacementCharacter;
    }
    return out;
}

bool utf32ToUtf8(std::u32string_view utf32, std::string& out) {
    out.clear();
    out.reserve(utf32.size());
    for (char32_t cp : utf32) {
        if (!isScalarValue(cp)) {
            out.clear();
            return false;
        }
        encodeOne(cp, out);
    }
    return true;
}

size_t utf8Length(std::string_view utf8) {
    size_t count = 0;
    for (size_t i = 0; i < utf8.size(); ++count) {
        char32_t cp = 0;
        // The result is ignored because i advances either way, so the count equals the length
        // utf8ToUtf32Lenient would produce.
        decodeOne(utf8, i, cp);
    }
    return count;
}

}  // namespace engine
