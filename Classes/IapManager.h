#pragma once
// The coin shop's goods and how they are paid: one good for now, 100 coins for a rewarded video
// (placement 16), paid through the flying coins with the change way "rv" whenever the video's
// reward arrives, shop open or not. Also the route of the shop opened last, for the statistics.
// Made on first `shared()`, which registers it with the ad manager; never destroyed. Main thread.
#include <string>
#include <vector>

#include "Classes/IapRoute.h"
#include "framework/ads/AdListener.h"

struct GoodsData {
    // 0: granted for a rewarded video.
    int kind = 0;
    std::string id;
    // Card background image.
    std::string background;
    // Coins image.
    std::string image;
    // Coins granted.
    int amount = 0;
};

class IapManager : public kavren::exp::AdListener {
public:
    static constexpr int kKindWatchVideo = 0;
    static constexpr const char* kCoinsForVideoId = "mirkolane.coin.ad.100";
    static constexpr int kRewardPlacement = 16;
    static constexpr int kCoinsForVideo = 100;

    static IapManager* shared();

    // Built anew at each call.
    std::vector<GoodsData> getGoodsData() const;
    bool isGetByWatchVideo(const std::string& id) const;
    // Starts paying for the good `id`; an unknown id does nothing.
    void pay(const std::string& id);
    void onRewardReceived(int placement) override;

    // The route's name; an unknown route logs an assertion line and gives "".
    static std::string getRouteStr(kavren::exp::IapRoute route);

    int getCurrentRoute() const { return _currentRoute; }
    void setCurrentRoute(int route) { _currentRoute = route; }

private:
    IapManager() = default;
    int _currentRoute = kavren::exp::kRouteUnknown;
};
