#pragma once
// A full-width button over the usable band of the screen (the safe area less the banner) that asks
// the player to tap to continue: a bold black "TAP TO CONTINUE" kept within 650 wide, pulsing for
// ever. Made with kavren::make<ContinueButton>(parent); the owner sets the callback.
// Main thread only.
#include "framework/widget/FlatButton.h"

namespace zkui {

class ContinueButton : public kavren::FlatButton {
public:
    static constexpr float kMaxLabelWidth = 650;

    ContinueButton() = default;
    std::string getDescription() const override { return "ContinueButton"; }
    bool init() override;
};

}  // namespace zkui
