#pragma once
// The maker's own ad SDK, Java class "com/zarvick/ads/v2/ZarvickAds", as a static facade, and the
// listener through which it reports back. The facade keeps one listener pointer (not owned, null
// at start); the SDK's natives (natives/NativeAdCallbacks.h) tell it and do nothing while it is
// null. Main thread only.
#include <string>

inline constexpr const char* kZarvickAdsClass = "com/zarvick/ads/v2/ZarvickAds";

class ZarvickAdListener {
public:
    virtual void onZarvickInterstitialShow() = 0;
    virtual void onZarvickInterstitialClosed() = 0;
    virtual void onZarvickRewardShow() = 0;
    virtual void onZarvickRewardClosed() = 0;

protected:
    ~ZarvickAdListener() = default;
};

class ZarvickAd {
public:
    static void setAdListener(ZarvickAdListener* listener) { s_listener = listener; }
    static ZarvickAdListener* getAdListener() { return s_listener; }

    static bool isInterstitialReady();
    static bool isRewardReady();
    static void showInterstitial();
    static void showReward();
    static bool isMRectReady();

private:
    static inline ZarvickAdListener* s_listener = nullptr;
};
