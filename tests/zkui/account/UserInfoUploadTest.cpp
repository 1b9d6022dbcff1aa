/*
 * Checks when the user's push tokens, time zone, language and analytics id are sent to the server.
 * Reports come in through UserInfoTracker, which keeps the values and a dirty flag in the
 * preferences and sends them all in one body. An upload needs both a push token and a session
 * token; until both exist the data stays dirty and waits. The flag is cleared by a successful
 * answer, and a later report with nothing new then sends nothing.
 */
#include <gtest/gtest.h>

#include "engine/platform/PreferenceStore.h"
#include "framework/neighbours/UserInfoTracker.h"
#include "framework/strings/Language.h"
#include "tests/zkui/account/AccountFixture.h"

namespace account_test {
namespace {

using kavren::UserInfoTracker;

class UserInfoUploadTest : public AccountTest {
protected:
    void SetUp() override {
        AccountTest::SetUp();
        // Empty by default, so the uploads in most tests carry no analytics id and must not mark
        // it as uploaded.
        setJava(melvo::kMelvoClass, "getFirebaseAnalyticsID", "");
        apiServer().route("POST", api("user/extInfo"), Reply::json("{}"));
    }
    // Returns the bodies seen since the requests were last cleared, so a test must clear them
    // before it counts a new upload.
    static std::vector<json> uploads() {
        std::vector<json> bodies;
        for (const SeenRequest& r : requestsTo("POST", "user/extInfo")) bodies.push_back(json::parse(r.body));
        return bodies;
    }
    static engine::PreferenceStore* prefs() { return engine::PreferenceStore::getInstance(); }
    // A missing key reads as dirty, so a false result means that false was really stored.
    static bool dirty() { return prefs()->getBoolForKey(UserInfoTracker::kDirtyKey, true); }
    // Registered, with one push token uploaded.
    void startUploaded() {
        // Has to return void, because the ASSERT macros leave the function with a plain return. It
        // ends with the request list empty, so a test counts only its own uploads.
        startRegistered();
        UserInfoTracker::onReceivedFirebaseToken("push-1");
        waitIdle();
        ASSERT_EQ(uploads().size(), 1u);
        ASSERT_FALSE(dirty());
        apiServer().clearRequests();
    }
};

// The token arrives while there is no session, so it is only stored and marked dirty. The answer
// to the registration then triggers the upload without a further report, under the new session
// token.
TEST_F(UserInfoUploadTest, APushTokenBeforeRegistrationIsSentByTheRegistrationAnswer) {
    UserInfoTracker::onReceivedFirebaseToken("push-1");
    waitIdle();
    EXPECT_TRUE(uploads().empty());
    EXPECT_EQ(prefs()->getStringForKey(UserInfoTracker::kFirebasePushTokenKey), "push-1");
    EXPECT_TRUE(dirty());

    store()->signInAnonymously(nullptr);
    waitIdle();
    auto sent = requestsTo("POST", "user/extInfo");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header("X-ZKB-SESSION-TOKEN"), "tok-42");
    // The whole body is compared: values that are not known yet go up as empty strings, not left
    // out.
    EXPECT_EQ(json::parse(sent[0].body), (json{{"apple_push_token", ""},
                                               {"firebase_push_token", "push-1"},
                                               {"firebase_id", ""},
                                               {"timezone", "Europe/Paris"},
                                               {"language", "en"}}));
    EXPECT_FALSE(dirty());
    EXPECT_EQ(prefs()->getStringForKey(UserInfoTracker::kTimezoneKey), "Europe/Paris");
    EXPECT_FALSE(prefs()->getBoolForKey(UserInfoTracker::kFirIdUploadedKey, false));  // no id went up
}

TEST_F(UserInfoUploadTest, ARepeatedTokenUploadsOnlyWhenSomethingChanged) {
    struct Case {
        const char* what;
        const char* timeZone;
        const char* firebaseToken;  // null: the other platform's token is reported instead
        bool uploads;
    };
    // The order matters, since each case compares with what the one before it uploaded. Tokyo is
    // new in the second case and known in the third. In the last, the Firebase token is unchanged
    // but an Apple token is added, and that counts as a change.
    const Case cases[] = {
        {"same token, same zone", "Europe/Paris", "push-1", false},
        {"same token, new zone", "Asia/Tokyo", "push-1", true},
        {"same token after that upload", "Asia/Tokyo", "push-1", false},
        {"new token", "Asia/Tokyo", "push-2", true},
        {"other platform's token", "Asia/Tokyo", nullptr, true},
    };
    startUploaded();
    for (const Case& c : cases) {
        apiServer().clearRequests();
        // Set before the report, because a new zone is noticed only when a report comes in.
        setJava(melvo::kMelvoClass, "getTimeZone", c.timeZone);
        if (c.firebaseToken) UserInfoTracker::onReceivedFirebaseToken(c.firebaseToken);
        else UserInfoTracker::onReceivedAppleToken("apns-1");
        waitIdle();
        auto bodies = uploads();
        ASSERT_EQ(bodies.size(), c.uploads ? 1u : 0u) << c.what;
        if (c.uploads) {
            EXPECT_EQ(bodies[0]["timezone"], c.timeZone) << c.what;
            if (c.firebaseToken) EXPECT_EQ(bodies[0]["firebase_push_token"], c.firebaseToken) << c.what;
            else EXPECT_EQ(bodies[0]["apple_push_token"], "apns-1") << c.what;
        }
        EXPECT_FALSE(dirty()) << c.what;
    }
}

// Needs no report from the test: setLang() alone leads to the upload, given that an account and a
// push token are already there.
TEST_F(UserInfoUploadTest, ALanguageChangeUploadsAtOnce) {
    startUploaded();
    kavren::setSupportedLangs({0, 2});
    kavren::setLang(2);
    waitIdle();
    auto bodies = uploads();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["language"], kavren::getLanguageCode());
    // Guards the comparison above, which would also hold if the language had never changed.
    EXPECT_NE(bodies[0]["language"], "en");
}

