/*
 * Plays the game's web API on a loopback port: accounts, levels, live events, special puzzles, the
 * update notice, bonus tokens and feedback. start loads the saved accounts and sets up the routes
 * before it serves, then makes the extra levels, whose links need the port. JSON requests go
 * through serve, which finds the account by its session token, runs the handler, saves and logs;
 * package downloads answer on their own. Requests arrive on the server's threads, so shared state
 * is guarded by _mutex: handlers run with it held and must call the "Locked" functions, not the
 * public ones that take it.
 */
#include "host/ApiServer.h"

#include <httplib.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <random>
#include <utility>

#include "engine/platform/FileUtils.h"
#include "framework/base/Json.h"
#include "host/LoopbackServer.h"
#include "host/PackageMaker.h"
#include "host/SpecialPackageMaker.h"

namespace host {

namespace {

constexpr const char* kTokenHeader = "X-ZKB-SESSION-TOKEN";

// 32 hex digits of 4 random bits each, 128 bits in all. The token is both the session and the
// account's key in _accounts.
std::string newToken() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device random;
    std::string token;
    for (int i = 0; i < 32; ++i) token += kHex[random() & 15];
    return token;
}

// With exceptions off, broken or empty text gives a discarded value instead of throwing. It is not
// an object, so a handler's is_object() check refuses it as well.
nlohmann::json bodyJson(const httplib::Request& req) {
    return nlohmann::json::parse(req.body, nullptr, false);
}

// A body that is not an object, a missing key and a value that is not text all give "", so callers
// need one test for "not sent".
std::string text(const nlohmann::json& body, const char* key) {
    if (!body.is_object()) return {};
    auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

ApiServer::Answer error(int status, const char* message) { return {status, {{"error", message}}}; }
ApiServer::Answer ok(nlohmann::json body = nlohmann::json::object()) { return {200, std::move(body)}; }

}  // namespace

// Replaces the path segment after the bonus prefix with "<token>" and keeps what follows: a path
// ending in "COINS50/multiple" is logged with the ending "<token>/multiple". Paths without the
// prefix are returned unchanged.
std::string ApiServer::loggedPath(const std::string& path) {
    const std::string prefix = kBonusPrefix;
    const size_t at = path.find(prefix);
    if (at == std::string::npos) return path;
    const size_t end = path.find_first_of("/?", at + prefix.size());
    return path.substr(0, at) + prefix + "<token>" + (end == std::string::npos ? std::string() : path.substr(end));
}

ApiServer::ApiServer() = default;

ApiServer::~ApiServer() { stop(); }

bool ApiServer::start(const std::string& accountsFile) {
    // A second call changes nothing, not even the accounts file; it only tells whether the first
    // one got a port.
    if (_server) return _port > 0;
    _accountsFile = accountsFile;
    loadAccounts();
    _server = std::make_unique<httplib::Server>();
    routeAll();
    _port = serveOnLoopback(*_server, _thread);
    // Comes after serving has begun because the package links contain the port.
    if (_port > 0) makeLevels();
    return _port > 0;
}

void ApiServer::stop() {
    // The server must be stopped before the join, as its thread would otherwise not end. Calling
    // stop again is harmless, since the joined thread is no longer joinable.
    if (_server) _server->stop();
    if (_thread.joinable()) _thread.join();
}

std::string ApiServer::baseUrl() const {
    return _port > 0 ? "http://127.0.0.1:" + std::to_string(_port) + "/api/" : std::string();
}

std::vector<std::string> ApiServer::takeLog() {
    std::lock_guard lock(_mutex);
    // Hands the log over and leaves an empty one, so each call returns the lines since the last.
    return std::exchange(_log, {});
}

size_t ApiServer::accountCount() const {
    std::lock_guard lock(_mutex);
    return _accounts.size();
}

void ApiServer::routeAll() {
    // Wraps a member handler in a call to serve. A session is asked for unless the route passes
    // false, as register does: its caller has no token yet.
    auto handle = [this](Handler handler, bool needsSession = true) {
        return [this, handler, needsSession](const httplib::Request& req, httplib::Response& res) {
            serve(req, res, handler, needsSession);
        };
    };
    _server->Post("/api/user/register", handle(&ApiServer::registerAccount, false));
    _server->Post("/api/user/bindFacebook", handle(&ApiServer::bindFacebook));
    _server->Post("/api/user/bindGoogle", handle(&ApiServer::bindGoogle));
    _server->Post("/api/user/bindApple", handle(&ApiServer::bindApple));
    _server->Delete("/api/user", handle(&ApiServer::deleteAccount));
    _server->Get("/api/accountData/v2", handle(&ApiServer::getAccountData));
    _server->Post("/api/accountData/v2", handle(&ApiServer::putAccountData));
    _server->Get("/api/accountData/achievement", handle(&ApiServer::getAchievements));
    _server->Post("/api/accountData/achievement", handle(&ApiServer::putAchievements));
    for (const char* report : {"/api/user/extInfo", "/api/user/installRef", "/api/event"})
        _server->Post(report, handle(&ApiServer::acceptReport));
    routeLiveEvents();
    routeUpdateNotice();
    routeRetention();
    routeSpecial();
    routeSpecialPackages();
    // --- levels ---
    _server->Get("/api/puzzles/default", handle(&ApiServer::getPuzzles));
    // Sends zip bytes, not JSON, so it bypasses serve and must take the lock and write its log
    // line itself.
    _server->Get(R"(/packages/(level_\d+\.zip))", [this](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(_mutex);
        auto it = _packages.find(req.matches[1].str());
        if (it == _packages.end()) {
            res.status = 404;
        } else {
            res.status = 200;
            res.set_content(it->second, "application/zip");
        }
        _log.push_back(req.method + " " + req.path + " -> " + std::to_string(res.status));
    });
    // --- end of levels ---
    _server->set_error_handler([this](const httplib::Request& req, httplib::Response& res) {
        // Other errors, such as serve's 400 and 403, keep the JSON body their handler gave them.
        if (res.status != 404) return;
        res.set_content(R"({"error":"not found"})", "application/json");
        std::lock_guard lock(_mutex);
        _log.push_back(req.method + " " + req.path + " -> 404");
    });
}

void ApiServer::loadAccounts() {
    if (_accountsFile.empty()) return;
    nlohmann::json saved = kavren::parseMsgPackFile(_accountsFile);
    // No file yet, or one that is not a map, means starting without accounts.
    if (!saved.is_object()) return;
    for (const nlohmann::json& entry : kavren::opt(saved, "accounts", nlohmann::json::array())) {
        std::string token = kavren::opt(entry, "token", std::string());
        int id = kavren::opt(entry, "id", 0);
        // An empty token must not become a key: a request without the token header looks up "" and
        // would then find that account.
        if (token.empty() || id <= 0) continue;
        Account& account = _accounts[token];
        account.id = id;
        account.name = kavren::opt(entry, "name", std::string());
        account.avatar = kavren::opt(entry, "avatar", std::string());
        account.type = kavren::opt(entry, "type", 0);
        nlohmann::json payload = kavren::opt(entry, "payload", nlohmann::json::object());
        nlohmann::json achievements = kavren::opt(entry, "achievements", nlohmann::json::array());
        // A payload or achievement list of the wrong type is dropped and the account's default
        // stays, because later merges call update() on the one and append to the other.
        if (payload.is_object()) account.payload = std::move(payload);
        if (achievements.is_array()) account.achievements = std::move(achievements);
        // Keeps new ids above the loaded ones: after ids 3 and 7 the next account gets at least 8.
        _nextId = std::max(_nextId, id + 1);
    }
}

// Rewrites the whole file from _accounts. It takes no lock of its own; serve calls it with the
// mutex held.
void ApiServer::saveAccounts() const {
    if (_accountsFile.empty()) return;
    nlohmann::json accounts = nlohmann::json::array();
    for (const auto& [token, account] : _accounts)
        accounts.push_back({{"token", token}, {"id", account.id}, {"name", account.name}, {"avatar", account.avatar},
                            {"type", account.type}, {"payload", account.payload},
                            {"achievements", account.achievements}});
    // The file contains the session tokens, hence the access for its owner only.
    kavren::writeMsgPackFile(_accountsFile, {{"accounts", accounts}}, engine::FileUtils::Access::OwnerOnly);
}

// The lock is held for the whole request, so handlers run one at a time and may change accounts
// without further locking.
void ApiServer::serve(const httplib::Request& req, httplib::Response& res, Handler handler, bool needsSession) {
    std::lock_guard lock(_mutex);
    auto it = _accounts.find(req.get_header_value(kTokenHeader));
    Account* account = it == _accounts.end() ? nullptr : &it->second;
    // The session check comes before the handler, so handlers on session routes may dereference
    // the account. On the other routes it can be null, and those handlers leave the parameter
    // unused.
    auto [status, body] = needsSession && !account ? error(403, "invalid session") : (this->*handler)(req, account);
    // Only a successful request that is not a GET is written to disk. GET handlers must therefore
    // not change accounts, or the change would wait for some later save.
    if (status == 200 && req.method != "GET") saveAccounts();
    res.status = status;
    res.set_content(body.dump(), "application/json");
    _log.push_back(req.method + " " + loggedPath(req.path) + " -> " + std::to_string(status));
}

nlohmann::json ApiServer::accountJson(const Account& account, const std::string& token) {
    return {{"id", account.id}, {"token", token}, {"name", account.name}, {"avatar", account.avatar},
            {"type", account.type}};
}

ApiServer::Answer ApiServer::registerAccount(const httplib::Request& req, Account*) {
    // The body's fields are not read; an empty object {} is enough.
    if (!bodyJson(req).is_object()) return error(400, "a JSON object is expected");
    std::string token = newToken();
    Account& account = _accounts[token];
    account.id = _nextId++;
    return ok(accountJson(account, token));
}

// Shared by the three providers, which differ in type number and key names. A null idKey means
// that no user id is required, as for Google; a null nameKey or avatarKey leaves that field of the
// account as it was.
ApiServer::Answer ApiServer::bind(const httplib::Request& req, Account& account, int type, const char* idKey,
                                  const char* proofKey, const char* nameKey, const char* avatarKey) {
    nlohmann::json body = bodyJson(req);
    // Only presence is tested, so made-up proofs such as the host's "host-google-id-token" bind.
    if (text(body, proofKey).empty() || (idKey && text(body, idKey).empty()))
        return error(400, "the provider's proof is missing");
    account.type = type;
    // The other device's copy replaces top-level keys of the same name and leaves the rest: an
    // account with "lv" 1 has "lv" 30 after binding with the cloudcopy payload. The achievements
    // are merged entry by entry instead.
    account.payload.update(_providerPayload);
    mergeAchievements(account, _providerAchievements);
    if (nameKey) account.name = text(body, nameKey);
    if (avatarKey) account.avatar = text(body, avatarKey);
    return ok(accountJson(account, req.get_header_value(kTokenHeader)));
}

ApiServer::Answer ApiServer::bindFacebook(const httplib::Request& req, Account* account) {
    return bind(req, *account, 1, "uid", "accessToken", "name", "avatar");
}

ApiServer::Answer ApiServer::bindGoogle(const httplib::Request& req, Account* account) {
    return bind(req, *account, 3, nullptr, "idToken", nullptr, nullptr);
}

ApiServer::Answer ApiServer::bindApple(const httplib::Request& req, Account* account) {
    return bind(req, *account, 2, "uid", "identityToken", "fullName", nullptr);
}

ApiServer::Answer ApiServer::deleteAccount(const httplib::Request& req, Account*) {
    // This destroys the Account that serve's pointer refers to, so nothing may read it afterwards.
    // The same token then gets 403.
    _accounts.erase(req.get_header_value(kTokenHeader));
    return ok();
}

ApiServer::Answer ApiServer::getAccountData(const httplib::Request&, Account* account) {
    return ok({{"payload", account->payload}});
}

ApiServer::Answer ApiServer::putAccountData(const httplib::Request& req, Account* account) {
    nlohmann::json body = bodyJson(req);
    if (!body.is_object()) return error(400, "a JSON object is expected");
    // Merges by top-level key: {"coins":900} followed by {"lv":5} keeps both, while a nested value
    // is replaced as a whole.
    account->payload.update(body);
    return ok();
}

ApiServer::Answer ApiServer::getAchievements(const httplib::Request&, Account* account) {
    return ok({{"payload", {{"accountAchievements", account->achievements}}}});
}

ApiServer::Answer ApiServer::putAchievements(const httplib::Request& req, Account* account) {
    if (req.body.empty()) return ok();  // nothing to keep
    nlohmann::json body = bodyJson(req);
    // The object test must come first, since indexing another kind of JSON value by key throws.
    if (!body.is_object() || !body.contains("achievements") || !body["achievements"].is_array())
        return error(400, "\"achievements\" must be an array");
    mergeAchievements(*account, body["achievements"]);
    return ok();
}

// Adds groups of {"id","date"} entries to the account, one group per "t" and one entry per id,
// keeping the earliest date. With 12003 kept at 400, an incoming 300 lowers it to 300 and an
// incoming 500 changes nothing, so sending the same list twice has no further effect. Nothing is
// ever removed.
void ApiServer::mergeAchievements(Account& account, const nlohmann::json& groups) {
    if (!groups.is_array()) return;
    for (const nlohmann::json& group : groups) {
        const std::string kind = text(group, "t");
        // A non-empty kind also proves that the group is an object, so the key lookups after it
        // are valid.
        if (kind.empty() || !group.contains("l") || !group["l"].is_array()) continue;
        auto kept = std::find_if(account.achievements.begin(), account.achievements.end(),
                                 [&](const nlohmann::json& g) { return text(g, "t") == kind; });
        if (kept == account.achievements.end()) {
            account.achievements.push_back({{"t", kind}, {"l", nlohmann::json::array()}});
            // push_back may move the array and invalidate the iterator, so it is taken again from
            // the new end.
            kept = std::prev(account.achievements.end());
        }
        nlohmann::json& list = (*kept)["l"];
        if (!list.is_array()) list = nlohmann::json::array();
        for (const nlohmann::json& entry : group["l"]) {
            int64_t id = 0, date = 0;
            // An entry lacking a numeric id or date is skipped; the others in its group still
            // count.
            if (!kavren::readNumber(entry, "id", id) || !kavren::readNumber(entry, "date", date)) continue;
            auto same = std::find_if(list.begin(), list.end(), [&](const nlohmann::json& e) {
                int64_t keptId = 0;
                return kavren::readNumber(e, "id", keptId) && keptId == id;
            });
            if (same == list.end()) {
                list.push_back({{"id", id}, {"date", date}});
            } else {
                int64_t keptDate = 0;
                // A kept entry without a readable date takes the incoming one.
                if (!kavren::readNumber(*same, "date", keptDate) || date < keptDate) (*same)["date"] = date;
            }
        }
    }
}

void ApiServer::setProviderCloudCopy(nlohmann::json payload, nlohmann::json achievements) {
    std::lock_guard lock(_mutex);
    // Anything but an object becomes an empty one, because bind passes it to update(), which
    // throws on other types. An empty copy makes binding add nothing.
    _providerPayload = payload.is_object() ? std::move(payload) : nlohmann::json::object();
    _providerAchievements = achievements.is_array() ? std::move(achievements) : nlohmann::json::array();
}

ApiServer::Answer ApiServer::acceptReport(const httplib::Request& req, Account*) {
    // An empty body is accepted, and so is any valid JSON, not just an object. The content is not
    // kept.
    if (!req.body.empty() && bodyJson(req).is_discarded()) return error(400, "broken JSON");
    return ok();
}

// --- levels ---

void ApiServer::makeLevels() {
    // The server is already answering by now, so requests that need the lock wait until the levels
    // are complete.
    std::lock_guard lock(_mutex);
    const nlohmann::json packed = kavren::parseMsgPackFile(std::string(GAME_RESOURCES_DIR) + "/puzzles/meta");
    if (packed.is_object() && packed.contains("p") && packed["p"].is_array())
        for (const nlohmann::json& puzzle : packed["p"]) _puzzles.push_back(puzzle);
    // Made levels continue after the packed ones: with 100 packed puzzles the first is number 101
    // with id 1101.
    const int first = static_cast<int>(_puzzles.size()) + 1;
    for (int number = first; number < first + kExtraLevels; ++number) {
        std::string bytes, why;
        // A package that fails is reported and left out; the server still runs with the others.
        if (!makePackage(sampleLevel(number, 1000 + number), bytes, why)) {
            std::fprintf(stderr, "api stand-in: level %d not made: %s\n", number, why.c_str());
            continue;
        }
        const std::string name = "level_" + std::to_string(number) + ".zip";
        const std::string url = "http://127.0.0.1:" + std::to_string(_port) + "/packages/" + name;
        // The digest must be taken before the bytes are moved into _packages, or it would describe
        // an emptied string.
        _puzzles.push_back({{"id", 1000 + number}, {"data", {{"md5", packageDigest(bytes)}, {"resource", url}}}});
        _packages[name] = std::move(bytes);
    }
}

int ApiServer::levelCount() const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(_puzzles.size());
}

