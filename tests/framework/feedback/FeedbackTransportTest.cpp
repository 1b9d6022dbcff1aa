/*
 * Tests how the feedback dialog's static functions send requests, against a local server. Each
 * request is looked at twice: as handed to the HTTP client, where header order is visible, and as
 * the server received it. The answer callback is recorded, and waitIdle has to run before its
 * result or the last sent request is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "framework/feedback/FeedbackDialog.h"
#include "tests/framework/net/NetworkFixture.h"

namespace kavren::test {
namespace {

using engine::test::LocalServer;
using engine::test::RefusedPort;
using engine::test::Reply;
using nlohmann::json;

class FeedbackTransportTest : public NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        ASSERT_TRUE(service.start());
        // With a session token set, a request that added the game's common headers would carry it,
        // so the check for empty headers has something to catch.
        token = "session-token";
    }

    LocalServer service;
};

TEST_F(FeedbackTransportTest, PostSendsCompactJsonWithLengthFirstAndNoCommonHeaders) {
    service.route("POST", "/api/v2/feedbackinsert", Reply::json(R"({"code":0})"));
    Answer answer;
    // The keys are given as b, a but sent as a, b, because the JSON library keeps object keys
    // sorted.
    json value = {{"b", 1}, {"a", "\xC3\xA9"}};
    FeedbackDialog::POST(service.url("/api/v2/feedbackinsert"), value, record(answer));
    waitIdle();

    ASSERT_EQ(answer.calls, 1);
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.body, R"({"code":0})");
    // The length counts bytes: the accented letter takes two, which makes this body 16 long.
    const std::string body = "{\"a\":\"\xC3\xA9\",\"b\":1}";
    auto sent = lastSent();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.headers, (std::vector<std::string>{"Content-Length:" + std::to_string(body.size()),
                                                       "Content-Type:application/json"}));
    auto seen = service.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].body, body);
    for (const char* name : {"X-ZKB-SESSION-TOKEN", "X-CLIENT", "X-COUNTRY", "X-DEVICE-AD-ID", "X-GOOGLE-ID"})
        EXPECT_EQ(seen[0].header(name), "") << name;
    // The timeouts belong to the shared client, so they are read from it after the request and not
    // from the request.
    auto* client = engine::network::HttpClient::getInstance();
    EXPECT_EQ(client->getTimeoutForConnect(), 15);
    EXPECT_EQ(client->getTimeoutForRead(), 15);
}

// The length header goes in front and the caller's headers follow in their given order, unsorted.
// With an empty body no headers are sent at all, not even the one the caller passed.
TEST_F(FeedbackTransportTest, RawPostKeepsTheCallersHeaderOrderAndAnEmptyBodyGoesBare) {
    service.route("POST", "/raw", Reply::text("fine"));
    Answer withBody, empty;
    FeedbackDialog::rawPost(service.url("/raw"), {"Z-First:1", "A-Second:2"}, "xyz", record(withBody));
    waitIdle();
    EXPECT_EQ(lastSent().headers, (std::vector<std::string>{"Content-Length:3", "Z-First:1", "A-Second:2"}));
    FeedbackDialog::rawPost(service.url("/raw"), {"Z-First:1"}, "", record(empty));
    waitIdle();
    EXPECT_TRUE(lastSent().headers.empty());
    EXPECT_TRUE(lastSent().body.empty());
    EXPECT_TRUE(withBody.ok);
    EXPECT_TRUE(empty.ok);
}

// The request is only built here and never sent, so the test adopts it in order to release it at
// the end. The headers are passed as b, a and come out sorted.
TEST_F(FeedbackTransportTest, CreateRequestWritesOneLinePerHeaderInKeyOrder) {
    Answer answer;
    engine::RefPtr<engine::network::HttpRequest> request;
    request = engine::adoptRef(FeedbackDialog::createRequest(service.url("/x"), {{"b", "2"}, {"a", "1"}}, record(answer)));
    EXPECT_EQ(request->getHeaders(), (std::vector<std::string>{"a:1", "b:2"}));
    EXPECT_EQ(request->getUrl(), service.url("/x"));
}

// An error status still passes its body to the callback, with ok false; a refused connection has
// no body to pass. The 403 row matters most for the last check, because a refusal by this service
// must not end the player's session.
TEST_F(FeedbackTransportTest, FailuresAnswerFalseAndNeverSignOut) {
    RefusedPort refused;
    ASSERT_TRUE(refused.init());
    service.route("POST", "/missing", Reply::text("no such page", 404));
    service.route("POST", "/forbidden", Reply::text("denied", 403));
    const struct {
        const char* name;
        std::string url;
        std::string body;
    } cases[] = {
        {"404 with a body", service.url("/missing"), "no such page"},
        {"403", service.url("/forbidden"), "denied"},
        {"refused port", refused.baseUrl() + "/api/v2/feedbackinsert", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Answer answer;
        FeedbackDialog::POST(c.url, json{{"k", 1}}, record(answer));
        waitIdle();
        ASSERT_EQ(answer.calls, 1);
        EXPECT_FALSE(answer.ok);
        EXPECT_EQ(answer.body, c.body);
    }
    EXPECT_EQ(signOuts, 0);
}

}  // namespace
}  // namespace kavren::test
