#pragma once
// Background file work: `runInIOThread` queues a function on the IO queue of the engine's task
// pool (one worker, first in first out) and returns at once. The function must not touch nodes
// or shared game data; it hands its result back with Director::runOnMainThread.
// When the platform's performance-hint service is on, the run is timed against a session of
// type 1 made for `targetNanos`: the elapsed time is reported as the actual work duration and
// becomes the session's target. A function that throws is caught and logged; the timing is
// still reported and the queue goes on.
#include <cstdint>
#include <functional>

namespace kavren {

// The target every caller passes: 0.3 ms.
constexpr int64_t kIOTargetNanos = 300000;

void runInIOThread(std::function<void()> fn, int64_t targetNanos = kIOTargetNanos);

}  // namespace kavren
