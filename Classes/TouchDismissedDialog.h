#pragma once
// A dialog that any released touch closes, inside its content or beside it, while
// `_dismissOnTouchOutside` is set; a subclass clears the flag to hold the dialog open and sets
// it again when it may close. It opens with no enter delay whatever it is given; the back key is
// swallowed and does not close it. It reports no result of its own. Main thread only.
#include "framework/dialog/DialogBase.h"

class TouchDismissedDialog : public kavren::DialogBase {
public:
    TouchDismissedDialog() = default;
    ~TouchDismissedDialog() override = default;
    std::string getDescription() const override { return "TouchDismissedDialog"; }

    // Any touch released while the flag is set dismisses; otherwise nothing happens.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // The base's init with no delay; on success any touch closes the dialog.
    bool init(float delay) override;
};
