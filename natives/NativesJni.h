#pragma once
// Java strings for the exported native methods, through the conversions of NativesText.h: a
// null Java string reads as "".
#include <jni.h>

#include <string>

#include "natives/NativesText.h"

namespace melvo::jni {

std::string toUtf8(JNIEnv* env, jstring text);
// A new local reference; null when the JVM could not make the string.
jstring toJavaString(JNIEnv* env, const std::string& utf8);
inline jboolean toJava(bool value) { return value ? JNI_TRUE : JNI_FALSE; }

}  // namespace melvo::jni
