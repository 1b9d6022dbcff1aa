/*
 * Answers the Java side's questions from the account record, the settings and fixed values, and
 * passes its notices on to the sign-in, analytics, deeplink and network code. Image results go out
 * as custom events whose payload lives on the caller's stack. The ad-revenue gate and the install
 * referrer keep their memory in Settings, so it outlasts the call that wrote it.
 */
#include "natives/NativeCallbacks.h"

#include <nlohmann/json.hpp>

#include "Classes/AccountStore.h"
#include "Classes/AppConfig.h"
#include "Classes/DeeplinkHelper.h"
#include "Classes/EventTables.h"
#include "Classes/Settings.h"
#include "Classes/Stats.h"
#include "bridge/Melvo.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "framework/base/Json.h"
#include "framework/base/KavrenConstants.h"
#include "framework/neighbours/UserInfoTracker.h"
#include "framework/net/NetworkUtils.h"
#include "framework/strings/Language.h"
#include "framework/utils/TimeUtils.h"

namespace melvo::natives {

namespace {

// The payload travels untyped, so the event name alone fixes the type a listener must cast it to;
// change both sides together.
void dispatch(const char* eventName, void* payload) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventName, payload);
}

}  // namespace

bool isMusicOn() { return Settings::isMusicOn(true); }

std::string getUserToken() { return AccountStore::shared()->getToken(); }

int32_t getUserId() { return AccountStore::shared()->getAccountId(); }

void trackFirebaseToken(const std::string& token) { kavren::UserInfoTracker::onReceivedFirebaseToken(token); }

void trackFirebaseAnalyticsId() { kavren::UserInfoTracker::OnFirebaseAnalyticsIdFetched(); }

std::optional<std::string> getAdjustEventToken(const std::string& eventName) {
    const char* token = getAdjustKey(eventName.c_str());
    // Null has to be caught before the string is built, since a std::string must not be made from
    // a null pointer.
    if (!token) return std::nullopt;
    return std::string(token);
}

void openUrl(const std::string& url) { DeeplinkHelper::open(url); }

void onFacebookSignInRsp(const std::string& userId, const std::string& accessToken, const std::string& name,
                         const std::string& avatarUrl) {
    AccountStore::shared()->onFacebookRsp(userId, accessToken, name, avatarUrl);
}

void onGoogleSignInRsp(const std::string& first, const std::string& idToken, const std::string& third,
                       const std::string& fourth) {
    AccountStore::shared()->onGoogleRsp(first, idToken, third, fourth);
}

void onImagePicked(const std::string& path, int32_t code) {
    // A local is enough because the dispatch returns before `data` goes out of scope.
    ImagePickerEventData data{path, code};
    dispatch(kImagePickerEvent, &data);
}

void onImageSaved(int32_t code) { dispatch(kImageSaveEvent, &code); }

void initThinkingUserProperties() {
    melvo::setThinkingUserProperty("user_language", kavren::getTALanguageCode());
    melvo::setThinkingUserProperty("user_timezone", kavren::getTimeZoneOffset());
}

void reportZKEventWithParams(const std::string& name, const std::string& jsonText) {
    // The hook may be unset; the event is then dropped and the JSON is not even parsed.
    const auto& send = Stats::ownEngine().onEventWithParams;
    if (send) send(name, kavren::parseJson(jsonText));
}

void reportZKEvent(const std::string& name) {
    const auto& send = Stats::ownEngine().onEvent;
    if (send) send(name);
}

bool shouldReportFacebook() { return false; }

std::string getPrivacyUrl() { return kavren::kPrivacyUrl; }

bool shouldReportAdRevenueWithinNDays(const std::string& key, int32_t days) {
    // The day limit comes first, so a call that is too late stores nothing. With days 3 and
    // loginDays 3 the first call stores the key and gives true, the second gives false; at
    // loginDays 4 an unused key gives false and stays unused.
    if (days < Settings::getInt(Settings::kLoginDays, 0)) return false;
    if (Settings::getBool(key, false)) return false;
    // Stored before the caller has sent its report, so the key is spent whatever becomes of that
    // report.
    Settings::set(key, true);
    return true;
}

bool isInstallReferrerReported() { return Settings::getBool(kInstallReferrerReportedKey, false); }

// Sends on each call, whatever the stored flag says; a caller asks isInstallReferrerReported first
// to avoid a second POST.
void reportInstallReferrer(const std::string& text) {
    kavren::NetworkUtils::POST(kInstallReferrerPath, kavren::parseJson(text), [](bool ok, const std::string&) {
        if (ok) Settings::set(kInstallReferrerReportedKey, true);
    });
}

int32_t nativeGetUserId() { return getUserId(); }

std::string nativeGetToken() { return getUserToken(); }

std::string nativeGetHostUrl() { return kBaseUrl.str(); }

}  // namespace melvo::natives
