#pragma once
// The easter egg: a white box 550 x 480 (its lower-left corner 275 left of and 150 below the
// visible centre) with the maker's logo text, "PRODUCT", the quotation and an underlined "BACK"
// button, the only way out (no touch outside, no back key). Main thread.
#include "framework/dialog/DialogBase.h"

namespace kavren {

class EasterEggDialog : public DialogBase {
public:
    static constexpr float kBoxWidth = 550;
    static constexpr float kBoxHeight = 480;
    static constexpr float kBoxBelowCentre = 150;
    static constexpr const char* kBackId = "btn_back";

    std::string getDescription() const override { return "EasterEggDialog"; }
    void makeContent() override;
};

}  // namespace kavren
