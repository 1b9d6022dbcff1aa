#pragma once
// The one place the engine and the game read time from. Steady time starts at 0 and system time at
// the real time of first use; after that both move only with `advance`, which the director's
// tick calls once per frame, so game time is deterministic. Thread safe.
#include <cstdint>

namespace engine {

class Clock {
public:
    // Seconds of game time since start (or the last reset).
    static double steadySeconds();
    // Unix time in seconds and in milliseconds.
    static double systemSeconds();
    static int64_t systemMillis();

    static void advance(double dt);  // negative steps are ignored: time never runs back
    // System time now becomes `unixSeconds`; it moves on from there with `advance`.
    static void setEpoch(double unixSeconds);
    // Steady time back to 0; system time re-reads the real time at its next use.
    static void reset();
};

}  // namespace engine
