// The native methods of com.zarvick.account.NativeAccountManager, the maker's account module:
// thin conversions around natives/NativeCallbacks.
#include <jni.h>

#include "natives/NativeCallbacks.h"
#include "natives/NativesJni.h"

using melvo::jni::guarded;
using melvo::jni::toJavaString;
namespace natives = melvo::natives;

extern "C" {

// A failure gives 0, the same answer as having no account record, so Java cannot tell the two
// apart.
JNIEXPORT jint JNICALL Java_com_zarvick_account_NativeAccountManager_nativeGetUserId(JNIEnv*, jclass) {
    return guarded("nativeGetUserId", jint(0), [] { return jint(natives::nativeGetUserId()); });
}

// Null means an exception or a string the JVM could not make; a player without an account record
// gets empty text instead.
JNIEXPORT jstring JNICALL Java_com_zarvick_account_NativeAccountManager_nativeGetToken(JNIEnv* env, jclass) {
    return guarded("nativeGetToken", jstring(nullptr), [&] { return toJavaString(env, natives::nativeGetToken()); });
}

// The conversion runs inside the guard too, as building the UTF-16 text allocates and may throw.
JNIEXPORT jstring JNICALL Java_com_zarvick_account_NativeAccountManager_nativeGetHostUrl(JNIEnv* env, jclass) {
    return guarded("nativeGetHostUrl", jstring(nullptr),
                   [&] { return toJavaString(env, natives::nativeGetHostUrl()); });
}

}  // extern "C"
