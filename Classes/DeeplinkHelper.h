#pragma once
// Links that open the game from outside. A link is held until home has been on screen once (the
// later of two held links wins); from then on links open at once. A path whose second piece is
// "b" redeems the token in its third piece through BonusManager; the reward handler pays coins
// through the bonus dialog or restores a higher level. Main thread.
#include <string>

#include <nlohmann/json.hpp>

class DeeplinkHelper {
public:
    // Called by the Java side's link callback; true when a redemption was started.
    static bool open(const std::string& url);
    // Home is on screen: links may open from now on; opens the pending one, if any, and tells
    // whether there was one.
    static bool openPendingUrl();
};

class DeeplinkHelperImpl {
public:
    static DeeplinkHelperImpl* shared();

    // Before home: kept as the pending link, false. Then: true when the path names a token that
    // can be redeemed ("/b/<token>..."; not empty, ".", ".." or longer than
    // BonusManager::kMaxTokenLength). Text that is no URL gives false.
    bool open(const std::string& url);
    bool openPendingUrl();
    void handleToken(const std::string& token);

    bool isReady() const { return _ready; }
    const std::string& getPendingUrl() const { return _pendingUrl; }

    // The token a link names ("/b/<token>..."), "" when it names none; the URL's parse errors count
    // as none.
    static std::string tokenOf(const std::string& url);

    // The first reward of a redemption's "rewards" that can be granted: coins above 0 or a level
    // (kNone when none can; a level not above the player's is still granted as nothing).
    struct Reward {
        enum Type { kNone, kCoins, kLevel };
        Type type = kNone;
        int count = 0;
    };
    static Reward chooseReward(const nlohmann::json& rewards);
    // The redemption callback: grants the chosen reward (coins through the bonus dialog, a level
    // above the current one) and tells whether the token is spent.
    static bool grantRewards(bool ok, const nlohmann::json& rewards);

private:
    DeeplinkHelperImpl() = default;

    bool _ready = false;
    std::string _pendingUrl;
};
