/*
 * Fills a `tm` from calendar fields and lets the C library turn it into seconds, in local time or
 * UTC.
 */
#include "tests/support/WallClock.h"

#include <ctime>

namespace engine::test {

namespace {

std::tm fields(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // Minus one makes `mktime` work out summer time for that date; zero would read the time as
    // standard time.
    tm.tm_isdst = -1;
    return tm;
}

}  // namespace

int64_t localTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm = fields(year, month, day, hour, minute, second);
    return static_cast<int64_t>(std::mktime(&tm));
}

int64_t utcTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm = fields(year, month, day, hour, minute, second);
    return static_cast<int64_t>(::timegm(&tm));
}

}  // namespace engine::test
