#pragma once
// The game's calls into the app's Java side. Each function that reaches Java calls one static
// method of "com/qaxgame/melvo/Melvo" through the engine's Java call service and returns at once;
// answers that come later (sign-in results, picked or saved images) arrive through the native
// callbacks. The method signature follows from the native types (text "Ljava/lang/String;", int
// "I", 64-bit "J", bool "Z", float "F", double "D"). A missing class or method is logged by the
// call service and gives the zero value: "", false, 0, or an empty buffer. JSON parameters travel
// as compact text with UTF-8 kept as it is and invalid UTF-8 replaced, never thrown. Functions
// that only mean something on other phone platforms do nothing here. Main thread, except that
// the package downloaders call copyAssetToCache from the IO queue (the call service is thread
// safe).
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Data.h"

namespace melvo {

inline constexpr const char* kMelvoClass = "com/qaxgame/melvo/Melvo";

// Provider codes shared with the Java side.
namespace kSocialPlatform {
inline constexpr int kFacebook = 1;
inline constexpr int kApple = 50;
inline constexpr int kGoogle = 51;
}  // namespace kSocialPlatform

// --- device and app information ---
std::string getPackage();
std::string getModel();
std::string getOsVersion();
std::string getVersion();
std::string getBuild();
std::string getCountry();
std::string getTimeZone();
std::string getFirebaseAnalyticsID();
std::string getThinkingDistinctId();
std::string getAdjustId();
std::string getGoogleAdId();
std::string getChannel();
// Exactly "offline" means no network.
std::string getNetworkStatus();
int64_t getFreeDiskSpaceInBytes();
float getScaledTouchSlop();
int getLongPressTimeOut();
// The display's safe insets in design units: bottom, left, right, top. The engine's Java helper
// is asked once per process (pixels); each call divides by the GL view's current scale (x for
// bottom and left, y for right and top). Four zeros when the helper gave no array of four.
std::array<float, 4> getDisplayCutout();

// --- remote configuration (asked anew on every call) ---
int getIntConfig(const std::string& key);
std::string getStringConfig(const std::string& key);

// --- actions ---
void vibrate();
void vibrateOneShot(int64_t durationMs, int amplitude);
void performHapticFeedback();
void rateApp();
void rateInApp();
void openLink(const std::string& url);
// openLink("market://details?id=" + getPackage()).
void openMarket();
void pickImage();
// The answer of pickImage: the engine custom event "ImagePickerEvent", dispatched on the main
// thread, whose user data points at this record while it is dispatched. Code 0: a picture was
// copied to `path`; 2: no permission to read pictures; others: nothing to do.
inline constexpr const char* kImagePickerEvent = "ImagePickerEvent";
struct ImagePickerEventData {
    std::string path;
    int32_t code = 0;
};
void saveImageToGallery(const std::string& a, const std::string& b, const std::string& c);
void openSetting();
void openNotificationSetting();
void requestAndroidNotificationPermission();
void scheduleNotification(int a, int b, const std::string& c, const std::string& d, bool e);
void cancelNotification(int id);
void share(int platform, const std::string& a, const std::string& b, const std::string& c, const std::string& d);
void openFbPage(const std::string& a, const std::string& b);
void openFbGroup(const std::string& a, const std::string& b);
void openInstagram(const std::string& a);
void showThinkingDeviceId();
void showFirebaseInstallationToken();
void showFirebaseRemoteConfigs();

// --- queries with arguments ---
bool isAppInstalled(const std::string& name);
bool isNotificationRejected();
// True when the packed asset was copied to the destination file.
bool copyAssetToCache(const std::string& assetPath, const std::string& destPath);
// The entry's bytes; empty when the method is missing or gives no array.
engine::Data readZipEntry(const std::string& zipPath, const std::string& entryName);

// --- analytics forwarding ---
void onFirebaseEvent(const std::string& name);
void onFirebaseEvent(const std::string& name, const nlohmann::json& params);
void setFirebaseUserProperty(const std::string& key, const std::string& value);
void onThinkingEvent(const std::string& name);
void onThinkingEvent(const std::string& name, const nlohmann::json& params);
void setThinkingUserProperty(const std::string& key, int value);
void setThinkingUserProperty(const std::string& key, double value);
void setThinkingUserProperty(const std::string& key, const std::string& value);
// A null revenue object travels as empty text, not as "null".
void onAdjustEvent(const std::string& token, const nlohmann::json& revenue);

// --- sign-in ---
// True only for Facebook (no Java call).
bool isSignInSupported(int platform);
// Google and Facebook only; any other code does nothing and gets no answer.
void signIn(int platform);
void signOut(int platform);

// --- callback helpers and stubs (no Java call) ---
// Calls back at once with !isNotificationRejected(); nothing at all for an empty callback.
void getNotificationState(const std::function<void(bool enabled)>& callback);
// Each calls back at once when set.
void requestAdTrackingAuthorization(const std::function<void()>& callback);
void requestAttAuthorization(const std::function<void()>& callback);
void requestNotificationAuthorization(const std::function<void()>& callback);
bool isAttRequired();
bool isAdTrackingDenied();
bool isAdTrackingGlobalDenied();
bool shouldRequestAdTrackingAuthorization();
void openAppTrackingSettings();
void openGlobalAdTracking();
void initializeAd();
void requestAdTrackingLater();
void setDarkMode(bool dark);

// Compact JSON text as the Java side receives it: no spaces, UTF-8 kept, invalid UTF-8 replaced.
std::string toJavaJson(const nlohmann::json& value);

}  // namespace melvo
