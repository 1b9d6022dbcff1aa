#pragma once
// Text as the native methods exchange it with Java: Java's UTF-16 units to UTF-8 and back (as
// the engine converts them, not through the JVM's modified UTF-8, so characters outside the
// Basic Multilingual Plane and NUL survive); an unpaired surrogate or invalid UTF-8 becomes
// U+FFFD. And the guard every native method runs in: a C++ exception must never cross into
// the JVM, where it would abort it.
#include <exception>
#include <string>
#include <string_view>

#include "engine/base/Log.h"

namespace melvo::jni {

std::string utf16ToUtf8(std::u16string_view utf16);
std::u16string utf8ToUtf16(std::string_view utf8);

// Runs `body`; an exception is logged with the method's name and gives `fallback`.
template <class R, class Body>
R guarded(const char* method, R fallback, Body&& body) noexcept {
    try {
        return body();
    } catch (const std::exception& e) {
        engine::logf(engine::LogLevel::Error, "native %s failed: %s", method, e.what());
    } catch (...) {
        engine::logf(engine::LogLevel::Error, "native %s failed", method);
    }
    return fallback;
}

template <class Body>
void guarded(const char* method, Body&& body) noexcept {
    guarded(method, 0, [&] {
        body();
        return 0;
    });
}

}  // namespace melvo::jni
