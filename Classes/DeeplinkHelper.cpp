/*
 * Turns a link into a bonus token, has it redeemed and grants one of the returned rewards. Links
 * that arrive before openPendingUrl has been called are held back, since rewards may need a
 * dialog. From then on each link goes straight through tokenOf and handleToken to grantRewards,
 * whose result tells the redeemer whether the reward was handled.
 */
#include "Classes/DeeplinkHelper.h"

#include <exception>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "Classes/BonusManager.h"
#include "Classes/UserData.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "Melvo/Classes/zkui/dialog/BonusDialog.h"
#include "Melvo/Classes/zkui/dialog/ConfirmDialog.h"
#include "Melvo/Classes/zkui/reward/RewardAnimation.h"
#include "framework/base/Json.h"
#include "framework/base/Kavren.h"
#include "framework/base/Strings.h"
#include "framework/net/Url.h"
#include "framework/strings/StringTables.h"

namespace {

constexpr const char* kRestoredKey = "PROGRESS_RESTORED";

// Coins through the bonus dialog, credited once by its claim; false when no dialog can be shown
// (nothing is paid and the token stays redeemable).
bool grantCoins(int count) {
    auto* dialog = kavren::show<zkui::BonusDialog>(std::string(zkui::BonusDialog::kCoinIcon), count);
    if (!dialog) return false;
    // The flag is shared so that copies of the callback see the same value; a second call then
    // pays nothing.
    dialog->setCallback([count, granted = std::make_shared<bool>(false)](int) {
        if (*granted) return;
        *granted = true;
        zkui::RewardAnimation::rewardCoin(count, zkui::kPropChangeWayFree);
    });
    return true;
}

}  // namespace

bool DeeplinkHelper::open(const std::string& url) { return DeeplinkHelperImpl::shared()->open(url); }

bool DeeplinkHelper::openPendingUrl() { return DeeplinkHelperImpl::shared()->openPendingUrl(); }

DeeplinkHelperImpl* DeeplinkHelperImpl::shared() {
    // Created on first use and never deleted, so the pending link and the ready flag last as long
    // as the process.
    static DeeplinkHelperImpl* instance = new DeeplinkHelperImpl();
    return instance;
}

bool DeeplinkHelperImpl::open(const std::string& url) {
    if (!_ready) {
        // Only the latest early link is kept; a newer one overwrites it.
        _pendingUrl = url;
        return false;
    }
    const std::string token = tokenOf(url);
    if (token.empty()) return false;
    handleToken(token);
    return true;
}

std::string DeeplinkHelperImpl::tokenOf(const std::string& url) {
    std::vector<std::string> pieces;
    try {
        kavren::split(kavren::Url(url).path(), '/', std::back_inserter(pieces));
    } catch (const std::exception&) {
        // A link that cannot be parsed counts as one without a token.
        return {};
    }
    // A path "/b/abc" splits into an empty piece, "b" and "abc", so the token is the third piece;
    // further pieces are ignored.
    if (pieces.size() < 3 || pieces[1] != "b" || !BonusManager::isRedeemable(pieces[2])) return {};
    return pieces[2];
}

bool DeeplinkHelperImpl::openPendingUrl() {
    // Must come before the open below, which would otherwise just store the link again.
    _ready = true;
    if (_pendingUrl.empty()) return false;
    open(std::exchange(_pendingUrl, std::string()));
    // True means a link was waiting, even if it held no usable token.
    return true;
}

void DeeplinkHelperImpl::handleToken(const std::string& token) {
    BonusManager::shared()->redeemToken(token, &DeeplinkHelperImpl::grantRewards);
}

// The first usable entry wins and the rest are ignored: a COIN with count 0 followed by a LEVEL
// with count 12 gives level 12.
DeeplinkHelperImpl::Reward DeeplinkHelperImpl::chooseReward(const nlohmann::json& rewards) {
    if (!rewards.is_array()) return {};
    for (const nlohmann::json& reward : rewards) {
        const std::string type = kavren::opt(reward, "type", "");
        int count = 0;
        kavren::readNumber(reward, "count", count);
        if (type == "COIN" && count > 0) return {Reward::kCoins, count};
        if (type == "LEVEL") return {Reward::kLevel, count};
    }
    return {};
}

bool DeeplinkHelperImpl::grantRewards(bool ok, const nlohmann::json& rewards) {
    if (!ok) return false;
    const Reward reward = chooseReward(rewards);
    switch (reward.type) {
        case Reward::kNone: return false;
        case Reward::kCoins: return grantCoins(reward.count);
        case Reward::kLevel:
            // Progress is only ever raised: at level 20 a reward of 12 changes nothing, while 25
            // shows the notice and sets level 25. Both count as handled.
            if (reward.count > UserData::shared()->getCurrentLevel()) {
                zkui::ConfirmDialog::Builder(kavren::L_STR(kRestoredKey)).show();
                UserData::shared()->setCurrentLevel(reward.count, true);
            }
            return true;
    }
    return false;
}
