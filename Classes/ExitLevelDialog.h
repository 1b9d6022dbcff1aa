#pragma once
// Whether to leave the level (after the pause dialog's "home"): "layout/dialog/exit_level.xml"
// over a black dimmer at 217. "btn_exit" reports 1 (leave) and closes; the 84 x 84 close button
// "btn_close" (images "zkui/dialog/btn_close") and a touch outside report 0 (stay) and close; the
// back key leaves it open. The close button stands 48 from the content's top and from its right
// edge, or its left edge in right-to-left languages. Each result is reported once. The "text"
// label sits halfway between "btn_exit" and the "title", shrunk to fit. Main thread only.
#include <string>

#include "framework/dialog/DialogBase.h"

class ExitLevelDialog : public kavren::DialogBase {
public:
    static constexpr const char* kLayout = "layout/dialog/exit_level.xml";
    static constexpr const char* kCloseImages = "zkui/dialog/btn_close";
    static constexpr const char* kCloseId = "btn_close";
    static constexpr float kCloseSize = 84;
    static constexpr float kCloseInset = 48;
    static constexpr uint8_t kDimmerOpacity = 217;
    static constexpr int kResultStay = 0;
    static constexpr int kResultLeave = 1;

    std::string getDescription() const override { return "ExitLevelDialog"; }
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // Dimmer opacity 217, then the base init.
    bool init(float delay) override;
    void makeContent() override;
};
