/*
 * Calls the natives directly, as Java would, and follows each one to where it ends: the account
 * store, the settings, the event dispatcher, the stats engine, a recorded Java call or a request
 * at a local API server. The server is shared by all tests of the process, so tests set the routes
 * they need and clear earlier requests. Its answers arrive in a later tick, so whatever depends on
 * one is checked after waitIdle, while dispatched events are checked at once.
 */
#include <optional>
#include <string>
#include <vector>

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
#include "engine/platform/JavaCalls.h"
#include "engine/platform/PreferenceStore.h"
#include "framework/base/KavrenConstants.h"
#include "framework/strings/Language.h"
#include "natives/NativeCallbacks.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LocalServer.h"
#include "tests/support/SentEvents.h"

namespace melvo::natives {
namespace {

using engine::JavaCalls;
using engine::JavaValue;
using engine::test::LocalServer;
using engine::test::Reply;
using engine::test::SeenRequest;
using nlohmann::json;

// One API server for the whole process: the base URL is fixed at its first use.
using engine::test::apiServer;

// Gives each test an empty request list, an empty Java call list and an account store reloaded
// from the test's own folder.
class NativeCallbacksTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Without a listening port no request could be answered, so the set-up stops here instead
        // of letting later checks fail for unclear reasons.
        ASSERT_GT(apiServer().port(), 0);
        // The server outlives the single test; requests left by an earlier one would spoil the
        // counts below.
        apiServer().clearRequests();
        JavaCalls::clearCalls();
        AccountStore::shared()->loadData();  // this test's writable folder: no account file yet
    }

    // Registers an anonymous account through the server's answer and waits until it is kept.
    void registerAccount(int id, const std::string& token) {
        apiServer().route("POST", "/api/user/register",
                          Reply::json(json{{"id", id}, {"token", token}, {"type", 0}}.dump()));
        // The callback holds a reference to this local, so waitIdle has to come before the
        // function returns.
        bool answered = false;
        AccountStore::shared()->signInAnonymously([&](bool ok) { answered = ok; });
        waitIdle();
        ASSERT_TRUE(answered);
    }

    // Takes the path without its "/api/" prefix and returns copies in the order of the server's
    // list. Clearing the server later does not change a result already taken.
    static std::vector<SeenRequest> posts(const std::string& path) {
        std::vector<SeenRequest> found;
        for (const SeenRequest& r : apiServer().requests())
            if (r.method == "POST" && r.path == "/api/" + path) found.push_back(r);
        return found;
    }
};

// Two pairs of natives answer the same questions. Both are checked before and after the
// registration, with empty text and 0 standing for no account.
TEST_F(NativeCallbacksTest, AccountQueriesAreEmptyUntilRegistrationHasAnswered) {
    EXPECT_EQ(getUserToken(), "");
    EXPECT_EQ(getUserId(), 0);
    EXPECT_EQ(nativeGetToken(), "");
    EXPECT_EQ(nativeGetUserId(), 0);

    apiServer().route("POST", "/api/user/register", Reply::json(R"({"id":77,"token":"tok-77","type":0})"));
    // No callback is passed; the account must be kept all the same.
    AccountStore::shared()->signInAnonymously(nullptr);
    EXPECT_EQ(getUserToken(), "") << "the answer comes in a later tick";
    EXPECT_EQ(getUserId(), 0);
    waitIdle();

    EXPECT_EQ(getUserToken(), "tok-77");
    EXPECT_EQ(getUserId(), 77);
    EXPECT_EQ(nativeGetToken(), "tok-77");
    EXPECT_EQ(nativeGetUserId(), 77);
}

// The address is expected to end in "/api/" including the last slash, and the native must give the
// same text as kBaseUrl.
TEST_F(NativeCallbacksTest, HostUrlIsTheApiBase) {
    EXPECT_EQ(nativeGetHostUrl(), apiServer().baseUrl() + "/api/");
    EXPECT_EQ(nativeGetHostUrl(), kBaseUrl.str());
}

// The first check runs with nothing stored, so it covers the default; the other two cover a stored
// value in each direction.
TEST_F(NativeCallbacksTest, MusicSettingIsOnUntilTurnedOff) {
    EXPECT_TRUE(isMusicOn());
    Settings::set(Settings::kMusicOn, false);
    EXPECT_FALSE(isMusicOn());
    Settings::set(Settings::kMusicOn, true);
    EXPECT_TRUE(isMusicOn());
}

TEST_F(NativeCallbacksTest, FixedAnswers) {
    EXPECT_FALSE(shouldReportFacebook());
    EXPECT_EQ(getPrivacyUrl(), kavren::kPrivacyUrl);
}

