#pragma once
// The mini event's board on the home screen (683 x 110): locked with the level progress towards
// the unlock level, waiting with a countdown to the event's start, or running with the current
// step's progress and reward, the event item and a countdown to the event's end. It shows the
// state it found when laid out and changes only through `refresh()`, the finish of both
// countdowns. A tap opens the event's guide (source home) only while the event runs. It reads
// the active event and writes nothing. Built by the layout element "EventBoard". Main thread only.
#include <string>

#include <nlohmann/json.hpp>

#include "Classes/MiniEvent.h"
#include "engine/base/Ref.h"
#include "engine/scene/ChildRef.h"
#include "engine/ui/Widget.h"

namespace engine {
class ClippingNode;
}
namespace kavren {
class NodeMaker;
}

class MiniEventNoticeBoard : public engine::ui::Widget {
public:
    enum Layout : int { kLayoutNone = -1, kLayoutLocked = 0, kLayoutWaiting = 1, kLayoutRunning = 2 };
    static constexpr float kWidth = 683;
    static constexpr float kHeight = 110;
    static constexpr const char* kStencil = "event/img_card_event.png";
    static constexpr const char* kFrame = "special/card_frame.png";
    static constexpr const char* kLockMask = "challenge/img_lock_mask.png";
    static constexpr const char* kUnlockBar = "challenge/unlock_progress.png";
    static constexpr const char* kBarBackground = "challenge/unlock_progress_bg.png";
    static constexpr const char* kEventBar = "event/event_progress_bar.png";
    static constexpr const char* kTimeBackground = "challenge/img_time_bg.png";
    static constexpr const char* kClock = "challenge/icon_time.png";
    static constexpr const char* kUnlockKey = "Complete %d levels to unlock";
    static constexpr const char* kStartsInKey = "Starts in";
    // Node names of the parts tests and the host look at.
    static constexpr const char* kProgressBarName = "progress_bar";
    static constexpr const char* kCountDownName = "label_countdown";
    static constexpr const char* kRewardName = "reward";
    static constexpr const char* kLockMaskName = "lock_mask";

    MiniEventNoticeBoard() = default;
    ~MiniEventNoticeBoard() override = default;
    std::string getDescription() const override { return "MiniEventNoticeBoard"; }

    bool init() override;
    // The frame and the layout of the event's state.
    void doLayout();
    // Takes the rotation a step, reads the active event again and lays out afresh.
    void refresh();

    MiniEvent* getEvent() const { return _event.get(); }
    int getShownLayout() const { return _shown; }
    engine::ClippingNode* getClip() const { return _clip.get(); }

    // The "EventBoard" element: a new board added to no parent, or null.
    static engine::Node* buildElement(kavren::NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);

private:
    void layoutLocked();
    void layoutWaiting();
    void layoutRunning();
    void addPicture(const std::string& path);
    void onTap();
    void refreshLater();

    engine::RefPtr<MiniEvent> _event;
    engine::ChildRef<engine::ClippingNode> _clip;
    int _shown = kLayoutNone;
};
