/*
 * Sends each log line to the open captures and then, if its level is high enough, to stderr. logf
 * formats its arguments and passes the text to log, where one mutex guards both the threshold and
 * the capture list. Captures register themselves on construction and leave on destruction under
 * that same mutex, so a line is never added to a capture that has left the list.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {
std::mutex gMutex;
std::vector<LogCapture*> gCaptures;

// The match is exact and case sensitive: an unset variable or an unknown word gives Info.
LogLevel initialLevel() {
    const char* env = std::getenv("ENGINE_LOG_LEVEL");
    if (!env) return LogLevel::Info;
    if (!std::strcmp(env, "debug")) return LogLevel::Debug;
    if (!std::strcmp(env, "warn")) return LogLevel::Warn;
    if (!std::strcmp(env, "error")) return LogLevel::Error;
    return LogLevel::Info;
}
LogLevel gLevel = initialLevel();

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "D";
        case LogLevel::Info: return "I";
        case LogLevel::Warn: return "W";
        case LogLevel::Error: return "E";
    }
    return "?";
}
}  // namespace

void setLogLevel(LogLevel level) { std::lock_guard lock(gMutex); gLevel = level; }
LogLevel getLogLevel() { std::lock_guard lock(gMutex); return gLevel; }

void log(LogLevel level, const std::string& line) {
    std::lock_guard lock(gMutex);
    // Captures come before the level test, so they also get lines stderr drops. The lock order is
    // gMutex, then the capture's own mutex.
    for (auto* capture : gCaptures) capture->add(line);
    if (level >= gLevel) std::fprintf(stderr, "[%s] %s\n", levelName(level), line.c_str());
}

void logf(LogLevel level, const char* format, ...) {
    char stackBuf[1024];
    va_list args;
    va_start(args, format);
    va_list copy;
    // The first vsnprintf uses up args, so a second pass needs its own copy.
    va_copy(copy, args);
    int n = std::vsnprintf(stackBuf, sizeof stackBuf, format, args);
    va_end(args);
    std::string line;
    // n leaves out the terminating zero: 1023 characters still fit, 1024 take the second pass. A
    // negative n, a formatting error, logs an empty line.
    if (n >= 0 && static_cast<size_t>(n) < sizeof stackBuf) {
        line.assign(stackBuf, static_cast<size_t>(n));
    } else if (n >= 0) {
        // The extra byte holds the terminator and is cut off again below.
        line.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(line.data(), line.size(), format, copy);
        line.resize(static_cast<size_t>(n));
    }
    va_end(copy);
    log(level, line);
}

LogCapture::LogCapture() { std::lock_guard lock(gMutex); gCaptures.push_back(this); }
LogCapture::~LogCapture() {
    std::lock_guard lock(gMutex);
    gCaptures.erase(std::remove(gCaptures.begin(), gCaptures.end(), this), gCaptures.end());
}
void LogCapture::add(const std::string& line) { std::lock_guard lock(_mutex); _lines.push_back(line); }
std::vector<std::string> LogCapture::lines() const { std::lock_guard lock(_mutex); return _lines; }
// Takes no lock itself, since count locks the same non-recursive mutex.
bool LogCapture::contains(const std::string& fragment) const { return count(fragment) > 0; }
size_t LogCapture::count(const std::string& fragment) const {
    std::lock_guard lock(_mutex);
    return static_cast<size_t>(std::count_if(_lines.begin(), _lines.end(), [&](const std::string& l) {
        return l.find(fragment) != std::string::npos;
    }));
}
void LogCapture::clear() { std::lock_guard lock(_mutex); _lines.clear(); }

}  // namespace engine
