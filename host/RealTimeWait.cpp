/*
 * Keeps the engine ticking while the host waits for background work, or moves game time on without
 * waiting. Both waitInRealTime forms and settleInRealTime run the same loop, which alternates a
 * check, a tick of zero time and a short sleep.
 */
#include "host/RealTimeWait.h"

#include <ostream>
#include <set>
#include <string>
#include <thread>

#include "engine/base/Director.h"
#include "engine/base/InFlight.h"
#include "engine/net/HttpClient.h"

namespace host {

namespace {

// `out` null: no notices.
bool waitUntil(const std::function<bool()>& done, std::chrono::seconds limit, std::ostream* out) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + limit;
    std::set<std::pair<std::string, Clock::time_point>> noticed;
    while (!done()) {
        const auto now = Clock::now();
        // done() is asked before the clock, so even a limit of 0 succeeds when it already holds.
        if (now >= deadline) return false;
        for (const auto& request : engine::network::HttpClient::getInstance()->getPendingRequests()) {
            if (!out || now - request.sentAt < std::chrono::seconds(kWaitingNoticeSeconds)) continue;
            // Keyed by URL and send time: a request is named once, but the same URL sent again
            // later gets its own line.
            if (!noticed.insert({request.url, request.sentAt}).second) continue;
            *out << "waiting for the answer to " << request.method << " " << request.url << " (none after "
                 << kWaitingNoticeSeconds << " s)" << std::endl;
        }
        engine::Director::getInstance()->tick(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace

bool waitInRealTime(const std::function<bool()>& done, std::chrono::seconds limit, std::ostream& out) {
    return waitUntil(done, limit, &out);
}

bool waitInRealTime(const std::function<bool()>& done, std::chrono::seconds limit) {
    return waitUntil(done, limit, nullptr);
}

// Ticks without sleeping, so 0.5 takes about 30 frames as fast as they run; 0 or less plays none.
void playFrames(float seconds) {
    auto* director = engine::Director::getInstance();
    for (float t = 0; t < seconds; t += 1.0f / 60) director->tick(1.0f / 60);
}

bool settleInRealTime(std::ostream& out) {
    auto* director = engine::Director::getInstance();
    // Both counts must be zero in the same check, since finished work may leave a function queued
    // for the main thread.
    return waitInRealTime(
        [director] { return engine::InFlight::count() == 0 && director->pendingMainThreadFunctions() == 0; },
        std::chrono::seconds(30), out);
}

}  // namespace host
