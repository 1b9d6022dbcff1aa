#include "framework/utils/TimeUtils.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <ctime>

#include "engine/platform/Clock.h"
#include "framework/strings/CheckedFormat.h"
#include "framework/strings/StringTables.h"

namespace kavren {

namespace {

std::tm localOf(int64_t time) {
    std::tm local{};
    std::time_t t = static_cast<std::time_t>(time);
    localtime_r(&t, &local);
    return local;
}

// Back to Unix time; the C library decides daylight saving for the date (isdst -1), so a date
// in summer does not come back an hour off.
int64_t fromLocal(std::tm local) {
    local.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&local));
}

int64_t now() { return static_cast<int64_t>(std::floor(engine::Clock::systemSeconds())); }

}  // namespace

int64_t localMidnight(int year1900, int month0, int day) {
    std::tm local{};
    local.tm_year = year1900;
    local.tm_mon = month0;
    local.tm_mday = day;
    return fromLocal(local);
}

std::string formatDuration(int32_t s) {
    int32_t d = s / 86400, h = s / 3600, m = s / 60 - h * 60, r = s % 60;
    auto format = [](const char* key, FormatArgs args) { return formatLocalised(key, args, FormatUse::AtMost); };
    if (s >= 86400) return format("%1$dd %2$dh", {d, h - d * 24});
    if (s >= 3600) return format("%1$dh %2$dm", {h, m});
    if (m >= 1) return format("%1$dm %2$ds", {m, r});
    return format("%ds", {r});
}

std::string formatDate(int32_t seconds, const std::string& pattern) {
    std::tm local = localOf(seconds);
    // strftime gives 0 both for an empty result and for too small a buffer: grow a few times.
    for (size_t size = 128; size <= 8192; size *= 4) {
        std::string out(size, '\0');
        size_t n = std::strftime(out.data(), out.size(), pattern.c_str(), &local);
        if (n > 0) {
            out.resize(n);
            return out;
        }
    }
    return {};
}

int64_t getRemainTimeToday() {
    int64_t current = now();
    std::tm local = localOf(current);
    return localMidnight(local.tm_year, local.tm_mon, local.tm_mday + 1) - current;
}

int64_t addDays(int64_t time, int days) { return time + static_cast<int64_t>(days) * 86400; }

double getTimeZoneOffset() { return static_cast<double>(localOf(now()).tm_gmtoff) / 3600.0; }

int daysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 31;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

int getWeekDay(int year, int month, int day) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = 12;  // clear of any daylight-saving jump around midnight
    local.tm_isdst = -1;
    std::mktime(&local);
    return local.tm_wday;
}

int64_t getLeftSecondsInMonth(int64_t time) {
    std::tm local = localOf(time);
    return localMidnight(local.tm_year, local.tm_mon + 1, 1) - now();
}

bool isSameMonth(int64_t a, int64_t b) {
    std::tm la = localOf(a), lb = localOf(b);
    return la.tm_year == lb.tm_year && la.tm_mon == lb.tm_mon;
}

int64_t addMonths(int64_t time, int months) {
    std::tm local = localOf(time);
    int year = local.tm_year + 1900, month = local.tm_mon + 1;
    // Floor division keeps a negative count sane too.
    int64_t total = static_cast<int64_t>(month - 1) + months;
    int64_t yearShift = total >= 0 ? total / 12 : -((-total + 11) / 12);
    int newMonth = static_cast<int>(total - yearShift * 12) + 1;
    int newYear = year + static_cast<int>(yearShift);
    int newLength = daysInMonth(newYear, newMonth);
    int day = local.tm_mday == daysInMonth(year, month) ? newLength : std::min(local.tm_mday, newLength);
    local.tm_year = newYear - 1900;
    local.tm_mon = newMonth - 1;
    local.tm_mday = day;
    return fromLocal(local);
}

int64_t addYears(int64_t time, int years) {
    std::tm local = localOf(time);
    int64_t year = static_cast<int64_t>(local.tm_year) + years;
    local.tm_year = static_cast<int>(std::clamp<int64_t>(year, INT_MIN, INT_MAX));  // no int overflow
    return fromLocal(local);
}

std::string getMonthName(int month) {
    static const char* const kNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};
    return month >= 1 && month <= 12 ? L_STR(kNames[month - 1]) : std::string();
}

std::string getAbbrMonthName(int month) {
    static const char* const kNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return month >= 1 && month <= 12 ? L_STR(kNames[month - 1]) : std::string();
}

}  // namespace kavren
