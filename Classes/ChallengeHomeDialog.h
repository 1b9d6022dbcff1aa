#pragma once
// The challenge screen, opened from home (source 0) or a result dialog (source 2). Until the
// challenges are built it is an empty dimmer that a touch outside or the back key closes; it
// reports 0 through its callback as it goes, so its opener can restore what it hid. Main thread.
#include <string>

#include "framework/dialog/DialogBase.h"

class ChallengeHomeDialog : public kavren::DialogBase {
public:
    static constexpr int kSourceHome = 0;
    static constexpr int kSourceDone = 2;

    ChallengeHomeDialog() = default;
    std::string getDescription() const override { return "ChallengeHomeDialog"; }

    bool init(int source);
    using kavren::DialogBase::init;
    // Reports 0, then the base's exit.
    void showExitAnimation() override;
    using kavren::DialogBase::showExitAnimation;

    int getSource() const { return _source; }

private:
    int _source = kSourceHome;
};
