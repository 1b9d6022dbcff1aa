#pragma once
// A loopback HTTP/1.1 server on a plain socket that takes each request as the client sent it:
// the request line, the header lines in arrival order and the body of the announced
// Content-Length, nothing decoded. The server library refuses some bodies before any handler runs
// (a multipart body without a line break after its close delimiter, which RFC 2046 allows and
// NetworkUtils::UPLOAD sends), so the stand-ins of outside services that take uploads read them
// here. One request per connection, answered by the handler on the server's one thread.
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace host {

struct RawRequest {
    std::string method;
    std::string target;  // path and query as sent
    std::vector<std::pair<std::string, std::string>> headers;  // names as sent, in arrival order
    std::string body;

    // The first value of the header with this name (any case); "" when missing.
    std::string header(const std::string& name) const;
};

struct RawReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

class RawHttpServer {
public:
    using Handler = std::function<RawReply(const RawRequest&)>;

    explicit RawHttpServer(Handler handler) : _handler(std::move(handler)) {}
    ~RawHttpServer();  // stops and waits for the server's thread
    RawHttpServer(const RawHttpServer&) = delete;
    RawHttpServer& operator=(const RawHttpServer&) = delete;

    // Binds a free 127.0.0.1 port and serves in its own thread; false when no port could be bound.
    bool start();
    void stop();
    int port() const { return _port; }
    // "http://127.0.0.1:<port>"; "" before start.
    std::string baseUrl() const;

private:
    void serve(int client);

    Handler _handler;
    int _socket = -1;
    int _port = -1;
    std::thread _acceptor;
};

// Reads one request from `bytes` (a whole request as received); false while the head or the
// announced body is incomplete or the head is not HTTP. Exposed for tests and fuzzing.
bool parseRawRequest(const std::string& bytes, RawRequest& request);

}  // namespace host
