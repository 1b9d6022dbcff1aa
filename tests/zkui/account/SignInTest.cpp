/*
 * Drives the account store through a provider sign-in: the player's choice, the Java side's
 * answer, the bind request to the API server, and what is left behind in the record, the account
 * file, the dialogs and the events. Choices and provider answers are delivered by calling the
 * store directly, while server replies come from routes set up per test. Results of a request may
 * be checked only after waitIdle(); checks placed before it prove that something happens within
 * the call itself. A second fixture covers the sign-in prompt, whose answer depends on the level,
 * the configured list and a stored flag that the query itself can set.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "Melvo/Classes/zkui/data/CommonSettings.h"
#include "framework/storage/UserProperty.h"
#include "tests/zkui/account/AccountFixture.h"

namespace account_test {
namespace {

class SignInTest : public AccountTest {
protected:
    void SetUp() override {
        AccountTest::SetUp();
        runScene();
        // The cloud sync after a bind; its details are the game store's tests.
        apiServer().route("GET", api("accountData/v2"), Reply::json(R"({"payload":{}})"));
        // The path is a pattern, so one route answers a POST to whatever lies below accountData.
        apiServer().route("POST", api("accountData/.*"), Reply::json("{}"));
        apiServer().route("GET", api("accountData/achievement"), Reply::json(R"({"payload":{}})"));
    }
};

// The account is registered once, before the loop, and the store lives through all the cases. So
// only the first provider binds a guest; the later ones replace an earlier binding, while the id
// stays 42 and the token stays tok-42.
TEST_F(SignInTest, EachProviderBindsTheRegisteredAccountAndTellsEveryone) {
    struct Case {
        const char* what;
        // When this is null the case begins with the answer, so no overlay and no click event are
        // expected beforehand.
        std::function<void()> start;   // the player's choice; null: the provider has no button here
        std::function<void()> answer;  // the Java side's answer
        const char* path;
        json body;
        zkui::AccountType type;
    };
    // Google's answer has four strings but only the second may reach the server: "a", "c" and "d"
    // are missing from the expected body, which is compared as a whole. Facebook and Apple send
    // all four of theirs, under the names listed here.
    const Case cases[] = {
        {"google", [] { store()->signInGoogle(); }, [] { store()->onGoogleRsp("a", "id-token-1", "c", "d"); },
         "user/bindGoogle", {{"idToken", "id-token-1"}}, zkui::kAccountGoogle},
        {"facebook", [] { store()->signInFaceBook(); },
         [] { store()->onFacebookRsp("fb-9", "fb-access", "Ann", "http://pic/a.png"); }, "user/bindFacebook",
         {{"uid", "fb-9"}, {"name", "Ann"}, {"avatar", "http://pic/a.png"}, {"accessToken", "fb-access"}},
         zkui::kAccountFacebook},
        {"apple", nullptr, [] { store()->onAppleAuthRsp("ap-1", "ident", "code", "Ann B"); }, "user/bindApple",
         {{"uid", "ap-1"}, {"fullName", "Ann B"}, {"identityToken", "ident"}, {"authorizationCode", "code"}},
         zkui::kAccountApple},
    };
    startRegistered();
    for (const Case& c : cases) {
        // Requests, Java calls and events pile up across cases; without clearing them the exact
        // counts below would include the previous provider.
        apiServer().clearRequests();
        engine::JavaCalls::clearCalls();
        stats_test::clearSent();
        // The token in this reply is a marker: it must turn up neither in the record nor in the
        // log.
        apiServer().route("POST", api(c.path), Reply::json(R"({"id":42,"token":"secret-answer-token"})"));
        CountingListener listener;
        listener.onChanged = [&] { EXPECT_FALSE(loadingShown()) << c.what; };  // the overlay closes first
        store()->addListener(&listener);
        // The record keeps the time of the bind, so the clock is set to a known value that the
        // comparison below can name.
        engine::Clock::setEpoch(1700000000);
        // Shown dialogs are not cleared between cases, so each case checks for one more than
        // before.
        const size_t dialogsBefore = shownResults().size();

        if (c.start) {
            c.start();
            // Checked before waitIdle(): the overlay has to appear within the player's call.
            EXPECT_TRUE(loadingShown()) << c.what;
            EXPECT_EQ(lastEventParams("Sign_in_click"), (json{{"type", zkui::accountTypeName(c.type)}})) << c.what;
        }
        // Capturing starts after the player's choice, so the log check covers the answer, the bind
        // and the sync that follows.
        engine::LogCapture log;
        c.answer();
        waitIdle();

        auto sent = requestsTo("POST", c.path);
        // Has to be an ASSERT, because the next lines index the first request.
        ASSERT_EQ(sent.size(), 1u) << c.what;
        EXPECT_EQ(json::parse(sent[0].body), c.body) << c.what;
        // The bind is sent under the session of the account that was registered first; that is how
        // the server learns which account to bind.
        EXPECT_EQ(sent[0].header("X-ZKB-SESSION-TOKEN"), "tok-42") << c.what;
        const zkui::AccountInfo* info = store()->getAccountInfo();
        ASSERT_NE(info, nullptr);
        // The answer is not read into the record: the registered account is now bound.
        EXPECT_EQ(*info, (zkui::AccountInfo{42, "tok-42", "", "", c.type, 1700000000})) << c.what;
        EXPECT_EQ(readAccountFile()["type"], static_cast<int>(c.type)) << c.what;
        EXPECT_FALSE(store()->isGuest()) << c.what;
        EXPECT_EQ(listener.calls, 1) << c.what;
        EXPECT_FALSE(loadingShown()) << c.what;
        ASSERT_EQ(shownResults().size(), dialogsBefore + 1) << c.what;
        EXPECT_EQ(shownResults().back(), zkui::SignInResultDialog::kSuccess) << c.what;
        EXPECT_EQ(lastEventParams("Sign_in_success"), (json{{"type", zkui::accountTypeName(c.type)}})) << c.what;
        EXPECT_EQ(requestsTo("GET", "accountData/v2").size(), 1u) << c.what;  // the cloud sync ran
        // Both the token in the bind reply and the live session token are searched for in every
        // captured line.
        for (const std::string& line : log.lines()) {
            EXPECT_EQ(line.find("secret-answer-token"), std::string::npos) << line;
            EXPECT_EQ(line.find("tok-42"), std::string::npos) << line;
        }
        // The listener belongs to this pass of the loop and the store was given its address, so it
        // is removed before it goes out of scope.
        store()->removeListener(&listener);
    }
    EXPECT_EQ(requestsTo("POST", "user/register").size(), 0u);
}

// A sign-in on an unregistered store first registers an account and holds the provider step back
// until that answer arrives. The overlay stays up across both waits. Once an account exists, the
// Java call is made inside signInFaceBook() itself, which is why no waitIdle() precedes the last
// check.
TEST_F(SignInTest, TheJavaSideIsAskedOnlyOnceTheAccountIsRegistered) {
    store()->signInGoogle();
    EXPECT_EQ(javaCallCount("signInGoogle"), 0u);
    EXPECT_TRUE(loadingShown());
    waitIdle();
    EXPECT_EQ(javaCallCount("signInGoogle"), 1u);
    EXPECT_EQ(requestsTo("POST", "user/register").size(), 1u);
    EXPECT_TRUE(loadingShown());  // until the provider answers

    store()->signInFaceBook();  // registered now: asked at once
    EXPECT_EQ(javaCallCount("signInFacebook"), 1u);
}

// Three bad server answers end alike for the player: overlay closed, one failure dialog, still a
// guest, listeners silent. Only the reported reason and the log line tell them apart.
TEST_F(SignInTest, FailuresCloseTheOverlayShowTheFailureAndReportTheReason) {
    struct Case {
        const char* what;
        Reply bindReply;
        const char* reason;
        const char* logLine;
    };
    // An error status gives ok=0 and BindFailed, whether it is 500 or 401. An answer that cannot
    // be parsed is GameServerError instead. Even the 401 must leave the listener count at 0, so it
    // does not pass for a sign-out.
    const Case cases[] = {
        {"bind refused", Reply::json(R"({"error":1})", 500), "BindFailed", "bindGoogle: ok=0"},
        {"bind forbidden for another token", Reply::json("{}", 401), "BindFailed", "bindGoogle: ok=0"},
        {"bind answer not JSON", Reply::brokenJson(), "GameServerError", "Got wrong rsp from server"},
    };
    startRegistered();
    for (const Case& c : cases) {
        stats_test::clearSent();
        // The same path is routed anew in each pass, and the test relies on the latest reply being
        // the one served.
        apiServer().route("POST", api("user/bindGoogle"), c.bindReply);
        const size_t dialogsBefore = shownResults().size();
        CountingListener listener;
        store()->addListener(&listener);
        engine::LogCapture log;

        store()->signInGoogle();
        // The other three strings are empty on purpose: the id token alone is enough for the bind
        // to be sent.
        store()->onGoogleRsp("", "id-token-1", "", "");
        waitIdle();

        EXPECT_FALSE(loadingShown()) << c.what;
        ASSERT_EQ(shownResults().size(), dialogsBefore + 1) << c.what;
        EXPECT_EQ(shownResults().back(), zkui::SignInResultDialog::kFailure) << c.what;
        EXPECT_EQ(lastEventParams("Sign_in_failed"), (json{{"type", "google"}, {"reason", c.reason}})) << c.what;
        EXPECT_TRUE(log.contains(c.logLine)) << c.what;
        EXPECT_TRUE(store()->isGuest()) << c.what;
        EXPECT_EQ(listener.calls, 0) << c.what;
        store()->removeListener(&listener);
    }
}

// Nothing registers an account here, yet the bind request still goes out and is answered well.
// With no record to mark as bound the sign-in fails, and the id 5 and token "t" from the reply
// must not be used to create one. The failure event then carries the type "anonymous", not
// "facebook".
TEST_F(SignInTest, ABindAnswerWithoutAnAccountRecordFailsTheSignIn) {
    apiServer().route("POST", api("user/bindFacebook"), Reply::json(R"({"id":5,"token":"t"})"));
    store()->onFacebookRsp("fb-9", "fb-access", "Ann", "");
    waitIdle();
    EXPECT_EQ(requestsTo("POST", "user/bindFacebook").size(), 1u);
    EXPECT_EQ(store()->getAccountInfo(), nullptr);
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(zkui::getAccountFile()));
    EXPECT_EQ(shownResults(), (std::vector<int>{zkui::SignInResultDialog::kFailure}));
    EXPECT_EQ(lastEventParams("Sign_in_failed"), (json{{"type", "anonymous"}, {"reason", "GameServerError"}}));
}

// An answer lacking a required field is turned down before a request is made. The player still
// gets the failure dialog, but no Sign_in_failed event is sent: the click is the only event left.
TEST_F(SignInTest, AnEmptyProviderAnswerSendsNothingAndReportsNoEvent) {
    struct Case {
        const char* what;
        std::function<void()> answer;
    };
    const Case cases[] = {
        {"facebook without access token", [] { store()->onFacebookRsp("fb-9", "", "Ann", ""); }},
        {"facebook without user id", [] { store()->onFacebookRsp("", "fb-access", "Ann", ""); }},
        {"google without id token", [] { store()->onGoogleRsp("a", "", "c", "d"); }},
    };
    startRegistered();
    for (const Case& c : cases) {
        stats_test::clearSent();
        // Opens the overlay and sends the one expected event. The Google case starts this way too,
        // since only the answer matters here.
        store()->signInFaceBook();
        const size_t dialogsBefore = shownResults().size();
        c.answer();
        // Before waitIdle(), because the rejection happens inside the answer call.
        EXPECT_FALSE(loadingShown()) << c.what;
        waitIdle();
        // This is the total count, not one path's, so it relies on startRegistered() leaving no
        // requests counted.
        EXPECT_EQ(apiServer().requestCount(), 0u) << c.what;
        ASSERT_EQ(shownResults().size(), dialogsBefore + 1) << c.what;
        EXPECT_EQ(shownResults().back(), zkui::SignInResultDialog::kFailure) << c.what;
        EXPECT_EQ(eventNames(), (std::vector<std::string>{"Sign_in_click"})) << c.what;
    }
}

// These types have no Java sign-in to call, so signIn() fails within the call, without registering
// an account first. The value 7 lies outside the listed types and is reported as "anonymous", so
// an unexpected number still yields a usable event.
TEST_F(SignInTest, AProviderTheJavaSideCannotAnswerFailsAtOnce) {
    struct Case {
        zkui::AccountType type;
        const char* name;
    };
    const Case cases[] = {{zkui::kAccountApple, "apple"}, {zkui::kAccountAnonymous, "anonymous"},
                          {zkui::AccountType(7), "anonymous"}};
    for (const Case& c : cases) {
        stats_test::clearSent();
        const size_t dialogsBefore = shownResults().size();
        store()->signIn(c.type);
        EXPECT_FALSE(loadingShown()) << c.name;
        ASSERT_EQ(shownResults().size(), dialogsBefore + 1) << c.name;
        EXPECT_EQ(shownResults().back(), zkui::SignInResultDialog::kFailure) << c.name;
        EXPECT_EQ(lastEventParams("Sign_in_failed"), (json{{"type", c.name}, {"reason", "BindFailed"}})) << c.name;
    }
    waitIdle();
    EXPECT_EQ(apiServer().requestCount(), 0u);
    // Searching backwards from position 0 is a prefix test: "signInGoogle" gives 0, and a name
    // that does not start with "signIn" gives npos.
    for (const auto& call : engine::JavaCalls::getCalls())
        EXPECT_EQ(call.methodName.rfind("signIn", 0), std::string::npos) << call.methodName;
    EXPECT_FALSE(store()->isSignInAppleSupported());
}

// When registration fails, the provider step waiting on it is dropped and not tried later. The
// event still names the provider the player chose, with a reason that separates this from a failed
// bind.
TEST_F(SignInTest, AFailedRegistrationFailsTheSignInWithoutAskingTheJavaSide) {
    apiServer().route("POST", api("user/register"), Reply::text("down", 503));
    store()->signInGoogle();
    waitIdle();
    EXPECT_EQ(javaCallCount("signInGoogle"), 0u);
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(shownResults(), (std::vector<int>{zkui::SignInResultDialog::kFailure}));
    EXPECT_EQ(lastEventParams("Sign_in_failed"), (json{{"type", "google"}, {"reason", "SignInAnonymouslyFailed"}}));
}

// --- the sign-in prompt ---

class SignInPromptTest : public AccountTest {
protected:
    // Answers only for the key "sign_in_prompt" and gives an empty string for other keys. The text
    // is captured by value because the handler is called after this function has returned.
    static void setPromptConfig(const std::string& text) {
        setJava(melvo::kMelvoClass, "getStringConfig", [text](const std::vector<engine::JavaValue>& args) {
            bool ours = !args.empty() && args[0] == engine::JavaValue(std::string("sign_in_prompt"));
            return engine::JavaValue(ours ? text : std::string());
        });
    }
    // Asking is not free of effects: a true answer also sets the shown flag, so the order of calls
    // within a test matters.
    static bool promptAt(int level) {
        kavren::UserProperty::shared()->set("lv", level);
        return store()->isSignInPromptReady();
    }
    static bool promptShown() { return zkui::CommonSettings::getBool(zkui::CommonSettings::kSignInPromptShown, false); }
};

// With "5,10", level 7 lies between the entries and gets nothing. Level 11 is past the last entry
// and is ready once; the flag it sets makes the next 11 and then 12 false. Levels 5 and 10 ignore
// the flag and are ready each time.
TEST_F(SignInPromptTest, ListedLevelsAlwaysAnswerAndOneLevelPastTheLastAnswersOnce) {
    struct Step {
        int level;
        bool ready;
        bool shownAfter;
    };
    // Steps run in order on one stored flag, so each expectation depends on the steps before it.
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"past the list first", {{7, false, false}, {11, true, true}, {11, false, true}, {12, false, true},
                                 {5, true, true}, {5, true, true}, {10, true, true}, {0, false, true}}},
        {"a listed level sets the flag", {{10, true, true}, {11, false, true}}},
        {"below the list", {{0, false, false}, {4, false, false}, {6, false, false}}},
    };
    setPromptConfig("5,10");
    for (const Case& c : cases) {
        // The flag is stored in the settings and would otherwise carry over from the previous
        // case.
        zkui::CommonSettings::set(zkui::CommonSettings::kSignInPromptShown, false);
        for (const Step& s : c.steps) {
            EXPECT_EQ(promptAt(s.level), s.ready) << c.what << " at " << s.level;
            EXPECT_EQ(promptShown(), s.shownAfter) << c.what << " at " << s.level;
        }
    }
}

// Goes through three ways to get no prompt: no handler for the configuration, an empty
// configuration, and a bound account. The last uses the same "5,10" list and levels that do prompt
// a guest, so the binding alone accounts for the refusal. The flag must stay unset throughout, or
// a later prompt would be lost.
TEST_F(SignInPromptTest, NoConfigurationOrABoundAccountNeverPrompts) {
    for (bool missing : {true, false}) {
        if (missing) engine::JavaCalls::removeHandler(melvo::kMelvoClass, "getStringConfig");
        else setPromptConfig("");
        for (int level : {0, 5, 11}) EXPECT_FALSE(promptAt(level)) << missing << " " << level;
    }
    EXPECT_FALSE(promptShown());
    startBound();
    setPromptConfig("5,10");
    for (int level : {5, 10, 11}) EXPECT_FALSE(promptAt(level)) << level;
    EXPECT_FALSE(promptShown());
}

}  // namespace
}  // namespace account_test
