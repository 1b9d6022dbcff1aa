#pragma once
// The mini event's introduction: "layout/event/event_guide_dialog.xml" with the event's picture
// and item, the current reward step (a gift box in the event's colour, or the coin amount) on its
// progress bar, the time left, "btn_info" to the rules page above it, "btn_close" and "btn_play".
// From the start gate (source game, shown after 0.7 s) "btn_play" reads "MELVO_OK" and closes;
// from the home board or a result dialog it reads "Play" and starts the current level with a
// GameLoader, the guide staying on the old scene. Every other way out reports result 0, at most
// once. Init fails when the layout does not build or an id it looks up is missing ("bg" only
// places the bar). Opened only while an event exists. Main thread only.
#include <string>

#include "Classes/MiniEventDialogBase.h"

class MiniEvent;

class MiniEventGuideDialog : public MiniEventDialogBase {
public:
    enum FromSource : int { kSourceHome = 0, kSourceGame = 1, kSourceDone = 2 };

    static constexpr const char* kLayout = "layout/event/event_guide_dialog.xml";
    static constexpr uint8_t kDimmerOpacity = 216;
    static constexpr float kBarBelowBg = 30;
    static constexpr float kDescriptionBelowCentre = 122;
    static constexpr float kDescriptionWidth = 528;
    static constexpr float kDescriptionSize = 38;
    static constexpr float kGiftBoxScale = 0.36f;
    static constexpr int kGiftBoxTrack = 11;
    static constexpr const char* kGiftBoxSkeleton = "spine/box/gift_box.skel";
    static constexpr const char* kGiftBoxAtlas = "spine/box/grey_chest.atlas";

    MiniEventGuideDialog() = default;
    ~MiniEventGuideDialog() override;
    std::string getDescription() const override { return "MiniEventGuideDialog"; }

    // A source outside the three counts as home.
    bool init(FromSource source, float delay);
    bool init(int source, float delay) { return init(static_cast<FromSource>(source), delay); }
    using kavren::DialogBase::init;

    void makeContent() override;
    void showEnterAnimation(float delay) override;

    FromSource getSource() const { return _source; }
    // "home", "game" or "done".
    static const char* sourceName(FromSource source);

private:
    bool buildContent(MiniEvent* event);

    FromSource _source = kSourceHome;
    bool _built = false;
};
