#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "framework/base/Json.h"
#include "framework/net/NetworkUtils.h"
#include "framework/utils/Digest.h"
#include "host/ApiServer.h"
#include "tests/support/EngineTest.h"

namespace host {
namespace {

using engine::network::HttpRequest;
using kavren::NetworkUtils;

// The outcome of one request. body is filled for refused requests too, which lets a test read the
// error text; calls shows whether the callback ran exactly once.
struct Result {
    int calls = 0;
    bool ok = false;
    nlohmann::json body;
};

// Requests go through the game's own HTTP layer against the stand-in's base address.
class ApiServerTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(server.start());
        // The first hook reads the token when it is asked, so a change to the member counts from
        // the next request on. The second one only counts sign-outs.
        NetworkUtils::setSessionHooks({[this] { return token; }, [this] { ++signOuts; }});
    }
    void TearDown() override {
        // The hooks hold a pointer to this fixture and are kept outside it, so they must be
        // removed before the fixture is destroyed.
        NetworkUtils::setSessionHooks({});
        EngineTest::TearDown();
    }

    Result call(HttpRequest::Type method, const std::string& path, const nlohmann::json& body = nullptr) {
        Result result;
        // A null body is sent as empty text, because dump() would turn it into the word "null".
        std::string text = body.is_null() ? std::string() : body.dump();
        NetworkUtils::send(server.baseUrl(), method, path, {}, text, "application/json",
                           [&result](bool ok, const std::string& answer) {
                               ++result.calls;
                               result.ok = ok;
                               result.body = kavren::parseJson(answer);
                           });
        // The callback writes to a local by reference, so the answer must be in before this
        // function returns.
        waitIdle();
        EXPECT_EQ(result.calls, 1) << path;
        return result;
    }

    // Replaces the stored token, so later requests belong to the newest account. Earlier accounts
    // remain on the server but are out of reach unless the test has saved their token.
    Result registerAccount() {
        Result r = call(HttpRequest::Type::POST, "user/register",
                        {{"package_name", "com.example"}, {"country", "DE"}, {"timezone", "UTC"}});
        token = kavren::opt<std::string>(r.body, "token", "");
        return r;
    }

    ApiServer server;
    // Empty until registerAccount() runs, which is how a test makes requests without a session.
    std::string token;
    int signOuts = 0;
};

TEST_F(ApiServerTest, RegisterGivesAFreshAnonymousAccountEachTime) {
    Result first = registerAccount();
    ASSERT_TRUE(first.ok);
    // Copied now, because the second registration overwrites the member.
    std::string firstToken = token;
    Result second = registerAccount();
    ASSERT_TRUE(second.ok);

    EXPECT_EQ(first.body["type"], 0);
    EXPECT_GT(first.body["id"].get<int>(), 0);
    EXPECT_NE(first.body["id"], second.body["id"]);
    EXPECT_EQ(firstToken.size(), 32u);
    EXPECT_NE(firstToken, token);
    EXPECT_EQ(server.accountCount(), 2u);
    EXPECT_EQ(server.baseUrl(), "http://127.0.0.1:" + std::to_string(server.port()) + "/api/");
}

// One sign-in provider: the path and proof to send, then the account type and display name
// expected back.
struct BindCase {
    const char* path;
    nlohmann::json body;
    int type;
    const char* name;
};

