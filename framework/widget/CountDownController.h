#pragma once
// Shows on its label the time left until an end time (Unix seconds), at once and then every
// refresh interval (1 s by default), and calls onFinish at the first refresh at or after the end
// time, after which it stops. The text is formatter(seconds left) when set, else
// kavren::formatDuration; never below 0 seconds. Made with create(label), which adds it to the
// label as a child: it lives and dies with the label. The label is found when it enters the
// scene; a parent that is no label gets no text, but the timing and onFinish go on. "Now" is the
// engine's clock. Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Label;
}

namespace kavren {

class CountDownController : public engine::Node {
public:
    static constexpr const char* kRefreshKey = "refresh";

    // Added to `label` as a child; null when `label` is null.
    static CountDownController* create(engine::Node* label);

    CountDownController() = default;
    ~CountDownController() override = default;
    std::string getDescription() const override { return "CountDownController"; }

    std::function<void()> onFinish;
    std::function<std::string(int secondsLeft)> formatter;

    int64_t getEndTime() const { return _endTime; }
    void setEndTime(int64_t unixSeconds);
    // End time = now + seconds.
    void setSecondsLeft(int seconds);
    int getRefreshInterval() const { return _refreshInterval; }
    // A negative interval changes nothing.
    void setRefreshInterval(int seconds);
    // Restarts the refresh timer and shows the time left now.
    void refreshTimer();
    void updateCountDownLabel();

    void onEnter() override;

private:
    void onRefresh();

    engine::Label* _label = nullptr;
    int64_t _endTime = 0;
    int _refreshInterval = 1;
};

}  // namespace kavren