ApiServer::Answer ApiServer::getPuzzles(const httplib::Request& req, Account*) {
    // "start" counts levels from 1.
    const int start = std::max(1, std::atoi(req.get_param_value("start").c_str()));
    // A missing or non-numeric parameter reads as 0, so without a "length" the page is empty. The
    // cap is 100 levels a page.
    const int length = std::clamp(std::atoi(req.get_param_value("length").c_str()), 0, 100);
    nlohmann::json puzzles = nlohmann::json::array();
    // start=3 with length=2 returns the entries at indexes 2 and 3. A page reaching past the end
    // is cut short, and "total" still gives the full count.
    for (int level = start; level < start + length && level <= static_cast<int>(_puzzles.size()); ++level)
        puzzles.push_back(_puzzles[static_cast<size_t>(level - 1)]);
    return ok({{"code", 200}, {"payload", {{"puzzles", puzzles}, {"total", static_cast<int>(_puzzles.size())}}}});
}

// --- end of levels ---

}  // namespace host

// Live events.
namespace host {

// Used for the route and for the link in getActivity, which keeps the two in step.
constexpr const char* kEventPackagePath = "/packages/event_1.zip";

// An empty zip turns the event off: getActivity then lists no activity and the download answers
// 404.
void ApiServer::setEventPackage(std::string name, std::string zipBytes) {
    std::lock_guard lock(_mutex);
    _eventName = std::move(name);
    _eventPackage = std::move(zipBytes);
}

void ApiServer::routeLiveEvents() {
    _server->Get("/api/activity", [this](const httplib::Request& req, httplib::Response& res) {
        serve(req, res, &ApiServer::getActivity, false);
    });
    _server->Get(kEventPackagePath, [this](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(_mutex);
        res.status = _eventPackage.empty() ? 404 : 200;
        res.set_content(_eventPackage, "application/zip");
        _log.push_back(req.method + " " + req.path + " -> " + std::to_string(res.status));
    });
}

ApiServer::Answer ApiServer::getActivity(const httplib::Request&, Account*) {
    nlohmann::json activities = nlohmann::json::array();
    if (!_eventPackage.empty())
        activities.push_back({{"id", 1},
                              {"enable", 1},
                              {"name", _eventName},
                              {"resource", "http://127.0.0.1:" + std::to_string(_port) + kEventPackagePath}});
    return ok({{"activities", activities}});
}

// --- special packages ---
const std::string& ApiServer::specialPackageLocked(int puzzleId) {
    // A package is made once and then kept, so the digest sent in the catalogue and the bytes
    // downloaded later come from the same copy.
    auto it = _specialPackages.find(puzzleId);
    if (it != _specialPackages.end()) return it->second;
    SpecialPackageSpec spec;
    spec.prefix = "ph" + std::to_string(puzzleId) + "_";  // never a shipped package's prefix
    // Gives 3 to 6 clues by id: 702 % 4 = 2 makes 5. The remainder of a negative id is negative in
    // C++, hence the abs.
    spec.clues = 3 + std::abs(puzzleId % 4);
    spec.colour = true;
    return _specialPackages.emplace(puzzleId, specialPackageBytes(spec)).first->second;
}

// For callers outside the request handlers. getSpecialPuzzles already runs under serve's lock and
// so uses the Locked form.
nlohmann::json ApiServer::specialPackageData(int puzzleId) {
    std::lock_guard lock(_mutex);
    return specialPackageDataLocked(puzzleId);
}

nlohmann::json ApiServer::specialPackageDataLocked(int puzzleId) {
    const std::string& bytes = specialPackageLocked(puzzleId);
    return {{"md5", packageDigest(bytes)},
            {"resource", "http://127.0.0.1:" + std::to_string(_port) + "/packages/special/" + std::to_string(puzzleId) + ".zip"}};
}

void ApiServer::routeSpecialPackages() {
    // At most nine digits fit an int, so stoi cannot overflow. Packages are made on demand, so a
    // matching number is answered even if no catalogue has listed it.
    _server->Get(R"(/packages/special/(\d{1,9})\.zip)", [this](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(_mutex);
        res.status = 200;
        res.set_content(specialPackageLocked(std::stoi(req.matches[1].str())), "application/zip");
        _log.push_back(req.method + " " + req.path + " -> 200");
    });
}
// --- end of special packages ---

}  // namespace host

