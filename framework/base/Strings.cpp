#include "framework/base/Strings.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace kavren {

int toInt(std::string_view text) {
    std::string copy(text);  // strtol needs a terminated string
    long value = std::strtol(copy.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

float toFloat(std::string_view text) {
    std::string copy(text);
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
