/*
 * Checks the date and duration helpers under a fixed time zone, with the clock set by hand. Each
 * test starts in US Eastern time, because most of the edge cases lie at its daylight saving
 * changes; some tests switch the zone halfway. Results are compared either with Unix times written
 * as constants or with local fields read back through `localtime_r`. Translated texts come from
 * the extra string table, which is emptied after each test.
 */
#include "framework/utils/TimeUtils.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/Clock.h"
#include "framework/strings/StringTables.h"
#include "tests/support/EngineTest.h"
#include "tests/support/WallClock.h"

namespace {

// US Eastern rules without tzdata: daylight saving from the second Sunday of March, 02:00, to the
// first Sunday of November, 02:00. In 2023: 12 March and 5 November.
constexpr const char* kEastern = "EST5EDT,M3.2.0,M11.1.0";

// Months count from 1 and years are written in full, unlike in `std::tm`. Time fields left out
// mean midnight.
struct LocalDate {
    int year, month, day, hour = 0, minute = 0, second = 0;
};

class TimeUtilsTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Set again for every test, since some of them change the zone and do not put it back.
        setTimeZone(kEastern);
    }
    void TearDown() override {
        // Translations loaded by one test would otherwise change the texts expected by later tests
        // in the same process.
        kavren::clearExtraStringTable();
        EngineTest::TearDown();
    }

    // Splits a Unix time in whatever zone is set at the moment. `std::tm` counts years from 1900
    // and months from 0, hence the two corrections. In Eastern time 1678888800 gives 2023-03-15
    // 10:00:00.
    static LocalDate fields(int64_t time) {
        std::time_t t = static_cast<std::time_t>(time);
        std::tm tm{};
        localtime_r(&t, &tm);
        return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
    }
};

// Uses EXPECT for each field, so one failure shows every field that is off; an error of one hour
// points to daylight saving.
void expectFields(const LocalDate& got, const LocalDate& want, const std::string& what) {
    EXPECT_EQ(got.year, want.year) << what;
    EXPECT_EQ(got.month, want.month) << what;
    EXPECT_EQ(got.day, want.day) << what;
    EXPECT_EQ(got.hour, want.hour) << what;
    EXPECT_EQ(got.minute, want.minute) << what;
    EXPECT_EQ(got.second, want.second) << what;
}

// Unix times of local Eastern dates (worked out independently of the code under test).
constexpr int64_t kFeb15_2023_10h = 1676473200;   // EST
// This is 28 days less one hour after the February time above, because the clocks went forward in
// between.
constexpr int64_t kMar15_2023_10h = 1678888800;   // EDT
constexpr int64_t kMar12_2023_0030 = 1678599000;  // EST, the day the clocks go forward
constexpr int64_t kJul15_2023_10h = 1689429600;   // EDT
// 366 days after the July time of 2023, as 29 February 2024 lies between them.
constexpr int64_t kJul15_2024_10h = 1721052000;   // EDT
constexpr int64_t kNov05_2023_0030 = 1699158600;  // EDT, the day the clocks go back

// --- durations ---

TEST_F(TimeUtilsTest, DurationsWithoutStringTableEntries) {
    struct Case {
        int32_t seconds;
        const char* text;
    };
    // Two units at most are shown and the rest is cut off, not rounded: 3725 is 1h 2m 5s and
    // prints "1h 2m". Each unit starts exactly at its limit, so 3599 still prints minutes and 3600
    // prints hours. Negative input prints only the remainder of a division by 60, which is why
    // -3725 gives "-5s". The last case is the largest 32-bit value.
    const Case cases[] = {
        {0, "0s"},         {59, "59s"},        {60, "1m 0s"},     {125, "2m 5s"},      {3599, "59m 59s"},
        {3600, "1h 0m"},   {3725, "1h 2m"},    {86399, "23h 59m"}, {86400, "1d 0h"},   {90061, "1d 1h"},
        {-5, "-5s"},       {-3725, "-5s"},     {2147483647, "24855d 3h"},
    };
    for (const auto& c : cases) EXPECT_EQ(kavren::formatDuration(c.seconds), c.text) << c.seconds;
}

