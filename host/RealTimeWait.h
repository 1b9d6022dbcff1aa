#pragma once
// Waiting in real time for background work, as the host does for its sign-in: frames of zero
// game time and short sleeps until `done` holds or `limit` has passed. A request still unanswered
// after kWaitingNoticeSeconds gets one printed line naming it, so a slow server never looks like
// a hang. Main thread.
#include <chrono>
#include <functional>
#include <iosfwd>

namespace host {

constexpr int kWaitingNoticeSeconds = 3;

// Whether `done` came to hold.
bool waitInRealTime(const std::function<bool()>& done, std::chrono::seconds limit, std::ostream& out);
// The same wait, printing nothing.
bool waitInRealTime(const std::function<bool()>& done, std::chrono::seconds limit);
// Game time in frames of 1/60 s.
void playFrames(float seconds);
// Waits (up to 30 s) until nothing is on its way (requests, downloads, IO work, main-thread
// functions); whether that came to hold.
bool settleInRealTime(std::ostream& out);

}  // namespace host
