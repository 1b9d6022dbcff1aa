#pragma once
// The quit question of the home scene's back key: "layout/dialog/exit_game.xml" over a black
// dimmer at 217. "btn_cancel" and a touch outside the content close it with result 0; "btn_quit"
// ends the director (the app quits); the back key leaves it open. Result 0 is reported once, by
// the button or by the touch that started the dismissal. The "text" label sits halfway between
// "btn_cancel" and the "title", shrunk to fit. Main thread only.
#include <string>

#include "framework/dialog/DialogBase.h"

class ExitGameDialog : public kavren::DialogBase {
public:
    static constexpr const char* kLayout = "layout/dialog/exit_game.xml";
    static constexpr uint8_t kDimmerOpacity = 217;
    static constexpr int kResultCancel = 0;

    std::string getDescription() const override { return "ExitGameDialog"; }
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // Dimmer opacity 217, then the base init.
    bool init(float delay) override;
    void makeContent() override;

    // The exit dialogs' text placement: the content's "text" halfway between the button `buttonId`
    // and the bottom of "title" (the content's top without one), shrunk, never enlarged, to fit.
    static void placeText(engine::Node* content, const std::string& buttonId);
};
