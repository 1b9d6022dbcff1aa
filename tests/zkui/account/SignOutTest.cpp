/*
 * Checks the ways an account is left: a plain sign-out, one asked for by the user, one forced by a
 * forbidden answer, and deletion. They share one sequence: the record is emptied, listeners are
 * told while there is no token, and a new guest account is registered in the background. What
 * differs is local progress, which is reset only when the user signs out a bound account or
 * deletes it. The token shows which account is current: tok-7 is the one set by startBound(),
 * tok-42 the one a new registration brings. The last test covers the listener list by itself.
 */
#include <gtest/gtest.h>

#include "Classes/GameProps.h"
#include "Classes/Settings.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "framework/net/NetworkUtils.h"
#include "framework/storage/UserProperty.h"
#include "tests/zkui/account/AccountFixture.h"

namespace account_test {
namespace {

class SignOutTest : public AccountTest {
protected:
    void SetUp() override {
        AccountTest::SetUp();
        runScene();
    }
    // Local progress that a sign-out keeps and a reset clears.
    static void makeProgress() {
        kavren::UserProperty::shared()->set("lv", 12);
        // The 500 coins expected in later checks include these 300; after a reset the count is
        // back at kInitialCoins.
        setUpDefaultPropStore()->add(zkui::kPropTypeCoin, 300, zkui::kPropChangeWayTest);
        Settings::set(Settings::kTutorialShown, true);
    }
    static int level() { return kavren::UserProperty::shared()->getInt("lv"); }
    static int coins() { return setUpDefaultPropStore()->get(zkui::kPropTypeCoin); }
};

// Everything up to the listener call happens inside signOut(), and the new registration completes
// only in waitIdle(). That gap is why the checks are split in two halves.
TEST_F(SignOutTest, ClearsTheRecordTellsListenersBeforeTheNewAccountAndKeepsProgress) {
    struct Case {
        int type;
        const char* javaSignOut;  // null: no Java call
    };
    // Only Google and Facebook have a Java sign-out; for the other two types neither method may be
    // called.
    const Case cases[] = {{zkui::kAccountGoogle, "signOutGoogle"},
                          {zkui::kAccountFacebook, "signOutFacebook"},
                          {zkui::kAccountApple, nullptr},
                          {zkui::kAccountAnonymous, nullptr}};
    // Made once, so the same progress has to survive all the sign-outs in the loop.
    makeProgress();
    for (const Case& c : cases) {
        startBound(c.type);
        apiServer().clearRequests();
        engine::JavaCalls::clearCalls();
        CountingListener listener;
        bool guestWhenTold = false;
        // Starts as a non-empty marker, so an empty token below proves that the listener ran and
        // saw it empty.
        std::string tokenWhenTold = "unset";
        listener.onChanged = [&] {
            guestWhenTold = store()->isGuest();
            tokenWhenTold = store()->getToken();
        };
        store()->addListener(&listener);

        store()->signOut();
        EXPECT_EQ(listener.calls, 1) << c.type;
        EXPECT_TRUE(guestWhenTold) << c.type;
        EXPECT_EQ(tokenWhenTold, "") << c.type;  // before the new registration answered
        // The file is not removed: it holds a default record.
        EXPECT_EQ(readAccountFile(), zkui::AccountInfo{}.toJson()) << c.type;
        const auto signOuts = {"signOutGoogle", "signOutFacebook"};
        for (const char* method : signOuts) {
            // The null test has to come first, as a std::string must not be built from a null
            // pointer.
            bool expected = c.javaSignOut && std::string(c.javaSignOut) == method;
            EXPECT_EQ(javaCallCount(method), expected ? 1u : 0u) << c.type << " " << method;
        }

        waitIdle();
        EXPECT_EQ(requestsTo("POST", "user/register").size(), 1u) << c.type;
        EXPECT_EQ(store()->getToken(), "tok-42") << c.type;
        EXPECT_EQ(listener.calls, 1) << c.type;  // the new registration is no change of its own
        EXPECT_EQ(level(), 12) << c.type;
        EXPECT_EQ(coins(), 500) << c.type;
        EXPECT_TRUE(Settings::getBool(Settings::kTutorialShown, false)) << c.type;
        store()->removeListener(&listener);
    }
}

// For a guest the call returns without an event, a request or a reset, so progress and token stay.
// For a bound account the reset, the Java sign-out and the listener call are all checked before
// waitIdle(), so they must happen within the call. Only the new token needs the wait.
TEST_F(SignOutTest, ByUserResetsProgressOnlyForABoundAccount) {
    makeProgress();
    startRegistered();
    stats_test::clearSent();
    store()->signOutByUser();  // a guest: nothing at all
    waitIdle();
    EXPECT_TRUE(eventNames().empty());
    EXPECT_EQ(store()->getToken(), "tok-42");
    EXPECT_EQ(apiServer().requestCount(), 0u);
    EXPECT_EQ(level(), 12);

    startBound(zkui::kAccountGoogle);
    CountingListener listener;
    store()->addListener(&listener);
    store()->signOutByUser();
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"Sign_out_click"}));
    EXPECT_EQ(level(), 0);
    EXPECT_EQ(coins(), kInitialCoins);
    EXPECT_FALSE(Settings::getBool(Settings::kTutorialShown, false));
    EXPECT_EQ(javaCallCount("signOutGoogle"), 1u);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_TRUE(store()->isGuest());
    waitIdle();
    EXPECT_EQ(store()->getToken(), "tok-42");
    store()->removeListener(&listener);
}

