#pragma once
// The bonus tokens this installation has redeemed and the redemption protocol with the API
// server: GET "bonus/consume/<token>/multiple" asks for the rewards, POST "bonus/consume/<token>"
// reports a granted one. Redeemed tokens live in "mv_bns" in the writable folder (MessagePack
// {"tokens": [...]}, read on first use, written whole after each redemption), so a link pays
// once even across restarts; a token whose request is in flight starts nothing more. The token
// enters the paths percent-encoded as one segment and is never logged. Created on first use,
// never destroyed. Main thread.
#include <cstddef>
#include <functional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

class BonusManager {
public:
    // (ok, rewards) -> whether the rewards were granted and the token is spent.
    using RedemptionCallback = std::function<bool(bool ok, const nlohmann::json& rewards)>;

    static constexpr const char* kDataFile = "mv_bns";
    static constexpr size_t kMaxTokenLength = 256;
    static constexpr const char* kClaimedKey = "MELVO_BONUS_CLAIMED_DESC";

    static BonusManager* shared();

    // What a redemption answer's body says: nothing to act on (a body or payload of another
    // shape), the token counts as claimed (a status other than 0, no payload, text that is no
    // JSON), or the rewards may be granted (status 0; `rewards` gets the payload's "rewards",
    // null when absent).
    enum class Answer { kIgnored, kClaimed, kGranted };
    static Answer readAnswer(const std::string& body, nlohmann::json& rewards);

    // Whether the text can stand as a token in a path: not empty, not "." or "..", at most
    // kMaxTokenLength bytes.
    static bool isRedeemable(const std::string& token);
    // "bonus/consume/<encoded token>/multiple" and "bonus/consume/<encoded token>".
    static std::string redemptionPath(const std::string& token);
    static std::string consumptionPath(const std::string& token);

    void loadConsumedTokens();
    void saveConsumedTokens() const;
    std::string getDataFile() const;
    bool isTokenConsumed(const std::string& token) const { return _consumedTokens.count(token) > 0; }
    bool isRedeeming(const std::string& token) const { return _redeeming.count(token) > 0; }
    const std::set<std::string>& getConsumedTokens() const { return _consumedTokens; }

    void showBonusClaimedDialog();
    // A token that cannot be redeemed or whose request is in flight: nothing. A redeemed one:
    // the claimed notice and callback(false, ""), no request. Else the GET; its answer calls the
    // callback at most once (a failed request: never, the token stays redeemable).
    void redeemToken(const std::string& token, RedemptionCallback callback);
    // Marks the token redeemed, saves the file and reports it to the server (answer ignored).
    void consumeToken(const std::string& token);

private:
    BonusManager() = default;
    void onAnswer(const std::string& token, bool ok, const std::string& body, const RedemptionCallback& callback);

    std::set<std::string> _consumedTokens;
    std::set<std::string> _redeeming;
};
