#pragma once
// The engine's report policy. Upload when the account has a session token and either a batch is
// pending, the newest event is a real-time one, or (in the foreground) more than 300 s passed
// since the last successful report or the cache holds the report size (5) of events.
#include "framework/analytics/ZKStatsEngine.h"

namespace kavren {

class ZKStatsEngineV1 : public ZKStatsEngine {
public:
    static constexpr float kReportIntervalSeconds = 300.0f;

protected:
    bool shouldReportNow(const Snapshot& state) const override;
    void reportEventToServerIfNeed(const Snapshot& state) override;
};

}  // namespace kavren