// A bind changes the type of the existing account and makes no new one, so id and token must stay
// the same. The name comes from "name" for Facebook and "fullName" for Apple; the Google request
// carries none, so it stays empty.
TEST_F(ApiServerTest, BindsSetTheProviderAndKeepTheAccount) {
    const BindCase cases[] = {
        {"user/bindGoogle", {{"idToken", "g-id"}}, 3, ""},
        {"user/bindFacebook", {{"uid", "fb1"}, {"name", "Ana"}, {"avatar", "http://a/p.png"}, {"accessToken", "t"}}, 1,
         "Ana"},
        {"user/bindApple",
         {{"uid", "ap"}, {"fullName", "Bo"}, {"identityToken", "it"}, {"authorizationCode", "c"}}, 2, "Bo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // A new account for each provider, so that no case starts from one already bound.
        Result reg = registerAccount();
        Result bound = call(HttpRequest::Type::POST, c.path, c.body);
        ASSERT_TRUE(bound.ok);
        EXPECT_EQ(bound.body["type"], c.type);
        EXPECT_EQ(bound.body["id"], reg.body["id"]);
        EXPECT_EQ(bound.body["token"], token);
        EXPECT_EQ(bound.body["name"], c.name);
    }
}

TEST_F(ApiServerTest, SessionPathsRefuseUnknownTokensAndMissingProof) {
    Result noToken = call(HttpRequest::Type::POST, "user/bindGoogle", {{"idToken", "g"}});
    EXPECT_FALSE(noToken.ok);
    EXPECT_EQ(noToken.body["error"], "invalid session");

    registerAccount();
    // Three different refusals with a valid session: an empty proof, a Facebook bind without its
    // access token, and an unknown path.
    EXPECT_FALSE(call(HttpRequest::Type::POST, "user/bindGoogle", {{"idToken", ""}}).ok);
    EXPECT_FALSE(call(HttpRequest::Type::POST, "user/bindFacebook", {{"uid", "x"}}).ok);
    EXPECT_FALSE(call(HttpRequest::Type::GET, "no/such/path").ok);
    // The count also covers the first request above: being refused without any token does not sign
    // the player out, nor does a bad request with a good one.
    EXPECT_EQ(signOuts, 0);

    token = "not-a-token";
    EXPECT_FALSE(call(HttpRequest::Type::GET, "accountData/v2").ok);
    EXPECT_EQ(signOuts, 1);  // a 403 to the current token: the game signs out
}

TEST_F(ApiServerTest, CloudCopyAndAchievementsRoundTrip) {
    registerAccount();
    // A new account answers with an empty object rather than null or an error.
    EXPECT_EQ(call(HttpRequest::Type::GET, "accountData/v2").body["payload"], nlohmann::json::object());
    ASSERT_TRUE(call(HttpRequest::Type::POST, "accountData/v2", {{"lv", 12}, {"coins", 340}}).ok);
    EXPECT_EQ(call(HttpRequest::Type::GET, "accountData/v2").body["payload"],
              (nlohmann::json{{"lv", 12}, {"coins", 340}}));

    nlohmann::json group = {{"t", "special"}, {"l", {{{"id", 1}, {"date", 50}}, {{"id", 2}, {"date", 60}}}}};
    ASSERT_TRUE(call(HttpRequest::Type::POST, "accountData/achievement", {{"achievements", {group}}}).ok);
    // The groups are pushed under "achievements" but come back under "accountAchievements" inside
    // the payload.
    EXPECT_EQ(call(HttpRequest::Type::GET, "accountData/achievement").body["payload"]["accountAchievements"],
              nlohmann::json::array({group}));
    // A value that is not a list is refused as a whole, unlike faulty items inside a list, which
    // are skipped.
    EXPECT_FALSE(call(HttpRequest::Type::POST, "accountData/achievement", {{"achievements", 3}}).ok);
    EXPECT_TRUE(call(HttpRequest::Type::POST, "accountData/achievement").ok);  // no body: nothing to keep
    EXPECT_TRUE(call(HttpRequest::Type::POST, "user/extInfo", {{"lang", "en"}}).ok);
}

TEST_F(ApiServerTest, PushedAchievementsMergeIntoOneGroupPerKindKeepingTheEarlierDate) {
    registerAccount();
    auto push = [this](const nlohmann::json& groups) {
        EXPECT_TRUE(call(HttpRequest::Type::POST, "accountData/achievement", {{"achievements", groups}}).ok);
    };
    // One device, then another that knows one card earlier, one later and one new.
    push(nlohmann::json::parse(R"([{"t":"collection","l":[{"id":12001,"date":500},{"id":12003,"date":500}]},
                                   {"t":"special","l":[{"id":7,"date":300}]}])"));
    // Card 12001 takes the earlier date, min(500, 400) = 400, and 12003 keeps min(500, 900) = 500.
    // 13002 is new and is added. The items without a numeric id, the group without a kind, the
    // bare string and the group whose list is text are all dropped, yet the request still
    // succeeds. The empty "special" list removes nothing.
    push(nlohmann::json::parse(R"([{"t":"collection","l":[{"id":12001,"date":400},{"id":12003,"date":900},
                                                          {"id":13002,"date":700},{"id":"x","date":1},{"date":2}]},
                                   {"t":"special","l":[]},{"l":[{"id":1,"date":1}]},"junk",
                                   {"t":"collection","l":"not a list"}])"));
    // Arrays compare in order, so this also fixes the order: collection before special, and the
    // new card after the known ones.
    EXPECT_EQ(call(HttpRequest::Type::GET, "accountData/achievement").body["payload"]["accountAchievements"],
              nlohmann::json::parse(R"([{"t":"collection","l":[{"id":12001,"date":400},{"id":12003,"date":500},
                                                               {"id":13002,"date":700}]},
                                        {"t":"special","l":[{"id":7,"date":300}]}])"));
}

