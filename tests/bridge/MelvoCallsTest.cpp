/*
 * Exercises the melvo bridge functions against a recorded Java side that has no handlers unless a
 * test sets them. A table drives the functions that reach Java and compares the class, method,
 * signature and arguments of the one call they make. Other tests cover functions that stay on the
 * native side, the values given when Java has no answer or one of the wrong type, and the JSON
 * text sent with events. The call log is shared state, so it is cleared before a table row whose
 * calls are counted.
 */
#include <functional>
#include <string>
#include <vector>

#include "bridge/Melvo.h"
#include "engine/base/Log.h"
#include "engine/platform/JavaAssetHandlers.h"
#include "engine/platform/JavaCalls.h"
#include "tests/support/EngineTest.h"

namespace melvo::test {
namespace {

using engine::JavaCall;
using engine::JavaCalls;
using engine::JavaValue;
using Args = std::vector<JavaValue>;

constexpr const char* S = "Ljava/lang/String;";

// Builds a JNI method descriptor: sig(s + "I", "V") gives "(Ljava/lang/String;I)V".
std::string sig(const std::string& args, const std::string& result) { return "(" + args + ")" + result; }

class MelvoCallsTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Both clears come after the base SetUp, so that handlers it installed or calls it made do
        // not reach the tests.
        JavaCalls::clearHandlers();  // no Java side at all: every method is missing
        JavaCalls::clearCalls();
    }
};

// One row of the table below: the call to make and the record it must leave. The lambda drops the
// function's return value, since only the recorded call counts here.
struct CallCase {
    const char* method;
    std::string signature;
    // JavaValue is a variant, so equality needs the same type as well as the same number:
    // int64_t{30} does not match an int32_t of 30.
    Args args;
    std::function<void()> call;
};

