/*
 * Decides from a snapshot whether to report, then either uploads the pending batch or has one
 * taken from the cache first.
 */
#include "framework/analytics/ZKStatsEngineV1.h"

#include <algorithm>

#include "framework/base/GameLinks.h"

namespace kavren {

bool ZKStatsEngineV1::shouldReportNow(const Snapshot& state) const {
    if (gameLinks().accountToken().empty()) return false;
    if (state.hasBatch()) return true;
    if (!state.hasEvents || !state.newestType) return false;
    const auto& realTime = getRealTimeEvents();
    if (std::find(realTime.begin(), realTime.end(), *state.newestType) != realTime.end()) return true;
    if (isBackground()) return false;
    // The last report time starts at 0, so in the foreground the first cached event already passes
    // this test.
    if (elapsed(static_cast<long>(getLastReportTime())) > kReportIntervalSeconds) return true;
    // Clamped because a negative size would become a huge size_t.
    return state.eventCount >= static_cast<size_t>(std::max(getEventReportSize(), 0));
}

void ZKStatsEngineV1::reportEventToServerIfNeed(const Snapshot& state) {
    if (!shouldReportNow(state)) return;
    if (state.hasBatch())
        upload(state);
    else
        takeBatchAndUpload();
}

}  // namespace kavren
