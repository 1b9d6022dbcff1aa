#pragma once
// Small text helpers of the framework: splitting at a separator (with the rules of reading lines
// up to that separator), joining ints, bounded printf-style formatting, and the two number readers
// every attribute and list reader uses. The readers take the longest valid decimal prefix after
// leading white space and never fail: no number reads as 0, and an integer out of range is
// clamped to the int range instead of being undefined.
#include <string>
#include <string_view>

namespace kavren {

// Longest decimal integer prefix ("12px" -> 12, "abc" -> 0), clamped to the int range.
int toInt(std::string_view text);
// Longest decimal floating-point prefix as a 32-bit float ("1.5em" -> 1.5, "abc" -> 0).
float toFloat(std::string_view text);

// Calls `fn(std::string_view piece)` for each piece of `text` between `sep`, in order, with the
// rules of reading lines up to `sep`: an empty text gives no piece, a trailing separator gives no
// empty last piece, two adjacent separators give an empty piece.
template <class Fn>
void forEachPiece(std::string_view text, char sep, Fn&& fn) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find(sep, pos);
        if (end == std::string_view::npos) end = text.size();
        fn(text.substr(pos, end - pos));
        pos = end + 1;
    }
}

// The pieces as strings.
template <class OutIt>
void split(const std::string& text, char sep, OutIt out) {
    forEachPiece(text, sep, [&out](std::string_view piece) { *out++ = std::string(piece); });
}

// The pieces, each read with `toInt`.
template <class OutIt>
void parseInts(const std::string& text, char sep, OutIt out) {
    forEachPiece(text, sep, [&out](std::string_view piece) { *out++ = toInt(piece); });
}

// Decimal texts of the ints in [first, last) with `sep` between them; "" for an empty range.
template <class It>
std::string join(It first, It last, const std::string& sep) {
    std::string result;
    for (It it = first; it != last; ++it) {
        if (it != first) result += sep;
        result += std::to_string(*it);
    }
    return result;
}

// Cuts `text` to at most `maxBytes` bytes, ending at the last whole UTF-8 character that fits: a
// character the limit would split goes whole. Bytes that are not UTF-8 are left to the writer.
void truncateUtf8(std::string& text, size_t maxBytes);

// printf-style formatting into a 128-byte buffer: at most 127 characters, longer output is cut.
std::string to_string(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace kavren
