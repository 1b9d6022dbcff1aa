#pragma once
// The flying coins every coin reward goes through: coins burst from just above the screen's
// centre and fly to the current coin display (off the top of the screen without one), while
// touches are blocked. The amount is credited to the prop "coins" 0.71 s after the start on
// the process-wide scheduler, so it arrives exactly once even when the scene is replaced or
// the node leaves early. The completed callback runs once, when the coins are done (about
// count x 0.03 + 0.87 s), or at once when no animation is made. Cannot be cancelled. Main thread.
#include <functional>
#include <string>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace engine {
class LayerColor;
}

namespace zkui {

class RewardAnimation : public engine::Node {
public:
    static constexpr int kZOrder = 500;
    static constexpr int kCoinZOrder = 10;
    static constexpr float kCoinInterval = 0.03f;
    static constexpr float kFlightTime = 0.87f;
    static constexpr float kCollectSoundDelay = 0.56f;
    static constexpr float kCreditDelay = 0.71f;
    static constexpr const char* kCoinFrameFormat = "zkui/coin/roll/%d.png";
    static constexpr int kCoinFrameCount = 20;

    RewardAnimation() = default;
    std::string getDescription() const override { return "RewardAnimation"; }

    // Adds the coins to the current scene (running, or incoming during a transition) at z 500.
    // No scene or an amount below 1: `onCompleted` runs at once and the result is null.
    static RewardAnimation* rewardCoin(int amount, const std::string& changeWay,
                                       std::function<void()> onCompleted = nullptr);
    // Coins shown for an amount: 1 for 1, else ceil(amount x 0.2) within 15..25; 0 below 1.
    static int coinCount(int amount);

    // The base's other overloads stay out of callers' reach, as when they were hidden.
protected:
    using engine::Node::init;

public:
    // False for an amount below 1.
    bool init(int amount, const std::string& changeWay);

    void setCompletedCallback(std::function<void()> callback) { _onCompleted = std::move(callback); }
    // A layer of `colour` under the coins, fading in to its alpha and out when the coins are done.
    void setBackgroundColor(const engine::Color4B& colour);
    engine::LayerColor* getBackgroundLayer() const { return _background; }

    // One coin flying from `start` to the world point `end` after `delay` seconds.
    void createAnimation(const engine::Vec2& start, const engine::Vec2& end, float delay);

private:
    void finish();

    std::function<void()> _onCompleted;
    engine::LayerColor* _background = nullptr;
    engine::Node* _lateBlocker = nullptr;
};

}  // namespace zkui
