#pragma once
// The about page of the settings dialog: "layout/dialog/about_dialog.xml" sliding in from the
// right (style 2), built with "topBarHeight" (visible height - the safe area's top edge + 118),
// "contentHeight" (what is left above the safe bottom and a bottom banner) and "copyright" (the
// app's legal notice). "btn_back" and the back key close it; "btn_term" and "btn_privacy" open
// the terms and privacy pages; "btn_personal" opens the advertising consent form and is removed
// unless the player is in the consent region and ad tracking is not denied. No result. Sends
// "About_dialog_show" when built. Main thread only.
#include <string>

#include "framework/dialog/DialogBase.h"

class AboutDialog : public kavren::DialogBase {
public:
    static constexpr const char* kLayout = "layout/dialog/about_dialog.xml";
    static constexpr const char* kShowEvent = "About_dialog_show";
    static constexpr float kTopBarExtra = 118;

    std::string getDescription() const override { return "AboutDialog"; }
    void makeContent() override;

    // The two heights of the page for the current frame, safe area and banner.
    static float topBarHeight();
    static float contentHeight();
};