TEST_F(TimeUtilsTest, DurationFormatsComeFromTheStringTableWithPositionalArguments) {
    // The English format itself is the key. Numbered arguments let a translation change their
    // order: 3725 passes hours 1 and minutes 2, and the entry prints the minutes first.
    ASSERT_TRUE(kavren::loadExtraStringTable(
        R"({"%1$dh %2$dm": "%2$d min, %1$d h", "%ds": "%d sec", "%1$dd %2$dh": "%1$d j %2$d h"})"));
    EXPECT_EQ(kavren::formatDuration(3725), "2 min, 1 h");
    EXPECT_EQ(kavren::formatDuration(7), "7 sec");
    EXPECT_EQ(kavren::formatDuration(90061), "1 j 1 h");
    EXPECT_EQ(kavren::formatDuration(125), "2m 5s") << "no entry: the key is the format";
}

TEST_F(TimeUtilsTest, AnUnsafeTranslatedFormatFallsBackToTheKey) {
    struct Case {
        const char* translation;
        int32_t seconds;
        const char* text;
    };
    // An expected "7s" means that the translation was refused and the key "%ds" used in its place.
    // The last two rows are accepted, so the check looks at which arguments a format consumes and
    // does not demand the same text as the key.
    const Case cases[] = {
        {"%s", 7, "7s"},                      // a text conversion would read an int as a pointer
        {"%d %d", 7, "7s"},                   // more arguments than given
        {"%ld", 7, "7s"},                     // wrong width of argument
        {"%1$d %d", 7, "7s"},                 // positional mixed with plain
        {"%2$d only", 7, "7s"},               // a gap in the positions
        {"100%% %d", 7, "100% 7"},            // a literal percent is fine
        {"%1$03d!", 7, "007!"},               // flags and width on a positional int are fine
    };
    for (const auto& c : cases) {
        // Emptied on every round, so an entry from the previous case cannot answer for this one.
        kavren::clearExtraStringTable();
        // A braced list holding one pair that starts with a string becomes a JSON object, and
        // `dump` takes care of the quoting.
        ASSERT_TRUE(kavren::loadExtraStringTable(nlohmann::json{{"%ds", c.translation}}.dump()));
        EXPECT_EQ(kavren::formatDuration(c.seconds), c.text) << c.translation;
    }
}

// --- dates ---

TEST_F(TimeUtilsTest, FormatDatePrintsLocalTime) {
    // The cast loses nothing, as the value is below 2147483647.
    EXPECT_EQ(kavren::formatDate(static_cast<int32_t>(kMar15_2023_10h), "%Y-%m-%d %H:%M:%S"), "2023-03-15 10:00:00");
    EXPECT_EQ(kavren::formatDate(0, "%Y-%m-%d %H:%M %Z"), "1969-12-31 19:00 EST");
    EXPECT_EQ(kavren::formatDate(0, ""), "");
    // The result has 304 characters. The year is 1969 because Unix time 0 falls on the evening
    // before in Eastern time.
    std::string wide(300, 'x');
    EXPECT_EQ(kavren::formatDate(0, wide + "%Y"), wide + "1969") << "longer than the first buffer";
    // The same instant now prints another date, so the zone has to be looked up on each call and
    // not remembered from the first.
    setTimeZone("UTC0");
    EXPECT_EQ(kavren::formatDate(0, "%Y-%m-%d %H:%M"), "1970-01-01 00:00");
}

