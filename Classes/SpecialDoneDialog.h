#pragma once
// The result screen of a finished special puzzle, over a "#2A2A2A" backdrop; it never closes
// itself and stays until the scene is replaced.
// First completion: a gift box flies in, the content slides in and the special task's reward is
// claimed once on a multiplier slider (free, or multiplied after the video of placement 11); the
// coins fly, then a play from the list goes back to the list, a play from the offer goes on to the
// start panel ("layout/special/special_start.xml": the next level's button, the level-task chest,
// the special progress with its streamer changing colour, the mini-event badge and the challenge
// entrance when due; "btn_home" goes home).
// Replay (the puzzle had been completed before this dialog was made): "Special completed!" and an
// OK button back to the list, or to the next level for a play from the offer; nothing is paid.
// The data and the challenge of the moment are held. Main thread only.
#include <functional>
#include <string>

#include "Classes/Challenge.h"
#include "Classes/SpecialGameData.h"
#include "engine/base/Ref.h"
#include "engine/scene/ChildRef.h"
#include "framework/dialog/DialogBase.h"

class Daisy;
class WinChest;

namespace engine {
class Label;
class Sprite;
}  // namespace engine
namespace kavren {
class FlatButton;
class SpineAnimation;
}  // namespace kavren
namespace zkui {
class GiftSlider;
class ProgressBar;
}  // namespace zkui

class SpecialDoneDialog : public kavren::DialogBase {
public:
    static constexpr const char* kLayout = "layout/special/special_done_dialog.xml";
    static constexpr const char* kStartLayout = "layout/special/special_start.xml";
    static constexpr const char* kDogId = "dog";
    static constexpr const char* kRibbonId = "ribbon";
    static constexpr const char* kDogRibbonId = "dog_ribbon";
    static constexpr const char* kFlowerIdFormat = "flow_plist_%d";
    static constexpr const char* kHomeButtonId = "btn_home";
    static constexpr const char* kStreamerId = "streamer";
    static constexpr const char* kStreamerTextId = "streamer_text";
    static constexpr const char* kSliderName = "giftSlider";
    static constexpr const char* kChallengeEntranceId = "challengeEntrance";
    static constexpr const char* kGiftBox = "special/img_giftbox.png";
    static constexpr const char* kDimColour = "#2A2A2A";
    static constexpr const char* kDefaultColour = "#E43240";
    static constexpr const char* kSliderSkeleton = "spine/sliding_block.json";
    static constexpr const char* kSliderIcon = "zkui/coin/ic_btn.png";
    static constexpr const char* kCoinLightSkeleton = "spine/box/coin_light.skel";
    static constexpr const char* kCoinLightAtlas = "spine/box/grey_chest.atlas";
    static constexpr int kRewardPlacement = 11;
    static constexpr int kGiftZOrder = 503;
    static constexpr float kFirstBase = 0.443f;
    static constexpr float kReplayBase = 0.843f;
    static constexpr float kMainButtonBelowCentre = 266;

    SpecialDoneDialog() = default;
    ~SpecialDoneDialog() override;
    std::string getDescription() const override { return "SpecialDoneDialog"; }

    // `data` is held; the replay flag and the active challenge are read now.
    bool init(SpecialGameData* data);
    using kavren::DialogBase::init;

    void makeContent() override;
    void showEnterAnimation(float delay) override;
    using kavren::DialogBase::showEnterAnimation;

    // The gift's flight on the running scene, from base time `delay`.
    void showGift(float delay);
    // First completion: the slider for the special task's reward; a replay: nothing.
    void openBoxIfNeed();
    // `callback` gets the amount (multiplier x reward) of the slider's first result only.
    void createSlider(int reward, float delay, std::function<void(int amount)> callback);
    engine::Node* createOpenGiftNode(int reward);
    void showStartAnimation();
    void createChallengeEntranceIfNeed();

    // The main button: back to the list, or on to the next level for a play from the offer.
    void onMainButton();
    // The loading overlay, then the newest saved scene (a new special list when none).
    static void backToList();
    // The loading overlay, every saved state dropped, a new home scene.
    static void goHome();

    SpecialGameData* getData() const { return _data.get(); }
    Challenge* getChallenge() const { return _challenge.get(); }
    bool isReplay() const { return _replay; }
    bool isClaimed() const { return _claimed; }
    kavren::FlatButton* getMainButton() const { return _mainButton.get(); }
    engine::Node* getRibbon() const { return _ribbon.get(); }
    Daisy* getDog() const { return _dog.get(); }
    zkui::GiftSlider* getSlider() const { return _slider.get(); }
    engine::Label* getCoinLabel() const { return _coinLabel.get(); }
    // The start panel's parts, once it is shown.
    engine::Node* getStartPanel() const { return _startPanel.get(); }
    WinChest* getChest() const { return _chest.get(); }
    zkui::ProgressBar* getSpecialBar() const { return _specialBar.get(); }
    kavren::SpineAnimation* getSpecialIcon() const { return _specialIcon.get(); }
    engine::Node* getEventBadge() const { return _eventBadge.get(); }
    kavren::FlatButton* getChallengeEntrance() const { return _challengeEntrance.get(); }
    engine::Node* getGift() const { return _gift.get(); }

private:
    // "Special completed!" on the ribbon, fading in after 0.1 s.
    void showCompletedLabel();
    void claim(int reward, int amount);
    void afterCoins();

    engine::RefPtr<SpecialGameData> _data;
    engine::ChildRef<kavren::FlatButton> _mainButton;
    engine::ChildRef<engine::Node> _ribbon;
    engine::ChildRef<Daisy> _dog;
    engine::ChildRef<zkui::GiftSlider> _slider;
    engine::ChildRef<engine::Label> _coinLabel;
    engine::RefPtr<Challenge> _challenge;
    bool _replay = false;
    bool _claimed = false;

    engine::ChildRef<engine::Node> _gift;
    engine::ChildRef<engine::Node> _startPanel;
    engine::ChildRef<WinChest> _chest;
    engine::ChildRef<zkui::ProgressBar> _specialBar;
    engine::ChildRef<kavren::SpineAnimation> _specialIcon;
    engine::ChildRef<engine::Node> _eventBadge;
    engine::ChildRef<kavren::FlatButton> _challengeEntrance;
};
