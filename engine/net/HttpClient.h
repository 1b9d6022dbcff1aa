#pragma once
// The one shared HTTP client. `send` works through libcurl on a background thread and calls the
// request's callback exactly once, on the main thread in a later tick, also when no answer came.
// Time-outs are settings of the client in seconds, taken by each request when it is sent.
// Every request sent is recorded (method, address, headers, body) for tests and the host, and so
// is every request whose answer has not been delivered yet.
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine::network {

class HttpClient {
public:
    static HttpClient* getInstance();

    // Retains the request until its answer has been delivered.
    void send(HttpRequest* request);

    int getTimeoutForConnect() const { return _connectTimeout; }
    void setTimeoutForConnect(int seconds) { _connectTimeout = seconds; }
    // The longest wait for more bytes once connected.
    int getTimeoutForRead() const { return _readTimeout; }
    void setTimeoutForRead(int seconds) { _readTimeout = seconds; }

    struct SentRequest {
        std::string method;
        std::string url;
        std::vector<std::string> headers;
        std::string body;
        std::string tag;
    };
    std::vector<SentRequest> getSentRequests() const;
    void clearSentRequests();

    struct PendingRequest {
        std::string method;
        std::string url;
        std::chrono::steady_clock::time_point sentAt;
    };
    // Sent and not yet answered on the main thread, in sending order. Thread safe.
    std::vector<PendingRequest> getPendingRequests() const;

private:
    HttpClient() = default;

    int _connectTimeout = 30;
    int _readTimeout = 60;
    mutable std::mutex _logMutex;
    std::vector<SentRequest> _sent;
    // Each expires when its answer's delivery is done with it.
    std::vector<std::weak_ptr<const PendingRequest>> _pending;
};

}  // namespace engine::network
