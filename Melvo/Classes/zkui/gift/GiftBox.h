#pragma once
// The kit's reward chest: a Spine box that opens over a dimmed screen, shows its content and
// offers claim controls (type 0: "CLAIM x 2" ad button plus plain "CLAIM"; type 1: the
// multiplier slider; others: none). The box never credits anything: it reports the amount to pay
// through `rewardCallback` and leaves starting the video to `adClaimCallback`. An ad choice pays
// only for the video it asked for, once; a failure for its placement re-arms the controls. Ad
// outcomes are heard only while the box is in the running scene. Made with
// kavren::make<GiftBox>(parent, skeleton, atlas). Main thread only.
#include <functional>
#include <string>
#include <utility>

#include "Melvo/Classes/zkui/gift/GiftSlider.h"
#include "engine/base/Ref.h"
#include "Melvo/Classes/zkui/gift/AdListenerRegistration.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/ads/AdListener.h"

namespace zkui {

class GiftBox : public engine::Node, public kavren::exp::AdListener {
public:
    enum AdClaimType : int { kClaimX2 = 0, kClaimSlider = 1 };
    enum GiftBoxType : int { kBoxChest = 1 };
    static constexpr const char* kAdClaimButtonName = "AdClaimBtn";
    static constexpr const char* kClaimButtonName = "claimBtn";
    static constexpr const char* kSliderName = "giftSlider";
    static constexpr int kDimZOrder = 500;
    static constexpr int kClaimOnlyDimZOrder = 499;

    GiftBox() = default;

    // The base's other overloads stay out of callers' reach, as when they were hidden.
protected:
    using engine::Node::init;

public:
    virtual bool init(const std::string& skeleton, const std::string& atlas);
    std::string getDescription() const override { return "GiftBox"; }

    // Set by the owner before opening.
    std::function<void(int amount)> rewardCallback;
    std::function<void()> adClaimCallback;
    std::function<void(int amount, int claimType)> claimButtonsFactory;
    GiftSlider::ButtonFactory sliderButtonFactory;
    std::string coinIcon = "zkui/coin/ic_btn.png";
    int adPlacement = 0;
    int openStyle = 0;

    void openSingle(engine::Node* content, int amount, int claimType, const std::string& sliderSkeleton,
                    int boxType, float delay, uint8_t opacity);
    void createClaimButtons(int amount, int claimType, float delay, const std::string& sliderSkeleton);
    void createX2ClaimButtons(int amount);
    void createVaryTimesClaimButtons(int amount, const std::string& sliderSkeleton, float delay);
    void hideClaimButtons(float seconds);
    void dismiss();

    engine::LayerColor* getDimLayer() const { return _dimLayer.get(); }
    kavren::SpineAnimation* getBoxAnimation() const { return _boxAnimation; }
    bool isClaimed() const { return _claimed; }
    bool isWaitingForAd() const { return _waitingForAd; }
    int getAmount() const { return _amount; }
    int getClaimType() const { return _claimType; }

    void onRewardReceived(int placement) override;
    void onRewardFailed(int placement) override;
    void onEnter() override;
    void onExit() override;

private:
    void addDimLayer(int z);
    void onAdClaimClicked();
    void onClaimClicked();

    // Lives in the scene, not under the box; held so that a removed layer never dangles.
    engine::RefPtr<engine::LayerColor> _dimLayer;
    kavren::SpineAnimation* _boxAnimation = nullptr;
    bool _claimed = false;
    // Set when the player picks the video, cleared by the first outcome of our placement.
    bool _waitingForAd = false;
    AdListenerRegistration _adRegistration;
    int _amount = 0;
    int _claimType = kClaimX2;
};

}  // namespace zkui
