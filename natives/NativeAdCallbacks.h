#pragma once
// What the ad natives of the Java side do, as plain C++ functions (the exported JNI functions in
// natives/NativesAds.cpp only convert): com/qaxgame/ad/AdProvider, OpenAd and MelvoAds hand each
// call to AdManager::shared(), which is made on the first call; the four natives of
// com/zarvick/ads/v2/ZarvickAds tell the own SDK's registered listener and do nothing while none
// is registered. Called on the engine's main thread, acting at once.
namespace melvo::natives {

// --- com/qaxgame/ad/AdProvider ---
// True above 5 (no manager needed).
bool isRewardAd(int placement);
void onRewardAdStarted();
void onRewardAdShowing();
void onRewardAdCompleted();
void onRewardAdClosed();
void onRewardAdFailed();
void onInterstitialShowing();
void onInterstitialClosed();

// --- com/qaxgame/ad/OpenAd ---
void onOpenAdShowing();
void onOpenAdClosed();

// --- com/qaxgame/ad/MelvoAds ---
bool isAdEnabled();
int canShowOpenAd();
int getInstalledDays();

// --- com/zarvick/ads/v2/ZarvickAds ---
void zarvickOnInterstitialShow();
void zarvickOnInterstitialClosed();
void zarvickOnRewardShow();
void zarvickOnRewardClosed();

}  // namespace melvo::natives
