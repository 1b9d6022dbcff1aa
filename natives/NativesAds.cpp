// The ad natives of com.qaxgame.ad.AdProvider, OpenAd and MelvoAds and of the own SDK's
// com.zarvick.ads.v2.ZarvickAds: thin conversions around natives/NativeAdCallbacks.
#include <jni.h>

#include "natives/NativeAdCallbacks.h"
#include "natives/NativesJni.h"

using melvo::jni::guarded;
using melvo::jni::toJava;
namespace natives = melvo::natives;

extern "C" {

// If the question fails, the placement is treated as not rewarded.
JNIEXPORT jboolean JNICALL Java_com_qaxgame_ad_AdProvider_isRewardAd(JNIEnv*, jclass, jint placement) {
    return guarded("isRewardAd", toJava(false), [&] { return toJava(natives::isRewardAd(placement)); });
}

// Takes down the loading overlay that showRewarded put up, and starts the interval that the
// frequency rule measures for the next interstitial.
JNIEXPORT void JNICALL Java_com_qaxgame_ad_AdProvider_onRewardAdStarted(JNIEnv*, jclass) {
    guarded("onRewardAdStarted", [] { natives::onRewardAdStarted(); });
}

JNIEXPORT void JNICALL Java_com_qaxgame_ad_AdProvider_onRewardAdShowing(JNIEnv*, jclass) {
    guarded("onRewardAdShowing", [] { natives::onRewardAdShowing(); });
}

// Has to arrive before onRewardAdClosed: a close without a completion before it reaches the
// listeners as a failed reward.
JNIEXPORT void JNICALL Java_com_qaxgame_ad_AdProvider_onRewardAdCompleted(JNIEnv*, jclass) {
    guarded("onRewardAdCompleted", [] { natives::onRewardAdCompleted(); });
}

// Uses up the earned mark, so a second close without a new completion counts as failed. The day
// and total video counters go up here as well, earned or not.
JNIEXPORT void JNICALL Java_com_qaxgame_ad_AdProvider_onRewardAdClosed(JNIEnv*, jclass) {
    guarded("onRewardAdClosed", [] { natives::onRewardAdClosed(); });
}

// Reports the failure for the placement last passed to showRewarded, without waiting for a close,
// and shows the player a toast.
JNIEXPORT void JNICALL Java_com_qaxgame_ad_AdProvider_onRewardAdFailed(JNIEnv*, jclass) {
    guarded("onRewardAdFailed", [] { natives::onRewardAdFailed(); });
}

JNIEXPORT void JNICALL Java_com_qaxgame_ad_AdProvider_onInterstitialShowing(JNIEnv*, jclass) {
    guarded("onInterstitialShowing", [] { natives::onInterstitialShowing(); });
}

// The frequency rule's interval runs from this call: with 120 seconds configured, an interstitial
// is blocked at 119 and allowed at 120.
JNIEXPORT void JNICALL Java_com_qaxgame_ad_AdProvider_onInterstitialClosed(JNIEnv*, jclass) {
    guarded("onInterstitialClosed", [] { natives::onInterstitialClosed(); });
}

JNIEXPORT void JNICALL Java_com_qaxgame_ad_OpenAd_onOpenAdShowing(JNIEnv*, jclass) {
    guarded("onOpenAdShowing", [] { natives::onOpenAdShowing(); });
}

// Counts as the last ad for the frequency rule, just as a closed interstitial does.
JNIEXPORT void JNICALL Java_com_qaxgame_ad_OpenAd_onOpenAdClosed(JNIEnv*, jclass) {
    guarded("onOpenAdClosed", [] { natives::onOpenAdClosed(); });
}

JNIEXPORT jboolean JNICALL Java_com_qaxgame_ad_MelvoAds_isAdEnabled(JNIEnv*, jclass) {
    return guarded("isAdEnabled", toJava(false), [] { return toJava(natives::isAdEnabled()); });
}

// The answer is a reason code: 0 when nothing stands in the way, 2 for an open dialog, 6 for the
// frequency rule, 7 for a jump to the store.
JNIEXPORT jint JNICALL Java_com_qaxgame_ad_MelvoAds_canShowOpenAd(JNIEnv*, jclass) {
    // An answer of 4 (ads disabled) if the manager could not answer.
    return guarded("canShowOpenAd", jint(4), [] { return jint(natives::canShowOpenAd()); });
}

// Days count from 1, so 0 stands for a first launch time not yet stored, or for a failure.
JNIEXPORT jint JNICALL Java_com_qaxgame_ad_MelvoAds_getInstalledDays(JNIEnv*, jclass) {
    return guarded("getInstalledDays", jint(0), [] { return jint(natives::getInstalledDays()); });
}

JNIEXPORT void JNICALL Java_com_zarvick_ads_v2_ZarvickAds_nativeOnInterstitialShow(JNIEnv*, jclass) {
    guarded("nativeOnInterstitialShow", [] { natives::zarvickOnInterstitialShow(); });
}

JNIEXPORT void JNICALL Java_com_zarvick_ads_v2_ZarvickAds_nativeOnInterstitialClosed(JNIEnv*, jclass) {
    guarded("nativeOnInterstitialClosed", [] { natives::zarvickOnInterstitialClosed(); });
}

JNIEXPORT void JNICALL Java_com_zarvick_ads_v2_ZarvickAds_nativeOnRewardShow(JNIEnv*, jclass) {
    guarded("nativeOnRewardShow", [] { natives::zarvickOnRewardShow(); });
}

// This SDK has no completion native here; its close after a show already counts as an earned
// reward.
JNIEXPORT void JNICALL Java_com_zarvick_ads_v2_ZarvickAds_nativeOnRewardClosed(JNIEnv*, jclass) {
    guarded("nativeOnRewardClosed", [] { natives::zarvickOnRewardClosed(); });
}

}  // extern "C"