TEST_F(ApiServerTest, AProviderCloudCopyJoinsTheAccountAtItsBind) {
    // "cards" is a string that contains JSON, not a nested object, and must come back as the same
    // text.
    server.setProviderCloudCopy(
        {{"lv", 30}, {"coins", 900}, {"cards", R"({"12":[{"idx":0,"p":3}]})"}},
        nlohmann::json::parse(R"([{"t":"special","l":[{"id":7,"date":300}]}])"));
    registerAccount();
    ASSERT_TRUE(call(HttpRequest::Type::POST, "accountData/v2", {{"lv", 2}, {"coins", 100}}).ok);
    ASSERT_TRUE(call(HttpRequest::Type::POST, "accountData/achievement",
                     nlohmann::json::parse(R"({"achievements":[{"t":"special","l":[{"id":7,"date":800},
                                                                                      {"id":8,"date":800}]}]})"))
                    .ok);
    // Before the bind the account has only its own copy.
    EXPECT_EQ(call(HttpRequest::Type::GET, "accountData/v2").body["payload"]["lv"], 2);

    ASSERT_TRUE(call(HttpRequest::Type::POST, "user/bindGoogle", {{"idToken", "g-id"}}).ok);
    // The account's own level 2 and 100 coins give way to the provider's 30 and 900.
    EXPECT_EQ(call(HttpRequest::Type::GET, "accountData/v2").body["payload"],
              (nlohmann::json{{"lv", 30}, {"coins", 900}, {"cards", R"({"12":[{"idx":0,"p":3}]})"}}));
    // Achievements are merged instead of replaced: card 7 takes min(800, 300) = 300, and card 8,
    // known only to the account, keeps 800.
    EXPECT_EQ(call(HttpRequest::Type::GET, "accountData/achievement").body["payload"]["accountAchievements"],
              nlohmann::json::parse(R"([{"t":"special","l":[{"id":7,"date":300},{"id":8,"date":800}]}])"));
    // A failed bind brings nothing.
    registerAccount();
    // The provider copy is still set on the server at this point, so the empty payload below shows
    // that only a successful bind brings it in.
    EXPECT_FALSE(call(HttpRequest::Type::POST, "user/bindGoogle", {{"idToken", ""}}).ok);
    EXPECT_EQ(call(HttpRequest::Type::GET, "accountData/v2").body["payload"], nlohmann::json::object());
}

