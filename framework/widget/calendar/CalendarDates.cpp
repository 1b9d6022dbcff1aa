/*
 * Converts between epoch seconds and local calendar dates and counts days and months, shifting to
 * and from the C library's year-1900 and month-0 forms.
 */
#include "framework/widget/calendar/CalendarDates.h"
#include "framework/utils/TimeUtils.h"

#include <ctime>

namespace kavren {

LocalDate localDateOf(int64_t seconds) {
    std::tm local{};
    std::time_t t = static_cast<std::time_t>(seconds);
    if (!localtime_r(&t, &local)) return {};
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

int64_t localMidnight(const LocalDate& date) { return localMidnight(date.year - 1900, date.month - 1, date.day); }

int64_t dayNumber(const LocalDate& date) {
    int64_t y = date.year, m = date.month;
    if (m < 3) {
        m += 12;
        y -= 1;
    }
    // January and February count as months 13 and 14 of the previous year, which puts the leap day
    // last. 1970-01-01 becomes year 1969, month 13, and gives 719163.
    return 365 * y + y / 4 - y / 100 + y / 400 + (153 * m - 457) / 5 + date.day - 306;
}

// November 2023 to February 2024 gives 12 + 2 - 11 + 1 = 4.
int64_t getNumOfMonth(int64_t start, int64_t end) {
    LocalDate a = localDateOf(start), b = localDateOf(end);
    return (static_cast<int64_t>(b.year) - a.year) * 12 + b.month - a.month + 1;
}

}  // namespace kavren