// A 403 to a request that carried the current token ends the session even though the request was
// unrelated to accounts. It counts as a forced sign-out, not the user's wish, so level and coins
// are kept.
TEST_F(SignOutTest, AForbiddenAnswerToTheCurrentTokenSignsOutAndKeepsProgress) {
    makeProgress();
    startBound(zkui::kAccountGoogle);
    apiServer().route("GET", api("levels"), Reply::text("expired", 403));
    CountingListener listener;
    store()->addListener(&listener);
    bool answered = false;
    // The callback runs later, inside waitIdle(), and writes to locals by reference; they must
    // still be in scope then.
    kavren::NetworkUtils::GET("levels", [&](bool ok, const std::string&) {
        answered = true;
        EXPECT_FALSE(ok);
        EXPECT_TRUE(store()->isGuest());  // signed out before the caller hears
    });
    waitIdle();
    EXPECT_TRUE(answered);
    EXPECT_EQ(requestsTo("GET", "levels")[0].header("X-ZKB-SESSION-TOKEN"), "tok-7");
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(javaCallCount("signOutGoogle"), 1u);
    EXPECT_EQ(store()->getToken(), "tok-42");  // registered anew
    EXPECT_EQ(level(), 12);
    EXPECT_EQ(coins(), 500);
    store()->removeListener(&listener);
}

// Nothing is given up until the server has agreed: the DELETE goes out under the old token, and
// only its success resets progress and signs out. The callback comes last, so a caller already
// finds a guest.
TEST_F(SignOutTest, DeletingTheAccountResetsProgressAndSignsOut) {
    makeProgress();
    startBound(zkui::kAccountFacebook);
    apiServer().route("DELETE", api("user"), Reply::json("{}"));
    CountingListener listener;
    store()->addListener(&listener);
    int calls = 0;
    bool result = false;
    store()->deleteAccount([&](bool ok) {
        ++calls;
        result = ok;
        EXPECT_TRUE(store()->isGuest());  // signed out before the callback
    });
    EXPECT_TRUE(loadingShown());
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"Delete_account_click"}));
    waitIdle();

    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(result);
    EXPECT_FALSE(loadingShown());
    auto sent = requestsTo("DELETE", "user");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header("X-ZKB-SESSION-TOKEN"), "tok-7");
    EXPECT_EQ(level(), 0);
    EXPECT_EQ(coins(), kInitialCoins);
    EXPECT_EQ(javaCallCount("signOutFacebook"), 1u);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(store()->getToken(), "tok-42");
    store()->removeListener(&listener);
}

// The counterpart of the successful deletion: after a 500 the account stays bound with tok-7,
// progress is kept, and no new account is registered.
TEST_F(SignOutTest, AFailedDeletionChangesNothing) {
    makeProgress();
    startBound(zkui::kAccountFacebook);
    apiServer().route("DELETE", api("user"), Reply::text("no", 500));
    CountingListener listener;
    store()->addListener(&listener);
    // Collecting the results checks the number of callbacks and their value in one comparison.
    std::vector<bool> results;
    store()->deleteAccount([&](bool ok) { results.push_back(ok); });
    waitIdle();
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_FALSE(loadingShown());
    EXPECT_FALSE(store()->isGuest());
    EXPECT_EQ(store()->getToken(), "tok-7");
    EXPECT_EQ(level(), 12);
    EXPECT_EQ(listener.calls, 0);
    EXPECT_EQ(requestsTo("POST", "user/register").size(), 0u);
    store()->removeListener(&listener);
}

// The list is a, b, c, b when the pass starts. As a is told, it removes c, which is then skipped,
// giving a, b, b. A listener may thus change the list from inside its own call.
TEST_F(SignOutTest, ListenersAreToldInOrderAndOneRemovedDuringThePassIsSkipped) {
    std::vector<char> heard;
    CountingListener a, b, c;
    a.onChanged = [&] {
        heard.push_back('a');
        store()->removeListener(&c);
    };
    b.onChanged = [&] { heard.push_back('b'); };
    c.onChanged = [&] { heard.push_back('c'); };
    store()->addListener(&a);
    store()->addListener(&b);
    store()->addListener(&c);
    store()->addListener(&b);  // twice: told twice
    store()->notifyChanged();
    EXPECT_EQ(heard, (std::vector<char>{'a', 'b', 'b'}));
    heard.clear();
    // Leaves a and the second b. In the next pass a removes c again, which is no longer
    // registered, and that has to be harmless.
    store()->removeListener(&b);  // the first registration only
    store()->notifyChanged();
    EXPECT_EQ(heard, (std::vector<char>{'a', 'b'}));
    store()->removeListener(&a);
    store()->removeListener(&b);
}

}  // namespace
}  // namespace account_test
