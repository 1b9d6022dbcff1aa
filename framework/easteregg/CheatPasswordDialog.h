#pragma once
// The cheat mode's password dialog: a 662 x 350 box 200 above the visible centre with "Password:",
// a masked text field and the buttons CANCEL (dismisses) and SAVE. SAVE with the access code
// turns the mode on ("cheating"), dismisses and shows the toast "Restart to enjoy!"; any other
// text leaves the dialog as it is, with no message. The typed text is never logged. Main thread.
#include "framework/dialog/DialogBase.h"

namespace kavren {

class TextField;

class CheatPasswordDialog : public DialogBase {
public:
    static constexpr float kBoxWidth = 662;
    static constexpr float kBoxHeight = 350;
    static constexpr float kBoxRise = 200;
    static constexpr const char* kFieldId = "password";
    static constexpr const char* kCancelId = "btn_cancel";
    static constexpr const char* kSaveId = "btn_save";
    static constexpr const char* kRestartToast = "Restart to enjoy!";

    std::string getDescription() const override { return "CheatPasswordDialog"; }
    void makeContent() override;

    TextField* getField() const { return _field; }

private:
    void save();

    TextField* _field = nullptr;  // child of the content
};

}  // namespace kavren
