#pragma once
// Date arithmetic of the month calendar, in local time (the C library's time zone), months 1 to
// 12. "Now" is the engine's clock.
#include <cstdint>

namespace kavren {

struct LocalDate {
    int year = 1970;
    int month = 1;
    int day = 1;
};

// The local date of `seconds` since the epoch.
LocalDate localDateOf(int64_t seconds);
// Local midnight starting that day; the C library decides daylight saving (isdst -1).
int64_t localMidnight(const LocalDate& date);
// A count of days that grows by one from each day to the next (proleptic Gregorian).
int64_t dayNumber(const LocalDate& date);
// Whether both times fall on the same local calendar date.
inline bool sameLocalDay(int64_t a, int64_t b) { return dayNumber(localDateOf(a)) == dayNumber(localDateOf(b)); }
// Months from the month of `start` to that of `end`, both counted: 1 for the same month.
int64_t getNumOfMonth(int64_t start, int64_t end);

}  // namespace kavren
