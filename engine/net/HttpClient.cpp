/*
 * Sends requests through the shared curl worker and delivers their answers on the main thread.
 * `send` logs the request, creates the response and builds an `HttpTransfer`, which takes what it
 * needs from the request up front and gathers headers and body on the worker thread. Its
 * `onFinished` then queues a main-thread step that fills the response, calls the callback and lets
 * go of everything held. The lists of sent and pending requests are guarded by `_logMutex`.
 */
#include "engine/net/HttpClient.h"

#include <strings.h>

#include <memory>

#include "engine/base/Director.h"
#include "engine/base/InFlight.h"
#include "engine/base/Log.h"
#include "engine/net/CurlWorker.h"

namespace engine::network {

const char* methodName(HttpRequest::Type type) {
    switch (type) {
        case HttpRequest::Type::GET: return "GET";
        case HttpRequest::Type::POST: return "POST";
        case HttpRequest::Type::PUT: return "PUT";
        case HttpRequest::Type::DELETE: return "DELETE";
    }
    return "GET";
}

// Finds the first line whose name matches, ignoring case. For "Content-Type: text/html" and the
// name "content-type" the colon is at 12, equal to the name's length, and the value starts at 14
// after the blank. Comparing the colon's position keeps a shorter name from matching a longer
// header. A header with an empty value gives the same result as a missing one.
std::string HttpResponse::getResponseHeader(const std::string& name) const {
    for (const auto& line : _headers) {
        auto colon = line.find(':');
        if (colon != name.size() || strncasecmp(line.c_str(), name.c_str(), name.size()) != 0) continue;
        auto start = line.find_first_not_of(" \t", colon + 1);
        return start == std::string::npos ? std::string() : line.substr(start);
    }
    return {};
}

namespace {

// What the worker learns; applied to the response on the main thread.
struct HttpResult {
    bool succeed = false;
    long code = 0;
    std::vector<char> body;
    std::vector<std::string> headers;
    std::string error;
};

class HttpTransfer : public CurlTransfer {
public:
    // Runs on the thread that calls `send`. The body is copied into `_body` because libcurl keeps
    // only a pointer to the bytes it posts; `_body` must therefore stay unchanged until the
    // transfer ends.
    HttpTransfer(const HttpRequest& request, HttpResponse* response, long connectTimeout, long readTimeout,
                 std::shared_ptr<const HttpClient::PendingRequest> pending)
        : _response(response), _pending(std::move(pending)), _body(request.getRequestData()) {
        CURL* curl = easy();
        if (!curl) return;
        applyCommonOptions(request.getUrl(), connectTimeout, readTimeout);
        bool expectGiven = false;
        for (const auto& line : request.getHeaders()) {
            _headerList = curl_slist_append(_headerList, line.c_str());
            if (strncasecmp(line.c_str(), "Expect:", 7) == 0) expectGiven = true;
        }
        // No "Expect: 100-continue" round trip for larger bodies unless the caller asks for it.
        if (!expectGiven) _headerList = curl_slist_append(_headerList, "Expect:");
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, _headerList);

        auto type = request.getRequestType();
        if (type == HttpRequest::Type::GET) {
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        } else {
            // This replaces only the method word. A PUT is set up like a POST and sent under the
            // name PUT.
            if (type != HttpRequest::Type::POST) curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, methodName(type));
            // A DELETE without data skips the body options altogether, whereas an empty POST or
            // PUT still announces a body of length 0.
            if (type != HttpRequest::Type::DELETE || !_body.empty()) {
                curl_easy_setopt(curl, CURLOPT_POST, 1L);
                // The size is given explicitly, so bodies may contain zero bytes.
                curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_body.size()));
                // Never a null body: libcurl would read one from stdin.
                curl_easy_setopt(curl, CURLOPT_POSTFIELDS, _body.empty() ? "" : _body.data());
            }
        }
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &HttpTransfer::onBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &HttpTransfer::onHeader);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
    }

    ~HttpTransfer() override {
        // libcurl does not copy the header list, so it is kept until the transfer is over and
        // freed here.
        if (_headerList) curl_slist_free_all(_headerList);
    }

    void onFinished(CURLcode code) override {
        HttpResult result;
        // Success means that an answer arrived, whatever its status: a 404 has `succeed` true and
        // code 404. On a libcurl error the code stays 0, and a partly received body is not passed
        // on.
        if (code == CURLE_OK) {
            result.succeed = true;
            result.code = responseCode();
            result.body = std::move(_received);
            result.headers = std::move(_receivedHeaders);
        } else {
            result.error = errorText(code);
        }
        // Copied to locals so that the queued step does not capture `this`: the worker destroys
        // the transfer as soon as this method returns.
        HttpResponse* response = _response;
        auto token = _token;
        Director::getInstance()->runOnMainThread([response, token, pending = std::move(_pending),
                                                  result = std::move(result)]() mutable {
            response->setSucceed(result.succeed);
            response->setResponseCode(result.code);
            response->setResponseData(std::move(result.body));
            response->setResponseHeaders(std::move(result.headers));
            response->setErrorBuffer(result.error);
            HttpRequest* request = response->getHttpRequest();
            if (request && request->getResponseCallback()) {
                request->getResponseCallback()(HttpClient::getInstance(), response);
            }
            response->release();  // and with it the client's hold on the request
            // Dropped only after the callback, so the request still counts as pending while its
            // callback runs.
            pending.reset();
            token->finish();
        });
    }