// The update notice.
namespace host {

// A null message withdraws the notice.
void ApiServer::setUpdateMessage(nlohmann::json message) {
    std::lock_guard lock(_mutex);
    _updateMessage = std::move(message);
}

// Shows one button of each action; the "openUrl" one also carries its link.
nlohmann::json ApiServer::threeButtonUpdateMessage() {
    return {{"id", 1},
            {"title", "A new version is here"},
            {"msg", "New pictures to search and a smoother game: update now to play them."},
            {"buttons", nlohmann::json::array({{{"title", "Update"}, {"action", "update"}},
                                               {{"title", "What's new"},
                                                {"action", "openUrl"},
                                                {"url", "https://www.zarvick.example/news"}},
                                               {{"title", "Later"}, {"action", "cancel"}}})}};
}

void ApiServer::routeUpdateNotice() {
    _server->Get("/api/checkUpdate", [this](const httplib::Request& req, httplib::Response& res) {
        serve(req, res, &ApiServer::getUpdateNotice, false);
    });
}

ApiServer::Answer ApiServer::getUpdateNotice(const httplib::Request&, Account*) {
    // Without a message the answer is {}, with no "result" key at all.
    if (_updateMessage.is_null()) return ok();
    return ok({{"result", _updateMessage}});
}

}  // namespace host

