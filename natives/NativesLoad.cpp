// The library's start on the Java side: the JVM calls JNI_OnLoad once, when it loads the
// library and before any native method, so every native call finds the game's links in place.
#include <jni.h>

#include "Classes/GameLinks.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*) {
    installGameLinks();
    return JNI_VERSION_1_6;
}
