/*
 * Answers the game's feedback and file-upload requests in place of the real services, and keeps
 * what arrived for the host to print. The raw server passes each request to the shared base class,
 * which records it, takes a queued reply or asks the subclass for an answer, and logs the
 * exchange. One mutex guards the base's records and the file service's tokens and files. It is not
 * recursive, so the subclasses' answers are called with it released. An upload runs through a
 * token, a look-up by MD5 and, if that misses, the multipart body itself.
 */
#include "host/FeedbackServices.h"

#include "engine/base/Ascii.h"
#include "engine/base/Md5.h"

namespace host {

namespace {

using nlohmann::json;

constexpr const char* kCrlf = "\r\n";
// Applies only to bodies that are not JSON objects; an object is logged whole, after masking.
constexpr size_t kMaxLoggedBody = 600;

RawReply jsonReply(const json& value, int status = 200) { return {status, value.dump(), "application/json"}; }

// Without a '?' find gives npos and substr keeps the whole target; "/api/v1/token?x=1" becomes
// "/api/v1/token".
std::string pathOf(const std::string& target) { return target.substr(0, target.find('?')); }

// The false turns exceptions off: malformed input gives a discarded value, which fails
// is_object(), so callers test for that instead of catching.
json parsed(const std::string& body) { return json::parse(body, nullptr, false); }

// A missing key, a value of another type and a body that is no object all read as "", so the
// answers need no checks of their own before comparing.
std::string stringAt(const json& value, const char* key) {
    if (!value.is_object()) return "";
    auto it = value.find(key);
    return it != value.end() && it->is_string() ? it->get<std::string>() : "";
}

// Secrets and the player's address never reach the host's output.
std::string masked(const std::string& body) {
    json value = parsed(body);
    if (!value.is_object()) return body.size() > kMaxLoggedBody ? body.substr(0, kMaxLoggedBody) + "..." : body;
    for (const char* key : {"token", "signature", "email"})
        if (value.contains(key)) value[key] = "***";
    // The token reply nests its token under "data", out of reach of the top-level loop.
    if (value.contains("data") && value["data"].is_object() && value["data"].contains("token"))
        value["data"]["token"] = "***";
    // Compact output escapes line breaks inside strings, which keeps a log entry on one line; the
    // replace handler substitutes invalid UTF-8 where the default would throw.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The value of `name="..."` in a Content-Disposition line; "" when absent.
std::string dispositionValue(const std::string& line, const std::string& name) {
    size_t at = 0;
    while ((at = line.find(name + "=\"", at)) != std::string::npos) {
        // "name" must not match the tail of "filename".
        if (at == 0 || line[at - 1] == ' ' || line[at - 1] == ';') {
            size_t start = at + name.size() + 2;
            size_t end = line.find('"', start);
            return end == std::string::npos ? "" : line.substr(start, end - start);
        }
        // Goes on behind the rejected match. In `filename="a.png"; name="file"` the first hit for
        // name follows an 'e' and is skipped, and the second gives file.
        at += name.size();
    }
    return "";
}

}  // namespace

// Walks the body from delimiter to delimiter; at the top of each round `pos` stands on one. Any
// break in the structure discards the parts found so far and gives nullopt, so a caller never sees
// half a form.
std::optional<std::vector<FormPart>> parseMultipart(const std::string& contentType, const std::string& body) {
    const std::string key = "boundary=";
    // Only the search is done in lower case. The boundary is cut from the original text, because
    // its letter case must match the body.
    size_t at = engine::asciiLower(contentType).find(key);
    if (at == std::string::npos) return std::nullopt;
    std::string boundary = contentType.substr(at + key.size());
    boundary = boundary.substr(0, boundary.find(';'));
    if (boundary.size() >= 2 && boundary.front() == '"' && boundary.back() == '"')
        boundary = boundary.substr(1, boundary.size() - 2);
    if (boundary.empty()) return std::nullopt;

    const std::string delimiter = "--" + boundary;
    size_t pos = body.find(delimiter);
    // The preamble may be empty or a bare line break (RFC 2046); the first delimiter starts a line.
    if (pos == std::string::npos || (pos != 0 && body.compare(pos - 2, 2, kCrlf) != 0)) return std::nullopt;
    std::vector<FormPart> parts;
    while (true) {
        pos += delimiter.size();
        if (body.compare(pos, 2, "--") == 0) return parts;  // close delimiter; the epilogue is ignored
        if (body.compare(pos, 2, kCrlf) != 0) return std::nullopt;
        size_t headStart = pos + 2;
        size_t headEnd = body.find("\r\n\r\n", headStart);
        if (headEnd == std::string::npos) return std::nullopt;
        size_t next = body.find(kCrlf + delimiter, headEnd + 4);
        if (next == std::string::npos) return std::nullopt;
        FormPart part;
        // The added line break ends the last header line too, so the loop below finds every line
        // by the same search.
        std::string head = body.substr(headStart, headEnd - headStart) + kCrlf;
        for (size_t line = 0, end; (end = head.find(kCrlf, line)) != std::string::npos; line = end + 2) {
            std::string text = head.substr(line, end - line);
            size_t colon = text.find(':');
            if (colon == std::string::npos) return std::nullopt;
            std::string name = engine::asciiLower(text.substr(0, colon));
            std::string value = text.substr(text.find_first_not_of(' ', colon + 1) == std::string::npos
                                                ? text.size()
                                                : text.find_first_not_of(' ', colon + 1));
            if (name == "content-disposition") {
                part.name = dispositionValue(value, "name");
                part.filename = dispositionValue(value, "filename");
            } else if (name == "content-type") {
                part.contentType = value;
            }
        }
        // The content lies between the blank line and the line break before the next delimiter,
        // neither included. With headEnd at 50 and next at 64 it starts at 54 and is 10 bytes
        // long.
        part.content = body.substr(headEnd + 4, next - headEnd - 4);
        parts.push_back(std::move(part));
        // Steps over the line break onto the delimiter itself, as the top of the loop expects.
        pos = next + 2;
    }
}

// The handler ends in the virtual answer(), so start() has to wait until the derived service is
// fully constructed.
OutsideService::OutsideService() : _server([this](const RawRequest& request) { return handle(request); }) {}

bool OutsideService::start() { return _server.start(); }

std::string OutsideService::baseUrl() const {
    std::string base = _server.baseUrl();
    return base.empty() ? base : base + "/";
}

// Returns a copy made under the lock, so the caller can go through it while server threads add
// more.
std::vector<RawRequest> OutsideService::requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

void OutsideService::clearRequests() {
    std::lock_guard lock(_mutex);
    _requests.clear();
}

size_t OutsideService::countOf(const std::string& path) const {
    std::lock_guard lock(_mutex);
    size_t count = 0;
    for (const auto& request : _requests) count += pathOf(request.target) == path;
    return count;
}

// Replies for one path are used up in the order queued, one per request. `path` must carry no
// query, since requests are looked up without theirs.
void OutsideService::queueReply(const std::string& path, RawReply reply) {
    std::lock_guard lock(_mutex);
    _queued[path].push_back(std::move(reply));
}

std::vector<std::string> OutsideService::takeLog() {
    std::lock_guard lock(_mutex);
    return std::exchange(_log, {});
}

// Locks twice, with a gap for answer(), which may take the same mutex and would otherwise
// deadlock. A queued reply replaces answer() altogether, so a faulted upload stores nothing and a
// faulted token request issues no token, though both are recorded and logged.
RawReply OutsideService::handle(const RawRequest& request) {
    const std::string path = pathOf(request.target);
    std::optional<RawReply> reply;
    {
        std::lock_guard lock(_mutex);
        _requests.push_back(request);
        auto queued = _queued.find(path);
        if (queued != _queued.end() && !queued->second.empty()) {
            reply = std::move(queued->second.front());
            queued->second.pop_front();
        }
    }
    if (!reply) reply = answer(request);
    // An upload is logged by its size alone, which keeps picture bytes and the form's token field
    // out of the log.
    const bool multipart = engine::asciiLower(request.header("Content-Type")).starts_with("multipart/");
    std::string line = request.method + " " + path + " -> " + std::to_string(reply->status) + " " +
                       (multipart ? "<multipart, " + std::to_string(request.body.size()) + " bytes>"
                                  : masked(request.body)) +
                       " => " + masked(reply->body);
    std::lock_guard lock(_mutex);
    _log.push_back(std::move(line));
    return *reply;
}

// Selects by path only, so messages that were refused or met a queued reply are included.
std::vector<nlohmann::json> FeedbackService::messages() const {
    std::vector<json> out;
    for (const auto& request : requests())
        if (pathOf(request.target) == kMessagePath) out.push_back(parsed(request.body));
    return out;
}

RawReply FeedbackService::answer(const RawRequest& request) {
    if (request.method != "POST" || pathOf(request.target) != kMessagePath) return jsonReply({{"code", 404}}, 404);
    if (!parsed(request.body).is_object()) return jsonReply({{"code", 400}}, 400);
    return jsonReply({{"code", 0}});
}

std::string FileService::urlFor(const std::string& md5) const { return baseUrl() + "files/" + md5; }

// The MD5 is the key, so storing the same bytes again gives the same URL and leaves the count
// unchanged.
std::string FileService::store(const std::string& bytes) {
    std::string md5 = engine::md5Hex(bytes);
    std::lock_guard lock(_mutex);
    _files[md5] = bytes;
    return urlFor(md5);
}

size_t FileService::storedCount() const {
    std::lock_guard lock(_mutex);
    return _files.size();
}

RawReply FileService::answer(const RawRequest& request) {
    const std::string path = pathOf(request.target);
    if (request.method != "POST") return jsonReply({{"ret", 40400}}, 404);
    if (path == kTokenPath) {
        json body = parsed(request.body);
        const std::string uid = stringAt(body, "uid"), pkg = stringAt(body, "pkg");
        if (stringAt(body, "signature") != engine::md5Hex(uid + _apiKey + pkg)) return jsonReply({{"ret", 40300}}, 403);
        std::lock_guard lock(_mutex);
        // Counted under the lock, so that requests handled at the same time get different tokens:
        // "ft-1", then "ft-2".
        std::string token = "ft-" + std::to_string(_nextToken++);
        _tokens.insert(token);
        return jsonReply({{"ret", 0}, {"data", {{"token", token}}}});
    }
    if (path == kPreUploadPath) {
        json body = parsed(request.body);
        std::lock_guard lock(_mutex);
        // Token and look-up failures travel as "ret" inside a 200 reply; only the signature, form
        // and address errors change the HTTP status.
        if (!_tokens.count(stringAt(body, "token"))) return jsonReply({{"ret", 40101}});
        const std::string md5 = stringAt(body, "md5");
        if (!_files.count(md5)) return jsonReply({{"ret", 41104}, {"msg", "file not found"}});
        return jsonReply({{"ret", 0}, {"data", {{"url", urlFor(md5)}}}});
    }
    if (path == kUploadPath) {
        auto parts = parseMultipart(request.header("Content-Type"), request.body);
        if (!parts) return jsonReply({{"ret", 40000}}, 400);
        // Points into `parts`, which must stay alive and unchanged until the content is stored.
        const FormPart* file = nullptr;
        std::string token;
        for (const auto& part : *parts) {
            if (part.name == "file" && !part.filename.empty()) file = &part;
            // The client ends each text field with a line break of its own before the delimiter's.
            if (part.name == "token") token = part.content.ends_with(kCrlf) ? part.content.substr(0, part.content.size() - 2) : part.content;
        }
        if (!file) return jsonReply({{"ret", 40000}}, 400);
        {
            std::lock_guard lock(_mutex);
            // The lock ends with this block because store() below takes the same mutex.
            if (!_tokens.count(token)) return jsonReply({{"ret", 40101}});
        }
        return jsonReply({{"ret", 0}, {"data", {{"url", store(file->content)}}}});
    }
    return jsonReply({{"ret", 40400}}, 404);
}

}  // namespace host