// Every function that reaches Java: one call of the Melvo class with the declared signature.
TEST_F(MelvoCallsTest, EveryBridgeFunctionCallsItsMethodWithItsSignature) {
    // A std::string lets the rows join types with +, as in s + s, which two char pointers could
    // not do.
    const std::string s = S;
    // Overloads have a row for each signature used, such as the int, double and text forms of
    // setThinkingUserProperty. Some rows pin a Java name that differs from the C++ one: signIn
    // picks signInGoogle or signInFacebook by platform, and getNotificationState asks
    // isNotificationRejected. An event without parameters uses the one-string signature, so no
    // empty JSON is sent.
    const std::vector<CallCase> cases = {
        {"getPackage", sig("", s), {}, [] { getPackage(); }},
        {"getModel", sig("", s), {}, [] { getModel(); }},
        {"getOsVersion", sig("", s), {}, [] { getOsVersion(); }},
        {"getVersion", sig("", s), {}, [] { getVersion(); }},
        {"getBuild", sig("", s), {}, [] { getBuild(); }},
        {"getCountry", sig("", s), {}, [] { getCountry(); }},
        {"getTimeZone", sig("", s), {}, [] { getTimeZone(); }},
        {"getFirebaseAnalyticsID", sig("", s), {}, [] { getFirebaseAnalyticsID(); }},
        {"getThinkingDistinctId", sig("", s), {}, [] { getThinkingDistinctId(); }},
        {"getAdjustId", sig("", s), {}, [] { getAdjustId(); }},
        {"getGoogleAdId", sig("", s), {}, [] { getGoogleAdId(); }},
        {"getChannel", sig("", s), {}, [] { getChannel(); }},
        {"getNetworkStatus", sig("", s), {}, [] { getNetworkStatus(); }},
        {"getFreeDiskSpaceInBytes", "()J", {}, [] { getFreeDiskSpaceInBytes(); }},
        {"getScaledTouchSlop", "()F", {}, [] { getScaledTouchSlop(); }},
        {"getLongPressTimeOut", "()I", {}, [] { getLongPressTimeOut(); }},
        {"getIntConfig", sig(s, "I"), {std::string("ad_interval")}, [] { getIntConfig("ad_interval"); }},
        {"getStringConfig", sig(s, s), {std::string("push_config")}, [] { getStringConfig("push_config"); }},
        {"vibrate", "()V", {}, [] { vibrate(); }},
        {"vibrateOneShot", "(JI)V", {int64_t{30}, int32_t{128}}, [] { vibrateOneShot(30, 128); }},
        {"performHapticFeedback", "()V", {}, [] { performHapticFeedback(); }},
        {"rateApp", "()V", {}, [] { rateApp(); }},
        {"rateInApp", "()V", {}, [] { rateInApp(); }},
        {"openLink", sig(s, "V"), {std::string("https://x.example/")}, [] { openLink("https://x.example/"); }},
        {"pickImage", "()V", {}, [] { pickImage(); }},
        {"saveImageToGallery", sig(s + s + s, "V"), {std::string("a"), std::string("b"), std::string("c")},
         [] { saveImageToGallery("a", "b", "c"); }},
        {"openSetting", "()V", {}, [] { openSetting(); }},
        {"openNotificationSetting", "()V", {}, [] { openNotificationSetting(); }},
        {"requestNotificationPermission", "()V", {}, [] { requestAndroidNotificationPermission(); }},
        {"scheduleNotification", sig("II" + s + s + "Z", "V"),
         {int32_t{7}, int32_t{3600}, std::string("t"), std::string("b"), true},
         [] { scheduleNotification(7, 3600, "t", "b", true); }},
        {"cancelNotification", "(I)V", {int32_t{7}}, [] { cancelNotification(7); }},
        {"share", sig("I" + s + s + s + s, "V"),
         {int32_t{1}, std::string("a"), std::string("b"), std::string("c"), std::string("d")},
         [] { share(kSocialPlatform::kFacebook, "a", "b", "c", "d"); }},
        {"openFbPage", sig(s + s, "V"), {std::string("a"), std::string("b")}, [] { openFbPage("a", "b"); }},
        {"openFbGroup", sig(s + s, "V"), {std::string("a"), std::string("b")}, [] { openFbGroup("a", "b"); }},
        {"openInstagram", sig(s, "V"), {std::string("a")}, [] { openInstagram("a"); }},
        {"showThinkingDeviceId", "()V", {}, [] { showThinkingDeviceId(); }},
        {"showFirebaseInstallationToken", "()V", {}, [] { showFirebaseInstallationToken(); }},
        {"showFirebaseRemoteConfigs", "()V", {}, [] { showFirebaseRemoteConfigs(); }},
        {"isAppInstalled", sig(s, "Z"), {std::string("com.x")}, [] { isAppInstalled("com.x"); }},
        {"isNotificationRejected", "()Z", {}, [] { isNotificationRejected(); }},
        {"copyAssetToCache", sig(s + s, "Z"), {std::string("puzzles/1.zip"), std::string("/tmp/1.zip")},
         [] { copyAssetToCache("puzzles/1.zip", "/tmp/1.zip"); }},
        {"readZipEntry", sig(s + s, "[B"), {std::string("p.zip"), std::string("e")}, [] { readZipEntry("p.zip", "e"); }},
        {"onFirebaseEvent", sig(s, "V"), {std::string("Lv_start")}, [] { onFirebaseEvent("Lv_start"); }},
        {"onFirebaseEvent", sig(s + s, "V"), {std::string("Lv_start"), std::string(R"({"lv":3})")},
         [] { onFirebaseEvent("Lv_start", {{"lv", 3}}); }},
        {"setFirebaseUserProperty", sig(s + s, "V"), {std::string("k"), std::string("v")},
         [] { setFirebaseUserProperty("k", "v"); }},
        {"onThinkingEvent", sig(s, "V"), {std::string("Lv_end")}, [] { onThinkingEvent("Lv_end"); }},
        {"onThinkingEvent", sig(s + s, "V"), {std::string("Lv_end"), std::string(R"({"ok":true})")},
         [] { onThinkingEvent("Lv_end", {{"ok", true}}); }},
        {"setThinkingUserProperty", sig(s + "I", "V"), {std::string("lv"), int32_t{12}},
         [] { setThinkingUserProperty("lv", 12); }},
        {"setThinkingUserProperty", sig(s + "D", "V"), {std::string("ltv"), 0.25},
         [] { setThinkingUserProperty("ltv", 0.25); }},
        {"setThinkingUserProperty", sig(s + s, "V"), {std::string("lang"), std::string("fr")},
         [] { setThinkingUserProperty("lang", "fr"); }},
        {"onAdjustEvent", sig(s + s, "V"), {std::string("abc123"), std::string("")},
         [] { onAdjustEvent("abc123", nullptr); }},
        {"signInGoogle", "()V", {}, [] { signIn(kSocialPlatform::kGoogle); }},
        {"signInFacebook", "()V", {}, [] { signIn(kSocialPlatform::kFacebook); }},
        {"signOutGoogle", "()V", {}, [] { signOut(kSocialPlatform::kGoogle); }},
        {"signOutFacebook", "()V", {}, [] { signOut(kSocialPlatform::kFacebook); }},
        {"isNotificationRejected", "()Z", {}, [] { getNotificationState([](bool) {}); }},
    };
    for (const CallCase& c : cases) {
        // The signature is part of the trace because overloads share a method name.
        SCOPED_TRACE(c.method + (" " + c.signature));
        // Without this the calls of earlier rows would add up and the size check below would fail
        // from the second row on.
        JavaCalls::clearCalls();
        c.call();
        std::vector<JavaCall> calls = JavaCalls::getCalls();
        // Ends the whole test, not just this row, since calls[0] must exist for the checks that
        // follow.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].className, "com/qaxgame/melvo/Melvo");
        EXPECT_EQ(calls[0].methodName, c.method);
        EXPECT_EQ(calls[0].signature, c.signature);
        EXPECT_EQ(calls[0].args, c.args);
    }
}