// The first upload went out with an empty id, so it did not count as carrying one. Once "fid-1"
// has been sent, the uploaded key is set and a second fetch notice sends nothing.
TEST_F(UserInfoUploadTest, TheAnalyticsIdUploadsUntilAnUploadCarriedIt) {
    startUploaded();  // with an empty analytics id
    setJava(melvo::kMelvoClass, "getFirebaseAnalyticsID", "fid-1");
    UserInfoTracker::OnFirebaseAnalyticsIdFetched();
    waitIdle();
    auto bodies = uploads();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["firebase_id"], "fid-1");
    EXPECT_TRUE(prefs()->getBoolForKey(UserInfoTracker::kFirIdUploadedKey, false));

    apiServer().clearRequests();
    UserInfoTracker::OnFirebaseAnalyticsIdFetched();
    waitIdle();
    EXPECT_TRUE(uploads().empty());
}

// A failure leaves the data dirty and the analytics id unmarked. Since the new zone is already
// stored, comparing zones would no longer find a change; the dirty flag alone makes the next
// report send again.
TEST_F(UserInfoUploadTest, AFailedUploadStaysDirtyAndTheNextReportSendsAgain) {
    startUploaded();
    apiServer().route("POST", api("user/extInfo"), Reply::text("busy", 503));
    setJava(melvo::kMelvoClass, "getTimeZone", "Asia/Tokyo");
    setJava(melvo::kMelvoClass, "getFirebaseAnalyticsID", "fid-1");
    UserInfoTracker::onUserInfoChanged();
    waitIdle();
    EXPECT_EQ(uploads().size(), 1u);
    EXPECT_TRUE(dirty());
    EXPECT_FALSE(prefs()->getBoolForKey(UserInfoTracker::kFirIdUploadedKey, false));
    EXPECT_EQ(prefs()->getStringForKey(UserInfoTracker::kTimezoneKey), "Asia/Tokyo");  // stored before the answer

    apiServer().clearRequests();
    apiServer().route("POST", api("user/extInfo"), Reply::json("{}"));
    UserInfoTracker::onReceivedFirebaseToken("push-1");  // the same token, but still dirty
    waitIdle();
    EXPECT_EQ(uploads().size(), 1u);
    EXPECT_FALSE(dirty());
}

// Takes away one requirement at a time: first there is a session but no push token, then a push
// token but no session. In the first half the zone is not stored either, so the missing token
// stops the work before the values are recorded.
TEST_F(UserInfoUploadTest, NothingIsSentWithoutAPushTokenOrASessionToken) {
    startRegistered();
    UserInfoTracker::onUserInfoChanged();  // no push token yet
    UserInfoTracker::OnFirebaseAnalyticsIdFetched();
    waitIdle();
    EXPECT_TRUE(uploads().empty());
    EXPECT_EQ(prefs()->getStringForKey(UserInfoTracker::kTimezoneKey), "");
    EXPECT_TRUE(dirty());

    // Must be routed before signOut(), which starts a new registration on its own; a success there
    // would bring a session and with it an upload.
    apiServer().route("POST", api("user/register"), Reply::text("down", 500));
    store()->signOut();  // the record is cleared and no new account comes
    UserInfoTracker::onReceivedFirebaseToken("push-1");
    waitIdle();
    EXPECT_TRUE(uploads().empty());
}

}  // namespace
}  // namespace account_test