// An event without a token must give nullopt and not an empty string, so the caller can tell the
// two apart.
TEST_F(NativeCallbacksTest, AdjustTokenIsNullWhenTheEventHasNone) {
    // With an empty table the loop below would pass without checking anything.
    ASSERT_FALSE(adjustEventTokens().empty());
    for (const auto& [name, token] : adjustEventTokens()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(getAdjustEventToken(name), std::optional<std::string>(token));
    }
    const char* without[] = {"", "No_such_event", "level_clear_5"};
    for (const char* name : without) EXPECT_EQ(getAdjustEventToken(name), std::nullopt) << name;
}

// One row gives the stored state, the window asked for, and the expected first answer and key
// state afterwards.
struct RevenueCase {
    const char* label;
    // Optional, so that a row can tell a login day never stored from a stored 0.
    std::optional<int> loginDays;  // nullopt: never stored
    bool keyAlreadySet;
    int days;
    bool firstAnswer;
    bool keySetAfter;
};

// The limit is inclusive. With 3 login days and a window of 3 the first answer is true and the key
// is set, so the second is false. With 4 days and the same window the answer is false and the key
// stays unset. No stored day counts as 0, which fits a window of 0 but not one of -1.
TEST_F(NativeCallbacksTest, AdRevenueGateAnswersTrueOnceWithinTheDays) {
    const RevenueCase cases[] = {
        {"at the limit: true once", 3, false, 3, true, true},
        {"past the limit: false, key untouched", 4, false, 3, false, false},
        {"no login day stored counts as 0", std::nullopt, false, 0, true, true},
        {"a key already used stays false", 1, true, 3, false, true},
        {"a negative window is always past", std::nullopt, false, -1, false, false},
    };
    for (const RevenueCase& c : cases) {
        SCOPED_TRACE(c.label);
        // All rows use the same key, so one left set by the row before would turn the next first
        // answer into false.
        engine::PreferenceStore::getInstance()->deleteAll();
        if (c.loginDays) Settings::set(Settings::kLoginDays, *c.loginDays);
        const std::string key = "ad_revenue_7d";
        if (c.keyAlreadySet) Settings::set(key, true);

        EXPECT_EQ(shouldReportAdRevenueWithinNDays(key, c.days), c.firstAnswer);
        // The second answer is false for one of two reasons: the first call has set the key, or
        // the window is still past and the key was never needed.
        EXPECT_FALSE(shouldReportAdRevenueWithinNDays(key, c.days)) << "never true twice";
        EXPECT_EQ(Settings::getBool(key, false), c.keySetAfter);
        EXPECT_FALSE(Settings::getBool("another_key", false)) << "only the asked key is touched";
    }
}

// One row gives the text handed in, the server's status, the body the server must see and whether
// the report is remembered.
struct ReferrerCase {
    const char* label;
    std::string text;
    int status;
    // Not always the text handed in: JSON is parsed and written again, which drops the spaces and
    // sorts the keys, so "clicked" comes before "referrer" in the first row.
    std::string body;  // as the server received it
    bool reported;
};

// The flag follows the status of the answer and not the form of the text: plain text answered with
// 200 is remembered, valid JSON answered with 500 or 403 is not.
TEST_F(NativeCallbacksTest, InstallReferrerIsPostedAndRememberedOnlyOnSuccess) {
    const ReferrerCase cases[] = {
        {"JSON accepted", R"({ "referrer": "utm_source=google" , "clicked": 17 })", 200,
         R"({"clicked":17,"referrer":"utm_source=google"})", true},
        {"text that is not JSON still posts, without a body", "utm_source=google", 200, "", true},
        {"server error: nothing stored", R"({"referrer":"x"})", 500, R"({"referrer":"x"})", false},
        {"session refused: nothing stored", R"({"referrer":"x"})", 403, R"({"referrer":"x"})", false},
    };
    for (const ReferrerCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Removes the flag stored by an accepted row, so that each row starts as not reported.
        engine::PreferenceStore::getInstance()->deleteAll();
        apiServer().clearRequests();
        apiServer().route("POST", "/api/user/installRef", Reply::json("{}", c.status));
        ASSERT_FALSE(isInstallReferrerReported());

        reportInstallReferrer(c.text);
        EXPECT_FALSE(isInstallReferrerReported()) << "stored only when the answer has come";
        waitIdle();

        auto sent = posts("user/installRef");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].body, c.body);
        // rfind with position 0 tests for a prefix, so a charset after the type is accepted. The
        // header must be there exactly when a body was sent.
        EXPECT_EQ(sent[0].header("Content-Type").rfind("application/json", 0) == 0, !c.body.empty());
        EXPECT_EQ(isInstallReferrerReported(), c.reported);
        // Reads the stored preference as well, which ties the native's answer to
        // kInstallReferrerReportedKey.
        EXPECT_EQ(engine::PreferenceStore::getInstance()->getBoolForKey(kInstallReferrerReportedKey), c.reported);
    }
}

