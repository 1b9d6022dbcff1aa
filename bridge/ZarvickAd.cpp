/*
 * Passes each request straight to the Java ad class and returns its answer. The listener is not
 * touched here, so a show call tells nothing about when the ad opens or closes.
 */
#include "bridge/ZarvickAd.h"

#include "engine/platform/JavaCalls.h"

using engine::JavaCalls;

bool ZarvickAd::isInterstitialReady() { return JavaCalls::callStaticBooleanMethod(kZarvickAdsClass, "isInterstitialReady"); }
bool ZarvickAd::isRewardReady() { return JavaCalls::callStaticBooleanMethod(kZarvickAdsClass, "isRewardReady"); }
void ZarvickAd::showInterstitial() { JavaCalls::callStaticVoidMethod(kZarvickAdsClass, "showInterstitial"); }
void ZarvickAd::showReward() { JavaCalls::callStaticVoidMethod(kZarvickAdsClass, "showReward"); }
bool ZarvickAd::isMRectReady() { return JavaCalls::callStaticBooleanMethod(kZarvickAdsClass, "isMRectReady"); }