// Special catalogues.
namespace host {

namespace {

nlohmann::json packedSpecial(const std::string& name) {
    return kavren::parseMsgPackFile(std::string(GAME_RESOURCES_DIR) + "/special/" + name);
}

// The packed catalogues as the server has them now.
nlohmann::json servedCatalogs() {
    const nlohmann::json packed = packedSpecial("catalogs");
    nlohmann::json categories = nlohmann::json::array();
    if (!packed.is_object() || !packed.contains("c") || !packed["c"].is_array()) return categories;
    // Copied by value because the count is changed below while the packed data is const. Entries
    // without an "attr" object are left out.
    for (nlohmann::json catalog : packed["c"]) {
        if (!catalog.is_object() || !catalog.contains("attr") || !catalog["attr"].is_object()) continue;
        // Claims more puzzles than the packed list counts; getSpecialPuzzles makes up entries for
        // the places that the packed file does not fill.
        catalog["attr"]["puzzlesCount"] = kavren::opt<int>(catalog["attr"], "puzzlesCount", 0) + ApiServer::kNewSpecialPuzzles;
        categories.push_back(std::move(catalog));
    }
    return categories;
}

}  // namespace

void ApiServer::routeSpecial() {
    _server->Get("/api/category/special", [this](const httplib::Request& req, httplib::Response& res) {
        serve(req, res, &ApiServer::getSpecialCatalogs, false);
    });
    _server->Get(R"(/api/category/special/(-?\d{1,9})/puzzles)", [this](const httplib::Request& req, httplib::Response& res) {
        serve(req, res, &ApiServer::getSpecialPuzzles, false);
    });
}

ApiServer::Answer ApiServer::getSpecialCatalogs(const httplib::Request&, Account*) {
    return ok({{"code", 200}, {"payload", {{"categories", servedCatalogs()}}}});
}

ApiServer::Answer ApiServer::getSpecialPuzzles(const httplib::Request& req, Account*) {
    const int id = std::atoi(req.matches[1].str().c_str());
    // -1 marks an unknown catalogue, so that one with a count of 0 still gets an empty page
    // instead of 404.
    int count = -1;
    for (const nlohmann::json& catalog : servedCatalogs())
        if (kavren::opt<int>(catalog, "id", 0) == id) count = kavren::opt<int>(catalog["attr"], "puzzlesCount", 0);
    if (count < 0) return error(404, "no such catalogue");
    const nlohmann::json packed = packedSpecial("puzzle_" + std::to_string(id));
    const nlohmann::json known = packed.is_object() && packed.contains("puzzles") && packed["puzzles"].is_array()
                                     ? packed["puzzles"]
                                     : nlohmann::json::array();
    const int start = std::max(1, std::atoi(req.get_param_value("start").c_str()));
    const int length = std::clamp(std::atoi(req.get_param_value("length").c_str()), 0, kMaxSpecialPage);
    const std::string base = "http://127.0.0.1:" + std::to_string(_port) + "/packages/special_" + std::to_string(id) + "_";
    nlohmann::json puzzles = nlohmann::json::array();
    // k counts from 0 while "start" counts from 1. Places within the packed list are served as
    // packed, and later ones up to the count are made here.
    for (int k = start - 1; k < start - 1 + length && k < count; ++k) {
        if (k < static_cast<int>(known.size())) {
            puzzles.push_back(known[static_cast<size_t>(k)]);
            continue;
        }
        const std::string n = std::to_string(k + 1);
        // In catalogue 7, k = 20 gives id 7 * 100 + 20 + 1 = 721, and isColor is false because k
        // is even.
        const int puzzleId = id * 100 + k + 1;
        puzzles.push_back({{"id", puzzleId},
                           {"data", specialPackageDataLocked(puzzleId)},
                           {"attr", {{"isColor", k % 2 == 1}, {"thumb", base + n + ".png"}}}});
    }
    return ok({{"code", 200}, {"payload", {{"puzzles", puzzles}}}});
}

}  // namespace host

