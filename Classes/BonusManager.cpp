/*
 * Redeems bonus tokens and remembers the spent ones so that they do not pay again. redeemToken()
 * filters the token, marks it as in flight and sends the GET; the answer goes through onAnswer()
 * and readAnswer() to the caller's callback. Only when that callback accepts the rewards does
 * consumeToken() record the token, save the set and tell the server. The in-flight set lives in
 * memory only, while the consumed set is mirrored in the data file.
 */
#include "Classes/BonusManager.h"

#include "Melvo/Classes/zkui/dialog/ConfirmDialog.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/Json.h"
#include "framework/net/NetworkUtils.h"
#include "framework/net/UrlChars.h"
#include "framework/net/UrlPath.h"
#include "framework/strings/StringTables.h"

namespace {

constexpr const char* kPathPrefix = "bonus/consume/";

// The token as one path segment: every byte outside the unreserved and sub-delimiter sets escaped,
// so a decoded '/', '?' or '%' cannot change the path.
std::string segment(const std::string& token) {
    std::string out;
    kavren::urltext::encode(token, kavren::urltext::kPlain, out);
    return out;
}

}  // namespace

BonusManager* BonusManager::shared() {
    static BonusManager* instance = [] {
        auto* manager = new BonusManager();
        manager->loadConsumedTokens();
        return manager;
    }();
    return instance;
}

bool BonusManager::isRedeemable(const std::string& token) {
    // "." and ".." are refused because escaping leaves dots as they are, and a URL path treats
    // such segments as navigation. The length is that of the raw token, before escaping makes it
    // longer.
    return !token.empty() && token != "." && token != ".." && token.size() <= kMaxTokenLength;
}

std::string BonusManager::redemptionPath(const std::string& token) {
    // The token "a/b" gives "bonus/consume/a%2Fb/multiple".
    return kPathPrefix + segment(token) + "/multiple";
}

std::string BonusManager::consumptionPath(const std::string& token) { return kPathPrefix + segment(token); }

std::string BonusManager::getDataFile() const { return engine::FileUtils::getInstance()->getWritablePath() + kDataFile; }

void BonusManager::loadConsumedTokens() {
    const nlohmann::json data = kavren::parseMsgPackFile(getDataFile());
    if (!data.is_object()) return;
    auto it = data.find("tokens");
    if (it == data.end() || !it->is_array()) return;
    // Entries that are not strings are skipped, and the rest still load.
    for (const nlohmann::json& token : *it)
        if (token.is_string()) _consumedTokens.insert(token.get<std::string>());
}

void BonusManager::saveConsumedTokens() const {
    nlohmann::json tokens = nlohmann::json::array();
    for (const std::string& token : _consumedTokens) tokens.push_back(token);
    kavren::writeMsgPackFile(getDataFile(), {{"tokens", std::move(tokens)}});
}

void BonusManager::showBonusClaimedDialog() { zkui::ConfirmDialog::Builder(kavren::L_STR(kClaimedKey)).show(); }

void BonusManager::redeemToken(const std::string& token, RedemptionCallback callback) {
    if (!isRedeemable(token) || isRedeeming(token)) return;
    if (isTokenConsumed(token)) {
        showBonusClaimedDialog();
        if (callback) callback(false, nlohmann::json(""));
        return;
    }
    // Marked before the request starts, so a second tap on the same link returns early.
    _redeeming.insert(token);
    kavren::NetworkUtils::GET(redemptionPath(token), [this, token, callback](bool ok, const std::string& body) {
        // Cleared before the answer is handled, and for failures too; otherwise a failed request
        // would block the token until restart.
        _redeeming.erase(token);
        onAnswer(token, ok, body, callback);
    });
}

BonusManager::Answer BonusManager::readAnswer(const std::string& body, nlohmann::json& rewards) {
    const nlohmann::json answer = kavren::parseJson(body);
    // A body or payload of another shape can hold no status: ignored without a word.
    if (!answer.is_null() && !answer.is_object()) return Answer::kIgnored;
    nlohmann::json payload;
    if (answer.is_object() && answer.contains("payload")) payload = answer["payload"];
    if (!payload.is_null() && !payload.is_object()) return Answer::kIgnored;
    // Text that is not JSON parses to null and ends up here as claimed, as does a status of 1 or
    // "0" in quotes. A payload that is an array was already ignored above.
    if (!payload.is_object() || !payload.contains("status") || !payload["status"].is_number() || payload["status"] != 0)
        return Answer::kClaimed;
    rewards = payload.contains("rewards") ? payload["rewards"] : nlohmann::json();
    return Answer::kGranted;
}

void BonusManager::onAnswer(const std::string& token, bool ok, const std::string& body,
                            const RedemptionCallback& callback) {
    if (!ok) return;
    nlohmann::json rewards;
    switch (readAnswer(body, rewards)) {
        case Answer::kIgnored: return;
        case Answer::kClaimed:
            // The token is not stored as consumed here, so a later attempt asks the server again.
            showBonusClaimedDialog();
            if (callback) callback(false, nlohmann::json(""));
            return;
        case Answer::kGranted:
            // Without a callback, or when it returns false, the token stays unspent and can be
            // redeemed again.
            if (callback && callback(true, rewards)) consumeToken(token);
            return;
    }
}

void BonusManager::consumeToken(const std::string& token) {
    _consumedTokens.insert(token);
    // Saved before the report goes out, so a lost POST cannot make the token pay again on this
    // installation.
    saveConsumedTokens();
    kavren::NetworkUtils::POST(consumptionPath(token), std::string(), [](bool, const std::string&) {});
}
