#pragma once
// The launch and play-time tracker's one instance. At each launch it records the first launch
// time and the version installed first, sends each retention event of days 1 to 7 at most once,
// counts the local calendar days with a launch and the streak of consecutive such days, and sets
// the challenge and mini-event common analytics parameters; between a launch (or a return to the
// foreground) and the next background it adds the whole seconds spent to "acTime". Everything it
// keeps lives in the preference store through `Settings`; only a launch counts as a login. "Now"
// is the engine's clock, dates are those of the local time zone (TZ). Main thread.
#include <cstdint>

class UserTimeTrackerImpl {
public:
    void onAppLaunch();
    void onAppEnterForeground();
    void onAppEnterBackground();

    // Seconds since 1970; 0 before the first launch or foreground.
    int64_t getSessionStart() const { return _sessionStart; }

private:
    void sendRetentionEvent(int64_t now, int64_t firstLaunch);
    void countLoginDay(int64_t now, int64_t lastLaunch);

    int64_t _sessionStart = 0;
};