// Bonus tokens and the rate dialog's comments.
namespace host {

namespace {

// The reward behind a made-up token: "COINS<n>" or "LEVEL<n>" with n from 1 to 99999; null else.
nlohmann::json bonusReward(const std::string& token) {
    for (const auto& [prefix, type] : {std::pair<std::string, const char*>{"COINS", "COIN"}, {"LEVEL", "LEVEL"}}) {
        if (token.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = token.substr(prefix.size());
        // Five digits at most keep atoi within range. "COINS50" gives 50 of type COIN, while
        // "COINS", "COINS5x", "COINS123456" and "COINS0" all end in null.
        if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) break;
        const int count = std::atoi(digits.c_str());
        if (count > 0) return {{"type", type}, {"count", count}};
    }
    return nullptr;
}

}  // namespace

void ApiServer::routeRetention() {
    auto handle = [this](Handler handler) {
        // These routes need no session, so serve is told not to ask for one.
        return [this, handler](const httplib::Request& req, httplib::Response& res) { serve(req, res, handler, false); };
    };
    _server->Get(R"(/api/bonus/consume/([^/]+)/multiple)", handle(&ApiServer::getBonus));
    _server->Post(R"(/api/bonus/consume/([^/]+))", handle(&ApiServer::consumeBonus));
    _server->Post("/api/feedback", handle(&ApiServer::postFeedback));
}

// Status 2 means no such bonus, 1 already consumed, 0 available with its rewards. Asking does not
// use the token up; consumeBonus does.
ApiServer::Answer ApiServer::getBonus(const httplib::Request& req, Account*) {
    const std::string token = req.matches[1].str();
    const nlohmann::json reward = bonusReward(token);
    if (reward.is_null()) return ok({{"code", 200}, {"payload", {{"status", 2}}}});
    if (_consumedBonusTokens.count(token)) return ok({{"code", 200}, {"payload", {{"status", 1}}}});
    return ok({{"code", 200}, {"payload", {{"status", 0}, {"rewards", nlohmann::json::array({reward})}}}});
}

ApiServer::Answer ApiServer::consumeBonus(const httplib::Request& req, Account*) {
    const std::string token = req.matches[1].str();
    if (bonusReward(token).is_null()) return error(404, "no such bonus");
    // A set, so consuming a token again also answers 200 and changes nothing. It is not part of
    // the accounts file, so used tokens are not carried over to another run.
    _consumedBonusTokens.insert(token);
    return ok({{"code", 200}});
}

ApiServer::Answer ApiServer::postFeedback(const httplib::Request& req, Account*) {
    const nlohmann::json body = bodyJson(req);
    const int star = kavren::opt<int>(body, "star", 0);
    if (star < 1 || star > 5 || !body.is_object() || !body.contains("content") || !body["content"].is_string())
        return error(400, "a star from 1 to 5 and a content text are expected");
    // Logs the comment's length in bytes, not its text, so a non-ASCII character may count more
    // than once. This line comes before the one serve adds for the same request.
    _log.push_back("feedback: " + std::to_string(star) + (star == 1 ? " star" : " stars") + ", a comment of " +
                   std::to_string(body["content"].get_ref<const std::string&>().size()) + " bytes");
    return ok({{"code", 200}});
}

}  // namespace host