// The 60 tick gives a scheduled retry the chance to start, and the second waitIdle lets its
// request arrive. The count must still be 1.
TEST_F(NativeCallbacksTest, RefusedInstallReferrerIsNotRetried) {
    apiServer().route("POST", "/api/user/installRef", Reply::json("{}", 500));
    reportInstallReferrer(R"({"referrer":"x"})");
    waitIdle();
    tick(60);
    waitIdle();
    EXPECT_EQ(posts("user/installRef").size(), 1u);
    EXPECT_FALSE(isInstallReferrerReported());
}

// No tick is run in this test: the listeners have to be called inside the native call itself.
TEST_F(NativeCallbacksTest, ImageEventsAreDispatchedAtOnceWithTheirPayload) {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    std::vector<std::pair<std::string, int>> picked;
    std::vector<int> saved;
    dispatcher->addCustomEventListener(kImagePickerEvent, [&](engine::EventCustom* event) {
        // User data is an untyped pointer, so the cast must match what the native sends: an
        // ImagePickerEventData here, an int32_t for the save event. Changing the type on one side
        // only would still compile.
        const auto* data = static_cast<const ImagePickerEventData*>(event->getUserData());
        picked.emplace_back(data->path, data->code);
    });
    dispatcher->addCustomEventListener(kImageSaveEvent, [&](engine::EventCustom* event) {
        saved.push_back(*static_cast<const int32_t*>(event->getUserData()));
    });

    // The path has a space and letters outside ASCII, so any change to its encoding on the way
    // would show.
    onImagePicked("/sdcard/DCIM/ünï 1.png", 2);
    ASSERT_EQ(picked.size(), 1u) << "before any tick";
    EXPECT_EQ(picked[0], (std::pair<std::string, int>{"/sdcard/DCIM/ünï 1.png", 2}));
    // An empty path with a negative code is dispatched like any other result; it is up to the
    // listener to tell it from a picked image.
    onImagePicked("", -1);
    EXPECT_EQ(picked.back(), (std::pair<std::string, int>{"", -1}));

    onImageSaved(5);
    onImageSaved(0);
    EXPECT_EQ(saved, (std::vector<int>{5, 0}));
    EXPECT_EQ(picked.size(), 2u) << "each event reaches only its own listeners";
}

// Three cases of parameters are kept apart: none given leaves the optional empty, valid JSON
// arrives parsed, and broken text arrives as a JSON null while the event itself is still sent.
TEST_F(NativeCallbacksTest, JavaSideEventsReachTheOwnEngine) {
    stats_test::recordOwnEngine();
    // Cleared after the recorder is installed, so that only the three calls below are counted.
    stats_test::clearSent();
    reportZKEvent("GameStart");
    reportZKEventWithParams("LevelEnd", R"({"level": 3, "result": "win"})");
    reportZKEventWithParams("LevelEnd", "{broken");

    auto own = stats_test::sentTo("own");
    ASSERT_EQ(own.size(), 3u);
    EXPECT_EQ(own[0].name, "GameStart");
    EXPECT_FALSE(own[0].params.has_value());
    EXPECT_EQ(own[1].name, "LevelEnd");
    EXPECT_EQ(own[1].params, (json{{"level", 3}, {"result", "win"}}));
    EXPECT_EQ(own[2].params, json()) << "text that is not JSON arrives as null parameters";
    EXPECT_TRUE(stats_test::sentTo("firebase").empty()) << "the vendors are not involved";
}

// With the engine emptied, events are dropped without an error and are not passed on to the
// vendors either.
TEST_F(NativeCallbacksTest, JavaSideEventsWithoutTheOwnEngineAreDropped) {
    Stats::ownEngine() = {};
    stats_test::clearSent();
    reportZKEvent("GameStart");
    reportZKEventWithParams("GameStart", "{}");
    EXPECT_TRUE(stats_test::sentEvents().empty());
}

// Opening a link only stores it; the request is made when openPendingUrl is called. For a link
// ending in tok123 that request is a GET for that token with "/multiple" after it.
TEST_F(NativeCallbacksTest, OpenUrlHandsTheLinkToTheDeepLinkHelper) {
    apiServer().clearRequests();
    apiServer().route("GET", "/api/bonus/consume/.*", Reply::json(R"({"payload": {"status": 1}})"));
    openUrl("https://zindle.example/b/tok123");
    EXPECT_EQ(DeeplinkHelperImpl::shared()->getPendingUrl(), "https://zindle.example/b/tok123") << "held until home";
    EXPECT_TRUE(DeeplinkHelper::openPendingUrl());
    waitIdle();
    std::vector<std::string> paths;
    // Lists every request and not only the matching ones, so the comparison also shows that
    // nothing else was sent.
    for (const SeenRequest& seen : apiServer().requests()) paths.push_back(seen.method + " " + seen.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"GET /api/bonus/consume/tok123/multiple"}));
}

