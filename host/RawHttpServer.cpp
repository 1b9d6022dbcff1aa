/*
 * Serves HTTP on a loopback socket, one connection after another on a single thread. start() binds
 * and launches the thread, which accepts a client and passes it to serve(); that gathers bytes
 * until parseRawRequest finds a whole request, calls the handler and sends its reply. The handler
 * therefore runs on the server's thread, and anything it shares with other threads needs its own
 * protection. stop() ends the accept loop and joins the thread before the socket is closed.
 */
#include "host/RawHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>

#include "engine/base/Ascii.h"

namespace host {

namespace {

// 64 MiB, 67108864 bytes, for head and body together. It is tested between reads, so the data may
// pass it by up to one buffer.
constexpr size_t kMaxRequestBytes = 64u << 20;

const char* reasonPhrase(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 413: return "Payload Too Large";
        default: return status >= 500 ? "Server Error" : "Status";
    }
}

std::string trimmed(const std::string& text) {
    size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) return "";
    size_t end = text.find_last_not_of(" \t");
    return text.substr(start, end - start + 1);
}

// Parses the head (up to and without the blank line); false when it is not a request head.
bool parseHead(const std::string& head, RawRequest& request) {
    size_t lineEnd = head.find("\r\n");
    std::string line = head.substr(0, lineEnd);
    size_t space1 = line.find(' ');
    size_t space2 = space1 == std::string::npos ? std::string::npos : line.find(' ', space1 + 1);
    // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the six characters
    // between them. A line with fewer than two spaces, or no "HTTP/" after the second, is refused.
    if (space1 == std::string::npos || space2 == std::string::npos || line.compare(space2 + 1, 5, "HTTP/") != 0)
        return false;
    request.method = line.substr(0, space1);
    request.target = line.substr(space1 + 1, space2 - space1 - 1);
    // serve() parses the same request again after each read, so headers from the earlier try must
    // go or they would pile up.
    request.headers.clear();
    while (lineEnd != std::string::npos) {
        size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        std::string header = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
        if (header.empty()) continue;
        size_t colon = header.find(':');
        if (colon == std::string::npos) return false;
        request.headers.emplace_back(header.substr(0, colon), trimmed(header.substr(colon + 1)));
    }
    return true;
}

// An empty text, which is also what a missing header gives, means no body. Otherwise the whole
// text must be a number that fits: "12x" stops early and fails, as do a minus sign and an
// overflow.
bool readLength(const std::string& text, size_t& length) {
    if (text.empty()) {
        length = 0;
        return true;
    }
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string RawRequest::header(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (engine::equalsIgnoringCase(key, name)) return value;
    return "";
}

bool parseRawRequest(const std::string& bytes, RawRequest& request) {
    size_t headEnd = bytes.find("\r\n\r\n");
    if (headEnd == std::string::npos || !parseHead(bytes.substr(0, headEnd), request)) return false;
    size_t length = 0;
    if (!readLength(request.header("Content-Length"), length)) return false;
    // Subtracting from the size, which is at least headEnd + 4 here, avoids the wrap-around that
    // adding a huge announced length could cause. Bytes after the body are ignored.
    if (bytes.size() - headEnd - 4 < length) return false;
    request.body = bytes.substr(headEnd + 4, length);
    return true;
}

RawHttpServer::~RawHttpServer() { stop(); }

// Must not be called again while the server runs, as assigning to a joinable std::thread ends the
// program.
bool RawHttpServer::start() {
    _socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port was left at 0, so the system picks a free one; getsockname reads back which.
    socklen_t length = sizeof(address);
    if (_socket < 0 || ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(_socket, 16) != 0 || ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (_socket >= 0) ::close(_socket);
        _socket = -1;
        return false;
    }
    _port = ntohs(address.sin_port);
    _acceptor = std::thread([this] {
        // The close sits in the loop's step, so it happens on each way out of serve(), early
        // returns included.
        for (int client; (client = ::accept(_socket, nullptr, nullptr)) >= 0; ::close(client)) serve(client);
    });
    return true;
}

// The shutdown wakes the thread blocked in accept, which then fails and ends the loop. Closing
// waits for the join, so the descriptor number cannot be reused while the thread still holds it. A
// second call does nothing. Call it from outside the handler, since a thread cannot join itself.
void RawHttpServer::stop() {
    if (_socket >= 0) ::shutdown(_socket, SHUT_RDWR);
    if (_acceptor.joinable()) _acceptor.join();
    if (_socket >= 0) ::close(_socket);
    _socket = -1;
}

std::string RawHttpServer::baseUrl() const { return _port > 0 ? "http://127.0.0.1:" + std::to_string(_port) : ""; }

void RawHttpServer::serve(int client) {
    std::string data;
    char buffer[65536];
    RawRequest request;
    RawReply reply;
    bool complete = false;
    while (!(complete = parseRawRequest(data, request))) {
        // A head that can never parse is answered at once instead of waiting for more.
        size_t headEnd = data.find("\r\n\r\n");
        size_t length = 0;
        if (headEnd != std::string::npos &&
            (!parseHead(data.substr(0, headEnd), request) || !readLength(request.header("Content-Length"), length)))
            break;
        if (data.size() > kMaxRequestBytes) break;
        ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        // The client closed or failed before its request was whole, so it gets no answer.
        if (n <= 0) return;
        data.append(buffer, static_cast<size_t>(n));
    }
    reply = complete ? _handler(request) : RawReply{400, "", "text/plain"};
    std::string answer = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonPhrase(reply.status) +
                         "\r\nContent-Type: " + reply.contentType + "\r\nContent-Length: " +
                         std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body;
    // send may take only part of the answer, so the rest is offered again. MSG_NOSIGNAL turns a
    // vanished client into an error return instead of a SIGPIPE that would end the process.
    for (size_t sent = 0; sent < answer.size();) {
        ssize_t n = ::send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

}  // namespace host
