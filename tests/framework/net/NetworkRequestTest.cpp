/*
 * Sends requests through NetworkUtils to the local API server and checks both ends: what the HTTP
 * client was given and what the server received, then what the callback was told. Most rules are
 * tables of cases run through parameterized fixtures built on NetworkTest. A test adds its route,
 * starts the call with a callback that records into a local Answer, lets the client go idle and
 * only then looks at the results. The fixture's token is read through the session hooks, so
 * changing it between sending and waiting plays a session that changes while a request is under
 * way.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Classes/AppConfig.h"
#include "tests/framework/net/NetworkFixture.h"

namespace kavren::test {
namespace {

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::test::Reply;

struct HeaderCase {
    const char* name;
    const char* token;
    const char* adjustId;
    const char* googleAdId;
    const char* country;
    // The full list of lines in sending order; it is compared as a whole, so an extra, missing or
    // misplaced line fails the case.
    std::vector<std::string> expected;
};
// googletest finds this overload by argument lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class NetworkHeaderTest : public NetworkTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(NetworkHeaderTest, CommonLinesFollowInOrderAndOnlyWhenNotEmpty) {
    const HeaderCase& c = GetParam();
    // The session hook returns this member when asked, so it has to be set before the request is
    // made.
    token = c.token;
    setJava(melvo::kMelvoClass, "getAdjustId", c.adjustId);
    setJava(melvo::kMelvoClass, "getGoogleAdId", c.googleAdId);
    setJava(melvo::kMelvoClass, "getCountry", c.country);
    apiServer().route("GET", api("headers"), Reply::json("{}"));
    Answer answer;
    NetworkUtils::GET("headers", record(answer));
    // The callback holds a reference to the local answer, so the test must not return while a
    // request is still running.
    waitIdle();

    ASSERT_EQ(answer.calls, 1);
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(lastSent().headers, c.expected);
    auto seen = apiServer().requests();
    ASSERT_EQ(seen.size(), 1u);
    // What left the machine: libcurl added no second encoding list and the token went as given.
    EXPECT_EQ(seen[0].headerValues("Accept-Encoding"), std::vector<std::string>{"gzip"});
    // For a guest this compares with an empty string; that the line is missing altogether is shown
    // by the header list above.
    EXPECT_EQ(seen[0].header("X-ZKB-SESSION-TOKEN"), c.token);
    EXPECT_EQ(seen[0].header("X-CLIENT"), "android/1.2.3/45");
}

const HeaderCase kHeaderCases[] = {
    {"GuestWithoutIds", "", "", "", "", {"Accept-Encoding:gzip", "X-CLIENT:android/1.2.3/45"}},
    {"EveryLine", "tok-1", "adj", "gaid", "DE",
     {"Accept-Encoding:gzip", "X-ZKB-SESSION-TOKEN:tok-1", "X-CLIENT:android/1.2.3/45", "X-DEVICE-AD-ID:adj",
      "X-GOOGLE-ID:gaid", "X-COUNTRY:DE"}},
    {"NoAdvertisingId", "tok-2", "adj", "", "FR",
     {"Accept-Encoding:gzip", "X-ZKB-SESSION-TOKEN:tok-2", "X-CLIENT:android/1.2.3/45", "X-DEVICE-AD-ID:adj",
      "X-COUNTRY:FR"}},
    {"OnlyCountry", "", "", "", "JP", {"Accept-Encoding:gzip", "X-CLIENT:android/1.2.3/45", "X-COUNTRY:JP"}},
};

INSTANTIATE_TEST_SUITE_P(Lines, NetworkHeaderTest, ::testing::ValuesIn(kHeaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetworkTest, CallerHeadersComeFirstInKeyOrder) {
    apiServer().route("GET", api("caller"), Reply::json("{}"));
    Answer answer;
    // The map sorts its keys, so X-A goes out first although X-B is written first here.
    NetworkUtils::GET("caller", {{"X-B", "2"}, {"X-A", "1"}}, record(answer));
    waitIdle();

    ASSERT_EQ(answer.calls, 1);
    auto lines = lastSent().headers;
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "X-A:1");
    EXPECT_EQ(lines[1], "X-B:2");
    EXPECT_EQ(lines[2], "Accept-Encoding:gzip");
    EXPECT_EQ(apiServer().requests().at(0).header("X-A"), "1");
}

TEST_F(NetworkTest, CreateRequestSetsFifteenSecondTimeoutsAndTheAddress) {
    auto* client = HttpClient::getInstance();
    HttpRequest* request = createRequest("user/register", {}, nullptr);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->getUrl(), apiServer().baseUrl() + "/api/user/register");
    EXPECT_EQ(request->getUrl(), kBaseUrl + "user/register");
    // The fixture set 30 and 60 beforehand, so reading 15 for both shows that createRequest
    // changed the shared client.
    EXPECT_EQ(client->getTimeoutForConnect(), 15);
    EXPECT_EQ(client->getTimeoutForRead(), 15);
    EXPECT_TRUE(request->getRequestData().empty());
    // createRequest leaves the caller a reference, which has to be given back even when the
    // request is never sent.
    request->release();
}

TEST_F(NetworkTest, EmptyBaseSendsNothingAndAnswersFalseInALaterTick) {
    EXPECT_EQ(createRequest("", "user", {}, nullptr), nullptr);
    // The fixture started this at 60, so the timeouts are set even when the empty base yields no
    // request.
    EXPECT_EQ(HttpClient::getInstance()->getTimeoutForRead(), 15);

    Answer answer;
    NetworkUtils::send("", HttpRequest::Type::GET, "user", {}, "", nullptr, record(answer));
    // The callback must not run inside send: a caller may still be setting up its own state when
    // send returns. The next tick, even one of zero length, delivers the answer.
    EXPECT_EQ(answer.calls, 0);
    tick(0);
    EXPECT_EQ(answer.calls, 1);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.body, "");
    // Waiting once more would bring out a second answer, if there were one.
    waitIdle();
    EXPECT_EQ(answer.calls, 1);
    EXPECT_TRUE(HttpClient::getInstance()->getSentRequests().empty());
}

// One way of posting and what should come of it. The post function hides which POST overload is
// called, so text, bytes and JSON all share the same checks.
struct BodyCase {
    const char* name;
    std::function<void(NetworkCallback)> post;
    std::string body;         // what the server receives
    const char* contentType;  // null: no content lines at all
};
void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.name; }

class NetworkBodyTest : public NetworkTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(NetworkBodyTest, BodyAndContentLines) {
    const BodyCase& c = GetParam();
    apiServer().route("POST", api("body"), Reply::json("{\"done\":true}"));
    Answer answer;
    c.post(record(answer));
    waitIdle();

    ASSERT_EQ(answer.calls, 1);
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.body, "{\"done\":true}");
    auto sent = lastSent();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.body, c.body);
    // The content lines come last, after the common ones. The min keeps the start of the range
    // inside the vector when there are fewer than two lines.
    std::vector<std::string> tail(sent.headers.end() - std::min<size_t>(2, sent.headers.size()), sent.headers.end());
    if (c.contentType) {
        EXPECT_EQ(tail, (std::vector<std::string>{std::string("Content-Type:") + c.contentType,
                                                   "Content-Length:" + std::to_string(c.body.size())}));
    } else {
        // With start position 0, rfind only matches at the beginning of the line, so npos means
        // the line does not start with "Content-".
        for (const auto& line : sent.headers) EXPECT_EQ(line.rfind("Content-", 0), std::string::npos) << line;
    }
    auto seen = apiServer().requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].body, c.body);
    // This holds for an empty post too: the client was given no length line, yet the server still
    // sees "Content-Length: 0", added further down by the HTTP library.
    EXPECT_EQ(seen[0].header("Content-Length"), std::to_string(c.body.size()));
}

// Null text, empty text, JSON null and empty JSON containers all count as no body, while the
// number 0 is a value and is sent as "0". The explicit length 3 keeps the leading zero byte in the
// expected bytes. JSON objects keep their keys sorted, so "l" is written before "n".
const BodyCase kBodyCases[] = {
    {"Text", [](auto cb) { NetworkUtils::POST("body", std::string("a=1&b"), cb); }, "a=1&b",
     "application/octet-stream"},
    {"EmptyText", [](auto cb) { NetworkUtils::POST("body", std::string(), cb); }, "", nullptr},
    {"NullText", [](auto cb) { NetworkUtils::POST("body", static_cast<const char*>(nullptr), cb); }, "", nullptr},
    {"Bytes", [](auto cb) { NetworkUtils::POST("body", std::vector<uint8_t>{0, 255, 'x'}, cb); },
     std::string("\0\xff" "x", 3), "application/octet-stream"},
    {"JsonObject", [](auto cb) { NetworkUtils::POST("body", nlohmann::json{{"a", 1}}, cb); }, "{\"a\":1}",
     "application/json"},
    {"JsonUtf8", [](auto cb) { NetworkUtils::POST("body", nlohmann::json{{"n", "\xc3\xa9 x"}, {"l", {1, 2}}}, cb); },
     "{\"l\":[1,2],\"n\":\"\xc3\xa9 x\"}", "application/json"},
    {"JsonEmptyObject", [](auto cb) { NetworkUtils::POST("body", nlohmann::json::object(), cb); }, "", nullptr},
    {"JsonEmptyArray", [](auto cb) { NetworkUtils::POST("body", nlohmann::json::array(), cb); }, "", nullptr},
    {"JsonNull", [](auto cb) { NetworkUtils::POST("body", nlohmann::json(), cb); }, "", nullptr},
    {"JsonNumber", [](auto cb) { NetworkUtils::POST("body", nlohmann::json(0), cb); }, "0", "application/json"},
};

INSTANTIATE_TEST_SUITE_P(Posts, NetworkBodyTest, ::testing::ValuesIn(kBodyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetworkTest, DeleteAndGetSendNoBody) {
    apiServer().route("DELETE", api("user"), Reply::json("{}"));
    apiServer().route("GET", api("accountData/v2"), Reply::json("{\"payload\":{}}"));
    Answer deleted, fetched;
    NetworkUtils::DELETE("user", record(deleted));
    NetworkUtils::GET("accountData/v2", record(fetched));
    waitIdle();

    EXPECT_EQ(deleted.calls, 1);
    EXPECT_TRUE(deleted.ok);
    EXPECT_EQ(fetched.body, "{\"payload\":{}}");
    auto seen = apiServer().requests();
    ASSERT_EQ(seen.size(), 2u);
    // Both requests must pass the same checks, so the order in which they arrived does not matter.
    for (const auto& request : seen) {
        EXPECT_EQ(request.body, "");
        EXPECT_EQ(request.header("Content-Type"), "");
    }
}

struct StatusCase {
    const char* name;
    Reply reply;
    bool ok;
    std::string body;
};
void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

class NetworkStatusTest : public NetworkTest, public ::testing::WithParamInterface<StatusCase> {};

// Success means exactly 200, so even 201 is reported as a failure. The callback gets the body
// either way, which lets a caller read the server's error text.
TEST_P(NetworkStatusTest, OnlyTwoHundredIsSuccessAndTheBodyIsKept) {
    const StatusCase& c = GetParam();
    apiServer().route("GET", api("status"), c.reply);
    Answer answer;
    NetworkUtils::GET("status", record(answer));
    waitIdle();

    ASSERT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.ok, c.ok);
    EXPECT_EQ(answer.body, c.body);
}

Reply gzipped(const std::string& body) {
    Reply reply = Reply::json(body);
    reply.gzip = true;
    return reply;
}

// Broken JSON still counts as success, because this layer hands on text and does not parse it. The
// gzip case expects the plain text back, so unpacking is done before the callback runs.
const StatusCase kStatusCases[] = {
    {"Ok", Reply::json("{\"id\":7}"), true, "{\"id\":7}"},
    {"ServerError", Reply::json("{\"error\":\"db down\"}", 500), false, "{\"error\":\"db down\"}"},
    {"NotFound", Reply::text("missing", 404), false, "missing"},
    {"Created", Reply::json("{}", 201), false, "{}"},
    {"BrokenJsonStillText", Reply::brokenJson(), true, "{\"code\": 0, \"data\": [1, 2,"},
    {"GzipDecoded", gzipped("{\"levels\":[1,2,3],\"text\":\"aaaaaaaaaaaaaaaa\"}"), true,
     "{\"levels\":[1,2,3],\"text\":\"aaaaaaaaaaaaaaaa\"}"},
};

INSTANTIATE_TEST_SUITE_P(Answers, NetworkStatusTest, ::testing::ValuesIn(kStatusCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The token when the request was sent, the token when its answer comes in, and the number of
// sign-outs that should follow.
struct RejectCase {
    const char* name;
    const char* tokenAtSend;
    const char* tokenAtAnswer;
    int status;
    int signOuts;
};
void PrintTo(const RejectCase& c, std::ostream* os) { *os << c.name; }

class NetworkRejectTest : public NetworkTest, public ::testing::WithParamInterface<RejectCase> {};

TEST_P(NetworkRejectTest, SignsOutOnlyForTheCurrentToken) {
    const RejectCase& c = GetParam();
    apiServer().route("POST", api("reject"), Reply::json("{\"error\":\"session\"}", c.status));
    token = c.tokenAtSend;
    Answer answer;
    NetworkUtils::POST("reject", nlohmann::json{{"a", 1}}, record(answer));
    // The assignment must stay between the POST and the wait: any later and the answer would be
    // judged with the old token, so the stale cases would test nothing.
    token = c.tokenAtAnswer;  // answers arrive in a later tick, after this
    waitIdle();

    ASSERT_EQ(answer.calls, 1);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.body, "{\"error\":\"session\"}");
    EXPECT_EQ(signOuts, c.signOuts);
    // The fixture writes sign-outs and callbacks into the same list, so this proves that the
    // session is already closed when the callback runs.
    if (c.signOuts) {
        EXPECT_EQ(answer.events, (std::vector<std::string>{"signOut", "callback"}));
    }
}

// A sign-out needs all three: status 403, a token that was not empty at sending, and the same
// token still in use. With "old" sent and "new" current, the rejection belongs to an earlier
// session and must not end the new one. A 401 leaves the session alone even when the token
// matches.
const RejectCase kRejectCases[] = {
    {"CurrentToken", "tok", "tok", 403, 1},
    {"NoToken", "", "", 403, 0},
    {"TokenGainedMeanwhile", "", "new", 403, 0},
    {"StaleToken", "old", "new", 403, 0},
    {"SignedOutMeanwhile", "old", "", 403, 0},
    {"OtherFailure", "tok", "tok", 401, 0},
};

INSTANTIATE_TEST_SUITE_P(Rules, NetworkRejectTest, ::testing::ValuesIn(kRejectCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetworkTest, RefusedConnectionAnswersOnceWithTheErrorText) {
    engine::test::RefusedPort refused;
    ASSERT_TRUE(refused.init());
    // With a token set, the zero sign-outs checked below mean that a failed connection is not
    // taken for a rejected session.
    token = "tok";
    Answer answer;
    NetworkUtils::send(refused.baseUrl() + "/api/", HttpRequest::Type::GET, "user", {}, "", nullptr, record(answer));
    waitIdle();
    // The extra half second gives a second callback time to show up, so that the count of one
    // means something.
    tick(0.5f);

    EXPECT_EQ(answer.calls, 1);
    EXPECT_FALSE(answer.ok);
    EXPECT_FALSE(answer.body.empty());
    EXPECT_EQ(signOuts, 0);
}

TEST_F(NetworkTest, TimeOutAnswersOnce) {
    // The gate holds the server's handler back, so no reply can arrive before the client's time is
    // up.
    auto gate = apiServer().makeGate();
    apiServer().route("GET", api("slow"), [gate](const engine::test::SeenRequest&) {
        gate->wait();
        return Reply::json("{}");
    });
    Answer answer;
    // Built and sent by hand, since createRequest itself sets the timeouts to 15; the shorter
    // value has to be set after it and before send.
    HttpRequest* request = createRequest("slow", {}, record(answer));
    ASSERT_NE(request, nullptr);
    // The request takes the client's setting when sent: one second instead of fifteen.
    HttpClient::getInstance()->setTimeoutForRead(1);
    HttpClient::getInstance()->send(request);
    request->release();
    waitIdle();
    // Opened only after the client has given up: earlier the request could succeed, and without it
    // the handler would stay blocked. The tick then shows that the late reply causes no second
    // callback.
    gate->open();
    tick(0.5f);

    EXPECT_EQ(answer.calls, 1);
    EXPECT_FALSE(answer.ok);
    EXPECT_FALSE(answer.body.empty());
}

struct OfflineCase {
    const char* status;
    bool offline;
};

// Case and spaces count, so "Offline" and "offline " mean online, and so does an empty answer from
// the Java side.
TEST_F(NetworkTest, OfflineOnlyForTheExactWord) {
    const OfflineCase cases[] = {{"offline", true}, {"Offline", false}, {"", false}, {"wifi", false}, {"offline ", false}};
    for (const auto& c : cases) {
        setJava(melvo::kMelvoClass, "getNetworkStatus", c.status);
        EXPECT_EQ(NetworkUtils::isOffline(), c.offline) << '"' << c.status << '"';
    }
}

}  // namespace
}  // namespace kavren::test
