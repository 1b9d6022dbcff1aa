#pragma once
// The code the checked_format fuzz target runs on one input, shared with the seed-corpus test so
// that both drive exactly the same paths. The first byte picks the arguments and the rule (two
// ints, at most; two ints, exactly; two URLs, exactly, as the privacy text takes them; an int and
// a text, at most); the rest is the format. An accepted format must fill to what the C library
// prints for it with the same arguments, else the target traps (a checker or filler bug).
// Returns whether the format was accepted.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "framework/strings/CheckedFormat.h"

namespace kavren::fuzz {

// What printf makes of a format the checker accepted (so its arguments match).
template <class... Args>
std::string printed(const std::string& format, Args... args) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    int length = std::snprintf(nullptr, 0, format.c_str(), args...);
    if (length < 0) __builtin_trap();
    std::string out(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(out.data(), out.size(), format.c_str(), args...);
#pragma GCC diagnostic pop
    out.resize(static_cast<size_t>(length));
    return out;
}

inline bool fuzzCheckedFormat(const uint8_t* data, size_t size) {
    if (size == 0) return false;
    const std::string format(reinterpret_cast<const char*>(data) + 1, size - 1);
    static const std::string kFirst = "https://www.example.com/privacy.html";
    static const std::string kSecond = "https://www.example.com/terms.html";
    const int choice = data[0] % 4;
    FormatArgs args;
    FormatUse use = FormatUse::AtMost;
    switch (choice) {
        case 0: args = {7, -42}; break;
        case 1: args = {123456, 0}; use = FormatUse::Exactly; break;
        case 2: args = {kFirst, kSecond}; use = FormatUse::Exactly; break;
        default: args = {5, std::string("x")}; break;
    }
    std::optional<std::string> filled = fillFormat(format, args, use);
    if (filled.has_value() != isSafeFormat(format, args, use)) __builtin_trap();
    if (!filled) return false;
    if (format.find('\0') != std::string::npos) return true;  // printf would stop at the NUL
    std::string expected;
    switch (choice) {
        case 0: expected = printed(format, 7, -42); break;
        case 1: expected = printed(format, 123456, 0); break;
        case 2: expected = printed(format, kFirst.c_str(), kSecond.c_str()); break;
        default: expected = printed(format, 5, "x"); break;
    }
    if (*filled != expected) __builtin_trap();
    return true;
}

}  // namespace kavren::fuzz
