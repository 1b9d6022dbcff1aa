#pragma once
// What the native methods of the app's Java side do, as plain C++ functions: the exported JNI
// functions (natives/Natives*.cpp) only convert their arguments and results and call these, so
// tests call them directly. The Java side calls them on the engine's main thread; each acts at
// once on that thread (no lock), and none reports an error back: a query without an account
// record gives 0 or empty text. Answers that need the server (the install referrer) arrive on
// the main thread in a later tick.
#include <cstdint>
#include <optional>
#include <string>

#include "bridge/Melvo.h"

namespace melvo::natives {

// Custom events dispatched synchronously through the director's event dispatcher; the payload
// lives only while the event is dispatched, so listeners copy what they keep.
// "ImagePickerEvent": user data points at an ImagePickerEventData (bridge/Melvo.h).
using melvo::ImagePickerEventData;
using melvo::kImagePickerEvent;
// "ImageSaveEvent": user data points at one int32_t, the Java side's result code.
inline constexpr const char* kImageSaveEvent = "ImageSaveEvent";

// Preference: the server has accepted the install referrer.
inline constexpr const char* kInstallReferrerReportedKey = "inst_ref_reported";
inline constexpr const char* kInstallReferrerPath = "user/installRef";

// --- com/qaxgame/melvo/Melvo ---
// The music setting, true when never set.
bool isMusicOn();
std::string getUserToken();
int32_t getUserId();
void trackFirebaseToken(const std::string& token);
void trackFirebaseAnalyticsId();
// The Adjust token of an analytics event name; nullopt (a null Java string) when it has none.
std::optional<std::string> getAdjustEventToken(const std::string& eventName);
// Hands the URL to DeeplinkHelper::open; its answer is not used.
void openUrl(const std::string& url);
void onFacebookSignInRsp(const std::string& userId, const std::string& accessToken, const std::string& name,
                         const std::string& avatarUrl);
// The second text is the id token.
void onGoogleSignInRsp(const std::string& first, const std::string& idToken, const std::string& third,
                       const std::string& fourth);
void onImagePicked(const std::string& path, int32_t code);
void onImageSaved(int32_t code);
// ThinkingData user properties "user_language" (text) and "user_timezone" (hours from UTC).
void initThinkingUserProperties();
// An event of the Java side for the framework's own event engine; the text is JSON (text that
// is not counts as null parameters).
void reportZKEventWithParams(const std::string& name, const std::string& jsonText);
void reportZKEvent(const std::string& name);
bool shouldReportFacebook();
std::string getPrivacyUrl();
// Once-only gate: true at most once per key, and only while the player has launched the app on
// at most `days` distinct days ("loginDays"); the key doubles as the preference that remembers.
bool shouldReportAdRevenueWithinNDays(const std::string& key, int32_t days);
bool isInstallReferrerReported();
// POSTs the referrer JSON to "user/installRef" (text that is not JSON sends no body); a 200
// answer sets "inst_ref_reported". A failure stores nothing and is not retried.
void reportInstallReferrer(const std::string& text);

// --- com/zarvick/account/NativeAccountManager ---
int32_t nativeGetUserId();
std::string nativeGetToken();
// The game's API base URL.
std::string nativeGetHostUrl();

}  // namespace melvo::natives
