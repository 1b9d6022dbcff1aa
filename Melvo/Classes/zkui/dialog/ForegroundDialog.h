#pragma once
// A kit dialog that hears the app come back to the foreground ("event_come_to_foreground") for as
// long as it is in a scene: the listener is added on entering and removed on leaving, so a
// dismissed dialog never hears it. Its init is the base's with no enter delay. Main thread only.
#include <string>

#include "framework/dialog/DialogBase.h"

namespace engine {
class EventListenerCustom;
}

namespace zkui {

class ForegroundDialog : public kavren::DialogBase {
public:
    static constexpr const char* kForegroundEvent = "event_come_to_foreground";

    // The base's other overloads stay out of callers' reach, as when they were hidden.
protected:
    using kavren::DialogBase::init;

public:
    bool init() override { return DialogBase::init(0); }

    virtual void onComeToForeground() {}
    bool isListening() const { return _foregroundListener != nullptr; }

    void onEnter() override;
    void onExit() override;

private:
    engine::EventListenerCustom* _foregroundListener = nullptr;
};

}  // namespace zkui
