#pragma once
// The payout of one reward step of the active challenge, opened by the level-complete dialog.
// Opening credits one card piece at once and records it; then the step's box flies from the
// level-complete dialog's "challengeEntrance" (no flight without one), opens, and offers the
// step's coins on the kit's slider (plain, or a video of placement 14 for the slider's rate).
// The coins fly to the counter, the piece flies into its card, a completed card is celebrated
// and flies back to the entrance. No touch closes it until the piece has landed; afterwards any
// touch or "continueBtn" does. It reports 0 exactly once, just before it removes itself.
// `init` fails with no active challenge (nothing credited). Made with kavren::create(0), added
// at z 500 to the current scene. Main thread only.
#include <functional>
#include <string>

#include "Classes/Challenge.h"
#include "Classes/TouchDismissedDialog.h"
#include "engine/base/Ref.h"
#include "engine/scene/ChildRef.h"

namespace engine {
class Label;
class ParticleSystem;
}  // namespace engine
namespace zkui {
class GiftSlider;
}
class ChallengeCard;

class ChallengeDoneDialog : public TouchDismissedDialog {
public:
    static constexpr int kAdPlacement = 14;
    static constexpr const char* kEntranceId = "challengeEntrance";
    static constexpr const char* kEntranceSpineId = "challengeIconSpine";
    static constexpr const char* kSceneLayerId = "challengeLayer";
    static constexpr const char* kSliderSkeleton = "spine/sliding_block.json";
    static constexpr const char* kSliderIcon = "zkui/coin/ic_btn.png";
    static constexpr const char* kChestAtlas = "spine/box/grey_chest.atlas";
    static constexpr const char* kChestSkeleton = "spine/box/grey_chest.skel";
    static constexpr const char* kGiftBoxSkeleton = "spine/box/gift_box2.skel";
    static constexpr const char* kCoinLightSkeleton = "spine/box/coin_light.skel";
    static constexpr const char* kLightParticle = "particle/challenge_bg_light.plist";
    static constexpr const char* kCoinsParticle = "particle/light_coins.plist";
    static constexpr const char* kCollectEffect = "spine/light_collect.json";
    static constexpr const char* kSpeedEffect = "spine/challenge/collect/light_collect_speed.json";
    static constexpr const char* kSpeedAtlas = "spine/challenge/collect/zindle_event_v.atlas";
    static constexpr const char* kFireworkSkeleton = "spine/light/fireworks.skel";
    static constexpr const char* kFireworkAtlas = "spine/light/level_cleared.atlas";
    // When a touch may close the dialog, counted from the start of the piece animation's lead-in.
    static constexpr float kClosableAfter = 1.9f;
    static constexpr float kPlainCloseSeconds = 0.4f;
    static constexpr float kCardCloseSeconds = 1.167f;

    ChallengeDoneDialog() = default;
    ~ChallengeDoneDialog() override;
    std::string getDescription() const override { return "ChallengeDoneDialog"; }

    // Lets the cards' textures go, and the credited card's pictures.
    void onExit() override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    bool init(float delay) override;
    void makeContent() override;
    void showEnterAnimation(float delay) override;
    using kavren::DialogBase::showEnterAnimation;
    void showExitAnimation() override;
    using kavren::DialogBase::showExitAnimation;
    // Opaque backdrop; no touch closes the dialog until the piece has landed.
    virtual bool init(int delay);

    // Runs `fn` on the dialog after `seconds`.
    void runDelay(float seconds, std::function<void()> fn);

    Challenge* getChallenge() const { return _challenge.get(); }
    zkui::GiftSlider* getSlider() const { return _slider.get(); }
    engine::Label* getAmountLabel() const { return _amountLabel.get(); }
    ChallengeCard* getCard() const { return _card.get(); }
    engine::ParticleSystem* getLight() const { return _light.get(); }
    int getCoins() const { return _coins; }
    int getPieceCount() const { return _pieceCount; }
    int getPieceIndex() const { return _pieceIndex; }
    bool isAdChosen() const { return _adChosen; }
    bool isClaimed() const { return _claimed; }
    bool isCardCompleted() const { return _cardCompleted; }
    bool hasReported() const { return _reported; }

private:
    void runGiftBoxAnimation(std::function<void()> done);
    void createSlider(int coins, float delay, std::function<void(int amount)> claim);
    void createOpenGiftNode(int coins);
    void hideRewardNodeAndSlider();
    void payOut(int amount);
    void createChallengeCard();
    void runPieceAnimation();
    engine::Node* createInfoNode();
    void runCollectCardAnimation();
    // Result 0 once, then the dialog leaves its parent.
    void finish();
    bool isGiftBox() const;

    engine::ChildRef<zkui::GiftSlider> _slider;
    engine::ChildRef<engine::Label> _amountLabel;
    int _pieceCount = 0;
    int _pieceIndex = -1;
    bool _adChosen = false;
    bool _claimed = false;
    bool _cardCompleted = false;
    engine::RefPtr<Challenge> _challenge;
    engine::ChildRef<ChallengeCard> _card;
    engine::ChildRef<engine::ParticleSystem> _light;
    ChallengeReward _step;
    int _coins = 0;
    bool _contentFailed = false;
    bool _reported = false;
};
