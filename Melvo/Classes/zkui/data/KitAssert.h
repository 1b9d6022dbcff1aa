#pragma once
// The kit's soft assertion: a failed condition writes one error line naming the file, function and
// line to the log (the Android log on the phone) and the caller goes on.
#include "engine/base/Log.h"

namespace zkui {

inline void softAssertAt(bool condition, const char* file, const char* function, unsigned line) {
    if (condition) return;
    engine::logf(engine::LogLevel::Error, "assertion failed: %s, %s, %u", file, function, line);
}

}  // namespace zkui

// A macro, so that the file and line are the caller's (std::source_location is not in every
// compiler the project builds with).
#define ZKUI_SOFT_ASSERT(condition, function) ::zkui::softAssertAt((condition), __FILE__, (function), __LINE__)
