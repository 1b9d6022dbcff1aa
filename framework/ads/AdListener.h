#pragma once
// What a screen hears about ads once registered with the ad manager: the outcome of a rewarded
// video for a placement, and interstitials and open ads showing or closing. Only the reward is
// required; the rest do nothing unless overridden. The manager does not own its listeners: a
// screen registers when it enters the running scene and unregisters when it leaves.
namespace kavren::exp {

class AdListener {
public:
    virtual void onRewardReceived(int placement) = 0;
    virtual void onRewardFailed(int /*placement*/) {}
    virtual void onInterstitialShowing() {}
    virtual void onInterstitialClosed() {}
    virtual void onOpenAdShowing() {}
    virtual void onOpenAdClosed() {}

protected:
    ~AdListener() = default;
};

}  // namespace kavren::exp
