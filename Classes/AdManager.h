#pragma once
// The game's ad service: the placement names, the frequency rules from remote configuration, the
// open-ad rule and the rewarded-video counters of the first week after install. Made on first
// `shared()` (its state loaded from "ad_data") and never destroyed. The counters live in a JSON
// object mirrored whole in the writable file "ad_data" (MessagePack): "1".."8" videos closed on
// that install day, "total_rv_count" since install; the file goes away at the first video closed
// more than a week after the first launch. Main thread only.
#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/ads/BaseAdManager.h"

// Placement id -> unit name; an id asked of getUnitName and missing is added with "".
std::map<int, std::string>& adPlacementNames();

class AdManager : public kavren::exp::BaseAdManager {
public:
    static constexpr const char* kDataFileName = "ad_data";
    static constexpr const char* kTotalRvCountKey = "total_rv_count";
    static constexpr int64_t kCountingSeconds = 604800;
    static constexpr const char* kDelayKeyPrefix = "ad_delay_";

    // Remote configuration keys.
    static constexpr const char* kFirstInterstitialKey = "first_interstitial";
    static constexpr const char* kEnterIntervalKey = "enter_ad_interval";
    static constexpr const char* kFinishIntervalKey = "finish_ad_interval";
    static constexpr const char* kRetryIntervalKey = "retry_ad_interval";
    static constexpr const char* kAdIntervalKey = "ad_interval";
    static constexpr const char* kBreakStageKey = "ad_break_stage";

    static AdManager* shared();

    const std::string& getUnitName(int placement) override;
    void sendReward(int) override {}
    bool freqCtrl(int placement) override;
    void onRewardAdClosed() override;
    // 6 when freqCtrl(0) blocks, else the base answer.
    int canShowOpenAd() override;

    // 0 before the first launch time is known; the install day is day 1.
    int getInstalledDays() const;
    void showInterstitialDelayed(int placement, float delay);

    void loadData();
    // False when the file could not be written.
    bool saveData();
    std::string getDataFilePath() const;
    const nlohmann::json& getState() const { return _state; }

private:
    AdManager() = default;
    // The rewarded-video counters after a closed video.
    void countRewardedVideo();
    // Below 0 always blocks, 0 never, else until that many seconds after the last ad.
    bool intervalBlocks(int interval) const;

    nlohmann::json _state;
};
