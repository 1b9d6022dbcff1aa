/*
 * Builds HTTP requests, hands them to the shared client and turns each response into a callback
 * with a success flag and a body. API calls pass through send(), which has createRequest() add the
 * address, headers and answer handler, then attaches the body and sends. Raw posts and uploads go
 * through createRawRequest() instead and so never touch the session. The session hooks are the
 * state shared here: they supply the token when a request is built and are asked again when its
 * answer arrives. A request must be complete before sendRequest(), which gives up the reference to
 * it.
 */
#include "framework/net/NetworkUtils.h"

#include <climits>
#include <cstdio>
#include <new>
#include <random>
#include <utility>

#include "bridge/Melvo.h"
#include "engine/base/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpResponse.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/GameLinks.h"
#include "framework/effects/Motion.h"

namespace kavren {

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;

namespace {

// A local static exists from its first use, so hooks can be installed at any point of start-up.
// Callers get a reference and read it at the moment of need, so newly installed hooks also apply
// to requests already under way.
NetworkUtils::SessionHooks& sessionHooks() {
    static NetworkUtils::SessionHooks hooks;
    return hooks;
}

// Failures found before anything is sent still answer in a later tick, like every answer.
void answerLater(NetworkCallback callback) {
    if (!callback) return;
    engine::Director::getInstance()->runOnMainThread([callback = std::move(callback)] { callback(false, ""); });
}

// An empty value leaves the whole line out, so a request without a token carries no token header
// at all.
void addHeader(std::vector<std::string>& lines, const char* name, const std::string& value) {
    if (!value.empty()) lines.push_back(std::string(name) + ":" + value);
}

// Caller lines come first and names are not compared: a caller header with the name of a common
// one results in two lines.
std::vector<std::string> commonHeaderLines(const HeaderMap& callerHeaders, const std::string& token) {
    std::vector<std::string> lines = headerLines(callerHeaders);
    lines.push_back("Accept-Encoding:gzip");
    addHeader(lines, "X-ZKB-SESSION-TOKEN", token);
    lines.push_back("X-CLIENT:android/" + melvo::getVersion() + "/" + melvo::getBuild());
    addHeader(lines, "X-DEVICE-AD-ID", melvo::getAdjustId());
    addHeader(lines, "X-GOOGLE-ID", melvo::getGoogleAdId());
    addHeader(lines, "X-COUNTRY", melvo::getCountry());
    return lines;
}

// Has to run after the request's headers are set, because it reads the list back, extends it and
// stores it again; setting headers afterwards would lose the content lines. A null type with a
// body counts as "application/octet-stream".
void attachBody(HttpRequest* request, const std::string& body, const char* contentType) {
    if (body.empty()) return;
    auto lines = request->getHeaders();
    lines.push_back(std::string("Content-Type:") + (contentType ? contentType : "application/octet-stream"));
    lines.push_back("Content-Length:" + std::to_string(body.size()));
    request->setHeaders(lines);
    request->setRequestData(body.data(), body.size());
}

// RFC 7578 4.2: names and file names travel in quotes, so quotes and line breaks are escaped.
std::string escapeFormName(const std::string& name) {
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        if (c == '"') out += "%22";
        else if (c == '\r') out += "%0D";
        else if (c == '\n') out += "%0A";
        else out += c;
    }
    return out;
}

// Same shape as the fixed boundary: 26 dashes and 24 digits.
std::string randomBoundary(std::mt19937_64& random) {
    // 26 + 24 gives 50 characters, within the 70 that MIME allows for a boundary.
    std::string boundary(26, '-');
    std::uniform_int_distribution<int> digit(0, 9);
    for (int i = 0; i < 24; ++i) boundary += static_cast<char>('0' + digit(random));
    return boundary;
}

constexpr const char* kCrlf = "\r\n";
// How many random boundaries are tried once the fixed one has been found in the content.
constexpr int kBoundaryAttempts = 8;

}  // namespace

void setClientTimeouts() {
    auto* client = HttpClient::getInstance();
    client->setTimeoutForConnect(NetworkUtils::kTimeoutSeconds);
    client->setTimeoutForRead(NetworkUtils::kTimeoutSeconds);
}

std::vector<std::string> headerLines(const HeaderMap& headers) {
    std::vector<std::string> lines;
    lines.reserve(headers.size());
    for (const auto& [name, value] : headers) lines.push_back(name + ":" + value);
    return lines;
}

