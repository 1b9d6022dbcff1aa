#pragma once
// The kit's multiplier slider: a looping Spine marker whose events set the multiplier that the
// main (ad) button pays, and a plain button that pays the amount once. One choice is accepted;
// the ad choice waits for the outcome of its own placement's video: a reward pays once, a failure
// re-arms the buttons. Listens to ad outcomes only while in the running scene. Made with
// kavren::make<GiftSlider>(parent, skeleton, icon, amount, buttonFactory). Main thread only.
#include <functional>
#include <string>
#include <utility>

#include "Melvo/Classes/zkui/gift/AdListenerRegistration.h"
#include "engine/scene/Node.h"
#include "framework/ads/AdListener.h"

namespace engine {
class Label;
}
namespace kavren {
class FlatButton;
class SpineAnimation;
}  // namespace kavren

namespace zkui {

class GiftSlider : public engine::Node, public kavren::exp::AdListener {
public:
    static constexpr const char* kDefaultSkeleton = "zkui_spine/sliding_block.json";
    static constexpr const char* kAnimationName = "sliding_block";
    // (icon, amount, multiplier) -> (main button, its multiplier label).
    using ButtonFactory =
        std::function<std::pair<kavren::FlatButton*, engine::Label*>(const std::string&, int, int)>;

    GiftSlider() = default;

    // The base's other overloads stay out of callers' reach, as when they were hidden.
protected:
    using engine::Node::init;

public:
    bool init(const std::string& icon, int amount, ButtonFactory buttonFactory);
    // An empty skeleton name means the default one.
    bool init(const std::string& skeleton, const std::string& icon, int amount, ButtonFactory buttonFactory);
    std::string getDescription() const override { return "GiftSlider"; }

    // Called with the multiplier to pay: the current one after a video, 1 for the plain button.
    std::function<void(int multiplier)> onReward;
    // Called when the player picks the video.
    std::function<void()> onAdClaim;

    int getPlacement() const { return _placement; }
    void setPlacement(int placement) { _placement = placement; }
    int getMultiplier() const { return _multiplier; }
    int getAmount() const { return _amount; }
    bool isClaimed() const { return _claimed; }
    bool isWaitingForAd() const { return _waitingForAd; }
    kavren::FlatButton* getMainButton() const { return _mainButton; }
    kavren::FlatButton* getPlainButton() const { return _plainButton; }
    engine::Label* getMultiplierLabel() const { return _multiplierLabel; }
    kavren::SpineAnimation* getAnimation() const { return _animation; }

    void createButtons(const std::string& icon, int amount, const ButtonFactory& buttonFactory);
    void onRateChanged();
    void enableButtons(bool enabled);
    void pauseAnimation();
    void resumeAnimation();
    // Once only: fades out over 0.3 s and removes itself.
    void dismiss();
    // Takes an animation event's int value as the multiplier when it is >= 1 and new.
    void onSlideEvent(int value);

    void onRewardReceived(int placement) override;
    void onRewardFailed(int placement) override;
    void onEnter() override;
    void onExit() override;

private:
    void onMainClicked();
    void onPlainClicked();
    void setAnimationSpeed(float scale);

    kavren::SpineAnimation* _animation = nullptr;
    kavren::FlatButton* _mainButton = nullptr;
    engine::Label* _multiplierLabel = nullptr;
    kavren::FlatButton* _plainButton = nullptr;
    bool _claimed = false;
    // Set when the player picks the video, cleared by the first outcome of our placement.
    bool _waitingForAd = false;
    bool _dismissing = false;
    AdListenerRegistration _adRegistration;
    int _amount = 0;
    int _multiplier = 2;
    int _placement = 0;
};

}  // namespace zkui
