/*
 * Runs a real HTTP server on a loopback port inside the test process, so that client code is
 * tested over actual sockets. A request is turned into a SeenRequest and recorded, matched against
 * the routes, and the resulting Reply is written out, possibly compressed, paused at a gate or cut
 * short. Server threads and the test thread share the routes, the recorded requests and the gates
 * under one mutex, which is not held while a handler runs or a body is sent. A second helper holds
 * a port that refuses connections.
 */
#include "tests/support/LocalServer.h"

#include <cstdlib>

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>

namespace engine::test {

namespace {

std::string gzipped(const std::string& text) {
    z_stream stream{};
    // 15 + 16: a gzip wrapper rather than a bare zlib one.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    // deflateBound gives an upper limit for the compressed size, so a single deflate call with
    // Z_FINISH is enough; total_out then trims the unused end.
    std::string out(deflateBound(&stream, text.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

bool isServerNote(const std::string& name) {
    // httplib adds the socket's addresses as pseudo headers.
    return name == "LOCAL_ADDR" || name == "LOCAL_PORT" || name == "REMOTE_ADDR" || name == "REMOTE_PORT";
}

SeenRequest seenFrom(const httplib::Request& req) {
    SeenRequest seen;
    seen.method = req.method;
    seen.path = req.path;
    for (const auto& [name, value] : req.params) seen.params.emplace(name, value);
    for (const auto& [name, value] : req.headers) {
        // Headers are kept as a list, so a name sent several times keeps each of its values.
        if (!isServerNote(name)) seen.headers.emplace_back(name, value);
    }
    seen.body = req.body;
    return seen;
}

void applyReply(const Reply& reply, httplib::Response& res) {
    res.status = reply.status;
    for (const auto& [name, value] : reply.headers) res.set_header(name, value);
    // The body is shared because the content provider below runs after this function has returned.
    auto body = std::make_shared<std::string>(reply.gzip ? gzipped(reply.body) : reply.body);
    if (reply.gzip) res.set_header("Content-Encoding", "gzip");
    if (body->empty() && !reply.cutAfter) {
        res.set_content("", reply.contentType);
        return;
    }
    // The full size is still announced when the reply is cut. With a body of 1000 bytes and
    // cutAfter 300, the provider sends 300 bytes and then returns false, so the client sees the
    // transfer break off.
    size_t limit = std::min(reply.cutAfter.value_or(body->size()), body->size());
    bool cut = reply.cutAfter.has_value();
    size_t pauseAt = reply.pauseGate ? std::min(reply.pauseAfter, body->size()) : body->size();
    auto gate = reply.pauseGate;
    // A content provider of known length is sent as is: httplib compresses only plain bodies.
    res.set_content_provider(
        body->size(), reply.contentType,
        [body, limit, cut, pauseAt, gate](size_t offset, size_t length, httplib::DataSink& sink) {
            if (offset >= limit) return !cut;
            if (gate && offset == pauseAt) gate->wait();
            size_t end = std::min(offset + length, limit);
            // A chunk ends exactly at the pause point, or the equality test above could be stepped
            // over. With pauseAfter 400 and 1000 bytes, the first call sends at most 400, and the
            // call at offset 400 waits for the gate before it sends more.
            if (offset < pauseAt) end = std::min(end, pauseAt);
            sink.write(body->data() + offset, end - offset);
            return true;
        });
}

}  // namespace

std::vector<std::string> SeenRequest::headerValues(const std::string& name) const {
    std::vector<std::string> values;
    for (const auto& [key, value] : headers) {
        // HTTP header names are case-insensitive, so "content-type" finds "Content-Type".
        if (strcasecmp(key.c_str(), name.c_str()) == 0) values.push_back(value);
    }
    return values;
}

std::string SeenRequest::header(const std::string& name) const {
    auto values = headerValues(name);
    return values.empty() ? std::string() : values.front();
}

std::string SeenRequest::param(const std::string& name) const {
    auto it = params.find(name);
    return it == params.end() ? std::string() : it->second;
}

Reply Reply::text(std::string body, int status) {
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

Reply Reply::json(std::string body, int status) {
    Reply reply = text(std::move(body), status);
    reply.contentType = "application/json";
    return reply;
}

Reply Reply::brokenJson() { return json("{\"code\": 0, \"data\": [1, 2,"); }

std::string Reply::fileBytes(size_t size) {
    std::string bytes(size, '\0');
    // The content depends only on the position, so a test can rebuild what it expects from the
    // size. The i / 251 term breaks the period of 256 that i * 31 alone would have: byte 0 is 0
    // but byte 256 is 1, so a block written at the wrong offset shows up.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 31 + i / 251) & 0xff);
    return bytes;
}

Reply Reply::file(size_t size) {
    Reply reply = text(fileBytes(size));
    reply.contentType = "application/octet-stream";
    return reply;
}

void Gate::open() {
    {
        std::lock_guard lock(_mutex);
        _open = true;
    }
    _changed.notify_all();
}

void Gate::wait() {
    std::unique_lock lock(_mutex);
    // Checking the flag covers both a gate opened before the wait and a spurious wake-up. Once
    // open, a gate holds nobody.
    _changed.wait(lock, [this] { return _open; });
}

bool Gate::isOpen() const {
    std::lock_guard lock(_mutex);
    return _open;
}

LocalServer::LocalServer() = default;

LocalServer::~LocalServer() {
    std::vector<std::shared_ptr<Gate>> gates;
    {
        std::lock_guard lock(_mutex);
        gates = _gates;
    }
    // Gates open before the server stops: a server thread still waiting at one would keep the join
    // below from returning. The list is copied first so that no gate is opened under the server's
    // lock.
    for (auto& gate : gates) gate->open();
    if (_server) _server->stop();
    if (_thread.joinable()) _thread.join();
}

bool LocalServer::start() {
    if (_server) return _port > 0;
    _server = std::make_unique<httplib::Server>();
    // One request per connection: an idle kept-alive connection would hold `stop` for seconds.
    _server->set_keep_alive_max_count(1);
    auto handle = [this](const httplib::Request& req, httplib::Response& res) {
        SeenRequest seen = seenFrom(req);
        {
            std::lock_guard lock(_mutex);
            // Recorded before the reply is made, so a request already counts while its handler
            // runs or its body waits at a gate.
            _seen.push_back(seen);
        }
        applyReply(answer(seen), res);
    };
    const char* any = ".*";
    _server->Get(any, handle);
    _server->Post(any, handle);
    _server->Put(any, handle);
    _server->Delete(any, handle);
    _server->Patch(any, handle);
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0) return false;
    _baseUrl = "http://127.0.0.1:" + std::to_string(_port);
    // The socket already listens, so clients may connect before the loop below begins.
    auto ended = std::make_shared<std::atomic<bool>>(false);
    _thread = std::thread([this, ended] {
        _server->listen_after_bind();
        ended->store(true);
    });
    // httplib ignores `stop` until its loop runs: wait for it, or a quick teardown would hang.
    while (!_server->is_running() && !ended->load()) std::this_thread::sleep_for(std::chrono::microseconds(100));
    return !ended->load();
}

Reply LocalServer::answer(const SeenRequest& request) {
    Handler handler;
    {
        std::lock_guard lock(_mutex);
        // The search runs from the newest route to the oldest, so a test can override an earlier
        // route by adding another. regex_match needs the whole path to fit: "/a" does not match
        // "/a/b".
        for (auto it = _routes.rbegin(); it != _routes.rend(); ++it) {
            if (it->method == request.method && std::regex_match(request.path, it->pattern)) {
                handler = it->handler;
                break;
            }
        }
    }
    if (!handler) return Reply::text("no route for " + request.method + " " + request.path, 404);
    try {
        // The handler is a copy and runs without the lock, so it may take its time, add routes or
        // read the recorded requests without a deadlock.
        return handler(request);
    } catch (const std::exception& e) {
        return Reply::text(std::string("handler threw: ") + e.what(), 500);
    }
}

void LocalServer::route(const std::string& method, const std::string& pathPattern, Handler handler) {
    std::lock_guard lock(_mutex);
    // A malformed pattern throws std::regex_error here, in the test that adds the route, not later
    // on a server thread.
    _routes.push_back({method, std::regex(pathPattern), std::move(handler)});
}

void LocalServer::route(const std::string& method, const std::string& pathPattern, Reply reply) {
    route(method, pathPattern, [reply = std::move(reply)](const SeenRequest&) { return reply; });
}

std::shared_ptr<Gate> LocalServer::makeGate() {
    auto gate = std::make_shared<Gate>();
    std::lock_guard lock(_mutex);
    // The server keeps its own reference so that its destructor can open a gate the test left
    // closed.
    _gates.push_back(gate);
    return gate;
}

std::vector<SeenRequest> LocalServer::requests() const {
    std::lock_guard lock(_mutex);
    return _seen;
}

size_t LocalServer::requestCount() const {
    std::lock_guard lock(_mutex);
    return _seen.size();
}

void LocalServer::clearRequests() {
    std::lock_guard lock(_mutex);
    _seen.clear();
}

RefusedPort::~RefusedPort() {
    if (_socket >= 0) ::close(_socket);
}

// The socket is bound but never put into the listening state, so connections to its port are
// refused while the port stays taken until the destructor closes it. A second call keeps the same
// port.
bool RefusedPort::init() {
    if (_socket >= 0) return true;
    _socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (_socket < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname then reports which.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(_socket);
        _socket = -1;
        return false;
    }
    _port = ntohs(address.sin_port);
    return true;
}

LocalServer& apiServer() {
    // Created on the first call and never destroyed, so one server lasts for the whole process and
    // its thread is not joined at exit. The environment variable is set in that first call too,
    // and only when the server started. Routes and recorded requests carry over from test to test.
    static LocalServer* server = [] {
        auto* s = new LocalServer();
        if (s->start()) ::setenv("GAME_API_BASE_URL", (s->baseUrl() + "/api/").c_str(), 1);
        return s;
    }();
    return *server;
}

}  // namespace engine::test
