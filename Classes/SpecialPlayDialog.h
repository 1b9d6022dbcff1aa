#pragma once
// The offer of the next special puzzle after a won level: "layout/special/special_play_dialog.xml"
// over an opaque black backdrop, one of three backgrounds drawn at random, the offer's catalogue
// ribbon, and two ways out: "btn_play" (result 1) and "btn_skip" (result 0). Only these two close
// it; it holds nothing of the puzzle, the caller reads the offer again from the store. Shown at
// z 500 in the running scene (or the incoming scene of a running transition). Main thread only.
#include <string>

#include "engine/scene/ChildRef.h"
#include "framework/dialog/DialogBase.h"

class SpecialPlayDialog : public kavren::DialogBase {
public:
    static constexpr const char* kLayout = "layout/special/special_play_dialog.xml";
    static constexpr const char* kBackgroundFormat = "res/special_popup_bg_%d.astc";
    static constexpr int kBackgroundCount = 3;
    static constexpr const char* kPlayButtonId = "btn_play";
    static constexpr const char* kSkipButtonId = "btn_skip";
    static constexpr const char* kGiftBoxId = "gift_box";
    static constexpr const char* kRibbonId = "ribbon";
    static constexpr const char* kTextId = "special_text";
    static constexpr const char* kPictureId = "pic";
    static constexpr int kResultPlay = 1;
    static constexpr int kResultSkip = 0;
    static constexpr float kGiftBoxPressDrop = 6;

    SpecialPlayDialog() = default;
    ~SpecialPlayDialog() override = default;
    std::string getDescription() const override { return "SpecialPlayDialog"; }

    void onExit() override;
    // Opaque backdrop; the content and the enter animation come after `delay` seconds.
    bool init(float delay) override;
    void makeContent() override;

    // The background chosen for this showing (empty before the content is made).
    const std::string& getBackground() const { return _background; }
    float getDelay() const { return _delay; }

private:
    // "special_text" midway between the picture's bottom and the play button's top, shrunk to fit.
    void placeText();

    std::string _background;
    float _delay = 0;
};