TEST_F(MelvoCallsTest, PlatformStubsNeverReachJava) {
    int callbacks = 0;
    auto count = [&] { ++callbacks; };
    EXPECT_TRUE(isSignInSupported(kSocialPlatform::kFacebook));
    // Google counts as unsupported here, although signIn(kSocialPlatform::kGoogle) still makes its
    // Java call, as the table shows; the query does not gate the call.
    EXPECT_FALSE(isSignInSupported(kSocialPlatform::kGoogle));
    EXPECT_FALSE(isSignInSupported(kSocialPlatform::kApple));
    signIn(kSocialPlatform::kApple);
    signOut(kSocialPlatform::kApple);
    signIn(99);
    signOut(0);
    EXPECT_FALSE(isAttRequired());
    EXPECT_FALSE(isAdTrackingDenied());
    EXPECT_FALSE(isAdTrackingGlobalDenied());
    EXPECT_FALSE(shouldRequestAdTrackingAuthorization());
    openAppTrackingSettings();
    openGlobalAdTracking();
    initializeAd();
    requestAdTrackingLater();
    setDarkMode(true);
    requestAdTrackingAuthorization(count);
    requestAttAuthorization(count);
    requestNotificationAuthorization(count);
    // A null callback must be tolerated. getNotificationState then skips even its Java query,
    // which it does make when there is a callback.
    requestAdTrackingAuthorization(nullptr);
    getNotificationState(nullptr);
    // The three authorization requests that were given count have called it once each before
    // returning; no frame is ticked in between.
    EXPECT_EQ(callbacks, 3);
    EXPECT_TRUE(JavaCalls::getCalls().empty());
}

TEST_F(MelvoCallsTest, MissingMethodsGiveZeroValuesAndALogLine) {
    engine::LogCapture log;
    EXPECT_EQ(getVersion(), "");
    EXPECT_EQ(getNetworkStatus(), "");
    EXPECT_EQ(getFreeDiskSpaceInBytes(), 0);
    EXPECT_EQ(getScaledTouchSlop(), 0.0f);
    EXPECT_EQ(getLongPressTimeOut(), 0);
    EXPECT_EQ(getIntConfig("ad_interval"), 0);
    EXPECT_EQ(getStringConfig("push_config"), "");
    EXPECT_FALSE(isAppInstalled("com.x"));
    EXPECT_FALSE(copyAssetToCache("puzzles/1.zip", "x.zip"));
    // The same archive and entry yield text once the asset handlers are installed, so the null
    // here comes from the missing method.
    EXPECT_TRUE(readZipEntry("media/sample.zip", "a.txt").isNull());
    // Starts at false, so that the true below proves the callback ran.
    bool enabled = false;
    getNotificationState([&](bool on) { enabled = on; });
    EXPECT_TRUE(enabled);  // not rejected, as far as anyone can tell
    EXPECT_TRUE(log.contains("getNetworkStatus"));
}

