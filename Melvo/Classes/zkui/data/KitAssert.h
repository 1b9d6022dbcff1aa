#pragma once
// The kit's soft assertion: a failed condition writes one error line naming the file, function and
// line to the log (the Android log on the phone) and the caller goes on.
#include <source_location>

#include "engine/base/Log.h"

namespace zkui {

inline void softAssert(bool condition, const char* function,
                       std::source_location where = std::source_location::current()) {
    if (condition) return;
    engine::logf(engine::LogLevel::Error, "assertion failed: %s, %s, %u", where.file_name(), function,
                 static_cast<unsigned>(where.line()));
}

}  // namespace zkui
