/*
 * Tests the game's account store against a local API server. A test sets the level and coins,
 * routes the server's answers, starts as a guest or a bound account and runs one store call. After
 * waitIdle it compares the callback results, the local progress and the requests the server saw.
 */
#include <gtest/gtest.h>

#include "Classes/GameProps.h"
#include "Classes/Settings.h"
#include "Classes/UserData.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "framework/storage/UserProperty.h"
#include "tests/zkui/account/AccountFixture.h"

namespace account_test {
namespace {

class AccountStoreTest : public AccountTest {
protected:
    // Progress lives in two places: the level is a user property, the coins sit in the prop store.
    static void setLocal(int level, int coins) {
        kavren::UserProperty::shared()->set(UserData::kLevelKey, level);
        setUpDefaultPropStore()->sync(zkui::kPropTypeCoin, coins);
    }
    static int level() { return UserData::shared()->getCurrentLevel(); }
    static int coins() { return setUpDefaultPropStore()->get(zkui::kPropTypeCoin); }
    // A request without a body is listed as null JSON, so it can be told from one that sent {}.
    static std::vector<json> bodiesOf(const std::string& method, const std::string& path) {
        std::vector<json> bodies;
        for (const SeenRequest& r : requestsTo(method, path))
            bodies.push_back(r.body.empty() ? json() : json::parse(r.body));
        return bodies;
    }
};

TEST_F(AccountStoreTest, TheGameLevelIsThePlayersCurrentLevel) {
    EXPECT_EQ(store()->getGameLevel(), 0);
    kavren::UserProperty::shared()->set(UserData::kLevelKey, 17);
    EXPECT_EQ(store()->getGameLevel(), 17);
    // The shared account code and the game must reach one and the same store object.
    EXPECT_EQ(store(), zkui::BaseAccountStore::getInstance());
}

TEST_F(AccountStoreTest, AGuestsSyncAnswersFalseAtOnceAndSendsNothing) {
    startRegistered();
    std::vector<bool> results;
    store()->syncUserData([&](bool ok) { results.push_back(ok); });
    // Checked before waitIdle, which proves that the callback ran inside the call itself.
    EXPECT_EQ(results, (std::vector<bool>{false}));
    // The callback is optional, and leaving it out must not cause a request either.
    store()->syncUserData(nullptr);
    waitIdle();
    EXPECT_EQ(apiServer().requestCount(), 0u);
}

// Each case starts from level 4 and 200 coins. Higher cloud values are taken over, lower ones or
// ones of the wrong kind are ignored, and the merged progress is pushed back.
TEST_F(AccountStoreTest, SyncMergesTheCloudCopyPushesItBackThenTheAchievements) {
    struct Case {
        const char* what;
        Reply cloud;
        Reply achievements;
        int level, coins;                // local progress afterwards (before: level 4, 200 coins)
        std::vector<json> commonPushes;  // POST "accountData/v2" bodies, in any order
        bool result;
    };
    // When the server is ahead, two pushes are expected: one with level 9 alone and one with level
    // 9 and 750 coins. Without a usable payload nothing is pushed, yet the sync still answers
    // true. An empty payload object does count as one, so the last case pushes 4 and 200. Its
    // false comes from the failed achievements request.
    const Case cases[] = {
        {"server ahead", Reply::json(R"({"payload":{"lv":9,"coins":750}})"), Reply::json(R"({"payload":{}})"), 9, 750,
         {json{{"lv", 9}}, json{{"lv", 9}, {"coins", 750}}}, true},
        {"server behind", Reply::json(R"({"payload":{"lv":2,"coins":10}})"), Reply::json("{}"), 4, 200,
         {json{{"lv", 4}, {"coins", 200}}}, true},
        {"payload of wrong kinds", Reply::json(R"({"payload":{"lv":"9","coins":null}})"), Reply::json("{}"), 4, 200,
         {json{{"lv", 4}, {"coins", 200}}}, true},
        {"no payload", Reply::json(R"({"data":{"lv":9}})"), Reply::json("{}"), 4, 200, {}, true},
        {"cloud not JSON", Reply::brokenJson(), Reply::json("{}"), 4, 200, {}, true},
        {"cloud failed", Reply::text("no", 500), Reply::json("{}"), 4, 200, {}, true},
        {"achievements failed", Reply::json(R"({"payload":{}})"), Reply::text("no", 500), 4, 200,
         {json{{"lv", 4}, {"coins", 200}}}, false},
    };
    startBound();
    for (const Case& c : cases) {
        setLocal(4, 200);
        apiServer().route("GET", api("accountData/v2"), c.cloud);
        // The pattern covers the progress push and the achievement push alike.
        apiServer().route("POST", api("accountData/.*"), Reply::json("{}"));
        apiServer().route("GET", api("accountData/achievement"), c.achievements);
        // Drops the requests seen so far, so the counts below belong to this case's sync alone.
        apiServer().clearRequests();
        std::vector<bool> results;
        store()->syncUserData([&](bool ok) { results.push_back(ok); });
        waitIdle();

        EXPECT_EQ(results, (std::vector<bool>{c.result})) << c.what;
        EXPECT_EQ(level(), c.level) << c.what;
        EXPECT_EQ(coins(), c.coins) << c.what;
        auto pushes = bodiesOf("POST", "accountData/v2");
        // Equal counts plus a search for each expected body compare the pushes without fixing
        // their order.
        EXPECT_EQ(pushes.size(), c.commonPushes.size()) << c.what;
        for (const json& expected : c.commonPushes)
            EXPECT_NE(std::find(pushes.begin(), pushes.end(), expected), pushes.end()) << c.what << " " << expected;
        EXPECT_EQ(requestsTo("GET", "accountData/achievement").size(), 1u) << c.what;
        // No achievement records exist yet: the push goes out without a body.
        EXPECT_EQ(bodiesOf("POST", "accountData/achievement"), (std::vector<json>{json()})) << c.what;
        // Every request of the sync must carry the bound account's session token.
        for (const SeenRequest& r : apiServer().requests())
            EXPECT_EQ(r.header("X-ZKB-SESSION-TOKEN"), "tok-7") << c.what << " " << r.path;
    }
}

TEST_F(AccountStoreTest, ASignInWhoseCloudRequestsFailStillSucceeds) {
    runScene();
    startRegistered();
    apiServer().route("POST", api("user/bindGoogle"), Reply::json("{}"));
    // Both directions of the cloud sync fail, while the bind request above succeeds; the sign-in
    // result must depend on the bind alone.
    apiServer().route("GET", api("accountData/.*"), Reply::text("no", 500));
    apiServer().route("POST", api("accountData/.*"), Reply::text("no", 500));
    CountingListener listener;
    store()->addListener(&listener);
    store()->signInGoogle();
    // Plays the Java side's answer by hand, with just the id token filled in.
    store()->onGoogleRsp("", "id-token-1", "", "");
    waitIdle();
    EXPECT_EQ(shownResults(), (std::vector<int>{zkui::SignInResultDialog::kSuccess}));
    EXPECT_EQ(listener.calls, 1);
    EXPECT_FALSE(store()->isGuest());
    EXPECT_EQ(lastEventParams("Sign_in_success"), (json{{"type", "google"}}));
    // The listener lives on this test's stack, so the store must let go of its address before the
    // test ends.
    store()->removeListener(&listener);
}

TEST_F(AccountStoreTest, DeletingUserDataResetsLocalProgress) {
    setLocal(12, 900);
    kavren::UserProperty::shared()->set(UserData::kStageKey, 3);
    Settings::set(Settings::kTutorialShown, true);
    startBound();
    store()->deleteUserData();
    // Read before waitIdle: the local reset is complete when deleteUserData returns. Coins go back
    // to the starting amount, not to zero.
    EXPECT_EQ(level(), 0);
    EXPECT_EQ(kavren::UserProperty::shared()->getInt(UserData::kStageKey), 0);
    EXPECT_EQ(coins(), kInitialCoins);
    EXPECT_FALSE(Settings::getBool(Settings::kTutorialShown, false));
    waitIdle();
    EXPECT_EQ(apiServer().requestCount(), 0u);  // the level goes back without a push
}

}  // namespace
}  // namespace account_test
