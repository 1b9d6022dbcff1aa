/*
 * Offers coins for a rewarded video in two separate halves: pay starts the video, and
 * onRewardReceived grants the coins when the ad manager reports the placement. Nothing is
 * remembered between them, so the grant does not depend on who called pay.
 */
#include "Classes/IapManager.h"

#include "Classes/AdManager.h"
#include "Melvo/Classes/zkui/data/KitAssert.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "Melvo/Classes/zkui/reward/RewardAnimation.h"

IapManager* IapManager::shared() {
    // The static initialiser runs once, so the listener is added to the ad manager a single time.
    static IapManager* const manager = [] {
        auto* made = new IapManager();
        AdManager::shared()->addAdListener(made);
        return made;
    }();
    return manager;
}

std::vector<GoodsData> IapManager::getGoodsData() const {
    return {{kKindWatchVideo, kCoinsForVideoId, "shop/img_bg_blue.png", "shop/img_coins_1.png", kCoinsForVideo}};
}

bool IapManager::isGetByWatchVideo(const std::string& id) const { return id == kCoinsForVideoId; }

void IapManager::pay(const std::string& id) {
    if (id == kCoinsForVideoId) AdManager::shared()->showRewarded(kRewardPlacement, nullptr);
}

void IapManager::onRewardReceived(int placement) {
    // Rewards of other placements are ignored here.
    if (placement == kRewardPlacement) zkui::RewardAnimation::rewardCoin(kCoinsForVideo, zkui::kPropChangeWayRV);
}

std::string IapManager::getRouteStr(kavren::exp::IapRoute route) {
    switch (route) {
        case kavren::exp::kRouteUnknown: return "Unknown";
        case kavren::exp::kRouteHomeShop: return "HomeShop";
        case kavren::exp::kRouteHomeCoinHud: return "HomeCoinHud";
        case kavren::exp::kRouteDoneCoinHud: return "DoneCoinHud";
    }
    // Reached by a value outside the enum, for instance a cast from the plain int route.
    ZKUI_SOFT_ASSERT(false, "getRouteStr");
    return {};
}
