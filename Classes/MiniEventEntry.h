#pragma once
// The running mini event's badge on the result dialogs: the event's button picture, the current
// step's bar and its reward (a gift box in the event's colour, or a coin). The level-play dialogs
// hand it the event items found: they fly in, the event's found count grows, and a reached step
// is paid in a full-screen sequence (a gift box with the multiplier slider and a rewarded video
// of placement 15, or coins the player taps to claim), one step per call. Then `done` runs,
// unless the badge has left the running scene by then. The step and the found count are saved
// before any animation. Every delay is an action on the badge or on the payout's layer, and
// the payout holds the badge counted, so a freed badge is never touched. Made by the hosts only
// while the active event has started. Main thread only.
#include <functional>
#include <string>

#include "Classes/MiniEvent.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/ChildRef.h"
#include "framework/widget/FlatButton.h"

namespace engine {
class LayerColor;
}
namespace zkui {
class GiftBox;
class ProgressBar;
}  // namespace zkui

class MiniEventEntry : public kavren::FlatButton {
public:
    static constexpr const char* kName = "MiniEventEntry";
    static constexpr const char* kLayout = "layout/event/event_entry.xml";
    static constexpr const char* kProgressBarId = "progress_bar";
    static constexpr const char* kRewardNodeId = "node_reward";
    static constexpr const char* kCoinSpriteId = "sprite_coin";
    static constexpr const char* kGiftBoxName = "gift_box";
    static constexpr const char* kCountLabelName = "countLabel";
    static constexpr const char* kClaimText = "TAP TO CLAIM";
    static constexpr const char* kGiftBoxSkeleton = "spine/box/gift_box.skel";
    static constexpr const char* kGiftBoxAtlas = "spine/box/grey_chest.atlas";
    static constexpr const char* kCoinLightSkeleton = "spine/box/coin_light.skel";
    static constexpr const char* kSliderSkeleton = "spine/sliding_block.json";
    static constexpr const char* kCoinImage = "zkui/coin/3.png";
    static constexpr const char* kStarLight = "done/star_light.png";
    static constexpr const char* kCoinParticle = "particle/light_coins.plist";
    static constexpr int kAdPlacement = 15;
    static constexpr int kItemZOrder = 502;
    static constexpr int kLayerZOrder = 500;
    static constexpr uint8_t kDimOpacity = 216;
    static constexpr int kMaxItemsPerCall = 3;
    // Node names of the payout's pieces, for the hosts' and tests' eyes.
    static constexpr const char* kFlyingItemName = "eventItemFlying";
    static constexpr const char* kPayoutLayerName = "eventPayoutLayer";
    static constexpr const char* kClaimButtonName = "eventClaimButton";

    MiniEventEntry() = default;
    ~MiniEventEntry() override = default;
    std::string getDescription() const override { return "MiniEventEntry"; }

    // False without an active event, or when the button or its layout cannot be made.
    bool init() override;

    // Adds min(count, 3) found items, flies them from the scene point `from` after `delay`, moves
    // the bar, pays a reached step (a pending one too, with no items) and then calls `done`.
    void collectItems(int count, float delay, const engine::Vec2& from, std::function<void()> done);
    // Pays the current step when it is reached, else calls `done` at once.
    void collectRewards(std::function<void()> done);
    // The two payouts; each calls `finished(amount, 0)` once, at the claim.
    void runGiftBoxAnimation(engine::Node* rewardNode, int coins, std::function<void(int, float)> finished);
    void runCoinAnimation(engine::Node* rewardNode, int coins, std::function<void(int, float)> finished);
    // The new current step after a payout; nothing once the event is completed.
    void runNextEventAnimation();
    // The opened gift: the turning light, the coin, "countLabel" with the coins and the sparkles.
    engine::Node* createOpenGiftNode(int coins);

    // A gift box named "gift_box" on `parent`, playing `colour`.
    static zkui::GiftBox* createGiftBox(engine::Node* parent, const std::string& colour);
    // The running scene's badge, or null.
    static MiniEventEntry* getCurrent();

    MiniEvent* getEvent() const { return _event.get(); }
    zkui::ProgressBar* getProgressBar() const { return _progressBar.get(); }
    engine::Node* getLayout() const { return _layout.get(); }
    // The payout's layer while it is on the scene, else null.
    engine::LayerColor* getPayoutLayer() const { return _payoutLayer.get(); }
    // Whether the payout dims the screen (the level-complete dialog's).
    void setDimOnReward(bool dim) { _dimOnReward = dim; }
    bool isDimOnReward() const { return _dimOnReward; }

private:
    void setProgressFromEvent();
    void paid(int coins, int amount, std::function<void()> done);
    engine::LayerColor* addPayoutLayer(float dimAt);
    bool isInRunningScene() const;

    engine::ChildRef<zkui::ProgressBar> _progressBar;
    engine::ChildRef<engine::Node> _layout;
    engine::RefPtr<MiniEvent> _event;
    bool _dimOnReward = false;
    // The payout's layer lives on the scene; forgotten when it leaves it. Uncounted: the layer
    // holds the payout's callbacks, which hold the badge.
    engine::ChildRef<engine::LayerColor> _payoutLayer;
};