TEST_F(ApiServerTest, DeleteEndsTheSessionAndTheLogHidesTokens) {
    registerAccount();
    // Saved for the search of the log at the end of the test.
    std::string deletedToken = token;
    EXPECT_TRUE(call(HttpRequest::Type::DELETE, "user").ok);
    EXPECT_EQ(server.accountCount(), 0u);
    // The fixture still sends the deleted account's token, so this is refused with the 403 seen in
    // the log below.
    EXPECT_FALSE(call(HttpRequest::Type::POST, "event", {{"e", 1}}).ok);

    auto log = server.takeLog();
    EXPECT_EQ(log, (std::vector<std::string>{"POST /api/user/register -> 200", "DELETE /api/user -> 200",
                                             "POST /api/event -> 403"}));
    for (const auto& line : log) EXPECT_EQ(line.find(deletedToken), std::string::npos);
    // takeLog() empties the log as it returns it, so a second call directly after finds nothing.
    EXPECT_TRUE(server.takeLog().empty());
}

// The level list: packed copies first (their fixed addresses), then packages made at start and
// served at loopback addresses, each with the digest of the bytes served.
TEST_F(ApiServerTest, TheLevelListNeedsASessionAndNamesPackagesItServes) {
    // No account is registered yet, so the token is empty and the list is refused.
    EXPECT_EQ(call(HttpRequest::Type::GET, "puzzles/default?start=1&length=100").ok, false);
    registerAccount();
    Result list = call(HttpRequest::Type::GET, "puzzles/default?start=1&length=100");
    ASSERT_TRUE(list.ok);
    EXPECT_EQ(list.body["code"], 200);
    const nlohmann::json& puzzles = list.body["payload"]["puzzles"];
    // The expected values are read from the same packed data the app carries, so the test follows
    // that data when it changes.
    const nlohmann::json packed = kavren::parseMsgPackFile("puzzles/meta");
    ASSERT_TRUE(packed.is_object());
    ASSERT_EQ(puzzles.size(), packed["p"].size() + ApiServer::kExtraLevels);
    EXPECT_EQ(list.body["payload"]["total"], server.levelCount());
    for (size_t k = 0; k < packed["p"].size(); ++k) EXPECT_EQ(puzzles[k], packed["p"][k]);
    const std::string loopback = "http://127.0.0.1:" + std::to_string(server.port()) + "/packages/";
    // Starts after the packed levels: only the extra ones are served from loopback, and the test
    // does not download from the packed addresses.
    for (size_t k = packed["p"].size(); k < puzzles.size(); ++k) {
        const std::string url = puzzles[k]["data"]["resource"];
        ASSERT_TRUE(url.starts_with(loopback)) << url;
        std::string bytes;
        bool done = false;
        // Sent through the HTTP client directly because the address is absolute and lies outside
        // the API's base path.
        auto* request = new HttpRequest();
        request->setUrl(url);
        request->setRequestType(HttpRequest::Type::GET);
        request->setResponseCallback([&](engine::network::HttpClient*, engine::network::HttpResponse* response) {
            done = true;
            // Any other status leaves bytes empty, so a failed download shows up as a digest
            // mismatch below.
            if (response->getResponseCode() == 200) bytes = response->getResponseDataString();
        });
        engine::network::HttpClient::getInstance()->send(request);
        // Gives back the reference from new; from here on the request's life is in the hands of
        // the client.
        request->release();
        waitIdle();
        ASSERT_TRUE(done) << url;
        EXPECT_EQ(kavren::computeMD5(bytes), puzzles[k]["data"]["md5"]) << url;
    }
    Result window = call(HttpRequest::Type::GET, "puzzles/default?start=5&length=2");
    ASSERT_EQ(window.body["payload"]["puzzles"].size(), 2u);
    // start counts from 1, so start=5 with length=2 begins at index 4 of the full list.
    EXPECT_EQ(window.body["payload"]["puzzles"][0], puzzles[4]);
}

