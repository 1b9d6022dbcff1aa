/*
 * Derives both clocks from one count of seconds that grows through advance. System time is kept as
 * an anchor, a system reading paired with the steady reading of the same moment, plus the steady
 * time passed since. Readers and writers share one state behind one mutex.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <cmath>
#include <mutex>

namespace engine {

namespace {

struct ClockState {
    std::mutex mutex;
    double steady = 0;
    bool hasEpoch = false;
    double epoch = 0;          // system time when steady time was `steadyAtEpoch`
    double steadyAtEpoch = 0;
};

ClockState& state() {
    static ClockState s;
    return s;
}

double realUnixSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Callers hold the mutex.
double systemSecondsLocked(ClockState& s) {
    // The first read without an anchor takes it from the real clock; later reads skip this, so
    // real time no longer has an effect.
    if (!s.hasEpoch) {
        s.hasEpoch = true;
        s.epoch = realUnixSeconds();
        s.steadyAtEpoch = s.steady;
    }
    return s.epoch + (s.steady - s.steadyAtEpoch);
}

}  // namespace

double Clock::steadySeconds() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.steady;
}

double Clock::systemSeconds() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return systemSecondsLocked(s);
}

int64_t Clock::systemMillis() {
    // Truncated like a real millisecond clock; the microsecond of slack absorbs binary rounding
    // of decimal epochs such as 1700000000.123.
    return static_cast<int64_t>(std::floor(systemSeconds() * 1000.0 + 1e-3));
}

void Clock::advance(double dt) {
    // Written as a negated test so that NaN is turned away too, along with zero and negative
    // steps.
    if (!(dt > 0)) return;
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.steady += dt;
}

void Clock::setEpoch(double unixSeconds) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.hasEpoch = true;
    s.epoch = unixSeconds;
    // With steady time at 5, setEpoch(1000) followed by advance(2) makes system time 1000 + (7 -
    // 5) = 1002.
    s.steadyAtEpoch = s.steady;
}

void Clock::reset() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.steady = 0;
    s.hasEpoch = false;
    s.epoch = 0;
    s.steadyAtEpoch = 0;
}

}  // namespace engine
