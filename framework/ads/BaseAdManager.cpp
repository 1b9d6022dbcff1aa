/*
 * Chooses between two ad sources, the melvo mediation and ZarvickAd, and turns their callbacks
 * into rewards, events and listener calls. A rewarded run starts in showRewarded, which stores the
 * placement and clears the earned flag; completion sets the flag, and closing reads it to decide
 * between reward and failure. The banner keeps what the game wants apart from the temporary hiding
 * in the background. Free functions at the end let the layout ask for banner values without
 * holding the manager.
 */
#include "framework/ads/BaseAdManager.h"

#include <cmath>

#include "bridge/MelvoAds.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "framework/base/GameLinks.h"
#include "framework/dialog/DialogBase.h"
#include "framework/layout/LayoutLinks.h"
#include "framework/strings/StringTables.h"
#include "framework/widget/LoadingLayer.h"
#include "framework/widget/Toast.h"

namespace kavren::exp {

BaseAdManager::BaseAdManager() {
    // The free functions at the end reach the manager through the instance, so it is set before
    // they are handed to the layout.
    s_instance = this;
    ZarvickAd::setAdListener(this);
    layoutLinks().bannerHeight = getBannerAdHeight;
    layoutLinks().bannerOnTop = isBannerOnTop;
}

void BaseAdManager::onZarvickRewardClosed() {
    // Completion must come first: it sets the flag that onRewardAdClosed reads, and in the other
    // order the player would get a failure.
    onRewardAdCompleted();
    onRewardAdClosed();
}

void BaseAdManager::onForeground() {
    _bannerTempHidden = false;
    if (_bannerWanted) doShowBanner();
}

void BaseAdManager::onBackground() {
    _bannerTempHidden = true;
    // _bannerWanted is left alone, so onForeground can bring back a banner that was showing.
    doHideBanner();
}

void BaseAdManager::showInterstitial(int placement) {
    if (!isEnabled() || freqCtrl(placement)) {
        engine::log(engine::LogLevel::Info, kFreqCtrlLog);
        return;
    }
    // The mediation shows even when neither source is ready: it may load in time, and it records
    // the miss.
    if (melvo::isAdReady(placement) || !ZarvickAd::isInterstitialReady())
        melvo::showAd(placement, getUnitName(placement));
    else
        ZarvickAd::showInterstitial();
}

void BaseAdManager::showRewarded(int placement, const nlohmann::json& params) {
    // The later callbacks carry no placement; they use this stored one.
    _placement = placement;
    reportRvButtonClick(placement, params);
    // Keeps a reward earned in an earlier run from being paid when this ad closes early.
    _rewardEarned = false;
    const bool mediationReady = melvo::isAdReady(placement);
    showLoading(mediationReady || ownSdkReady(placement) ? kReadyLoadingDelay : 0.0f);
    if (mediationReady || !ZarvickAd::isRewardReady())
        melvo::showAd(placement, getUnitName(placement));
    else
        ZarvickAd::showReward();
}

void BaseAdManager::showLoading(float delay) { LoadingLayer::show(delay); }
void BaseAdManager::dismissLoading() { LoadingLayer::dismiss(); }
void BaseAdManager::showRewardAdFailed() { Toast::show(L_STR(kAdNotLoadKey), engine::Vec2::ZERO); }

void BaseAdManager::onRewardAdStarted() {
    dismissLoading();
    markAdTime();
}

void BaseAdManager::onRewardAdCompleted() {
    _rewardEarned = true;
    markAdTime();
}

void BaseAdManager::onRewardAdClosed() {
    dismissLoading();
    markAdTime();
    if (_rewardEarned) {
        // The reward is sent before the listeners hear of it, and the flag is then cleared so that
        // it is not paid twice.
        sendReward(_placement);
        notifyRewardReceived();
        _rewardEarned = false;
    } else {
        notifyRewardFailed();
    }
}

void BaseAdManager::onRewardAdFailed() {
    dismissLoading();
    notifyRewardFailed();
    showRewardAdFailed();
}

void BaseAdManager::onInterstitialShowing() {
    markAdTime();
    sendEvent(kInterstitialShowEvent);
    _listeners.notify([](AdListener* l) { l->onInterstitialShowing(); });
}

void BaseAdManager::onInterstitialClosed() {
    markAdTime();
    _listeners.notify([](AdListener* l) { l->onInterstitialClosed(); });
}

void BaseAdManager::onOpenAdShowing() {
    _listeners.notify([](AdListener* l) { l->onOpenAdShowing(); });
}

void BaseAdManager::onOpenAdClosed() {
    markAdTime();
    _listeners.notify([](AdListener* l) { l->onOpenAdClosed(); });
}

int BaseAdManager::canShowOpenAd() {
    if (!isEnabled() || !engine::Director::getInstance()->getRunningScene()) return kOpenAdDisabled;
    if (_jumpToStoreToRate) {
        // The flag works once: asking uses it up, so the next call goes on to the dialog check. A
        // call that ends at the disabled check leaves it set.
        _jumpToStoreToRate = false;
        return kOpenAdJumpedToStore;
    }
    if (DialogBase::getShowingCount() >= 1) return kOpenAdDialogOpen;
    return kOpenAdAllowed;
}

void BaseAdManager::reportRvButtonShow(int placement, const nlohmann::json& params) {
    reportRvButton(kRewardShowEvent, placement, params);
}

void BaseAdManager::reportRvButtonClick(int placement, const nlohmann::json& params) {
    reportRvButton(kRewardClickEvent, placement, params);
}

void BaseAdManager::reportRvButton(const char* event, int placement, const nlohmann::json& params) {
    // Adding a key to an array or a plain value would throw, so anything but an object is replaced
    // by an empty one. The unit name overwrites a "placement" the caller passed.
    nlohmann::json sent = params.is_object() ? params : nlohmann::json::object();
    sent["placement"] = getUnitName(placement);
    sendEvent(event, sent);
}

void BaseAdManager::doShowBanner() { melvo::showBanner(); }
void BaseAdManager::doHideBanner() { melvo::hideBanner(); }

void BaseAdManager::showBanner() {
    // Returns before the wish is recorded, so a later onForeground does not show a banner asked
    // for while ads were disabled.
    if (!isEnabled()) return;
    _bannerWanted = true;
    // In the background only the wish is noted, and onForeground shows the banner.
    if (!_bannerTempHidden) doShowBanner();
}

void BaseAdManager::hideBanner() {
    _bannerWanted = false;
    doHideBanner();
}

float BaseAdManager::getBannerHeight() { return isEnabled() ? melvo::getBannerHeight() : 0.0f; }

bool BaseAdManager::isReady(int placement) {
    return melvo::isAdReady(placement) || ownSdkReady(placement);
}

bool BaseAdManager::ownSdkReady(int placement) {
    // Placements below kFirstRewardedPlacement are interstitials; that constant and those above it
    // are rewarded.
    return placement < kFirstRewardedPlacement ? ZarvickAd::isInterstitialReady() : ZarvickAd::isRewardReady();
}

void BaseAdManager::notifyRewardReceived() {
    // Copied first, so a listener that starts another rewarded ad does not change the placement
    // the remaining listeners receive.
    const int placement = _placement;
    _listeners.notify([placement](AdListener* l) { l->onRewardReceived(placement); });
}

void BaseAdManager::notifyRewardFailed() {
    const int placement = _placement;
    _listeners.notify([placement](AdListener* l) { l->onRewardFailed(placement); });
}

void BaseAdManager::markAdTime() {
    _lastAdTime = static_cast<int64_t>(std::floor(engine::Clock::systemSeconds()));
}

float getBannerAdHeight() {
    BaseAdManager* manager = BaseAdManager::getInstance();
    return manager ? manager->getBannerHeight() : 0.0f;
}

bool isBannerOnTop() { return false; }

bool isBannerShowing() {
    BaseAdManager* manager = BaseAdManager::getInstance();
    return manager && manager->isBannerShowing();
}

}  // namespace kavren::exp
