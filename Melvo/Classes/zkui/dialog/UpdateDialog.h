#pragma once
// The kit's look of the update notice: "layout/dialog/update_dialog.xml" (labels "label_title"
// and "label_msg", an optional sprite "logo") over a dimmer of opacity 128. The first button is
// green, the second blue, both 530 x 178; a third is an underlined text link. `updateLayout`
// sizes the box to the message and stacks logo, message and buttons in it: one button 80 above
// the bottom, two or three at 244 - 194 x i (the third lies below the box), the box raised by
// (buttons - 2) x 50. Made with kavren::create<UpdateDialog>(delay). Main thread.
#include <cstdint>

#include "engine/base/Types.h"
#include "framework/update/BaseUpdateDialog.h"

namespace zkui {

class UpdateDialog : public kavren::BaseUpdateDialog {
public:
    static constexpr const char* kLayout = "layout/dialog/update_dialog.xml";
    // Button i is named kButtonIdPrefix + i.
    static constexpr const char* kButtonIdPrefix = "update_btn_";
    static constexpr uint8_t kDimmerOpacity = 128;
    static constexpr float kButtonWidth = 530;
    static constexpr float kMessageWidth = 530;
    static constexpr float kTitleMaxWidth = 480;
    static constexpr float kTitleTop = 40;
    static constexpr float kBodyTop = 128;
    static constexpr float kLogoGap = 30;
    static constexpr float kOneButtonBase = 298;
    static constexpr float kTwoButtonBase = 466;
    static constexpr float kBottomMargin = 128;
    static constexpr float kOneButtonBottom = 80;
    static constexpr float kFirstButtonBottom = 244;
    static constexpr float kButtonStep = 194;
    static constexpr float kRisePerButton = 50;
    static constexpr float kLinkFontSize = 38;
    static constexpr float kLinkWidth = 200;
    static constexpr float kLinkHeight = 100;

    std::string getDescription() const override { return "UpdateDialog"; }

    void makeContent() override;
    engine::Label* getTitleLabel() override;
    engine::Label* getMessageLabel() override;
    // The button of `index` (tag `index` on the content), made on first use.
    kavren::FlatButton* getButton(int index) override;
    void updateLayout() override;

private:
    engine::Vec2 _contentHome;
};

}  // namespace zkui
