#pragma once
// The level's pause: "layout/dialog/pause_dialog.xml" over a black dimmer at 216. "btn_home"
// reports 1; "btn_continue", "btn_close", a touch outside the content and the back key report 0;
// one result per dialog. The music, sound and vibration toggles store their switch at once and
// send "Setting_<name>_on"/"_off"; "btn_setting" opens the settings page (router 1) and, when
// that page leaves the scene, the content is built again without an enter animation, so toggles
// and texts follow what was changed there (the language too). "daisy" plays the pause animation.
// Callers add it at z 500 and read the result. Main thread only.
#include <string>

#include "framework/dialog/DialogBase.h"

class PauseDialog : public kavren::DialogBase {
public:
    static constexpr const char* kLayout = "layout/dialog/pause_dialog.xml";
    static constexpr uint8_t kDimmerOpacity = 216;
    static constexpr int kResultContinue = 0;
    static constexpr int kResultHome = 1;
    static constexpr int kDaisyAnimation = 9;

    std::string getDescription() const override { return "PauseDialog"; }
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode code, engine::Event* event) override;
    // Dimmer opacity 216, then the base init.
    bool init(float delay) override;
    void makeContent() override;

    // Whether a result was reported (the first one is the only one).
    bool hasReported() const { return _reported; }

private:
    void report(int code);
    void openSettings();
    void rebuildContent();

    bool _reported = false;
};
