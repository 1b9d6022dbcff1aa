#pragma once
// One log for the whole process: lines go to stderr and to any capture a test holds open.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warn, Error };

void log(LogLevel level, const std::string& line);
void logf(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Lines below this level are dropped (default Info; the environment variable ENGINE_LOG_LEVEL
// = debug|info|warn|error overrides it).
void setLogLevel(LogLevel level);
LogLevel getLogLevel();

// Collects every line logged while it lives, whatever the level. Thread safe.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    bool contains(const std::string& fragment) const;
    size_t count(const std::string& fragment) const;
    void clear();

private:
    friend void log(LogLevel, const std::string&);
    void add(const std::string& line);
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
};

}  // namespace engine
