/*
 * Forwards ad callbacks and questions straight to their receiver and keeps no state of its own.
 * Most go to the shared AdManager; the zarvick functions go to whatever listener ZarvickAd holds
 * at that moment.
 */
#include "natives/NativeAdCallbacks.h"

#include "Classes/AdManager.h"
#include "bridge/ZarvickAd.h"

namespace melvo::natives {

namespace {

AdManager* ads() { return AdManager::shared(); }

// Looks the listener up anew for each callback, so one registered or removed in between is
// honoured.
template <class Tell>
void tellZarvickListener(Tell&& tell) {
    if (ZarvickAdListener* listener = ZarvickAd::getAdListener()) tell(listener);
}

}  // namespace

// Compares with a lower bound, so an unknown number above it also counts as rewarded: 5 gives
// false, 6 and 99 give true.
bool isRewardAd(int placement) { return placement >= kavren::exp::BaseAdManager::kFirstRewardedPlacement; }
void onRewardAdStarted() { ads()->onRewardAdStarted(); }
void onRewardAdShowing() { ads()->onRewardAdShowing(); }
void onRewardAdCompleted() { ads()->onRewardAdCompleted(); }
void onRewardAdClosed() { ads()->onRewardAdClosed(); }
void onRewardAdFailed() { ads()->onRewardAdFailed(); }
void onInterstitialShowing() { ads()->onInterstitialShowing(); }
void onInterstitialClosed() { ads()->onInterstitialClosed(); }

void onOpenAdShowing() { ads()->onOpenAdShowing(); }
void onOpenAdClosed() { ads()->onOpenAdClosed(); }

bool isAdEnabled() { return ads()->isEnabled(); }
// Asking can change state: an answer of 7 uses up the store-jump flag, so a second call may answer
// 0.
int canShowOpenAd() { return ads()->canShowOpenAd(); }
int getInstalledDays() { return ads()->getInstalledDays(); }

void zarvickOnInterstitialShow() {
    tellZarvickListener([](ZarvickAdListener* l) { l->onZarvickInterstitialShow(); });
}
void zarvickOnInterstitialClosed() {
    tellZarvickListener([](ZarvickAdListener* l) { l->onZarvickInterstitialClosed(); });
}
void zarvickOnRewardShow() {
    tellZarvickListener([](ZarvickAdListener* l) { l->onZarvickRewardShow(); });
}
void zarvickOnRewardClosed() {
    tellZarvickListener([](ZarvickAdListener* l) { l->onZarvickRewardClosed(); });
}

}  // namespace melvo::natives
