#pragma once
// The host's stand-ins of the two outside services of the feedback form, each on its own
// loopback port (host/RawHttpServer.h, so that uploads arrive exactly as sent), shared with the
// tests. Point the game at them with GAME_FEEDBACK_BASE_URL and GAME_FILES_BASE_URL (`baseUrl`)
// before it first uses the feedback addresses.
//
// FeedbackService: "POST /api/v2/feedbackinsert" takes a JSON message and answers 200
// {"code": 0}, or the queued reply.
// FileService: "POST /api/v1/token" checks the signature (MD5 of uid + the app's key + pkg) and
// hands out a fresh upload token; "POST /api/v1/preUpload" {"md5", "access", "token"} answers
// {"ret": 0, "data": {"url"}} for a file it holds, else {"ret": 41104}; "POST /api/v1/upload"
// (multipart: "file", "access", "token") stores the file under its MD5 and answers
// {"ret": 0, "data": {"url"}}. An unknown token gets {"ret": 40101}, a bad signature 403.
//
// Both record every request and keep a log line per request in which tokens, signatures and the
// e-mail address are masked. Faults: `queueReply` answers the next request to a path with a fixed
// reply. Thread safe: handlers run on the servers' threads.
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/RawHttpServer.h"

namespace host {

// One part of a multipart/form-data body.
struct FormPart {
    std::string name;
    std::string filename;
    std::string contentType;
    std::string content;
};
// The parts of a multipart/form-data body under the boundary of `contentType`; nullopt when the
// type names no boundary or the body does not follow it.
std::optional<std::vector<FormPart>> parseMultipart(const std::string& contentType, const std::string& body);

// The common part: a raw server, the request record, the log and the queued replies.
class OutsideService {
public:
    virtual ~OutsideService() = default;
    bool start();
    void stop() { _server.stop(); }
    // "http://127.0.0.1:<port>/", the value of the base-address variable; "" before start.
    std::string baseUrl() const;
    // Every request so far, in arrival order.
    std::vector<RawRequest> requests() const;
    void clearRequests();
    // Requests to this path (no query) so far.
    size_t countOf(const std::string& path) const;
    // The next request to `path` gets this reply instead of the service's own answer.
    void queueReply(const std::string& path, RawReply reply);
    // "POST /api/... -> 200 <body, masked>" per request since the last call.
    std::vector<std::string> takeLog();

protected:
    OutsideService();
    virtual RawReply answer(const RawRequest& request) = 0;
    mutable std::mutex _mutex;

private:
    RawReply handle(const RawRequest& request);

    RawHttpServer _server;
    std::vector<RawRequest> _requests;
    std::vector<std::string> _log;
    std::map<std::string, std::deque<RawReply>> _queued;
};

class FeedbackService : public OutsideService {
public:
    static constexpr const char* kMessagePath = "/api/v2/feedbackinsert";
    // The messages received (parsed; null for a body that is not JSON).
    std::vector<nlohmann::json> messages() const;

protected:
    RawReply answer(const RawRequest& request) override;
};

class FileService : public OutsideService {
public:
    static constexpr const char* kTokenPath = "/api/v1/token";
    static constexpr const char* kPreUploadPath = "/api/v1/preUpload";
    static constexpr const char* kUploadPath = "/api/v1/upload";

    // The app key the token signature is checked against.
    explicit FileService(std::string apiKey) : _apiKey(std::move(apiKey)) {}
    // Holds these bytes from the start (as if uploaded earlier); returns their URL.
    std::string store(const std::string& bytes);
    // The stored file's URL for this MD5.
    std::string urlFor(const std::string& md5) const;
    size_t storedCount() const;

protected:
    RawReply answer(const RawRequest& request) override;

private:
    std::string _apiKey;
    std::set<std::string> _tokens;
    std::map<std::string, std::string> _files;  // md5 -> bytes
    int _nextToken = 1;
};

}  // namespace host
