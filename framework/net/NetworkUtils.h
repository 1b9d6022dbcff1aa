#pragma once
// Requests to the game's API server and raw posts to other services.
//
// API operations (GET, POST, DELETE) go to the base address (gameLinks().baseUrl) + path with the
// caller's headers, then the common headers (gzip, session token, client, ad ids, country), 15 s
// connect and read time-outs, and answer exactly once, on the main thread in a later tick, with
// (ok, body): ok only for status 200; a failure body is the server's answer, or the client's error
// text when no answer came. A 403 to a request that carried a token signs the account out, but only
// while that token is still the account's current one. The raw POST and UPLOAD go to an absolute
// address without base, common headers, time-out change or sign-out, and answer (false, "") when no
// answer came.
//
// The account store is reached through two hooks that it installs (`setSessionHooks`): where the
// current token comes from and what a rejected session does. Until then there is no token and
// a 403 changes nothing. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/net/HttpRequest.h"

namespace kavren {

using NetworkCallback = std::function<void(bool ok, const std::string& body)>;
// Caller headers: name -> value, sent as "name:value" in key order.
using HeaderMap = std::map<std::string, std::string>;

// A new request (one reference, the caller's) to the base address + path with the caller headers
// followed by the common headers, answering `callback` through the common response handler.
// Sets the client's time-outs to 15 s first. Method and body are the caller's. Null when the
// base is empty.
engine::network::HttpRequest* createRequest(const std::string& path, const HeaderMap& headers,
                                            NetworkCallback callback);
// The same against another base address.
engine::network::HttpRequest* createRequest(const std::string& base, const std::string& path,
                                            const HeaderMap& headers, NetworkCallback callback);

// Plumbing shared with the transports of other services.
// The shared client's connect and read time-outs to NetworkUtils::kTimeoutSeconds (a setting in
// force for every later request).
void setClientTimeouts();
// One "name:value" line per entry, in key order.
std::vector<std::string> headerLines(const HeaderMap& headers);
// A request (one reference, the caller's) to an absolute address with exactly these header lines,
// answering (false, "") when no answer came, else (status == 200, body). No time-out change,
// common header or sign-out; method and body are the caller's.
engine::network::HttpRequest* createRawRequest(const std::string& url, std::vector<std::string> headers,
                                               NetworkCallback callback);
// Hands the request to the client and drops the caller's reference.
void sendRequest(engine::network::HttpRequest* request);

class NetworkUtils {
public:
    // The file part of an upload: form field name, local file path.
    struct MultipartFile {
        std::string name;
        std::string path;
    };

    struct SessionHooks {
        // The account's session token now; "" when there is none.
        std::function<std::string()> currentToken;
        // Called before the callback of a 403 whose request carried the current token.
        std::function<void()> onSessionRejected;
    };
    // Replaces both hooks; an empty function means no token, or nothing to do.
    static void setSessionHooks(SessionHooks hooks);
    static std::string currentToken();

    static constexpr int kTimeoutSeconds = 15;
    static constexpr const char* kUploadBoundary = "--------------------------987836195764361469452437";

    static void GET(const std::string& path, NetworkCallback callback);
    static void GET(const std::string& path, const HeaderMap& headers, NetworkCallback callback);
    // A non-empty body goes unchanged as "application/octet-stream"; an empty one sends no body
    // and no content headers. A null text counts as empty.
    static void POST(const std::string& path, const std::string& body, NetworkCallback callback);
    static void POST(const std::string& path, const char* body, NetworkCallback callback);
    static void POST(const std::string& path, const std::vector<uint8_t>& body, NetworkCallback callback);
    // Null, {} and [] send no body; anything else its compact text as "application/json".
    static void POST(const std::string& path, const nlohmann::json& value, NetworkCallback callback);
    static void DELETE(const std::string& path, NetworkCallback callback);

    // Raw form: with size >= 1 (and bytes) the body is bytes[0, size) and the header lines are
    // `headers` in order plus "Content-Length:<size>"; otherwise no body and no header at all.
    static void POST(const std::string& url, const std::vector<std::string>& headers, const char* bytes, int size,
                     NetworkCallback callback);
    // multipart/form-data POST of one file and the text fields (key order) through the raw form.
    // Quotes, CR and LF in names and the file name are percent-escaped; a missing file sends an
    // empty file part. The fixed boundary is used unless it occurs in the content.
    static void UPLOAD(const std::string& url, const MultipartFile& file, const HeaderMap& fields,
                       NetworkCallback callback);

    // True when the Java side reports exactly "offline".
    static bool isOffline();

    // The one road of every API operation: body sent with `contentType` when not empty. An empty
    // base sends nothing and answers (false, "") in a later tick.
    static void send(const std::string& base, engine::network::HttpRequest::Type method, const std::string& path,
                     const HeaderMap& headers, const std::string& body, const char* contentType,
                     NetworkCallback callback);

    // The multipart body of UPLOAD with the boundary it chose; false when none fits (or memory
    // ran out). Exposed for tests and benchmarks.
    static bool buildMultipartBody(const std::string& fileName, const std::string& fieldName,
                                   std::string_view fileBytes, const HeaderMap& fields, std::string& body,
                                   std::string& boundary);
};

}  // namespace kavren
