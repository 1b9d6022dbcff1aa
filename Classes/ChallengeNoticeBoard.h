#pragma once
// The challenge screen's board (703 x 291): the challenge's picture, its name on a ribbon in its
// colour, and below it either the lock with the level progress towards the unlock level, a
// countdown to the start of a waiting challenge, or the running challenge's countdown to its end
// with its reward-step bar. Laid out afresh on every bind; when its countdown ends it calls
// `_onCountdownEnd` on the next frame (the caller may rebind it then). A tap opens the intro of
// a running challenge. Without a challenge it has size zero and shows nothing. Made with
// kavren::make(parent). Main thread only.
#include <functional>
#include <string>

#include "Classes/Challenge.h"
#include "engine/base/Ref.h"
#include "engine/scene/ChildRef.h"
#include "engine/ui/Widget.h"

class ChallengeProgressBar;

class ChallengeNoticeBoard : public engine::ui::Widget {
public:
    static constexpr float kWidth = 703;
    static constexpr float kHeight = 291;
    static constexpr int kUnlockLevel = 20;
    static constexpr const char* kLockMask = "challenge/img_lock_mask.png";
    static constexpr const char* kRibbon = "challenge/img_ribbon_grey.png";
    static constexpr const char* kRibbonLine = "challenge/img_ribbon_line.png";
    static constexpr const char* kLock = "challenge/img_event_lock.png";
    static constexpr const char* kUnlockBar = "challenge/unlock_progress.png";
    static constexpr const char* kUnlockBarBackground = "challenge/unlock_progress_bg.png";
    static constexpr const char* kTimeBackground = "challenge/img_time_bg.png";
    static constexpr const char* kClock = "challenge/icon_time.png";
    static constexpr const char* kStepBar = "challenge/img_progress.png";
    static constexpr const char* kStepBarBackground = "challenge/img_progress_bg.png";
    static constexpr const char* kUnlockKey = "Complete %d levels to unlock";
    static constexpr const char* kStartsInKey = "Starts in";
    // Node names of the parts tests and the host look at.
    static constexpr const char* kPictureName = "board_bg";
    static constexpr const char* kLockMaskName = "lock_mask";
    static constexpr const char* kRibbonName = "ribbon";
    static constexpr const char* kTitleName = "title";
    static constexpr const char* kLockName = "lock";
    static constexpr const char* kUnlockTextName = "unlock_text";
    static constexpr const char* kUnlockBarName = "unlock_bar";
    static constexpr const char* kStartsInName = "starts_in";
    static constexpr const char* kCountDownName = "countdown";
    static constexpr const char* kClockName = "clock";
    static constexpr const char* kTimeBackgroundName = "time_bg";

    ChallengeNoticeBoard() = default;
    ~ChallengeNoticeBoard() override = default;
    std::string getDescription() const override { return "ChallengeNoticeBoard"; }

    bool init() override;
    // Drops the bound challenge's picture from the texture cache.
    void onExit() override;

    // Holds `challenge` (null: none) and lays the board out again, also for the same one.
    void bindChallenge(Challenge* challenge);
    void doLayout();

    Challenge* getChallenge() const { return _challenge.get(); }
    // The running layout's step bar, else null.
    ChallengeProgressBar* getProgressBar() const { return _progressBar.get(); }

    std::function<void()> _onCountdownEnd;

private:
    void layoutLocked();
    void layoutCountDown(engine::Node* lockMask);
    void onTap();

    engine::RefPtr<Challenge> _challenge;
    engine::ChildRef<ChallengeProgressBar> _progressBar;
};
