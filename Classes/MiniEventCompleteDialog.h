#pragma once
// Shown by the completion gate once every reward step of the event is claimed:
// "layout/event/event_complete_dialog.xml" with the event's picture and "EVENT_COMPLETED".
// "btn_close", "btn_ok", a touch outside and the back key each report result 0, at most once.
// Reports "Evt_complete" and plays the event's done sound as it is made. Init fails when the
// layout does not build or an id it looks up is missing. Main thread only.
#include <string>

#include "Classes/MiniEventDialogBase.h"

class MiniEventCompleteDialog : public MiniEventDialogBase {
public:
    static constexpr const char* kLayout = "layout/event/event_complete_dialog.xml";
    static constexpr uint8_t kDimmerOpacity = 216;
    static constexpr float kTextBelowCentre = 72;
    static constexpr float kTextWidth = 560;
    static constexpr float kTextSize = 34;

    MiniEventCompleteDialog() = default;
    ~MiniEventCompleteDialog() override;
    std::string getDescription() const override { return "MiniEventCompleteDialog"; }

    bool init() override;
    using kavren::DialogBase::init;

    void makeContent() override;

private:
    bool _built = false;
};
