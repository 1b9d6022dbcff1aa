#pragma once
// The mini event's rules page: "layout/event/event_info_dialog.xml" with the event's item. Its
// parts pop in one after another and "btn_text" then beats for ever. Only "btn_continue" and the
// back key close it; it reports no result. Leaving the scene graph drops the page's large
// pictures where the device keeps them uncompressed. Init fails when the layout does not build or
// an id it looks up is missing. Opened only while an event exists. Main thread only.
#include <string>

#include "framework/dialog/DialogBase.h"

class MiniEventInfoDialog : public kavren::DialogBase {
public:
    static constexpr const char* kLayout = "layout/event/event_info_dialog.xml";
    static constexpr uint8_t kDimmerOpacity = 216;
    static constexpr const char* kPictures[] = {"res/event/common/img_info_1.astc", "res/event/common/img_info_3.astc",
                                                "res/event/common/bg_tittle.astc"};

    MiniEventInfoDialog() = default;
    ~MiniEventInfoDialog() override;
    std::string getDescription() const override { return "MiniEventInfoDialog"; }

    bool init() override;
    using kavren::DialogBase::init;

    void makeContent() override;
    void showEnterAnimation(float delay) override;
    void onExit() override;

private:
    bool _built = false;
};