// Both the order and the kind of call matter: the two properties use one Java method name and
// differ in the signature, a String for the language and a double for the time zone.
TEST_F(NativeCallbacksTest, ThinkingUserPropertiesAreLanguageThenTimeZone) {
    // POSIX zone text counts hours west of UTC, so "-5:30" lies east of it and is expected as 5 +
    // 30/60 = 5.5. It has to be set before the properties are sent.
    setTimeZone("IST-5:30");
    initThinkingUserProperties();

    auto calls = JavaCalls::getCalls(kMelvoClass, "setThinkingUserProperty");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].signature, "(Ljava/lang/String;Ljava/lang/String;)V");
    EXPECT_EQ(calls[0].args, (std::vector<JavaValue>{std::string("user_language"), kavren::getTALanguageCode()}));
    EXPECT_EQ(calls[1].signature, "(Ljava/lang/String;D)V");
    EXPECT_EQ(calls[1].args, (std::vector<JavaValue>{std::string("user_timezone"), 5.5}));
}

// The two values become known at different times. Each arrival causes an upload, and the second
// one carries the earlier push token too.
TEST_F(NativeCallbacksTest, PushTokenAndAnalyticsIdReachTheDeviceUpload) {
    registerAccount(12, "tok-12");
    apiServer().route("POST", "/api/user/extInfo", Reply::json("{}"));
    // Drops the registration request; after this the list grows, so sent[1] further down is the
    // upload caused by the analytics id.
    apiServer().clearRequests();

    trackFirebaseToken("push-1");
    waitIdle();
    auto sent = posts("user/extInfo");
    ASSERT_EQ(sent.size(), 1u);
    // value() returns the given default when the key is missing, so a left-out field shows as an
    // unequal text instead of an exception.
    EXPECT_EQ(json::parse(sent[0].body).value("firebase_push_token", ""), "push-1");
    EXPECT_EQ(sent[0].header("X-ZKB-SESSION-TOKEN"), "tok-12");

    // The analytics id becomes available later and is sent with the stored push token.
    setJava(kMelvoClass, "getFirebaseAnalyticsID", "fid-9");
    trackFirebaseAnalyticsId();
    waitIdle();
    sent = posts("user/extInfo");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(json::parse(sent[1].body).value("firebase_id", ""), "fid-9");
    EXPECT_EQ(json::parse(sent[1].body).value("firebase_push_token", ""), "push-1");
}

// The server refuses both binds with 500. That is enough here, because only the requests and their
// session token are looked at.
TEST_F(NativeCallbacksTest, SignInAnswersGoToTheAccountStore) {
    registerAccount(31, "tok-31");
    apiServer().route("POST", "/api/user/bind(Google|Facebook)", Reply::json("{}", 500));
    apiServer().clearRequests();

    onGoogleSignInRsp("user@example.com", "google-id-token", "Ann", "https://img.example/a.png");
    onFacebookSignInRsp("fb-1", "fb-access", "Ann B", "https://img.example/b.png");
    waitIdle();

    auto google = posts("user/bindGoogle");
    ASSERT_EQ(google.size(), 1u);
    // The whole body is compared, so sending the address, name or picture along would fail the
    // test.
    EXPECT_EQ(json::parse(google[0].body), (json{{"idToken", "google-id-token"}})) << "only the second text is used";
    EXPECT_EQ(google[0].header("X-ZKB-SESSION-TOKEN"), "tok-31");
    auto facebook = posts("user/bindFacebook");
    ASSERT_EQ(facebook.size(), 1u);
    // Here all four texts are used. They are read field by field, so further fields in the body
    // would not fail the test.
    const json body = json::parse(facebook[0].body);
    EXPECT_EQ(body.value("uid", ""), "fb-1");
    EXPECT_EQ(body.value("accessToken", ""), "fb-access");
    EXPECT_EQ(body.value("name", ""), "Ann B");
    EXPECT_EQ(body.value("avatar", ""), "https://img.example/b.png");
}

// An empty id token alone stops the first bind, even though an address and a name are given. For
// the second bind all four texts are empty.
TEST_F(NativeCallbacksTest, EmptySignInAnswersSendNothing) {
    // An account is registered first, so that a missing session cannot be the reason why nothing
    // is sent.
    registerAccount(32, "tok-32");
    apiServer().clearRequests();
    onGoogleSignInRsp("user@example.com", "", "Ann", "");
    onFacebookSignInRsp("", "", "", "");
    waitIdle();
    EXPECT_TRUE(posts("user/bindGoogle").empty());
    EXPECT_TRUE(posts("user/bindFacebook").empty());
}

}  // namespace
}  // namespace melvo::natives
