#pragma once
// No further level yet: the notice of "layout/dialog/coming_soon_dialog.xml" over a dimmer of
// opacity 217; "btn_ok" closes it. No result: its opener acts when it leaves the scene. Neither a
// touch outside nor the back key closes it. Main thread only.
#include <string>

#include "framework/dialog/DialogBase.h"

class ComingSoonDialog : public kavren::DialogBase {
public:
    static constexpr const char* kLayout = "layout/dialog/coming_soon_dialog.xml";
    static constexpr uint8_t kDimmerOpacity = 217;

    std::string getDescription() const override { return "ComingSoonDialog"; }
    void makeContent() override;
};
