#pragma once
// Dates and durations of the framework: countdown texts, calendar arithmetic and date printing.
// Times are Unix seconds; calendar fields are the C library's local time (TZ), months 1-12 and
// full years. Every conversion back from local time lets the C library decide daylight saving,
// so a summer date keeps its clock time. "Now" is the engine's clock (engine::Clock), which
// moves only with the director's tick. No shared state besides the C library's time zone.
#include <cstdint>
#include <string>

namespace kavren {

// Localised short duration: "1d 1h", "1h 2m", "2m 5s" or "59s" from the string-table formats
// "%1$dd %2$dh", "%1$dh %2$dm", "%1$dm %2$ds" and "%ds" (a language may reorder the positional
// arguments). A translation with any conversion other than an int ("%d", "%1$d", ...) is not
// trusted: the English text, then the key itself, is used instead (kavren::formatLocalised).
std::string formatDuration(int32_t seconds);
// Local time of `seconds` through strftime's pattern ("%Y-%m-%d"); empty for an empty result.
std::string formatDate(int32_t seconds, const std::string& pattern);

// Seconds from now to the next local midnight.
int64_t getRemainTimeToday();
// time + days * 86400, without calendar or daylight-saving adjustment.
int64_t addDays(int64_t time, int days);
// Local offset from UTC now, in hours (5.5 for UTC+5:30), daylight saving included.
double getTimeZoneOffset();
// 28 to 31 by the Gregorian rule; 31 for a month outside 1-12.
int daysInMonth(int year, int month);
// 0 (Sunday) to 6 (Saturday) for that local date.
int getWeekDay(int year, int month, int day);
// Seconds from now (not from `time`) to local midnight starting the month after that of `time`.
int64_t getLeftSecondsInMonth(int64_t time);
bool isSameMonth(int64_t a, int64_t b);
// The same local clock time `months` later; the last day of a month goes to the last day of the
// new one, any other day to min(day, length of the new month).
int64_t addMonths(int64_t time, int months);
// The local time with its year moved; 29 February of a leap year may become 1 March.
int64_t addYears(int64_t time, int years);

// L_STR of "January".."December" / "Jan".."Dec" for 1-12; empty otherwise.
std::string getMonthName(int month);
std::string getAbbrMonthName(int month);

// Local midnight starting day `day` of month `month0` (0-11, may overflow into the next year)
// of year `year1900` (years since 1900); daylight saving as the C library decides for the date.
int64_t localMidnight(int year1900, int month0, int day);

}  // namespace kavren