TEST_F(TimeUtilsTest, DaysInMonthFollowsTheGregorianRule) {
    struct Case {
        int year, month, days;
    };
    // 1900 is divisible by 100 but not by 400 and has no leap day, while 2000 has one. Months
    // outside 1 to 12 give 31 instead of an error.
    const Case cases[] = {{2000, 2, 29}, {1900, 2, 28}, {2024, 2, 29}, {2023, 2, 28}, {2024, 4, 30},
                          {2024, 1, 31}, {2024, 12, 31}, {2024, 0, 31}, {2024, 13, 31}, {2024, -1, 31}};
    for (const auto& c : cases) EXPECT_EQ(kavren::daysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
}

TEST_F(TimeUtilsTest, WeekDays) {
    struct Case {
        int year, month, day, weekday;
    };
    // Sunday is 0 and Saturday 6. A day past the end of its month rolls over into the next one.
    const Case cases[] = {{1970, 1, 1, 4}, {2000, 2, 29, 2}, {2024, 1, 1, 1}, {2023, 3, 12, 0},
                          {2023, 11, 5, 0}, {2023, 12, 30, 6}, {2024, 2, 30, 5}};  // 30 Feb 2024 is 1 Mar
    for (const auto& c : cases)
        EXPECT_EQ(kavren::getWeekDay(c.year, c.month, c.day), c.weekday) << c.year << "-" << c.month << "-" << c.day;
}

TEST_F(TimeUtilsTest, AddMonthsKeepsTheDayRuleAndTheClockTime) {
    struct Case {
        LocalDate from;
        int months;
        LocalDate to;
    };
    // The last day of a month maps to the last day of the target month, even if that one is
    // longer. Other days keep their number. Months past December carry into the year: December
    // plus 14 is month 26, which is February two years on. The clock time stays the same even
    // where the offset from UTC changes.
    const Case cases[] = {
        {{2023, 1, 31, 8, 15, 30}, 1, {2023, 2, 28, 8, 15, 30}},   // the month is shorter
        {{2023, 2, 28, 8, 15, 30}, 1, {2023, 3, 31, 8, 15, 30}},   // last day goes to last day
        {{2023, 4, 30, 23, 59, 59}, 1, {2023, 5, 31, 23, 59, 59}},
        {{2024, 1, 31, 0, 0, 0}, 1, {2024, 2, 29, 0, 0, 0}},       // leap February
        {{2023, 11, 30, 12, 0, 0}, 3, {2024, 2, 29, 12, 0, 0}},    // across the year end
        {{2023, 12, 15, 12, 0, 0}, 1, {2024, 1, 15, 12, 0, 0}},
        {{2023, 12, 15, 12, 0, 0}, 14, {2025, 2, 15, 12, 0, 0}},
        {{2023, 1, 15, 9, 0, 0}, 12, {2024, 1, 15, 9, 0, 0}},
        {{2023, 2, 15, 10, 0, 0}, 1, {2023, 3, 15, 10, 0, 0}},     // into daylight saving
        {{2023, 10, 15, 10, 0, 0}, 1, {2023, 11, 15, 10, 0, 0}},   // out of it
        {{2023, 7, 15, 10, 0, 0}, 0, {2023, 7, 15, 10, 0, 0}},     // a summer date stays put
    };
    for (const auto& c : cases) {
        // Both directions use the zone set in `SetUp`: the local date is turned into an instant,
        // moved, and split into local fields again.
        const int64_t from =
            engine::test::localTime(c.from.year, c.from.month, c.from.day, c.from.hour, c.from.minute, c.from.second);
        expectFields(fields(kavren::addMonths(from, c.months)), c.to,
                     std::to_string(c.from.year) + "-" + std::to_string(c.from.month) + "-" +
                         std::to_string(c.from.day) + " + " + std::to_string(c.months));
    }
}

TEST_F(TimeUtilsTest, AddMonthsAndYearsAcrossDaylightSavingGiveTheExactInstant) {
    EXPECT_EQ(kavren::addMonths(kFeb15_2023_10h, 1), kMar15_2023_10h);
    // Adding nothing must return the very same instant. A local summer date rebuilt with the
    // daylight flag forced off would come back an hour away.
    EXPECT_EQ(kavren::addMonths(kJul15_2023_10h, 0), kJul15_2023_10h);
    EXPECT_EQ(kavren::addMonths(kJul15_2023_10h, 12), kJul15_2024_10h);
    EXPECT_EQ(kavren::addYears(kJul15_2023_10h, 1), kJul15_2024_10h);
    EXPECT_EQ(kavren::addYears(kJul15_2023_10h, 0), kJul15_2023_10h);
}

TEST_F(TimeUtilsTest, AddYearsNormalisesTheLeapDay) {
    const int64_t leapDay = engine::test::localTime(2024, 2, 29, 18);
    // 2025 has no 29 February, so the date rolls over to 1 March. `addMonths` behaves differently
    // and stops at the end of the shorter month, as 31 January plus one month shows.
    expectFields(fields(kavren::addYears(leapDay, 1)), {2025, 3, 1, 18, 0, 0}, "29 Feb 2024 + 1 year");
    expectFields(fields(kavren::addYears(leapDay, 4)), {2028, 2, 29, 18, 0, 0}, "29 Feb 2024 + 4 years");
    expectFields(fields(kavren::addYears(kMar15_2023_10h, -1)), {2022, 3, 15, 10, 0, 0}, "backwards");
}

TEST_F(TimeUtilsTest, AddDaysIgnoresTheCalendar) {
    // A day here is always 86400 seconds, so the local clock time may move, unlike with
    // `addMonths` and `addYears`. Negative counts go back in the same steps.
    EXPECT_EQ(kavren::addDays(kMar12_2023_0030, 1), kMar12_2023_0030 + 86400);
    // Over the spring change 24 hours later is 01:30 local, not 00:30.
    expectFields(fields(kavren::addDays(kMar12_2023_0030, 1)), {2023, 3, 13, 1, 30, 0}, "one day later");
    EXPECT_EQ(kavren::addDays(kMar12_2023_0030, -2), kMar12_2023_0030 - 2 * 86400);
}

TEST_F(TimeUtilsTest, IsSameMonthUsesLocalMonths) {
    // 1 Feb 2023 02:00 UTC is still 31 January in the Eastern zone.
    constexpr int64_t kFeb1_0200Utc = 1675216800;
    constexpr int64_t kJan15_2023_Noon = 1673802000;
    EXPECT_TRUE(kavren::isSameMonth(kFeb1_0200Utc, kJan15_2023_Noon));
    // Five hours later it is 07:00 UTC, which is 02:00 on 1 February in Eastern time.
    EXPECT_FALSE(kavren::isSameMonth(kFeb1_0200Utc + 5 * 3600, kJan15_2023_Noon)) << "now 1 Feb local";
    EXPECT_FALSE(kavren::isSameMonth(kJul15_2023_10h, kJul15_2024_10h)) << "same month of another year";
    // The two times lie on either side of the clock change, one in EST and one in EDT, and still
    // share their month.
    EXPECT_TRUE(kavren::isSameMonth(kMar12_2023_0030, kMar15_2023_10h));
}

// --- relative to now ---

TEST_F(TimeUtilsTest, RemainingTimeTodayCountsToLocalMidnight) {
    struct Case {
        int64_t now;
        int64_t left;
        const char* what;
    };
    // The end point is the next local midnight, not 24 hours after the last one. At 00:30 an
    // ordinary day has 23.5 hours left, the short day in March 22.5 and the long one in November
    // 24.5.
    const Case cases[] = {
        {kMar15_2023_10h, 14 * 3600, "an ordinary day"},
        {kMar12_2023_0030, 22 * 3600 + 1800, "a 23-hour day"},
        {kNov05_2023_0030, 24 * 3600 + 1800, "a 25-hour day"},
        {1685678340, 60, "one minute to midnight (1 June 2023 23:59 EDT)"},
    };
    for (const auto& c : cases) {
        engine::Clock::setEpoch(static_cast<double>(c.now));
        EXPECT_EQ(kavren::getRemainTimeToday(), c.left) << c.what;
    }
    engine::Clock::setEpoch(static_cast<double>(kMar15_2023_10h));
    tick(1.5f);
    // After 1.5 seconds only one has been taken off, so the current time is cut to whole seconds
    // before the subtraction.
    EXPECT_EQ(kavren::getRemainTimeToday(), 14 * 3600 - 1) << "game time moves now";
}

TEST_F(TimeUtilsTest, LeftSecondsInMonthCountFromNowToTheNextMonthOfTheGivenTime) {
    constexpr int64_t kMar31_2023_23h = 1680318000;
    constexpr int64_t kApr1_2023 = 1680321600;
    engine::Clock::setEpoch(static_cast<double>(kMar31_2023_23h));
    // The argument only chooses the month; the count runs from the clock's now to the start of the
    // month after it. Here that is 1680321600 - 1680318000 = 3600. For a month already over the
    // result is negative and is not raised to zero.
    EXPECT_EQ(kavren::getLeftSecondsInMonth(kMar15_2023_10h), 3600);
    EXPECT_EQ(kavren::getLeftSecondsInMonth(kMar12_2023_0030), 3600) << "any time of March";
    // A time of February names the start of March, which is already past.
    EXPECT_EQ(kavren::getLeftSecondsInMonth(kFeb15_2023_10h), 1677646800 - kMar31_2023_23h);
    engine::Clock::setEpoch(static_cast<double>(kFeb15_2023_10h));
    // With the clock in February and a time of March given, the count runs on to 1 April and so
    // covers the rest of February too.
    EXPECT_EQ(kavren::getLeftSecondsInMonth(kMar15_2023_10h), kApr1_2023 - kFeb15_2023_10h);
}

TEST_F(TimeUtilsTest, TimeZoneOffsetIncludesDaylightSaving) {
    struct Case {
        const char* zone;
        int64_t now;
        double hours;
    };
    // Zone strings of this kind count hours west of Greenwich as positive, while the result counts
    // east as positive. "IST-5:30" therefore gives 5.5, and Eastern time gives -5 in winter and -4
    // in summer. Half and quarter hours are the reason for a double.
    const Case cases[] = {{kEastern, kFeb15_2023_10h, -5.0},
                          {kEastern, kJul15_2023_10h, -4.0},
                          {"IST-5:30", kJul15_2023_10h, 5.5},
                          {"UTC0", kJul15_2023_10h, 0.0},
                          {"NPT-5:45", kFeb15_2023_10h, 5.75}};
    for (const auto& c : cases) {
        setTimeZone(c.zone);
        engine::Clock::setEpoch(static_cast<double>(c.now));
        EXPECT_DOUBLE_EQ(kavren::getTimeZoneOffset(), c.hours) << c.zone;
    }
}

// --- month names ---

TEST_F(TimeUtilsTest, MonthNamesAreLocalisedAndBounded) {
    struct Case {
        int month;
        const char* name;
        const char* abbr;
    };
    // Months count from 1, and numbers outside 1 to 12 give an empty text instead of reading past
    // the names.
    const Case cases[] = {{1, "January", "Jan"}, {5, "May", "May"},     {9, "September", "Sep"},
                          {12, "December", "Dec"}, {0, "", ""},          {13, "", ""},
                          {-1, "", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(kavren::getMonthName(c.month), c.name) << c.month;
        EXPECT_EQ(kavren::getAbbrMonthName(c.month), c.abbr) << c.month;
    }
    // The English word is the key, so the full and the short name are translated separately:
    // "January" has an entry here and "Jan" has none. May is spelled the same in both forms, so
    // the two share one key.
    ASSERT_TRUE(kavren::loadExtraStringTable(R"({"January": "janvier", "Sep": "sept."})"));
    EXPECT_EQ(kavren::getMonthName(1), "janvier");
    EXPECT_EQ(kavren::getAbbrMonthName(9), "sept.");
}

}  // namespace
