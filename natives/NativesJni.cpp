/*
 * Copies text between Java strings and UTF-8 by way of UTF-16 units, leaving the conversion itself
 * to NativesText.
 */
#include "natives/NativesJni.h"

#include <vector>

namespace melvo::jni {

std::string toUtf8(JNIEnv* env, jstring text) {
    if (!env || !text) return {};
    const jsize length = env->GetStringLength(text);
    if (length <= 0) return {};
    std::vector<jchar> units(static_cast<size_t>(length));
    env->GetStringRegion(text, 0, length, units.data());
    if (env->ExceptionCheck()) {
        // A pending Java exception has to be cleared, as most JNI calls are not allowed while one
        // is pending.
        env->ExceptionClear();
        return {};
    }
    return utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(units.data()), units.size()));
}

jstring toJavaString(JNIEnv* env, const std::string& utf8) {
    if (!env) return nullptr;
    const std::u16string utf16 = utf8ToUtf16(utf8);
    // Passing the length keeps a NUL inside the text.
    return env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
}

}  // namespace melvo::jni