TEST_F(ApiServerTest, TheSpecialPathsAnswerWithOrWithoutASessionFromThePackedCopies) {
    const nlohmann::json packed = kavren::parseMsgPackFile("special/catalogs");
    ASSERT_TRUE(packed.is_object());
    // The same comparison runs before and after registering, so a session must make no difference
    // to the catalogues.
    for (bool session : {false, true}) {
        if (session) registerAccount();
        Result catalogs = call(HttpRequest::Type::GET, "category/special");
        ASSERT_TRUE(catalogs.ok) << session;
        EXPECT_EQ(catalogs.body["code"], 200);
        const nlohmann::json& categories = catalogs.body["payload"]["categories"];
        ASSERT_EQ(categories.size(), packed["c"].size());
        for (size_t i = 0; i < categories.size(); ++i) {
            nlohmann::json expected = packed["c"][i];
            // Only the puzzle count may differ from the packed category, raised by the number of
            // new puzzles. The change is made to a copy, because the packed value is used again
            // below.
            expected["attr"]["puzzlesCount"] = expected["attr"]["puzzlesCount"].get<int>() + ApiServer::kNewSpecialPuzzles;
            EXPECT_EQ(categories[i], expected) << "more puzzles than the app was packed with";
        }
    }
    const int id = packed["c"][0]["id"];
    const int count = packed["c"][0]["attr"]["puzzlesCount"].get<int>() + ApiServer::kNewSpecialPuzzles;
    const nlohmann::json list = kavren::parseMsgPackFile("special/puzzle_" + std::to_string(id))["puzzles"];
    ASSERT_FALSE(list.empty());
    const std::string path = "category/special/" + std::to_string(id) + "/puzzles";
    Result all = call(HttpRequest::Type::GET, path + "?start=1&length=100");
    ASSERT_TRUE(all.ok);
    const nlohmann::json& puzzles = all.body["payload"]["puzzles"];
    ASSERT_EQ(static_cast<int>(puzzles.size()), count);
    // Only the packed puzzles can be compared one by one; the new ones follow them and are covered
    // by the size check above.
    for (size_t k = 0; k < list.size(); ++k) EXPECT_EQ(puzzles[k], list[k]) << k;
    struct Row {
        std::string query;
        size_t size;
        int firstIndex;  // 0-based position of the first entry
    };
    // start=2 with length=3 gives indices 1 to 3. start=count leaves a single entry, at count - 1,
    // however many are asked for. A start past the end and a length of 0 both succeed with an
    // empty page.
    const Row rows[] = {{"?start=2&length=3", 3, 1}, {"?start=" + std::to_string(count) + "&length=5", 1, count - 1},
                        {"?start=" + std::to_string(count + 1) + "&length=5", 0, 0}, {"?start=1&length=0", 0, 0}};
    for (const Row& row : rows) {
        Result page = call(HttpRequest::Type::GET, path + row.query);
        ASSERT_TRUE(page.ok) << row.query;
        ASSERT_EQ(page.body["payload"]["puzzles"].size(), row.size) << row.query;
        // An empty page has no first entry to compare.
        if (row.size) {
            EXPECT_EQ(page.body["payload"]["puzzles"][0], puzzles[static_cast<size_t>(row.firstIndex)]) << row.query;
        }
    }
    // An unknown id is an error, while a page past the end of a known catalogue is merely empty.
    EXPECT_FALSE(call(HttpRequest::Type::GET, "category/special/999/puzzles?start=1&length=5").ok) << "no such catalogue";
}

// --- bonus tokens and the rate dialog's comments ---

