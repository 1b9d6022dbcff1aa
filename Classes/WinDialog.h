#pragma once
// The dialog that closes a won level: the dog with its ribbon and word, the level star flying into
// the reward chest, the level-task, special and challenge bars, the mini-event badge collecting the
// level's event items, then the chest step and the follow-ups; "btn_home" leads home, "btn_next"
// (a ZindlePlayButton reading "LEVEL n") starts the next level. It never closes itself; input is
// blocked ("progressAnimSwallowTouch") from the start of the timeline until the chest is done, and
// ("challengeSwallowTouch") while a challenge reward runs; multi-touch is off while it is on screen.
// After the chest, once: the challenge reward, the next button, the special offer (Play loads the
// puzzle over the dialog and ends the chain; Skip changes the streamer's colour), else the rate
// dialog, and last the sign-in invitation or the notification check. A follow-up dialog that
// cannot be made lets the chain go on at once. The data and the challenge of the
// moment are held (the challenge rotation may drop its challenge while the dialog is open).
// Main thread only.
#include <functional>
#include <string>

#include "Classes/AttachmentsColor.h"
#include "Classes/Challenge.h"
#include "Classes/GameData.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/ChildRef.h"
#include "engine/sprite/Sprite.h"
#include "framework/dialog/DialogBase.h"

class CoinHud;
class Daisy;
class MiniEventEntry;
class WinChest;
class ZindlePlayButton;

namespace engine {
class Label;
}
namespace kavren {
class FlatButton;
class SpineAnimation;
}  // namespace kavren
namespace zkui {
class ProgressBar;
}

class WinDialog : public kavren::DialogBase {
public:
    static constexpr const char* kHomeButtonId = "btn_home";
    static constexpr const char* kNextButtonId = "btn_next";
    static constexpr const char* kChallengeEntranceId = "challengeEntrance";
    static constexpr const char* kChallengeIconId = "challengeIconSpine";
    static constexpr const char* kBlockerId = "progressAnimSwallowTouch";
    static constexpr const char* kChallengeBlockerId = "challengeSwallowTouch";
    static constexpr const char* kRateIntervalKey = "rate_interval";
    static constexpr const char* kCollectionTitle = "special/img_icon_title.png";
    static constexpr const char* kSpecialIconSkeleton = "spine/icon_special/icon_special.json";
    static constexpr const char* kSpecialIconAtlas = "spine/icon_special/icon_special.atlas";
    static constexpr const char* kSpecialColourSlot1 = kSpecialIconSlot1;
    static constexpr const char* kSpecialColourSlot2 = kSpecialIconSlot2;
    static constexpr const char* kDefaultSpecialColour = "#E43240";
    static constexpr uint8_t kDimmerOpacity = 217;
    static constexpr int kCoinHudZOrder = 501;
    static constexpr int kStarZOrder = 503;
    // Timeline marks after t = delay + 0.433 s.
    static constexpr float kTimelineLead = 0.433f;
    static constexpr float kSlideStart = 2.567f;
    static constexpr float kSlideTime = 0.367f;
    static constexpr float kLanded = 2.933f;
    static constexpr float kBarsStart = 3.233f;
    static constexpr float kChestStepWithFullTask = 4.0f;
    // Follow-up marks after the chest is done.
    static constexpr float kChallengeStepDelay = 0.3f;
    static constexpr float kIconBoxAfter = 0.8f;
    static constexpr float kRewardAfterIconBox = 0.2f;
    static constexpr float kOfferDelay = 0.6f;
    static constexpr float kNextFadeTime = 0.167f;
    static constexpr float kStreamerThenAfter = 2.1f;
    static constexpr float kUnlockChestDelay = 0.967f;
    static constexpr float kUnlockChestTime = 0.3f;
    static constexpr float kUnlockChestRise = 112;
    static constexpr float kUnlockBarsDelay = 1.267f;
    static constexpr float kUnlockBarsFade = 0.3f;

    WinDialog() = default;
    ~WinDialog() override;
    std::string getDescription() const override { return "WinDialog"; }

    // `data` (may be null) is held; the active challenge is remembered and held.
    bool init(GameData* data);
    using kavren::DialogBase::init;

    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    // Takes the dialog's coin display off the scene.
    void onExit() override;
    void makeContent() override;
    void showEnterAnimation(float delay) override;
    using kavren::DialogBase::showEnterAnimation;

