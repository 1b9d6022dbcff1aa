/*
 * Sends requests from the shared HTTP client to a local server and checks the answer, what the
 * server received and what the client recorded as sent. The fixture's send() builds and sends the
 * request inside a frame, and the response callback copies its findings into an Answer owned by
 * the test. Tests then call waitIdle() to have the answer delivered, so the Answer must outlive
 * that call. Parameterized suites cover methods, status codes and connection faults; gates delay
 * replies for the timeout and lifetime tests.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/net/HttpClient.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LocalServer.h"

namespace engine::test {
namespace {

using network::HttpClient;
using network::HttpRequest;
using network::HttpResponse;

// What the response callback saw, copied out so that nothing points into the response afterwards.
// The call counter reveals both a missing and a repeated answer.
struct Answer {
    int calls = 0;
    bool succeed = false;
    long code = 0;
    std::string body;
    std::string error;
    std::string tag;
    std::string contentEncoding;
    uint64_t frame = 0;
    bool onMainThreadInTick = false;
};

class HttpClientTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(server.start());
        // The client is a singleton, so its record of sent requests and its timeouts survive from
        // test to test. Resetting them here also undoes the one-second read timeout set by the
        // fault test.
        auto* client = HttpClient::getInstance();
        client->clearSentRequests();
        client->setTimeoutForConnect(30);
        client->setTimeoutForRead(60);
    }

    // Sends from inside a frame, as game code does; returns that frame's number.
    uint64_t send(HttpRequest::Type type, const std::string& url, Answer& answer,
                  const std::vector<std::string>& headers = {}, const std::string& body = "") {
        uint64_t sentFrame = 0;
        auto mainThread = std::this_thread::get_id();
        // Capturing the locals by reference works because the tick at the end of send() runs this
        // lambda before they go out of scope.
        director()->runOnMainThread([&, mainThread] {
            auto* request = new HttpRequest();
            request->setRequestType(type);
            request->setUrl(url);
            request->setHeaders(headers);
            request->setRequestData(body.data(), body.size());
            request->setTag("tag-" + url);
            // This callback runs after send() has returned, so it copies the thread id. The answer
            // stays a reference to the caller's object.
            request->setResponseCallback([&answer, mainThread, this](HttpClient*, HttpResponse* response) {
                ++answer.calls;
                answer.succeed = response->isSucceed();
                answer.code = response->getResponseCode();
                answer.body = response->getResponseDataString();
                answer.error = response->getErrorBuffer();
                answer.tag = response->getHttpRequest()->getTag();
                answer.contentEncoding = response->getResponseHeader("content-encoding");
                answer.frame = director()->getFrameCount();
                // Being on the right thread is not enough: the answer must also arrive while the
                // director is running a tick.
                answer.onMainThreadInTick = std::this_thread::get_id() == mainThread && director()->isInTick();
            });
            HttpClient::getInstance()->send(request);
            // Gives up the creator's reference. From here on the client's own reference keeps the
            // request alive until its answer is delivered.
            request->release();
            sentFrame = director()->getFrameCount();
        });
        // Runs the queued lambda, so the request is sent and sentFrame is filled in before it is
        // returned.
        tick(0);
        return sentFrame;
    }

    LocalServer server;
};

// One method with its request and the expected reply. An empty requestBody means that the server
// must see an empty body as well.
struct MethodCase {
    const char* name;
    HttpRequest::Type type;
    const char* method;
    const char* path;
    const char* requestBody;
    int status;
    const char* replyBody;
};

// Makes GoogleTest print the case's name rather than its bytes when a test fails.
void PrintTo(const MethodCase& c, std::ostream* os) { *os << c.name; }

class HttpMethodTest : public HttpClientTest, public ::testing::WithParamInterface<MethodCase> {};

TEST_P(HttpMethodTest, AnswersOnALaterTickWithStatusAndBody) {
    const MethodCase& c = GetParam();
    server.route(c.method, c.path, Reply::text(c.replyBody, c.status));
    Answer answer;
    uint64_t sentFrame = send(c.type, server.url(c.path), answer, {}, c.requestBody);
    // send() has already run one tick, the one in which the request went out, and the answer must
    // not have come in it.
    EXPECT_EQ(answer.calls, 0) << "answered in the frame that sent it";

    waitIdle();
    ASSERT_EQ(answer.calls, 1);
    EXPECT_GT(answer.frame, sentFrame);
    EXPECT_TRUE(answer.onMainThreadInTick);
    EXPECT_TRUE(answer.succeed);
    EXPECT_EQ(answer.code, c.status);
    EXPECT_EQ(answer.body, c.replyBody);
    EXPECT_EQ(answer.tag, "tag-" + server.url(c.path));

    // Checked at both ends: first as it arrived at the server, then as the client recorded it. The
    // exact count of one relies on the record being cleared in SetUp().
    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, c.method);
    EXPECT_EQ(seen[0].path, c.path);
    EXPECT_EQ(seen[0].body, c.requestBody);

    auto sent = HttpClient::getInstance()->getSentRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, c.method);
    EXPECT_EQ(sent[0].url, server.url(c.path));
    EXPECT_EQ(sent[0].body, c.requestBody);
}

const MethodCase kMethodCases[] = {
    {"Get", HttpRequest::Type::GET, "GET", "/hello", "", 200, "hello there"},
    {"Post", HttpRequest::Type::POST, "POST", "/items", "{\"a\":1}", 201, "created"},
    {"Put", HttpRequest::Type::PUT, "PUT", "/items/7", "name=seven", 200, "updated"},
    {"Delete", HttpRequest::Type::DELETE, "DELETE", "/items/7", "", 200, "deleted"},
};
INSTANTIATE_TEST_SUITE_P(Methods, HttpMethodTest, ::testing::ValuesIn(kMethodCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpClientTest, RequestHeadersArriveInOrderWithTheQuery) {
    server.route("POST", "/headers", Reply::text("ok"));
    // X-Trace appears three times with other headers in between. The repeats must be neither
    // merged nor dropped and must keep their order: first, second, third.
    const std::vector<std::string> headers = {"X-Trace:first", "Zeta:z", "X-Trace:second",
                                              "Content-Type:application/json", "X-Trace:third"};
    Answer answer;
    // The route is registered without the query. The server matches the path alone and offers
    // level and lang as parameters.
    send(HttpRequest::Type::POST, server.url("/headers?level=3&lang=pt-BR"), answer, headers, "{}");
    waitIdle();

    ASSERT_EQ(answer.calls, 1);
    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].headerValues("X-Trace"), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(seen[0].header("Zeta"), "z");
    EXPECT_EQ(seen[0].header("Content-Type"), "application/json");
    EXPECT_EQ(seen[0].body, "{}");
    EXPECT_EQ(seen[0].param("level"), "3");
    EXPECT_EQ(seen[0].param("lang"), "pt-BR");
    auto sent = HttpClient::getInstance()->getSentRequests();
    ASSERT_EQ(sent.size(), 1u);
    // The client records the headers exactly as given, as "Name:value" strings in the order of the
    // call.
    EXPECT_EQ(sent[0].headers, headers);
}

struct StatusCase {
    const char* name;
    Reply reply;
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

class HttpStatusTest : public HttpClientTest, public ::testing::WithParamInterface<StatusCase> {};

// An error status is still a delivered answer: succeed is true, the error text is empty, and the
// code and body tell the caller what happened. The downloader, in contrast, reports such a status
// as a failure.
TEST_P(HttpStatusTest, ArrivesAsAnAnswerWithItsCodeAndBody) {
    const StatusCase& c = GetParam();
    // The path is a pattern, so "/api/.*" matches "/api/thing".
    server.route("GET", "/api/.*", c.reply);
    Answer answer;
    send(HttpRequest::Type::GET, server.url("/api/thing"), answer);
    waitIdle();

    ASSERT_EQ(answer.calls, 1);
    EXPECT_TRUE(answer.succeed);
    EXPECT_EQ(answer.code, c.reply.status);
    EXPECT_EQ(answer.body, c.reply.body);
    EXPECT_EQ(answer.error, "");
}

const StatusCase kStatusCases[] = {
    {"Forbidden", Reply::text("forbidden", 403)},
    {"ServerError", Reply::json("{\"error\":\"boom\"}", 500)},
    {"BrokenJson", Reply::brokenJson()},
};
INSTANTIATE_TEST_SUITE_P(Statuses, HttpStatusTest, ::testing::ValuesIn(kStatusCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Faults in which no HTTP response is received, unlike the status cases above.
enum class Fault { RefusedConnection, ReadTimeout };

// Used both for failure messages and for the test names, so the texts must remain valid in a test
// name.
const char* faultName(Fault fault) { return fault == Fault::RefusedConnection ? "RefusedConnection" : "ReadTimeout"; }
void PrintTo(Fault fault, std::ostream* os) { *os << faultName(fault); }

class HttpFaultTest : public HttpClientTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(HttpFaultTest, AnswersExactlyOnceWithAnErrorText) {
    // Lives at test scope so that it is still there when the connection is attempted. It is set up
    // for the refused case alone.
    RefusedPort refused;
    std::shared_ptr<Gate> gate;
    std::string url;
    if (GetParam() == Fault::RefusedConnection) {
        ASSERT_TRUE(refused.init());
        url = refused.baseUrl() + "/nothing";
    } else {
        gate = server.makeGate();
        // The handler blocks until the gate opens, so no reply can arrive before the read timeout.
        // It holds its own copy of the gate.
        server.route("GET", "/slow", [gate](const SeenRequest&) {
            gate->wait();
            return Reply::text("too late");
        });
        // Replaces the 60 set by the fixture, which would make the test wait far longer.
        HttpClient::getInstance()->setTimeoutForRead(1);
        url = server.url("/slow");
    }
    Answer answer;
    send(HttpRequest::Type::GET, url, answer);
    waitIdle();

    ASSERT_EQ(answer.calls, 1);
    EXPECT_TRUE(answer.onMainThreadInTick);
    EXPECT_FALSE(answer.succeed);
    // No status line was received, so the code stays 0; the error text is what explains the
    // failure.
    EXPECT_EQ(answer.code, 0);
    EXPECT_NE(answer.error, "");
    EXPECT_EQ(answer.body, "");

    // The gate is null in the refused case, where no request reaches the server.
    if (gate) {
        EXPECT_EQ(server.requestCount(), 1u) << "the request reached the server before timing out";
        // Lets the blocked handler finish with a reply that is now too late. The wait and the
        // extra tick below give it the chance to cause a second callback, which must not happen.
        gate->open();
    }
    waitIdle();
    tick(0);
    EXPECT_EQ(answer.calls, 1);
}

INSTANTIATE_TEST_SUITE_P(Faults, HttpFaultTest, ::testing::Values(Fault::RefusedConnection, Fault::ReadTimeout),
                         [](const auto& info) { return std::string(faultName(info.param)); });

TEST_F(HttpClientTest, GzipBodyArrivesDecoded) {
    std::string text;
    // 500 similar fragments make a long body that compresses well. It is compared as plain text,
    // so it need not be a complete JSON document.
    for (int i = 0; i < 500; ++i) text += "{\"level\":" + std::to_string(i) + ",\"name\":\"garden\"},";
    Reply reply = Reply::json(text);
    reply.gzip = true;
    server.route("GET", "/packed", reply);

    Answer answer;
    // The caller asks for gzip itself. The response header still says gzip although the body is
    // handed over decoded, which shows that it was compressed on the way.
    send(HttpRequest::Type::GET, server.url("/packed"), answer, {"Accept-Encoding:gzip"});
    waitIdle();

    ASSERT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.contentEncoding, "gzip") << "the body must have travelled encoded";
    EXPECT_EQ(answer.body, text);
    EXPECT_EQ(server.requests().at(0).header("Accept-Encoding"), "gzip");
}

TEST_F(HttpClientTest, HoldsTheRequestUntilItsAnswerIsDelivered) {
    auto gate = server.makeGate();
    server.route("GET", "/held", [gate](const SeenRequest&) {
        gate->wait();
        return Reply::text("now");
    });
    // Taken before the request exists, as the baseline for both comparisons below.
    long before = Ref::liveObjects();
    Answer answer;
    send(HttpRequest::Type::GET, server.url("/held"), answer);
    // The gate still holds the reply, so the request cannot have been finished and freed yet.
    EXPECT_GT(Ref::liveObjects(), before) << "the caller released its reference; the client holds one";

    gate->open();
    waitIdle();
    ASSERT_EQ(answer.calls, 1);
    // The tag is read from the request inside the callback, so the request must still be alive at
    // that moment.
    EXPECT_EQ(answer.tag, "tag-" + server.url("/held"));
    EXPECT_EQ(answer.body, "now");
    // Back at the baseline: once the answer is delivered, the client has let go of the request and
    // of whatever it created for the response.
    EXPECT_EQ(Ref::liveObjects(), before);
}

}  // namespace
}  // namespace engine::test
