// The native methods of com.qaxgame.melvo.Melvo. Each converts its arguments, calls the logic in
// natives/NativeCallbacks and converts the answer; nothing else belongs here.
#include <jni.h>

#include "natives/NativeCallbacks.h"
#include "natives/NativesJni.h"

using melvo::jni::guarded;
using melvo::jni::toJava;
using melvo::jni::toJavaString;
using melvo::jni::toUtf8;
namespace natives = melvo::natives;

extern "C" {

// Falls back to true, the same answer as for a setting that was never stored.
JNIEXPORT jboolean JNICALL Java_com_qaxgame_melvo_Melvo_isMusicOn(JNIEnv*, jclass) {
    return guarded("isMusicOn", toJava(true), [] { return toJava(natives::isMusicOn()); });
}

// Null stands for a failure here, while a player without an account record gets empty text.
JNIEXPORT jstring JNICALL Java_com_qaxgame_melvo_Melvo_getUserToken(JNIEnv* env, jclass) {
    return guarded("getUserToken", jstring(nullptr), [&] { return toJavaString(env, natives::getUserToken()); });
}

// A failure looks the same to Java as having no account: both give 0.
JNIEXPORT jint JNICALL Java_com_qaxgame_melvo_Melvo_getUserId(JNIEnv*, jclass) {
    return guarded("getUserId", jint(0), [] { return jint(natives::getUserId()); });
}

// A null token from Java arrives as empty text, not as a missing value.
JNIEXPORT void JNICALL Java_com_qaxgame_melvo_Melvo_trackFirebaseToken(JNIEnv* env, jclass, jstring token) {
    guarded("trackFirebaseToken", [&] { natives::trackFirebaseToken(toUtf8(env, token)); });
}

JNIEXPORT void JNICALL Java_com_qaxgame_melvo_Melvo_trackFirebaseAnalyticsId(JNIEnv*, jclass) {
    guarded("trackFirebaseAnalyticsId", [] { natives::trackFirebaseAnalyticsId(); });
}

// Java gets null in three cases it cannot tell apart: the event name has no token, the call
// failed, or the JVM could not make the string.
JNIEXPORT jstring JNICALL Java_com_qaxgame_melvo_Melvo_getAdjustEventToken(JNIEnv* env, jclass, jstring name) {
    return guarded("getAdjustEventToken", jstring(nullptr), [&]() -> jstring {
        auto token = natives::getAdjustEventToken(toUtf8(env, name));
        return token ? toJavaString(env, *token) : nullptr;
    });
}

JNIEXPORT void JNICALL Java_com_qaxgame_melvo_Melvo_openUrl(JNIEnv* env, jclass, jstring url) {
    guarded("openUrl", [&] { natives::openUrl(toUtf8(env, url)); });
}

// All four texts are converted before the account store hears of the sign-in, so an exception
// during conversion leaves the store untouched.
JNIEXPORT void JNICALL Java_com_qaxgame_melvo_Melvo_onFacebookSignInRsp(JNIEnv* env, jclass, jstring userId,
                                                                       jstring accessToken, jstring name,
                                                                       jstring avatarUrl) {
    guarded("onFacebookSignInRsp", [&] {
        natives::onFacebookSignInRsp(toUtf8(env, userId), toUtf8(env, accessToken), toUtf8(env, name),
                                     toUtf8(env, avatarUrl));
    });
}

// Position matters, as the four parameters are all plain strings: the id token is the second. A
// sign-in also goes through with the other three empty.
JNIEXPORT void JNICALL Java_com_qaxgame_melvo_Melvo_onGoogleSignInRsp(JNIEnv* env, jclass, jstring first,
                                                                     jstring idToken, jstring third,
                                                                     jstring fourth) {
    guarded("onGoogleSignInRsp", [&] {
        natives::onGoogleSignInRsp(toUtf8(env, first), toUtf8(env, idToken), toUtf8(env, third),
                                   toUtf8(env, fourth));
    });
}

// Listeners of the image event run before this returns, so an exception leaving the dispatch ends
// in this guard and not in Java.
JNIEXPORT void JNICALL Java_com_qaxgame_melvo_Melvo_onImagePicked(JNIEnv* env, jclass, jstring path, jint code) {
    guarded("onImagePicked", [&] { natives::onImagePicked(toUtf8(env, path), code); });
}

// The event carries the address of the callee's own copy of `code`, which is gone once this
// returns.
JNIEXPORT void JNICALL Java_com_qaxgame_melvo_Melvo_onImageSaved(JNIEnv*, jclass, jint code) {
    guarded("onImageSaved", [&] { natives::onImageSaved(code); });
}

JNIEXPORT void JNICALL Java_com_qaxgame_melvo_Melvo_initThinkingUserProperties(JNIEnv*, jclass) {
    guarded("initThinkingUserProperties", [] { natives::initThinkingUserProperties(); });
}

// A null jsonText reads as empty text, which is not JSON, so the event is still sent, with null
// parameters.
JNIEXPORT void JNICALL Java_com_qaxgame_melvo_Melvo_reportZKEventWithParams(JNIEnv* env, jclass, jstring name,
                                                                           jstring jsonText) {
    guarded("reportZKEventWithParams",
            [&] { natives::reportZKEventWithParams(toUtf8(env, name), toUtf8(env, jsonText)); });
}

JNIEXPORT void JNICALL Java_com_qaxgame_melvo_Melvo_reportZKEvent(JNIEnv* env, jclass, jstring name) {
    guarded("reportZKEvent", [&] { natives::reportZKEvent(toUtf8(env, name)); });
}

// The fallback equals the fixed answer, so Java sees false either way.
JNIEXPORT jboolean JNICALL Java_com_qaxgame_melvo_Melvo_shouldReportFacebook(JNIEnv*, jclass) {
    return guarded("shouldReportFacebook", toJava(false), [] { return toJava(natives::shouldReportFacebook()); });
}

JNIEXPORT jstring JNICALL Java_com_qaxgame_melvo_Melvo_getPrivacyUrl(JNIEnv* env, jclass) {
    return guarded("getPrivacyUrl", jstring(nullptr), [&] { return toJavaString(env, natives::getPrivacyUrl()); });
}

// Asking is not free of effect: a true answer has already stored the key, so Java should ask only
// when it is about to report. A failure gives false, which means no report.
JNIEXPORT jboolean JNICALL Java_com_qaxgame_melvo_Melvo_shouldReportAdRevenueWithinNDays(JNIEnv* env, jclass,
                                                                                        jstring key, jint days) {
    return guarded("shouldReportAdRevenueWithinNDays", toJava(false), [&] {
        return toJava(natives::shouldReportAdRevenueWithinNDays(toUtf8(env, key), days));
    });
}

// False covers both a referrer the server has not accepted yet and a failed lookup.
JNIEXPORT jboolean JNICALL Java_com_qaxgame_melvo_Melvo_isInstallReferrerReported(JNIEnv*, jclass) {
    return guarded("isInstallReferrerReported", toJava(false),
                   [] { return toJava(natives::isInstallReferrerReported()); });
}

// Returns without the server's answer. The outcome shows up later, when isInstallReferrerReported
// turns true.
JNIEXPORT void JNICALL Java_com_qaxgame_melvo_Melvo_reportInstallReferrer(JNIEnv* env, jclass, jstring text) {
    guarded("reportInstallReferrer", [&] { natives::reportInstallReferrer(toUtf8(env, text)); });
}

}  // extern "C"
