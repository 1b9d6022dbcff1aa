#pragma once
// Shown by the completion gate once every reward step of the event is claimed:
// "layout/event/event_complete_dialog.xml" with the event's picture and "EVENT_COMPLETED".
// "btn_close", "btn_ok", a touch outside and the back key each report result 0, at most once.
// Reports "Evt_complete" and plays the event's done sound as it is made. Init fails when the
// layout does not build or an id it looks up is missing. Main thread only.
#include <string>

#include "framework/dialog/DialogBase.h"

class MiniEventCompleteDialog : public kavren::DialogBase {
public:
    static constexpr const char* kLayout = "layout/event/event_complete_dialog.xml";
    static constexpr uint8_t kDimmerOpacity = 216;
    static constexpr float kTextBelowCentre = 72;
    static constexpr float kTextWidth = 560;

    MiniEventCompleteDialog() = default;
    ~MiniEventCompleteDialog() override;
    std::string getDescription() const override { return "MiniEventCompleteDialog"; }

    bool init() override;
    using kavren::DialogBase::init;

    void makeContent() override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode code, engine::Event* event) override;

private:
    void report();

    bool _built = false;
    bool _reported = false;
};
