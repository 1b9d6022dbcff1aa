#pragma once
// The dialog of a cleared stage (not the last): the stage-win dog with "DAISY’S GIFT", the text
// "Stage N cleared!", the footer's gift box and the opened gift of 10 coins, and two choices:
// "+100" after a rewarded video (placement 9) or "+10" for free. The reward is paid once: coins
// fly and are credited (way "rv" or "free"), the mini-event badge collects the stage's event
// items when an event runs, then the callback gets 1 (video) or 0 (free) and the dialog closes.
// A choice hides both buttons until it is done; a failed video brings them back. Neither the back
// key nor a touch outside closes it. Main thread only.
#include <string>

#include "Classes/GameData.h"
#include "Classes/MiniEventEntry.h"
#include "Melvo/Classes/zkui/widget/buttons/UnifiedButton.h"
#include "engine/base/Ref.h"
#include "engine/scene/ChildRef.h"
#include "framework/ads/AdListener.h"
#include "framework/dialog/DialogBase.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/widget/FlatButton.h"

class StageZindleDialog : public kavren::DialogBase, public kavren::exp::AdListener {
public:
    static constexpr int kRewardPlacement = 9;
    static constexpr int kFreeCoins = 10;
    static constexpr int kVideoCoins = 100;
    static constexpr int kResultFree = 0;
    static constexpr int kResultVideo = 1;
    static constexpr uint8_t kDimmerOpacity = 217;
    static constexpr const char* kGiftKey = "DAISY’S GIFT";
    static constexpr const char* kClearedKey = "Stage <R>%d</R> cleared!";
    static constexpr const char* kRibbon = "done/img_ribbon_purple.png";
    static constexpr const char* kCoinIcon = "zkui/coin/ic_btn.png";
    static constexpr const char* kCountLabelId = "countLabel";
    // The two choices' node names.
    static constexpr const char* kVideoButtonName = "btn_video";
    static constexpr const char* kFreeButtonName = "btn_free";

    StageZindleDialog() = default;
    ~StageZindleDialog() override;
    std::string getDescription() const override { return "StageZindleDialog"; }

    // `giftBox` (the footer's) moves into the dialog.
    bool init(GameData* data, kavren::SpineAnimation* giftBox);
    using kavren::DialogBase::init;

    void onEnter() override;
    void onExit() override;
    void makeContent() override;
    void showEnterAnimation(float delay) override;
    // Removes the dialog at once.
    void showExitAnimation() override;
    using kavren::DialogBase::showEnterAnimation;
    using kavren::DialogBase::showExitAnimation;
    void onRewardReceived(int placement) override;
    void onRewardFailed(int placement) override;

    // Pays once: coins fly and are credited, the badge collects, then the result and the close.
    void showReward(int amount);
    void setButtonVisible(bool visible);

    bool isBusy() const { return _busy; }
    bool isRewarded() const { return _rewarded; }
    zkui::UnifiedButton* getVideoButton() const { return _videoButton.get(); }
    kavren::FlatButton* getFreeButton() const { return _freeButton.get(); }
    engine::Node* getInnerContent() const { return _inner.get(); }
    engine::Node* getCoinHud() const { return _coinHud.get(); }

private:
    void choose(int amount);
    void finish(int amount);

    engine::ChildRef<engine::Node> _coinHud;
    engine::ChildRef<engine::Node> _inner;
    bool _busy = false;
    bool _rewarded = false;
    engine::ChildRef<MiniEventEntry> _eventEntry;
    engine::RefPtr<kavren::SpineAnimation> _giftBox;
    engine::ChildRef<zkui::UnifiedButton> _videoButton;
    engine::ChildRef<kavren::FlatButton> _freeButton;
    engine::RefPtr<GameData> _data;
};

// The opened gift: a turning star light, the coin, the count ("countLabel") and sparkles.
engine::Node* createOpenGiftNode(int count);
