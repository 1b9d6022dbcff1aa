/*
 * Checks three lookups behind the statistics code: the prefix filter for the own engine, the table
 * from event names to Adjust tokens, and the formatter that rounds integer user properties by
 * steps. The filter and the token table are plain functions from a name to a pointer, with null
 * for no match. The formatter is a static registry, so what is set under a name stays until that
 * name is set again; the tests therefore use separate names.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/EventTables.h"
#include "Classes/UserPropertyFormatter.h"

namespace {

struct ZarvickCase {
    const char* name;
    bool passes;
};

TEST(StatsTablesTest, OwnEngineFilterTakesExactPrefixes) {
    // The prefix must match from the first character, in the same case and at full length:
    // "MyGame", "game_start" and "Tutoria" each break one of these.
    const ZarvickCase cases[] = {
        {"Gameplay", true},   {"Game", true},      {"Level_clear_3", true}, {"Tutorial_step", true},
        {"game_start", false}, {"Lev", false},     {"LEVEL_up", false},     {"", false},
        {"MyGame", false},     {"Tutoria", false},
    };
    for (const ZarvickCase& c : cases) {
        SCOPED_TRACE(c.name);
        const char* key = getZarvickKey(c.name);
        // EXPECT_EQ on two char pointers compares addresses, so equal text stored elsewhere would
        // fail.
        if (c.passes) EXPECT_EQ(key, c.name);  // the name itself, not a copy
        else EXPECT_EQ(key, nullptr);
    }
    EXPECT_EQ(getZarvickKey(nullptr), nullptr);
}

TEST(StatsTablesTest, AdjustTableHoldsTheFortyFiveNamesWithSixCharacterTokens) {
    std::vector<std::string> names = {
        "AdLTV_OneDay_Top10Percent", "AdLTV_OneDay_Top20Percent", "AdLTV_OneDay_Top30Percent",
        "AdLTV_OneDay_Top40Percent", "AdLTV_OneDay_Top50Percent", "AdLTV_OneDay_Top60Percent",
        "Ad_Impression_Revenue",     "Total_Ads_Revenue_001",     "Total_Ads_Revenue_m",
        "Total_Ads_Revenue_n",       "total_ads_revenue_fb",      "total_OneDay_rv_5",
        "total_OneDay_rv_8",         "total_OneDay_rv_10",        "total_7Days_rv_50",
    };
    for (int day = 1; day <= 7; ++day) names.push_back("Day_" + std::to_string(day) + "_retention");
    for (int level : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20, 25, 30, 40, 50, 60, 70, 80, 90, 100, 150, 200})
        names.push_back("Level_clear_" + std::to_string(level));
    // 15 listed names, 7 days and 23 levels make 45. With the table also at 45 and each of these
    // names found below, it can hold no further entry.
    ASSERT_EQ(names.size(), 45u);

    EXPECT_EQ(adjustEventTokens().size(), 45u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const char* token = getAdjustKey(name.c_str());
        // Must stop the test on null, because the next line builds a string from the pointer.
        ASSERT_NE(token, nullptr);
        const std::string text = token;
        EXPECT_EQ(text.size(), 6u);
        EXPECT_EQ(text.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos);
    }
}

TEST(StatsTablesTest, NamesOutsideTheAdjustTableHaveNoToken) {
    for (const char* name : {"Level_clear_11", "Level_clear_0", "level_clear_5", "Day_8_retention", "", "coins_get"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(getAdjustKey(name), nullptr);
    }
    EXPECT_EQ(getAdjustKey(nullptr), nullptr);
}

struct FormatCase {
    int value;
    const char* text;
};

TEST(StatsTablesTest, FormatterRoundsTowardZeroByTheHighestStepNotAboveTheValue) {
    // Each pair is threshold, then precision. 1234 falls under the step at 1000, and 1234 / 100 *
    // 100 gives 1200; 999 still uses the step at 100 and gives 990. -5 lies below every threshold
    // and stays as it is.
    UserPropertyFormatter::setFormatter("p", {{0, 1}, {100, 10}, {1000, 100}});
    const auto& formatter = UserPropertyFormatter::getFormatter("p");
    const FormatCase cases[] = {
        {57, "57"}, {999, "990"}, {1234, "1200"}, {-5, "-5"}, {100, "100"}, {109, "100"}, {0, "0"},
    };
    for (const FormatCase& c : cases) EXPECT_EQ(formatter.format(c.value), c.text) << c.value;
}

TEST(StatsTablesTest, DefaultFormatterPassesEveryValueUnchanged) {
    const auto& formatter = UserPropertyFormatter::getFormatter("never_registered");
    const FormatCase cases[] = {{0, "0"}, {7, "7"}, {-7, "-7"}, {2147483647, "2147483647"}, {-2147483647 - 1, "-2147483648"}};
    for (const FormatCase& c : cases) EXPECT_EQ(formatter.format(c.value), c.text) << c.value;
}

TEST(StatsTablesTest, RegistrationSortsStepsDropsZeroPrecisionAndReplacesEarlierOnes) {
    UserPropertyFormatter::setFormatter("q", {{1000, 100}, {50, 0}, {0, 1}, {100, 10}});
    const auto& steps = UserPropertyFormatter::getFormatter("q").steps();
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].threshold, 0);
    EXPECT_EQ(steps[1].threshold, 100);
    EXPECT_EQ(steps[2].threshold, 1000);
    // With the zero-precision step at 50 gone, 75 falls to the step at 0 with precision 1.
    EXPECT_EQ(UserPropertyFormatter::getFormatter("q").format(75), "75");

    UserPropertyFormatter::setFormatter("q", {{0, 5}});
    // 1234 / 5 * 5 is 1230. Had the old step at 1000 survived, the result would be 1200.
    EXPECT_EQ(UserPropertyFormatter::getFormatter("q").format(1234), "1230");
    // Below every threshold the precision is 1; INT_MIN with a negative precision cannot overflow.
    UserPropertyFormatter::setFormatter("r", {{10, 10}, {-2147483647 - 1, -1}});
    EXPECT_EQ(UserPropertyFormatter::getFormatter("r").format(-2147483647 - 1), "-2147483648");
    UserPropertyFormatter::setFormatter("s", {{10, 10}});
    EXPECT_EQ(UserPropertyFormatter::getFormatter("s").format(9), "9");
}

}  // namespace
