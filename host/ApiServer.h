#pragma once
// The host's local stand-in of the game's API server: JSON over HTTP on 127.0.0.1 (an ephemeral
// port), under "/api/". It keeps accounts in memory for the run: "user/register" makes an
// anonymous account with a fresh session token, kept in memory and, when the server has an
// accounts file, in that file (written whole after each change, owner-only: it holds tokens), so
// that a later run on the same data folder knows the same accounts; the bind paths, "user" (DELETE), the cloud copy
// "accountData/v2", "accountData/achievement" and the reports ("user/extInfo",
// "user/installRef", "event") need a known "X-ZKB-SESSION-TOKEN" and answer 403 without one, as
// the real server does. The achievements are one group per kind ("t"); each pushed entry merges
// into its group by "id", the earlier "date" kept, so a push never drops another device's records. Answers are plausible, not the real server's. Handlers run on the
// server's threads; everything here is thread safe. Tokens never appear in the log.
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace host {

class ApiServer {
public:
    ApiServer();
    ~ApiServer();  // stops and waits for the server's thread
    ApiServer(const ApiServer&) = delete;
    ApiServer& operator=(const ApiServer&) = delete;

    // Binds a free loopback port and serves in its own thread; false when that failed. With an
    // `accountsFile` (an absolute path), the accounts it holds are known from the start; a
    // missing or unreadable file counts as none.
    bool start(const std::string& accountsFile = "");
    void stop();
    int port() const { return _port; }
    // "http://127.0.0.1:<port>/api/", the value for GAME_API_BASE_URL; "" before start.
    std::string baseUrl() const;

    // --- levels ---
    // The level list "puzzles/default" (session needed): first the packed copies of
    // "puzzles/meta" with their own fixed URLs and digests, then kExtraLevels packages made at
    // start by the package maker and served at http://127.0.0.1:<port>/packages/level_<n>.zip.
    static constexpr int kExtraLevels = 20;
    int levelCount() const;
    // --- end of levels ---

    // --- special catalogues ---
    // "category/special" and "category/special/<id>/puzzles?start=<1-based>&length=<n>", with or
    // without a session: the packed catalogues of "special/catalogs", each with kNewSpecialPuzzles
    // more puzzles than the app was packed with (so a first refresh changes the list); a
    // catalogue's puzzles are its packed list "special/puzzle_<id>" first, then made-up entries up
    // to its puzzle count (their packages served as specialPackageData says).
    static constexpr int kNewSpecialPuzzles = 6;
    static constexpr int kMaxSpecialPage = 100;
    // --- end of special catalogues ---
    // --- special packages ---
    // One special package per puzzle id, made on first ask by the special-package maker (frame
    // prefix "ph<id>_", colour frames included, 3 to 6 clues) and served at
    // http://127.0.0.1:<port>/packages/special/<id>.zip. The puzzle's "data" object {"md5",
    // "resource"} for a list entry.
    nlohmann::json specialPackageData(int puzzleId);
    // --- end of special packages ---

    // "POST /api/user/register -> 200" for each request since the last call, in arrival order.
    std::vector<std::string> takeLog();
    size_t accountCount() const;

    // Live events: "activity" announces this one package (id 1), served at "/packages/event_1.zip".
    // Without it "activity" announces nothing.
    void setEventPackage(std::string name, std::string zipBytes);

    // The cloud copy a provider account brings from another device: from now on each bind of an
    // account to a provider merges it into that account's copy (`payload` keys replace the
    // account's, `achievements` groups merge as a push does).
    void setProviderCloudCopy(nlohmann::json payload, nlohmann::json achievements);

    // The update notice: "checkUpdate" answers {} (no message: a modal notice would stand over
    // every script's home) until a message is set; then {"result": message}.
    void setUpdateMessage(nlohmann::json message);
    // A message with the three kinds of button: "update", "openUrl" (an https page), "cancel".
    static nlohmann::json threeButtonUpdateMessage();

    // Status and JSON body of one answer.
    using Answer = std::pair<int, nlohmann::json>;

    // The accounts file's name in the data folder.
    static constexpr const char* kAccountsFile = "local-api-accounts.msgpack";

private:
    struct Account {
        int id = 0;
        std::string name;
        std::string avatar;
        int type = 0;
        nlohmann::json payload = nlohmann::json::object();
        nlohmann::json achievements = nlohmann::json::array();
    };
    // Handlers run under _mutex; `account` is the session's account, null without a known token.
    using Handler = Answer (ApiServer::*)(const httplib::Request& req, Account* account);

    void routeAll();
    void loadAccounts();
    void saveAccounts() const;
    void serve(const httplib::Request& req, httplib::Response& res, Handler handler, bool needsSession);
    static nlohmann::json accountJson(const Account& account, const std::string& token);
    Answer bind(const httplib::Request& req, Account& account, int type, const char* idKey, const char* proofKey,
                const char* nameKey, const char* avatarKey);

    Answer registerAccount(const httplib::Request& req, Account* account);
    Answer bindFacebook(const httplib::Request& req, Account* account);
    Answer bindGoogle(const httplib::Request& req, Account* account);
    Answer bindApple(const httplib::Request& req, Account* account);
    Answer deleteAccount(const httplib::Request& req, Account* account);
    Answer getAccountData(const httplib::Request& req, Account* account);
    Answer putAccountData(const httplib::Request& req, Account* account);
    Answer getAchievements(const httplib::Request& req, Account* account);
    Answer putAchievements(const httplib::Request& req, Account* account);
    Answer acceptReport(const httplib::Request& req, Account* account);
    // Each group of `groups` with a text "t" and an array "l" into the account's groups; entries
    // without a whole-number "id" and "date" are skipped.
    static void mergeAchievements(Account& account, const nlohmann::json& groups);
    // --- levels ---
    Answer getPuzzles(const httplib::Request& req, Account* account);
    void makeLevels();
    std::vector<nlohmann::json> _puzzles;            // list entries, level 1 first
    std::map<std::string, std::string> _packages;    // "level_<n>.zip" -> bytes
    // --- end of levels ---
    // --- special catalogues ---
    void routeSpecial();
    Answer getSpecialCatalogs(const httplib::Request& req, Account* account);
    Answer getSpecialPuzzles(const httplib::Request& req, Account* account);
    // --- end of special catalogues ---
    // --- special packages ---
    void routeSpecialPackages();
    // The package's bytes, made when missing; under _mutex.
    const std::string& specialPackageLocked(int puzzleId);
    nlohmann::json specialPackageDataLocked(int puzzleId);
    std::map<int, std::string> _specialPackages;
    // --- end of special packages ---
    // Live events.
    Answer getActivity(const httplib::Request& req, Account* account);
    void routeLiveEvents();

    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = -1;
    mutable std::mutex _mutex;
    std::map<std::string, Account> _accounts;  // by session token
    int _nextId = 100001;
    std::string _accountsFile;
    std::vector<std::string> _log;
    nlohmann::json _providerPayload = nlohmann::json::object();
    nlohmann::json _providerAchievements = nlohmann::json::array();
    // The update notice.
    Answer getUpdateNotice(const httplib::Request& req, Account* account);
    void routeUpdateNotice();
    nlohmann::json _updateMessage;
    // Live events.
    std::string _eventName;
    std::string _eventPackage;
};

}  // namespace host