HttpRequest* createRawRequest(const std::string& url, std::vector<std::string> headers, NetworkCallback callback) {
    auto* request = new HttpRequest();
    request->setUrl(url);
    request->setHeaders(headers);
    // Success means exactly 200: a 204 or a 404 reports false but still passes the body on. The
    // callback lives in the handler, and a null one is skipped.
    request->setResponseCallback([callback = std::move(callback)](HttpClient*, HttpResponse* response) {
        if (!callback) return;
        if (!response->isSucceed()) {
            callback(false, "");
            return;
        }
        callback(response->getResponseCode() == 200, response->getResponseDataString());
    });
    return request;
}

// Type, headers and body must be set by now, and the caller must not use the pointer afterwards.
void sendRequest(HttpRequest* request) {
    HttpClient::getInstance()->send(request);
    request->release();
}

void NetworkUtils::setSessionHooks(SessionHooks hooks) { sessionHooks() = std::move(hooks); }

std::string NetworkUtils::currentToken() {
    const auto& source = sessionHooks().currentToken;
    return source ? source() : std::string();
}

HttpRequest* createRequest(const std::string& path, const HeaderMap& headers, NetworkCallback callback) {
    return createRequest(gameLinks().baseUrl(), path, headers, std::move(callback));
}

HttpRequest* createRequest(const std::string& base, const std::string& path, const HeaderMap& headers,
                           NetworkCallback callback) {
    setClientTimeouts();
    if (base.empty()) return nullptr;

    // Read once, so the header and the check in the answer handler use the same token even if the
    // account changes while the request is under way.
    std::string token = NetworkUtils::currentToken();
    auto* request = new HttpRequest();
    request->setUrl(base + path);
    request->setHeaders(commonHeaderLines(headers, token));
    request->setResponseCallback([callback = std::move(callback), token](HttpClient*, HttpResponse* response) {
        if (!response->isSucceed()) {
            if (callback) callback(false, response->getErrorBuffer());
            return;
        }
        // Body and status are fetched before the hook runs, so the callback gets this response's
        // values whatever the hook does to the session.
        std::string body = response->getResponseDataString();
        long code = response->getResponseCode();
        // A stale token's 403 must not sign out the account that replaced it.
        if (code == 403 && !token.empty() && token == NetworkUtils::currentToken()) {
            // With two 403 answers for the same token, the second does nothing here if the first
            // hook call has already changed or cleared the token.
            if (const auto& rejected = sessionHooks().onSessionRejected) rejected();
        }
        if (callback) callback(code == 200, body);
    });
    return request;
}

void NetworkUtils::send(const std::string& base, HttpRequest::Type method, const std::string& path,
                        const HeaderMap& headers, const std::string& body, const char* contentType,
                        NetworkCallback callback) {
    // The callback is copied, not moved: createRequest() returns null for an empty base, and the
    // callback is then still needed for the late answer.
    HttpRequest* request = createRequest(base, path, headers, callback);
    if (!request) {
        answerLater(std::move(callback));
        return;
    }
    request->setRequestType(method);
    attachBody(request, body, contentType);
    sendRequest(request);
}

void NetworkUtils::GET(const std::string& path, NetworkCallback callback) { GET(path, {}, std::move(callback)); }

void NetworkUtils::GET(const std::string& path, const HeaderMap& headers, NetworkCallback callback) {
    send(gameLinks().baseUrl(), HttpRequest::Type::GET, path, headers, {}, nullptr, std::move(callback));
}

void NetworkUtils::POST(const std::string& path, const std::string& body, NetworkCallback callback) {
    send(gameLinks().baseUrl(), HttpRequest::Type::POST, path, {}, body, "application/octet-stream", std::move(callback));
}

void NetworkUtils::POST(const std::string& path, const char* body, NetworkCallback callback) {
    POST(path, std::string(body ? body : ""), std::move(callback));
}

void NetworkUtils::POST(const std::string& path, const std::vector<uint8_t>& body, NetworkCallback callback) {
    POST(path, std::string(body.begin(), body.end()), std::move(callback));
}

void NetworkUtils::POST(const std::string& path, const nlohmann::json& value, NetworkCallback callback) {
    // json::empty() is true for null, {} and [], but not for 0, false or "", so those scalars
    // still go out as a body.
    std::string body = value.empty() ? std::string() : melvo::toJavaJson(value);
    send(gameLinks().baseUrl(), HttpRequest::Type::POST, path, {}, body, "application/json", std::move(callback));
}

void NetworkUtils::DELETE(const std::string& path, NetworkCallback callback) {
    send(gameLinks().baseUrl(), HttpRequest::Type::DELETE, path, {}, {}, nullptr, std::move(callback));
}

