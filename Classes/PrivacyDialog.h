#pragma once
// The privacy and terms notice: the translated "MELVO_PRIVACY_TERMS" filled with the privacy and
// the terms page addresses (a checked format: a translation that does not hold exactly two plain
// "%s" falls back to English, then to the key) as rich text 490 wide, left-aligned, over
// "layout/dialog/privacy_dialog.xml", whose "height" is the text's height + 416. A tap on one of
// the two links opens that page; a link to any other address in a translation opens nothing.
// "btn_accept" stores "acceptPrivacy" true and closes it; neither a touch outside nor the back
// key does. No result. Main thread only.
#include <string>

#include "engine/scene/ChildRef.h"
#include "framework/dialog/DialogBase.h"

namespace engine {
class RichText;
}

class PrivacyDialog : public kavren::DialogBase {
public:
    static constexpr const char* kLayout = "layout/dialog/privacy_dialog.xml";
    static constexpr const char* kTextKey = "MELVO_PRIVACY_TERMS";
    static constexpr const char* kTextId = "privacy_text";
    static constexpr const char* kTextColor = "#666666";
    static constexpr const char* kLinkColor = "#3FB40C";
    static constexpr uint8_t kDimmerOpacity = 217;
    static constexpr float kTextSize = 36;
    static constexpr float kTextWidth = 490;
    static constexpr float kExtraHeight = 416;
    static constexpr float kTextTopGap = 124;

    std::string getDescription() const override { return "PrivacyDialog"; }
    using kavren::DialogBase::init;
    // Dimmer opacity 217, then the base init with no delay.
    bool init() override;
    void makeContent() override;
    // A tap on a link opens it.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // The filled notice text.
    static std::string privacyText();

private:
    engine::ChildRef<engine::RichText> _text;
};
