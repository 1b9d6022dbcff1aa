#pragma once
// The dialog of a level whose hearts ran out: "layout/dialog/fail_dialog.xml" over a black dimmer
// at 217, a near-miss word, the revive tip and two ways on. "btn_ad" asks for the rewarded video
// of placement 7, whose reward revives (the data's hearts become 1, result 1, the dialog closes);
// "btn_retry" restarts the stage (result 2) under a new level loader on the same GameData, and
// the dialog goes with the old scene. Only the first of the two acts: a revive pays once however
// many rewards arrive, and a retry is made once. Neither the back key nor a touch outside closes
// it. Main thread only.
#include <string>

#include "Classes/GameData.h"
#include "engine/base/Ref.h"
#include "engine/label/RichText.h"
#include "engine/scene/ChildRef.h"
#include "framework/ads/AdListener.h"
#include "framework/dialog/DialogBase.h"

namespace zkui {
class CongratsWord;
}

class FailDialog : public kavren::DialogBase, public kavren::exp::AdListener {
public:
    static constexpr const char* kLayout = "layout/dialog/fail_dialog.xml";
    static constexpr const char* kTipsKey = "REVIVE_TIPS";
    static constexpr const char* kAdButtonId = "btn_ad";
    static constexpr const char* kRetryButtonId = "btn_retry";
    static constexpr const char* kDogId = "daisy";
    static constexpr int kRevivePlacement = 7;
    static constexpr int kRetryInterstitial = 5;
    static constexpr int kReviveHearts = 1;
    static constexpr int kResultRevive = 1;
    static constexpr int kResultRetry = 2;
    static constexpr uint8_t kDimmerOpacity = 217;
    static constexpr float kTipsWidth = 528;
    static constexpr float kWordAboveCentre = 217;

    FailDialog() = default;
    ~FailDialog() override;
    std::string getDescription() const override { return "FailDialog"; }

    // `data` is retained; the flag is not used.
    bool init(GameData* data, bool unused = false);
    using kavren::DialogBase::init;

    void onEnter() override;
    void onExit() override;
    void makeContent() override;
    void showEnterAnimation(float delay) override;
    // Removes the dialog at once.
    void showExitAnimation() override;
    using kavren::DialogBase::showEnterAnimation;
    using kavren::DialogBase::showExitAnimation;
    // Placement 7 only: as `revive`.
    void onRewardReceived(int placement) override;

    void revive();
    void retry();

    GameData* getData() const { return _data.get(); }
    engine::RichText* getTips() const { return _tips.get(); }
    zkui::CongratsWord* getWord() const { return _word.get(); }
    // Whether a revive or a retry has been made.
    bool isResolved() const { return _resolved; }

private:
    // The tip midway between the revive button's top and the word's bottom, shrunk to the gap.
    void placeTips();

    engine::ChildRef<engine::RichText> _tips;
    engine::ChildRef<zkui::CongratsWord> _word;
    bool _resolved = false;
    engine::RefPtr<GameData> _data;
};
