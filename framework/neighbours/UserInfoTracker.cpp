/*
 * Decides when the server's copy of the device information is stale and sends a new one. Each
 * report ends in markDirtyAndUpload unless it brings nothing new; uploadUserInfo then gathers the
 * current values, and a successful answer clears the dirty flag.
 */
#include "framework/neighbours/UserInfoTracker.h"

#include <nlohmann/json.hpp>

#include "bridge/Melvo.h"
#include "engine/platform/PreferenceStore.h"
#include "framework/base/GameLinks.h"
#include "framework/net/NetworkUtils.h"
#include "framework/strings/Language.h"

namespace kavren {

namespace {

engine::PreferenceStore* preferences() { return engine::PreferenceStore::getInstance(); }

void markDirtyAndUpload() {
    // Set before uploading, because the upload may return early without a token or fail, and the
    // flag must then stay for the next report.
    preferences()->setBoolForKey(UserInfoTracker::kDirtyKey, true);
    uploadUserInfo();
}

void onReceivedToken(const char* key, const std::string& token) {
    if (token == preferences()->getStringForKey(key)) {
        // The default of true makes a device with no stored flag upload even when the token is
        // unchanged.
        const bool dirty = preferences()->getBoolForKey(UserInfoTracker::kDirtyKey, true);
        const bool zoneChanged = melvo::getTimeZone() != preferences()->getStringForKey(UserInfoTracker::kTimezoneKey);
        if (!dirty && !zoneChanged) return;
    }
    preferences()->setStringForKey(key, token);
    markDirtyAndUpload();
}

}  // namespace

void uploadUserInfo() {
    const std::string appleToken = preferences()->getStringForKey(UserInfoTracker::kAppDeviceTokenKey);
    const std::string firebaseToken = preferences()->getStringForKey(UserInfoTracker::kFirebasePushTokenKey);
    if (appleToken.empty() && firebaseToken.empty()) return;
    if (gameLinks().accountToken().empty()) return;

    const std::string timeZone = melvo::getTimeZone();
    // Stored before the answer is known; after a failure the dirty flag, not the zone, causes the
    // next upload.
    preferences()->setStringForKey(UserInfoTracker::kTimezoneKey, timeZone);
    const std::string analyticsId = melvo::getFirebaseAnalyticsID();
    nlohmann::json body = {
        {"apple_push_token", appleToken}, {"firebase_push_token", firebaseToken}, {"firebase_id", analyticsId},
        {"timezone", timeZone},           {"language", getLanguageCode()},
    };
    // The id is captured by value, so the uploaded flag is judged by the id actually sent, not by
    // one fetched while waiting.
    NetworkUtils::POST("user/extInfo", body, [analyticsId](bool ok, const std::string&) {
        if (!ok) return;
        preferences()->setBoolForKey(UserInfoTracker::kDirtyKey, false);
        if (!analyticsId.empty()) preferences()->setBoolForKey(UserInfoTracker::kFirIdUploadedKey, true);
    });
}

void UserInfoTracker::onReceivedFirebaseToken(const std::string& token) { onReceivedToken(kFirebasePushTokenKey, token); }

void UserInfoTracker::onReceivedAppleToken(const std::string& token) { onReceivedToken(kAppDeviceTokenKey, token); }

void UserInfoTracker::OnFirebaseAnalyticsIdFetched() {
    if (preferences()->getBoolForKey(kFirIdUploadedKey, false)) return;
    markDirtyAndUpload();
}

void UserInfoTracker::onUserInfoChanged() { markDirtyAndUpload(); }

}  // namespace kavren
