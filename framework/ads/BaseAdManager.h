#pragma once
// The mechanism of the game's ad service: two ad sources (the app's mediation through the melvo
// ad calls, the maker's own SDK as fallback), the listeners told of outcomes, the banner flags,
// the loading overlay of a rewarded video and the handling of outcomes reported by the natives.
// A subclass names the placements, sends rewards and sets the frequency rule. The last manager
// constructed is the process-wide instance and the own SDK's listener; it lives until the
// process ends (no virtual destructor). Placements 1-5 are interstitials, above 5 rewarded.
// Listener passes walk a snapshot and skip listeners removed meanwhile. Main thread only.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "bridge/ZarvickAd.h"
#include "framework/ads/AdListener.h"
#include "framework/base/ListenerList.h"

namespace kavren::exp {

class BaseAdManager : public ZarvickAdListener {
public:
    // Placements below this one are interstitial moments.
    static constexpr int kFirstRewardedPlacement = 6;
    static constexpr float kReadyLoadingDelay = 1.5f;
    static constexpr const char* kRewardShowEvent = "Ad_rewarded_session_show";
    static constexpr const char* kRewardClickEvent = "Ad_rewarded_video_click";
    static constexpr const char* kInterstitialShowEvent = "Ad_total_interstitial_show";
    static constexpr const char* kFreqCtrlLog = "[BaseAdManager]: freq ctrl";
    static constexpr const char* kAdNotLoadKey = "MELVO_AD_NOT_LOAD";

    // Answers of canShowOpenAd.
    static constexpr int kOpenAdAllowed = 0;
    static constexpr int kOpenAdDialogOpen = 2;
    static constexpr int kOpenAdDisabled = 4;
    static constexpr int kOpenAdFreqCtrl = 6;
    static constexpr int kOpenAdJumpedToStore = 7;

    static BaseAdManager* getInstance() { return s_instance; }

    BaseAdManager();

    // --- own SDK outcomes ---
    void onZarvickInterstitialShow() override { onInterstitialShowing(); }
    void onZarvickInterstitialClosed() override { onInterstitialClosed(); }
    void onZarvickRewardShow() override { onRewardAdStarted(); }
    // A video of the own SDK always counts as earned.
    void onZarvickRewardClosed() override;

    // --- application hooks ---
    virtual void onLaunch() {}
    virtual void onForeground();
    virtual void onBackground();

    virtual bool isEnabled() { return true; }
    virtual void showInterstitial(int placement);
    virtual void showRewarded(int placement, const nlohmann::json& params);
    virtual const std::string& getUnitName(int placement) = 0;
    virtual void sendReward(int placement) = 0;
    // True blocks the ad.
    virtual bool freqCtrl(int placement) = 0;
    virtual void showLoading(float delay);
    virtual void dismissLoading();
    virtual void showRewardAdFailed();

    // --- outcomes reported by the natives ---
    virtual void onRewardAdStarted();
    virtual void onRewardAdShowing() {}
    virtual void onRewardAdCompleted();
    virtual void onRewardAdClosed();
    virtual void onRewardAdFailed();
    virtual void onInterstitialShowing();
    virtual void onInterstitialClosed();
    virtual void onOpenAdShowing();
    virtual void onOpenAdClosed();
    // 4 when ads are off or no scene runs, 7 once after setJumpToStoreToRate, 2 with a dialog
    // open, else 0.
    virtual int canShowOpenAd();
    virtual void setJumpToStoreToRate() { _jumpToStoreToRate = true; }
    virtual void reportRvButtonShow(int placement, const nlohmann::json& params);
    virtual void doShowBanner();
    virtual void doHideBanner();
    virtual void reportRvButtonClick(int placement, const nlohmann::json& params);

    // --- banner ---
    void showBanner();
    void hideBanner();
    void tempHideBanner() { onBackground(); }
    void restoreBanner() { onForeground(); }
    bool isBannerShowing() const { return _bannerWanted; }
    bool isBannerTempHidden() const { return _bannerTempHidden; }
    // Design units; 0 when ads are off, whether or not the banner shows.
    float getBannerHeight();

    // The mediation's answer, else the own SDK's interstitial (below 6) or rewarded video.
    bool isReady(int placement);

    void addAdListener(AdListener* listener) { _listeners.add(listener); }
    void removeAdListener(AdListener* listener) { _listeners.remove(listener); }
    void notifyRewardReceived();
    void notifyRewardFailed();

    int64_t getLastAdTime() const { return _lastAdTime; }
    int getPlacement() const { return _placement; }
    bool isRewardEarned() const { return _rewardEarned; }
    bool isJumpToStoreToRate() const { return _jumpToStoreToRate; }

protected:
    // Last ad time := now (the engine's clock).
    void markAdTime();

    int64_t _lastAdTime = 0;
    int _placement = 0;
    bool _rewardEarned = false;
    bool _bannerWanted = false;
    bool _bannerTempHidden = false;
    bool _jumpToStoreToRate = false;
    ListenerList<AdListener> _listeners;

private:
    static bool ownSdkReady(int placement);
    void reportRvButton(const char* event, int placement, const nlohmann::json& params);

    static inline BaseAdManager* s_instance = nullptr;
};

// The banner's height in design units and side, for layouts.
float getBannerAdHeight();
bool isBannerOnTop();
bool isBannerShowing();

}  // namespace kavren::exp