TEST_F(MelvoCallsTest, AnswersOfTheJavaSidePassThrough) {
    setJava(kMelvoClass, "getNetworkStatus", std::string("offline"));
    // Larger than 32 bits can hold, so narrowing anywhere on the way would change the value.
    setJava(kMelvoClass, "getFreeDiskSpaceInBytes", int64_t{5'000'000'000});
    setJava(kMelvoClass, "getScaledTouchSlop", 8.5f);
    setJava(kMelvoClass, "getLongPressTimeOut", int32_t{400});
    setJava(kMelvoClass, "getIntConfig", int32_t{90});
    setJava(kMelvoClass, "isNotificationRejected", true);
    EXPECT_EQ(getNetworkStatus(), "offline");
    EXPECT_EQ(getFreeDiskSpaceInBytes(), 5'000'000'000);
    EXPECT_EQ(getScaledTouchSlop(), 8.5f);
    EXPECT_EQ(getLongPressTimeOut(), 400);
    // The scripted answer belongs to the method, not to a key, so this config name gets 90 as any
    // other would.
    EXPECT_EQ(getIntConfig("first_interstitial"), 90);
    bool enabled = true;
    // The Java answer is inverted: rejected = true arrives as on = false.
    getNotificationState([&](bool on) { enabled = on; });
    EXPECT_FALSE(enabled);
}

TEST_F(MelvoCallsTest, OpenMarketOpensTheStorePageOfThePackage) {
    setJava(kMelvoClass, "getPackage", std::string("com.qaxgame.zindle"));
    openMarket();
    std::vector<JavaCall> calls = JavaCalls::getCalls();
    // The package name has to be read first, because the link is built from it.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].methodName, "getPackage");
    EXPECT_EQ(calls[1].methodName, "openLink");
    EXPECT_EQ(calls[1].args, (Args{std::string("market://details?id=com.qaxgame.zindle")}));
}

TEST_F(MelvoCallsTest, ZipEntriesAndAssetCopiesThroughTheDefaultHandlers) {
    // SetUp removed all handlers, so the ones that serve assets must be installed here.
    engine::installJavaAssetHandlers();
    EXPECT_EQ(readZipEntry("media/sample.zip", "a.txt").toString(), "alpha\n");
    // A missing entry and a missing archive look alike to the caller: both give null.
    EXPECT_TRUE(readZipEntry("media/sample.zip", "missing.txt").isNull());
    EXPECT_TRUE(readZipEntry("media/none.zip", "a.txt").isNull());
    EXPECT_TRUE(copyAssetToCache("media/sample.zip", "copy.zip"));
    EXPECT_FALSE(copyAssetToCache("media/none.zip", "copy2.zip"));
}

// Text where bytes are due, and a number where text is due: the bridge gives its no-answer value
// rather than a conversion such as "3".
TEST_F(MelvoCallsTest, AnswerOfAnotherTypeCountsAsNone) {
    setJava(kMelvoClass, "readZipEntry", std::string("not bytes"));
    setJava(kMelvoClass, "getVersion", int32_t{3});
    EXPECT_TRUE(readZipEntry("p.zip", "e").isNull());
    EXPECT_EQ(getVersion(), "");
}

// --- JSON as the Java side receives it ---

std::string lastTextArg() {
    // Reads the last argument of the latest call, where the event functions put their JSON. The
    // two marker texts stand for no call and for a non-text argument, so a failed comparison shows
    // which of them happened.
    std::vector<JavaCall> calls = JavaCalls::getCalls();
    if (calls.empty() || calls.back().args.empty()) return "<no call>";
    const auto* text = std::get_if<std::string>(&calls.back().args.back());
    return text ? *text : "<not text>";
}

TEST_F(MelvoCallsTest, JsonParametersAreCompactUtf8AndNeverThrow) {
    struct Case {
        const char* name;
        nlohmann::json params;
        const char* expected;
    };
    // Keys come out sorted, since nlohmann::json keeps objects ordered by key. A broken byte
    // becomes U+FFFD, the bytes EF BF BD, in keys as well as in values. The literals are split
    // before "b" because a hex escape would otherwise swallow it as another digit.
    const Case cases[] = {
        {"Compact", {{"lv", 3}, {"list", {1, 2}}, {"o", {{"a", "b"}}}}, R"({"list":[1,2],"lv":3,"o":{"a":"b"}})"},
        {"AccentsStayUtf8", {{"city", "Zürich"}, {"name", "Été"}}, "{\"city\":\"Zürich\",\"name\":\"Été\"}"},
        {"InvalidUtf8Replaced", {{"bad", "a\xff" "b"}}, "{\"bad\":\"a\xEF\xBF\xBD" "b\"}"},
        {"InvalidUtf8InKeyReplaced", {{"k\xC3", 1}}, "{\"k\xEF\xBF\xBD\":1}"},
        {"Null", nullptr, "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NO_THROW(onFirebaseEvent("e", c.params));
        EXPECT_EQ(lastTextArg(), c.expected);
        EXPECT_NO_THROW(onThinkingEvent("e", c.params));
        EXPECT_EQ(lastTextArg(), c.expected);
    }
}

TEST_F(MelvoCallsTest, AdjustRevenueTravelsAsTextOrEmptyWhenNull) {
    // Null is sent as empty text here, unlike the events above, where it becomes "null"; an empty
    // object remains "{}".
    onAdjustEvent("tok", nullptr);
    EXPECT_EQ(lastTextArg(), "");
    onAdjustEvent("tok", {{"revenue", 0.5}, {"currency", "USD"}});
    EXPECT_EQ(lastTextArg(), R"({"currency":"USD","revenue":0.5})");
    onAdjustEvent("tok", nlohmann::json::object());
    EXPECT_EQ(lastTextArg(), "{}");
}

}  // namespace
}  // namespace melvo::test
