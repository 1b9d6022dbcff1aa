#pragma once
// A real HTTP server on an ephemeral 127.0.0.1 port for tests (and the host's API stand-in):
// routes set by the test answer with status, body, headers and content type; every request seen
// is recorded. Bodies are sent exactly as given, never compressed behind the test's back: only a
// reply marked `gzip` is gzip-encoded (with "Content-Encoding: gzip"), whatever the client asks.
// Faults: late answers (a handler waiting on a `Gate`; every gate opens at teardown), error
// statuses, broken JSON, connections cut mid-body. `RefusedPort` gives an address that refuses.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace engine::test {

struct SeenRequest {
    std::string method;
    std::string path;
    std::multimap<std::string, std::string> params;  // query parameters
    // As the server parsed them: grouped by name, lines of one name in arrival order.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // Values of the header with this name (any case), in arrival order.
    std::vector<std::string> headerValues(const std::string& name) const;
    // The first value, "" when missing.
    std::string header(const std::string& name) const;
    std::string param(const std::string& name) const;
};

// A latch a handler waits on to answer late. `open` lets every waiter go, once and for all.
class Gate {
public:
    void open();
    void wait();
    bool isOpen() const;

private:
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    bool _open = false;
};

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    std::vector<std::pair<std::string, std::string>> headers;
    bool gzip = false;
    // Close the connection after this many body bytes; the announced length stays the full body.
    std::optional<size_t> cutAfter;
    // Send this many body bytes, then wait for `pauseGate` (from `LocalServer::makeGate`) to open.
    size_t pauseAfter = 0;
    std::shared_ptr<Gate> pauseGate;

    static Reply text(std::string body, int status = 200);
    static Reply json(std::string body, int status = 200);
    static Reply brokenJson();
    // `size` bytes of a repeating pattern, as a file to download (see `fileBytes`).
    static Reply file(size_t size);
    static std::string fileBytes(size_t size);
};

class LocalServer {
public:
    using Handler = std::function<Reply(const SeenRequest&)>;

    LocalServer();
    ~LocalServer();  // opens every gate, stops the server and waits for its thread
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Binds a free port and starts serving in its own thread; false when no port could be bound.
    bool start();
    int port() const { return _port; }
    const std::string& baseUrl() const { return _baseUrl; }  // "http://127.0.0.1:<port>"
    std::string url(const std::string& path) const { return _baseUrl + path; }

    // `pathPattern` must match the whole path (a regular expression). The route added last wins
    // among those that match; unmatched requests get 404. Safe while serving.
    void route(const std::string& method, const std::string& pathPattern, Handler handler);
    void route(const std::string& method, const std::string& pathPattern, Reply reply);

    // A gate owned by the server, opened at teardown at the latest.
    std::shared_ptr<Gate> makeGate();

    std::vector<SeenRequest> requests() const;
    size_t requestCount() const;
    void clearRequests();

private:
    struct Route {
        std::string method;
        std::regex pattern;
        Handler handler;
    };
    Reply answer(const SeenRequest& request);

    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = -1;
    std::string _baseUrl;
    mutable std::mutex _mutex;
    std::vector<Route> _routes;
    std::vector<SeenRequest> _seen;
    std::vector<std::shared_ptr<Gate>> _gates;
};

// A socket bound to 127.0.0.1 but never listening, held while this lives: connecting to its
// address is refused, and no other program can take the port meanwhile.
class RefusedPort {
public:
    RefusedPort() = default;
    ~RefusedPort();
    RefusedPort(const RefusedPort&) = delete;
    RefusedPort& operator=(const RefusedPort&) = delete;

    bool init();
    int port() const { return _port; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }

private:
    int _socket = -1;
    int _port = -1;
};

// The one stand-in of the game's API server of a test process, started on first use. The game
// reads its base address once, so GAME_API_BASE_URL is pointed at it before anything asks.
LocalServer& apiServer();

}  // namespace engine::test
