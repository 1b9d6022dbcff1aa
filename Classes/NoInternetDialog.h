#pragma once
// Content failed to load for lack of a connection: the localised "NO_INTERNET_DESC" (size 38,
// grey, centred, wrapping at 578) over "layout/dialog/no_internet_dialog.xml", whose "height"
// is the text's height + 630, so the dialog grows with the lines. "btn_ok" closes it; neither a
// touch outside nor the back key does. No result: openers act when it leaves the scene (its exit
// callback). Sends "No_internet_show" when built. Main thread only.
#include <string>

#include "framework/dialog/DialogBase.h"

class NoInternetDialog : public kavren::DialogBase {
public:
    static constexpr const char* kLayout = "layout/dialog/no_internet_dialog.xml";
    static constexpr const char* kTextKey = "NO_INTERNET_DESC";
    static constexpr const char* kTextId = "no_internet_text";
    static constexpr const char* kShowEvent = "No_internet_show";
    static constexpr uint8_t kDimmerOpacity = 217;
    static constexpr float kTextSize = 38;
    static constexpr float kTextWidth = 578;
    static constexpr float kExtraHeight = 630;
    static constexpr float kTextBottom = 281;

    std::string getDescription() const override { return "NoInternetDialog"; }
    void makeContent() override;
};
