/*
 * Turns C++ calls into static method calls on one Java class, kMelvoClass, through
 * engine::JavaCalls. Small templates fix the return type and forward the arguments, so most
 * wrappers only supply the Java method's name. JSON arguments cross as text made by toJavaJson.
 * The only state held here is the safe area in pixels, fetched once and converted to design units
 * on each request. The tracking permission, ad set-up and dark mode functions never reach Java:
 * they do nothing, return a constant or run their callback at once.
 */
#include "bridge/Melvo.h"

#include <optional>
#include <utility>
#include <vector>

#include "engine/base/Director.h"
#include "engine/platform/Device.h"
#include "engine/platform/JavaCalls.h"

namespace melvo {

namespace {

using engine::JavaCalls;

// The Java signature follows from the C++ argument types, so changing a wrapper's parameter, say
// from int64_t to int, asks for a different Java method. The method name is a plain string that
// the compiler cannot check.
template <class... Args>
void callVoid(const char* method, Args&&... args) {
    JavaCalls::callStaticVoidMethod(kMelvoClass, method, std::forward<Args>(args)...);
}
template <class... Args>
std::string callString(const char* method, Args&&... args) {
    return JavaCalls::callStaticStringMethod(kMelvoClass, method, std::forward<Args>(args)...);
}
template <class... Args>
bool callBool(const char* method, Args&&... args) {
    return JavaCalls::callStaticBooleanMethod(kMelvoClass, method, std::forward<Args>(args)...);
}

// Runs the callback before returning, on the caller's thread. An empty std::function is skipped,
// since calling one throws.
void callBack(const std::function<void()>& callback) {
    if (callback) callback();
}

// Pixels as the Java helper answered them, fetched once per process. An answer of fewer than
// four numbers counts as none.
const std::optional<std::array<int, 4>>& safeInsetsInPixels() {
    // The first answer stands for the whole process, a missing one included: after nullopt the
    // helper is not asked again.
    static const std::optional<std::array<int, 4>> insets = []() -> std::optional<std::array<int, 4>> {
        std::optional<std::vector<int>> answer = engine::Device::getSafeAreaInsets();
        // The size check guards the four reads below; numbers after the fourth are ignored.
        if (!answer || answer->size() < 4) return std::nullopt;
        return std::array<int, 4>{(*answer)[0], (*answer)[1], (*answer)[2], (*answer)[3]};
    }();
    return insets;
}

// 96 pixels at a scale of 1.5 give 64 design units. A scale of zero or less gives 0 instead of a
// division by zero.
float toDesign(int pixels, float scale) { return scale > 0 ? static_cast<float>(pixels) / scale : 0.0f; }

}  // namespace

// The text is compact (-1) and keeps non-ASCII characters as UTF-8 (false). Invalid UTF-8 is
// replaced by U+FFFD, where the default handler would throw and lose the whole call.
std::string toJavaJson(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// --- device and app information ---
std::string getPackage() { return callString("getPackage"); }
std::string getModel() { return callString("getModel"); }
std::string getOsVersion() { return callString("getOsVersion"); }
std::string getVersion() { return callString("getVersion"); }
std::string getBuild() { return callString("getBuild"); }
std::string getCountry() { return callString("getCountry"); }
std::string getTimeZone() { return callString("getTimeZone"); }
std::string getFirebaseAnalyticsID() { return callString("getFirebaseAnalyticsID"); }
std::string getThinkingDistinctId() { return callString("getThinkingDistinctId"); }
std::string getAdjustId() { return callString("getAdjustId"); }
std::string getGoogleAdId() { return callString("getGoogleAdId"); }
std::string getChannel() { return callString("getChannel"); }
std::string getNetworkStatus() { return callString("getNetworkStatus"); }
// Numeric answers call JavaCalls directly, as the templates above cover only void, string and
// boolean results.
int64_t getFreeDiskSpaceInBytes() { return JavaCalls::callStaticLongMethod(kMelvoClass, "getFreeDiskSpaceInBytes"); }
float getScaledTouchSlop() { return JavaCalls::callStaticFloatMethod(kMelvoClass, "getScaledTouchSlop"); }
int getLongPressTimeOut() { return JavaCalls::callStaticIntMethod(kMelvoClass, "getLongPressTimeOut"); }

// The first two values are divided by the horizontal scale and the last two by the vertical one,
// so the order of the helper's answer matters. Without an answer or a view all four are 0.
std::array<float, 4> getDisplayCutout() {
    std::array<float, 4> result{0, 0, 0, 0};
    const auto& insets = safeInsetsInPixels();
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!insets || !view) return result;
    // The scales are read on every call, so a changed design resolution takes effect although the
    // pixels are cached.
    const float sx = view->getScaleX();
    const float sy = view->getScaleY();
    result[0] = toDesign((*insets)[0], sx);
    result[1] = toDesign((*insets)[1], sx);
    result[2] = toDesign((*insets)[2], sy);
    result[3] = toDesign((*insets)[3], sy);
    return result;
}

// --- remote configuration ---
int getIntConfig(const std::string& key) { return JavaCalls::callStaticIntMethod(kMelvoClass, "getIntConfig", key); }
std::string getStringConfig(const std::string& key) { return callString("getStringConfig", key); }

// --- actions ---
void vibrate() { callVoid("vibrate"); }
void vibrateOneShot(int64_t durationMs, int amplitude) { callVoid("vibrateOneShot", durationMs, amplitude); }
void performHapticFeedback() { callVoid("performHapticFeedback"); }
void rateApp() { callVoid("rateApp"); }
void rateInApp() { callVoid("rateInApp"); }
void openLink(const std::string& url) { callVoid("openLink", url); }
void openMarket() { openLink("market://details?id=" + getPackage()); }
void pickImage() { callVoid("pickImage"); }
void saveImageToGallery(const std::string& a, const std::string& b, const std::string& c) {
    callVoid("saveImageToGallery", a, b, c);
}
void openSetting() { callVoid("openSetting"); }
void openNotificationSetting() { callVoid("openNotificationSetting"); }
// The Java method's name lacks the "Android" of this one, so the two must not be matched up by a
// rename.
void requestAndroidNotificationPermission() { callVoid("requestNotificationPermission"); }
void scheduleNotification(int a, int b, const std::string& c, const std::string& d, bool e) {
    callVoid("scheduleNotification", a, b, c, d, e);
}
void cancelNotification(int id) { callVoid("cancelNotification", id); }
void share(int platform, const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
    callVoid("share", platform, a, b, c, d);
}
void openFbPage(const std::string& a, const std::string& b) { callVoid("openFbPage", a, b); }
void openFbGroup(const std::string& a, const std::string& b) { callVoid("openFbGroup", a, b); }
void openInstagram(const std::string& a) { callVoid("openInstagram", a); }
void showThinkingDeviceId() { callVoid("showThinkingDeviceId"); }
void showFirebaseInstallationToken() { callVoid("showFirebaseInstallationToken"); }
void showFirebaseRemoteConfigs() { callVoid("showFirebaseRemoteConfigs"); }

// --- queries with arguments ---
bool isAppInstalled(const std::string& name) { return callBool("isAppInstalled", name); }
bool isNotificationRejected() { return callBool("isNotificationRejected"); }
bool copyAssetToCache(const std::string& assetPath, const std::string& destPath) {
    return callBool("copyAssetToCache", assetPath, destPath);
}

// Two strings go in and a byte array comes back, as the signature says. An answer that holds no
// byte vector, for whatever reason, becomes an empty Data.
engine::Data readZipEntry(const std::string& zipPath, const std::string& entryName) {
    // The signature is the Java side's declaration, given as it stands rather than derived.
    engine::JavaValue answer = JavaCalls::callStaticMethod(kMelvoClass, "readZipEntry",
                                                           "(Ljava/lang/String;Ljava/lang/String;)[B",
                                                           {zipPath, entryName});
    // Moving the vector out of the local answer avoids copying the entry's bytes.
    if (auto* bytes = std::get_if<std::vector<uint8_t>>(&answer)) return engine::Data(std::move(*bytes));
    return {};
}

// --- analytics forwarding ---
void onFirebaseEvent(const std::string& name) { callVoid("onFirebaseEvent", name); }
// Both overloads call the same Java name and differ there only in the number of arguments; the
// parameters arrive as JSON text, not as an object.
void onFirebaseEvent(const std::string& name, const nlohmann::json& params) {
    callVoid("onFirebaseEvent", name, toJavaJson(params));
}
void setFirebaseUserProperty(const std::string& key, const std::string& value) {
    callVoid("setFirebaseUserProperty", key, value);
}
void onThinkingEvent(const std::string& name) { callVoid("onThinkingEvent", name); }
void onThinkingEvent(const std::string& name, const nlohmann::json& params) {
    callVoid("onThinkingEvent", name, toJavaJson(params));
}
// The overloads keep the value's type across the bridge. Among these three an int64_t fits int and
// double equally well, so the call is ambiguous without a cast.
void setThinkingUserProperty(const std::string& key, int value) { callVoid("setThinkingUserProperty", key, value); }
void setThinkingUserProperty(const std::string& key, double value) { callVoid("setThinkingUserProperty", key, value); }
void setThinkingUserProperty(const std::string& key, const std::string& value) {
    callVoid("setThinkingUserProperty", key, value);
}
// A null revenue is sent as an empty string, not as the text "null" that dumping it would give; an
// empty object still goes out as "{}".
void onAdjustEvent(const std::string& token, const nlohmann::json& revenue) {
    callVoid("onAdjustEvent", token, revenue.is_null() ? std::string() : toJavaJson(revenue));
}

// --- sign-in ---
bool isSignInSupported(int platform) { return platform == kSocialPlatform::kFacebook; }

// A platform other than these two is ignored without a call. isSignInSupported, which is true for
// Facebook alone, is not consulted here.
void signIn(int platform) {
    if (platform == kSocialPlatform::kGoogle) callVoid("signInGoogle");
    else if (platform == kSocialPlatform::kFacebook) callVoid("signInFacebook");
}

// Mirrors signIn, so a platform added to one needs its branch in the other.
void signOut(int platform) {
    if (platform == kSocialPlatform::kGoogle) callVoid("signOutGoogle");
    else if (platform == kSocialPlatform::kFacebook) callVoid("signOutFacebook");
}

// --- callback helpers and stubs ---
void getNotificationState(const std::function<void(bool enabled)>& callback) {
    // Java reports rejection while the callback expects enabled, hence the negation. The query is
    // made only when there is a callback, which runs before this function returns.
    if (callback) callback(!isNotificationRejected());
}
// These three show no prompt and pass on no result. The callback has already run when they return,
// so the caller's state must be ready before the call.
void requestAdTrackingAuthorization(const std::function<void()>& callback) { callBack(callback); }
void requestAttAuthorization(const std::function<void()>& callback) { callBack(callback); }
void requestNotificationAuthorization(const std::function<void()>& callback) { callBack(callback); }
// The four constants agree with each other: nothing is required, denied or left to request, so
// callers branching on them take the path without a prompt.
bool isAttRequired() { return false; }
bool isAdTrackingDenied() { return false; }
bool isAdTrackingGlobalDenied() { return false; }
bool shouldRequestAdTrackingAuthorization() { return false; }
void openAppTrackingSettings() {}
void openGlobalAdTracking() {}
void initializeAd() {}
void requestAdTrackingLater() {}
void setDarkMode(bool) {}

}  // namespace melvo
