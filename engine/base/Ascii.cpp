/*
 * Folds ASCII case byte by byte, with the string functions all resting on the single-character
 * asciiLower().
 */
#include "engine/base/Ascii.h"

namespace engine {

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string asciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = asciiLower(c);
    return out;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // Folding never changes a length, so unequal sizes settle the answer and one index serves both
    // views.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

bool containsIgnoringCase(std::string_view text, std::string_view part) {
    return asciiLower(text).find(asciiLower(part)) != std::string::npos;
}

}  // namespace engine