    void goHome();
    void playNext();
    bool isNeedShowChallengeEntrance() const;
    bool hasFoundEventItem() const;
    void showStar(float t);
    void runEventItemAnim(float t, std::function<void()> callback);
    void updateEventEntry();
    void showSpecialProgress(float delay);
    void showChallengeProgress(float delay);
    void setSpecialIconColor(const engine::Color4B& colour);
    void createChallengeEntranceIfNeed();

    // The follow-ups after the chest.
    // The challenge reward when this level reached a reward step, then `callback`; at once without.
    void showChallengeDoneDialogIfNeed(float delay, std::function<void()> callback);
    // After the reward: the bar's next stretch, or for an ended challenge its title and the end.
    void showCollectionCompleteStep();
    // The light sweep; the button fades in after `delay` unless the special offer follows.
    void showPlayBtn(float delay);
    // The special offer and its answer when the special task is full and ready, else the rate step.
    void showSpecialDialogIfNeed(float delay);
    // Icon colour and animation, sound, the streamer's colour change; `then` after 2.1 s.
    void showSpecialStreamerAnim(const engine::Color4B& colour, std::function<void()> then);
    void runSpecialUnlockedAni();
    static bool shouldShowRateUs();
    void showRateUsDialogIfNeed(std::function<void()> then);
    void showAttAndNotificationDialogIfNeed();
    // The special task is full and its next puzzle ready: the offer follows.
    static bool isSpecialOfferDue();

    GameData* getData() const { return _data.get(); }
    Challenge* getChallenge() const { return _challenge.get(); }
    WinChest* getChest() const { return _chest.get(); }
    Daisy* getDog() const { return _dog.get(); }
    MiniEventEntry* getEventBadge() const { return _eventBadge.get(); }
    kavren::FlatButton* getHomeButton() const { return _homeButton.get(); }
    kavren::FlatButton* getChallengeEntrance() const { return _challengeEntrance.get(); }
    engine::Sprite* getSpecialStreamer() const { return _specialStreamer.get(); }
    kavren::SpineAnimation* getSpecialIcon() const { return _specialIcon.get(); }
    kavren::SpineAnimation* getChallengeIcon() const { return _challengeIcon.get(); }
    engine::Label* getSpecialLabel() const { return _specialLabel.get(); }
    ZindlePlayButton* getNextButton() const { return _nextButton.get(); }
    zkui::ProgressBar* getSpecialBar() const { return _specialBar.get(); }
    zkui::ProgressBar* getChallengeBar() const { return _challengeBar.get(); }
    CoinHud* getCoinHud() const { return _coinHud.get(); }
    bool isSpecialUnlocking() const { return _specialUnlocking; }
    bool isSpecialShown() const { return _specialShown; }
    bool hasSeveralFollowUps() const { return _severalFollowUps; }
    // The star's node on the running scene while it flies.
    engine::Node* getStar() const { return _star.get(); }

private:
    // The mini-event items found in the level (0 without data).
    int eventItemCount() const;
    void slideIn(engine::Node* node, float t);
    void runChestStep();
    // The chain after the chest, once; `special`: the special task was full and ready when the
    // timeline started.
    void runFollowUps(bool special);
    // The sign-in invitation when ready, else the permission checks.
    void showLastStep();
    void onSpecialPlay(int claimed);
    void onSpecialSkip(int claimed);
    // Adds `node` at z 500 to the running scene or the incoming scene of a transition.
    static bool addToCurrentScene(engine::Node* node);

    engine::ChildRef<Daisy> _dog;
    engine::ChildRef<WinChest> _chest;
    engine::ChildRef<MiniEventEntry> _eventBadge;
    engine::ChildRef<kavren::FlatButton> _homeButton;
    engine::ChildRef<kavren::FlatButton> _challengeEntrance;
    engine::ChildRef<engine::Sprite> _specialStreamer;
    engine::ChildRef<kavren::SpineAnimation> _specialIcon;
    engine::ChildRef<kavren::SpineAnimation> _challengeIcon;
    engine::ChildRef<engine::Label> _specialLabel;
    engine::ChildRef<ZindlePlayButton> _nextButton;
    engine::ChildRef<zkui::ProgressBar> _specialBar;
    engine::ChildRef<zkui::ProgressBar> _challengeBar;
    // On the running scene, not in the dialog: taken off when the dialog leaves.
    engine::ChildRef<CoinHud> _coinHud;
    engine::RefPtr<Challenge> _challenge;
    engine::ChildRef<engine::Node> _star;
    bool _specialUnlocking = false;
    bool _specialShown = false;
    bool _severalFollowUps = false;
    bool _followUpsStarted = false;
    engine::RefPtr<GameData> _data;
};
