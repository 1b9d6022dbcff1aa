#pragma once
// The out-of-hearts dialog of both play modes: "layout/dialog/fail_dialog.xml" over a black dimmer
// at 217, a near-miss word, the revive tip and two ways on. "btn_ad" asks for the rewarded video of
// the mode's placement, whose reward revives (the play's hearts become 1, result 1, the dialog
// closes); "btn_retry" restarts the play (result 2) in the mode's own way. Only the first of the
// two acts: a revive pays once however many rewards arrive, and a retry is made once. Neither the
// back key nor a touch outside closes it. A mode gives its placement and the three play hooks.
// Main thread only.
#include <string>

#include "engine/label/RichText.h"
#include "engine/scene/ChildRef.h"
#include "framework/ads/AdListener.h"
#include "framework/dialog/DialogBase.h"

namespace zkui {
class CongratsWord;
}

class FailDialogBase : public kavren::DialogBase, public kavren::exp::AdListener {
public:
    static constexpr const char* kLayout = "layout/dialog/fail_dialog.xml";
    static constexpr const char* kTipsKey = "REVIVE_TIPS";
    static constexpr const char* kAdButtonId = "btn_ad";
    static constexpr const char* kRetryButtonId = "btn_retry";
    static constexpr const char* kDogId = "daisy";
    static constexpr int kRetryInterstitial = 5;
    static constexpr int kReviveHearts = 1;
    static constexpr int kResultRevive = 1;
    static constexpr int kResultRetry = 2;
    static constexpr uint8_t kDimmerOpacity = 217;
    static constexpr float kTipsWidth = 528;
    static constexpr float kWordAboveCentre = 217;

    explicit FailDialogBase(int revivePlacement) : _revivePlacement(revivePlacement) {}
    ~FailDialogBase() override;

    void onEnter() override;
    void onExit() override;
    void makeContent() override;
    void showEnterAnimation(float delay) override;
    // Removes the dialog at once.
    void showExitAnimation() override;
    using kavren::DialogBase::showEnterAnimation;
    using kavren::DialogBase::showExitAnimation;
    // The mode's placement only: as `revive`.
    void onRewardReceived(int placement) override;

    void revive();
    void retry();

    int getRevivePlacement() const { return _revivePlacement; }
    engine::RichText* getTips() const { return _tips.get(); }
    zkui::CongratsWord* getWord() const { return _word.get(); }
    // Whether a revive or a retry has been made.
    bool isResolved() const { return _resolved; }

protected:
    // The dimmer and the base initialisation (delay 0).
    bool initDialog();
    // The play's hearts become `hearts`.
    virtual void setPlayHearts(int hearts) = 0;
    // The play state starts over.
    virtual void restartPlay() = 0;
    // After result 2: how the mode goes on with the restarted play.
    virtual void continueAfterRetry() = 0;

private:
    // The tip midway between the revive button's top and the word's bottom, shrunk to the gap.
    void placeTips();

    engine::ChildRef<engine::RichText> _tips;
    engine::ChildRef<zkui::CongratsWord> _word;
    int _revivePlacement = 0;
    bool _resolved = false;
};