private:
    static size_t onBody(char* data, size_t size, size_t count, void* self) {
        auto* transfer = static_cast<HttpTransfer*>(self);
        // The body arrives in pieces, so each is appended. Returning less than the full count
        // would make libcurl abort the transfer.
        transfer->_received.insert(transfer->_received.end(), data, data + size * count);
        return size * count;
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* self) {
        auto* transfer = static_cast<HttpTransfer*>(self);
        // libcurl passes one header line at a time, with its line end and without a closing zero,
        // hence the explicit length.
        std::string line(data, size * count);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        // A new status line starts a new answer (after a redirect or "100 Continue").
        if (line.rfind("HTTP/", 0) == 0) {
            // After a 302 followed by a 200, only the headers of the 200 remain.
            transfer->_receivedHeaders.clear();
        } else if (!line.empty()) {
            transfer->_receivedHeaders.push_back(std::move(line));
        }
        return size * count;
    }

    HttpResponse* _response = nullptr;  // touched on the main thread only
    std::shared_ptr<const HttpClient::PendingRequest> _pending;
    std::shared_ptr<InFlightToken> _token = std::make_shared<InFlightToken>();
    std::vector<char> _body;
    curl_slist* _headerList = nullptr;
    std::vector<char> _received;
    std::vector<std::string> _receivedHeaders;
};

}  // namespace

HttpClient* HttpClient::getInstance() {
    // Never destroyed: answers may still be delivered while the process shuts down.
    static HttpClient* instance = new HttpClient();
    return instance;
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    const auto& data = request->getRequestData();
    // The shared record marks the request as unanswered. `_pending` holds it weakly and the
    // transfer strongly, so it drops out of the list by itself once the delivery releases it.
    auto pending = std::make_shared<const PendingRequest>(
        PendingRequest{methodName(request->getRequestType()), request->getUrl(), std::chrono::steady_clock::now()});
    {
        std::lock_guard lock(_logMutex);
        _sent.push_back({methodName(request->getRequestType()), request->getUrl(), request->getHeaders(),
                         std::string(data.begin(), data.end()), request->getTag()});
        // Expired entries are swept only here, which keeps the list from growing with each
        // request; `getPendingRequests` skips those not yet swept.
        std::erase_if(_pending, [](const auto& entry) { return entry.expired(); });
        _pending.push_back(pending);
    }
    logf(LogLevel::Debug, "http: %s %s", methodName(request->getRequestType()), request->getUrl().c_str());
    // The queued step in `onFinished` releases this reference after the callback, so a callback
    // that wants the response for longer has to retain it.
    auto* response = new HttpResponse(request);
    // The time-outs are copied into the transfer now, so later changes do not affect it.
    // `shared()` is evaluated before the transfer is built, so libcurl's global set-up precedes
    // the first easy handle.
    CurlWorker::shared().start(
        std::make_unique<HttpTransfer>(*request, response, _connectTimeout, _readTimeout, std::move(pending)));
}

// Returns copies. Locking an entry keeps its record alive while it is copied, even if the delivery
// releases it at that moment.
std::vector<HttpClient::PendingRequest> HttpClient::getPendingRequests() const {
    std::lock_guard lock(_logMutex);
    std::vector<PendingRequest> pending;
    for (const auto& entry : _pending)
        if (auto request = entry.lock()) pending.push_back(*request);
    return pending;
}

std::vector<HttpClient::SentRequest> HttpClient::getSentRequests() const {
    std::lock_guard lock(_logMutex);
    return _sent;
}

// Empties the record of sent requests only; transfers under way and the pending list are
// unaffected.
void HttpClient::clearSentRequests() {
    std::lock_guard lock(_logMutex);
    _sent.clear();
}

}  // namespace engine::network
