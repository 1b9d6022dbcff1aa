#pragma once
// Device information for the API server: the push tokens, the analytics id, the time zone and
// the player's language, sent with POST "user/extInfo" for the current account. The tracker
// (static operations, no object) reacts to the Java side's reports and to changes the server
// keeps (a new account, a new language); all its state lives in the engine's preference store,
// so it survives restarts. An upload needs a push token and the account's session token; until
// both exist nothing is sent, and the registration answer makes up for it. A failed upload is
// not retried within the run: the state stays dirty, so the next report sends again. Main thread.
#include <string>

namespace kavren {

// Sends the device information when there is a push token and a session token.
void uploadUserInfo();

class UserInfoTracker {
public:
    static constexpr const char* kAppDeviceTokenKey = "userInfoAppDeviceToken";
    static constexpr const char* kFirebasePushTokenKey = "userInfoFirebasePushToken";
    // An upload that carried a non-empty analytics id has succeeded.
    static constexpr const char* kFirIdUploadedKey = "userInfofirIdUploaded";
    // The server's copy may be out of date; read with default true.
    static constexpr const char* kDirtyKey = "userInfoDirty";
    // The time zone sent with the last upload attempt.
    static constexpr const char* kTimezoneKey = "userInfoTimezone";

    // A repeated token uploads only while dirty or after the time zone changed.
    static void onReceivedFirebaseToken(const std::string& token);
    // The other phone platform's token (no caller here).
    static void onReceivedAppleToken(const std::string& token);
    // Uploads unless an upload with an analytics id has already succeeded.
    static void OnFirebaseAnalyticsIdFetched();
    // Something the server keeps changed: marks dirty and uploads.
    static void onUserInfoChanged();
};

}  // namespace kavren
