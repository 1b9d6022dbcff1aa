/*
 * Two lookups on an event name, each answering with a string pointer or null. One compares the
 * start of the name with a short prefix list and hands back the caller's own pointer; the other
 * searches a constant map for the whole name and hands back a pointer into that map. The lookups
 * are independent: "Level_clear_10" passes both, while "Level_clear_11" passes the prefix test but
 * has no token.
 */
#include "Classes/EventTables.h"

#include <cstring>

namespace {

// Prefixes of the events the own event engine keeps.
constexpr const char* kZarvickPrefixes[] = {"Game", "Level", "Tutorial"};

}  // namespace

// The result is the argument itself, not a copy, so it lives only as long as the caller's string.
const char* getZarvickKey(const char* name) {
    if (!name) return nullptr;
    for (const char* prefix : kZarvickPrefixes) {
        // Comparing only the prefix's length accepts any ending. A name shorter than the prefix
        // fails at its terminator: "Lev" differs from "Level" at the fourth character, and an
        // empty name matches nothing.
        if (std::strncmp(name, prefix, std::strlen(prefix)) == 0) return name;
    }
    return nullptr;
}

const char* getAdjustKey(const char* name) {
    // Must come before the search, because find builds a std::string from the name and that is
    // undefined for a null pointer.
    if (!name) return nullptr;
    const auto& tokens = adjustEventTokens();
    auto it = tokens.find(name);
    // The pointer stays valid after the return because the map is static and const, so no entry
    // moves or goes away while the app runs.
    return it == tokens.end() ? nullptr : it->second.c_str();
}

// The local static is built once, on the first call, even if threads race for it. Keys are
// case-sensitive ("Total_Ads_Revenue_m" but "total_ads_revenue_fb"), and a key listed twice would
// silently keep only its first token.
const std::unordered_map<std::string, std::string>& adjustEventTokens() {
    // The app's Adjust configuration; grouped as the events are fired: first-day ad value rank and
    // ad revenue (by the Java side), rewarded-video counts, retention days, level progress.
    static const std::unordered_map<std::string, std::string> kAdjustEventTokens = {
        {"AdLTV_OneDay_Top10Percent", "ujzde8"},
        {"AdLTV_OneDay_Top20Percent", "gxd6nc"},
        {"AdLTV_OneDay_Top30Percent", "f10epf"},
        {"AdLTV_OneDay_Top40Percent", "91dhod"},
        {"AdLTV_OneDay_Top50Percent", "zdoc9i"},
        {"AdLTV_OneDay_Top60Percent", "s0j8ht"},
        {"Ad_Impression_Revenue", "9lgmxg"},
        {"Total_Ads_Revenue_001", "9edn58"},
        {"Total_Ads_Revenue_m", "1u33xt"},
        {"Total_Ads_Revenue_n", "plpft7"},
        {"total_ads_revenue_fb", "5v2seh"},
        {"total_OneDay_rv_5", "60kvj5"},
        {"total_OneDay_rv_8", "0ce9uv"},
        {"total_OneDay_rv_10", "w53efr"},
        {"total_7Days_rv_50", "4edt2s"},
        {"Day_1_retention", "ywb3wk"},
        {"Day_2_retention", "h5dnsi"},
        {"Day_3_retention", "pzz5fk"},
        {"Day_4_retention", "2z9ri1"},
        {"Day_5_retention", "9r0wyo"},
        {"Day_6_retention", "jfljoo"},
        {"Day_7_retention", "a5lqsa"},
        {"Level_clear_1", "j08xui"},
        {"Level_clear_2", "6d39zz"},
        {"Level_clear_3", "zzg4zd"},
        {"Level_clear_4", "men2kh"},
        {"Level_clear_5", "vdgaj8"},
        {"Level_clear_6", "gxbeny"},
        {"Level_clear_7", "jqwx4h"},
        {"Level_clear_8", "h5344t"},
        {"Level_clear_9", "fjgvq4"},
        {"Level_clear_10", "k7bn7x"},
        {"Level_clear_15", "j8b7tf"},
        {"Level_clear_20", "q7xkwo"},
        {"Level_clear_25", "886vom"},
        {"Level_clear_30", "pzom75"},
        {"Level_clear_40", "wbbr4q"},
        {"Level_clear_50", "mw2wxf"},
        {"Level_clear_60", "ogo4mv"},
        {"Level_clear_70", "n4a4wf"},
        {"Level_clear_80", "hym4l1"},
        {"Level_clear_90", "vfz3zf"},
        {"Level_clear_100", "kkibj3"},
        {"Level_clear_150", "j4wj99"},
        {"Level_clear_200", "ibag7i"},
    };
    return kAdjustEventTokens;
}
