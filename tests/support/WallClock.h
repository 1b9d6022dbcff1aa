#pragma once
// Wall-clock dates and times as seconds since 1970, for tests that set the clock. Fields past
// their range roll over (day 32 of March is 1 April).
#include <cstdint>

namespace engine::test {

// In the process's time zone (EngineTest::setTimeZone), summer time as the zone has it then.
int64_t localTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
// In UTC, whatever the zone.
int64_t utcTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

}  // namespace engine::test