void NetworkUtils::POST(const std::string& url, const std::vector<std::string>& headers, const char* bytes, int size,
                        NetworkCallback callback) {
    // Covers a null pointer as well as a zero or negative size, so the cast to size_t below sees
    // only positive values.
    const bool hasBody = size >= 1 && bytes;
    std::vector<std::string> lines;
    if (hasBody) {
        lines = headers;
        lines.push_back("Content-Length:" + std::to_string(size));
    }
    HttpRequest* request = createRawRequest(url, std::move(lines), std::move(callback));
    request->setRequestType(HttpRequest::Type::POST);
    if (hasBody) request->setRequestData(bytes, static_cast<size_t>(size));
    sendRequest(request);
}

// Works in three steps: escape the names, find a boundary that occurs nowhere in the content, then
// join head, file bytes and tail. On failure `boundary` may already hold a candidate, so callers
// should use the outputs only after true.
bool NetworkUtils::buildMultipartBody(const std::string& fileName, const std::string& fieldName,
                                      std::string_view fileBytes, const HeaderMap& fields, std::string& body,
                                      std::string& boundary) {
    const std::string name = escapeFormName(fieldName);
    const std::string file = escapeFormName(fileName);
    // The values are pointers into `fields`, which avoids copying them; `fields` must stay
    // unchanged until the tail is built.
    std::vector<std::pair<std::string, const std::string*>> parts;  // escaped key, value
    for (const auto& [key, value] : fields) parts.emplace_back(escapeFormName(key), &value);

    // Searches for the bare boundary without its leading CRLF and dashes, which is stricter than a
    // parser needs. Names are searched in their escaped form, as they will be sent.
    auto occursIn = [&](const std::string& candidate) {
        if (fileBytes.find(candidate) != std::string_view::npos) return true;
        if (name.find(candidate) != std::string::npos || file.find(candidate) != std::string::npos) return true;
        for (const auto& [key, value] : parts) {
            if (key.find(candidate) != std::string::npos || value->find(candidate) != std::string::npos) return true;
        }
        return false;
    };
    boundary = kUploadBoundary;
    if (occursIn(boundary)) {
        std::mt19937_64 random(std::random_device{}());
        int attempt = 0;
        do {
            // Candidates 1 to 8 are tested; if the eighth also occurs, the ninth pass gives up.
            if (++attempt > kBoundaryAttempts) return false;
            boundary = randomBoundary(random);
        } while (occursIn(boundary));
    }

    // The leading CRLF belongs to the delimiter, so the file bytes in front of it end exactly
    // where they should.
    const std::string delimiter = std::string(kCrlf) + "--" + boundary + kCrlf;
    std::string head = delimiter + "Content-Disposition: form-data; name=\"" + name + "\"; filename=\"" + file +
                       "\"" + kCrlf + "Content-Type: application/octet-stream" + kCrlf + kCrlf;
    std::string tail;
    for (const auto& [key, value] : parts) {
        tail += delimiter + "Content-Disposition: form-data; name=\"" + key + "\"" + kCrlf + kCrlf;
        tail += *value;
        tail += kCrlf;
    }
    tail += std::string(kCrlf) + "--" + boundary + "--";

    // The limit also keeps UPLOAD's cast of the body size to int in range.
    size_t total = head.size() + fileBytes.size() + tail.size();
    if (total > static_cast<size_t>(INT_MAX)) return false;  // the raw form counts in int
    // Reserving the full size makes this the one large allocation, inside the try; the appends
    // below fit into it.
    try {
        body.clear();
        body.reserve(total);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    body += head;
    body.append(fileBytes.data(), fileBytes.size());
    body += tail;
    return true;
}

void NetworkUtils::UPLOAD(const std::string& url, const MultipartFile& file, const HeaderMap& fields,
                          NetworkCallback callback) {
    engine::Data data = engine::FileUtils::getInstance()->getDataFromFile(file.path);
    // A view into `data`, not a copy, so it is valid only until data.clear() below.
    std::string_view bytes(reinterpret_cast<const char*>(data.getBytes()), data.getSize());
    std::string body;
    std::string boundary;
    if (!buildMultipartBody(baseFileName(file.path), file.name, bytes, fields, body, boundary)) {
        answerLater(std::move(callback));
        return;
    }
    // The body now holds its own copy of the file, so the first one can go before the request is
    // made; `bytes` must not be read from here on.
    data.clear();
    // The boundary consists of dashes and digits, so it needs no quotes in the header. The body
    // always holds at least the delimiters, so the raw form never takes its branch without body
    // and headers.
    POST(url, {"Content-Type: multipart/form-data; boundary=" + boundary}, body.data(), static_cast<int>(body.size()),
         std::move(callback));
}

bool NetworkUtils::isOffline() { return melvo::getNetworkStatus() == "offline"; }

}  // namespace kavren