TEST_F(ApiServerTest, ABonusTokenGrantsItsRewardUntilItsRedemptionIsReported) {
    struct Row {
        const char* token;
        nlohmann::json payload;
    };
    // A token is a kind followed by an amount, so COINS150 gives type COIN with count 150. Status
    // 0 carries rewards; status 2 answers a missing amount, a zero amount or an unknown kind. The
    // request itself succeeds in each case.
    const Row rows[] = {
        {"COINS150", {{"status", 0}, {"rewards", {{{"type", "COIN"}, {"count", 150}}}}}},
        {"LEVEL12", {{"status", 0}, {"rewards", {{{"type", "LEVEL"}, {"count", 12}}}}}},
        {"COINS", {{"status", 2}}},
        {"COINS0", {{"status", 2}}},
        {"GEMS5", {{"status", 2}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.token);
        Result got = call(HttpRequest::Type::GET, std::string("bonus/consume/") + row.token + "/multiple");
        ASSERT_TRUE(got.ok);
        EXPECT_EQ(got.body.value("payload", nlohmann::json()), row.payload);
    }
    // Asking for a bonus does not use it up; this report does. LEVEL12 is asked for twice without
    // a report and still answers 0 below, while COINS150 changes to status 1.
    EXPECT_TRUE(call(HttpRequest::Type::POST, "bonus/consume/COINS150").ok);
    EXPECT_FALSE(call(HttpRequest::Type::POST, "bonus/consume/GEMS5").ok) << "no such bonus";
    Result again = call(HttpRequest::Type::GET, "bonus/consume/COINS150/multiple");
    EXPECT_EQ(again.body["payload"], (nlohmann::json{{"status", 1}})) << "claimed";
    EXPECT_EQ(call(HttpRequest::Type::GET, "bonus/consume/LEVEL12/multiple").body["payload"]["status"], 0);

    // The search text is the common start of three tokens used above, so a single check covers
    // them all.
    for (const std::string& line : server.takeLog()) EXPECT_EQ(line.find("COINS"), std::string::npos) << line;
}

TEST_F(ApiServerTest, FeedbackTakesStarsAndATextAndLogsNoComment) {
    // An empty comment is accepted, but the field must be there and hold a string, as the refused
    // bodies below show. Stars of 0 and 6 fall just outside the range.
    EXPECT_TRUE(call(HttpRequest::Type::POST, "feedback", {{"star", 4}, {"content", "secret words"}}).ok);
    EXPECT_TRUE(call(HttpRequest::Type::POST, "feedback", {{"star", 1}, {"content", ""}}).ok);
    for (const nlohmann::json& bad : {nlohmann::json{{"star", 0}, {"content", "x"}}, nlohmann::json{{"star", 6}, {"content", "x"}},
                                      nlohmann::json{{"star", 3}}, nlohmann::json{{"star", 3}, {"content", 5}}})
        EXPECT_FALSE(call(HttpRequest::Type::POST, "feedback", bad).ok) << bad.dump();
    const std::vector<std::string> log = server.takeLog();
    // The log keeps the length of the comment and not its words: "secret words" is 6 + 1 + 5 = 12
    // bytes. This entry comes before the log line of the request itself.
    EXPECT_EQ(log.front(), "feedback: 4 stars, a comment of 12 bytes");
    for (const std::string& line : log) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

// Needs no fixture, since loggedPath is static and works on the text alone. Only the path segment
// after "consume/" is replaced; what follows it, a further segment or a query, is kept, and other
// paths pass unchanged.
TEST(ApiServerLogTest, BonusTokensAreHiddenInLoggedPaths) {
    EXPECT_EQ(ApiServer::loggedPath("/api/bonus/consume/T0K/multiple"), "/api/bonus/consume/<token>/multiple");
    EXPECT_EQ(ApiServer::loggedPath("/api/bonus/consume/T0K"), "/api/bonus/consume/<token>");
    EXPECT_EQ(ApiServer::loggedPath("/api/bonus/consume/T0K?x=1"), "/api/bonus/consume/<token>?x=1");
    EXPECT_EQ(ApiServer::loggedPath("/api/feedback"), "/api/feedback");
}

}  // namespace
}  // namespace host
