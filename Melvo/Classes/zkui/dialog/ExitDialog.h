#pragma once
// The quit confirmation: "zkui/layout/dialog/exit_game.xml"; an outside touch, the back key and
// "btn_cancel" dismiss it; "btn_quit" ends the application through the director. No result.
// Main thread only.
#include <string>

#include "framework/dialog/DialogBase.h"

namespace zkui {

class ExitDialog : public kavren::DialogBase {
public:
    static constexpr const char* kLayout = "zkui/layout/dialog/exit_game.xml";

    std::string getDescription() const override { return "ExitDialog"; }
    void makeContent() override;
};

}  // namespace zkui
