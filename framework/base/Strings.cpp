#include "framework/base/Strings.h"

#include <charconv>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace kavren {

namespace {

// White space as strtol and strtof skip it in the "C" locale.
bool isCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Length of the sequence a lead byte starts; 0 for a continuation or a byte no sequence starts.
size_t utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

void truncateUtf8(std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes) return;
    size_t cut = maxBytes;
    // A character reaching over the limit starts at most three bytes before it.
    for (size_t back = 1; back <= 3 && back <= maxBytes; ++back) {
        const auto byte = static_cast<unsigned char>(text[maxBytes - back]);
        if ((byte & 0xC0) == 0x80) continue;
        const size_t length = utf8SequenceLength(byte);
        if (length > back) cut = maxBytes - back;
        break;
    }
    text.resize(cut);
}

// Read by hand, with strtol's rules (white space, one sign, decimal digits), so that no copy is
// made to terminate the text; saturating at once gives strtol's clamping.
int toInt(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isCSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// std::from_chars reads plain decimal text exactly as strtof does, without a terminated copy;
// the forms where they differ (a '+', hexadecimal, words like "nan", out of range) go to strtof.
float toFloat(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isCSpace(text[i])) ++i;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    const char* digits = first < last && *first == '-' ? first + 1 : first;
    const bool plain = digits < last && ((*digits >= '0' && *digits <= '9') || *digits == '.') &&
                       !(digits + 1 < last && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'));
    if (plain) {
        float value = 0;
        auto [end, error] = std::from_chars(first, last, value);
        if (error == std::errc()) return value;
        if (error == std::errc::invalid_argument) return 0.0f;
    }
    std::string copy(text);  // strtof needs a terminated string
    return std::strtof(copy.c_str(), nullptr);
}

std::string to_string(const char* format, ...) {
    char buffer[128];
    va_list args;
    va_start(args, format);
    int written = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (written < 0) return {};
    return buffer;
}

}  // namespace kavren
