#pragma once
// The challenge screen's rules page: three pictures with their texts and a pulsing "tap to
// continue" label halfway between the last text and the banner (or the screen's bottom). Any
// touch closes it; the back key does not. Reports no result. Without ASTC support the two
// pictures are dropped from the texture cache when it leaves. `init` fails when the layout
// cannot be built or lacks an id looked up here. Main thread only.
#include "Classes/TouchDismissedDialog.h"

class ChallengeTipsDialog : public TouchDismissedDialog {
public:
    static constexpr const char* kLayout = "layout/challenge/challenge_info.xml";
    static constexpr const char* kInfoImage1 = "res/challenge/img_info_1.astc";
    static constexpr const char* kInfoImage3 = "res/challenge/img_info_3.astc";
    static constexpr const char* kContinueId = "continue_label";
    static constexpr const char* kInfo3Id = "info3";
    static constexpr const char* kTextIds[3] = {"text_info1", "text_info2", "text_info3"};
    static constexpr float kContinueMaxWidth = 540;

    ChallengeTipsDialog() = default;
    ~ChallengeTipsDialog() override = default;
    std::string getDescription() const override { return "ChallengeTipsDialog"; }

    void onExit() override;
    bool init(float delay) override;
    void makeContent() override;

    // The resting scale of the continue label: 540 / width for a wider label, else 1.
    static float continueScale(float labelWidth);

private:
    bool _contentFailed = false;
};
