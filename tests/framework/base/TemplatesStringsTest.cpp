// Text helpers: split, parseInts, join, to_string, the number readers, and shuffle.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "framework/base/Shuffle.h"
#include "framework/base/Strings.h"

namespace kavren {
namespace {

// Holds one input with both expected readings: the pieces split produces and the integers
// parseInts makes of the same pieces. The tests around it feed small texts to the helpers and
// compare exact results, with edge cases such as empty input, range limits and views without a
// terminator. The number readers are also compared with the C library, which serves as the
// reference. No fixture is needed, because the helpers are called directly on local values.
struct SplitCase {
    const char* text;
    std::vector<std::string> pieces;
    std::vector<int> ints;
};

TEST(Split, FollowsTheRulesOfReadingLines) {
    // A separator ends a piece, so nothing follows a final one: "a," gives one piece, while "
    // 4,5px,," gives three, the last of them empty. A piece without a leading number reads as 0,
    // and one beyond the int range is held at INT_MAX or INT_MIN.
    const SplitCase cases[] = {
        {"a,,b", {"a", "", "b"}, {0, 0, 0}},
        {"a,", {"a"}, {0}},
        {"", {}, {}},
        {",7", {"", "7"}, {0, 7}},
        {"1,x,3", {"1", "x", "3"}, {1, 0, 3}},
        {" 4,5px,,", {" 4", "5px", ""}, {4, 5, 0}},
        {"99999999999,-99999999999", {"99999999999", "-99999999999"}, {INT_MAX, INT_MIN}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> pieces;
        split(c.text, ',', std::back_inserter(pieces));
        EXPECT_EQ(pieces, c.pieces) << c.text;
        std::vector<int> ints;
        parseInts(c.text, ',', std::back_inserter(ints));
        EXPECT_EQ(ints, c.ints) << c.text;
    }
}

TEST(Split, OtherSeparators) {
    std::vector<std::string> pieces;
    split("a|b,c", '|', std::back_inserter(pieces));
    EXPECT_EQ(pieces, (std::vector<std::string>{"a", "b,c"}));
}

TEST(NumberReaders, LongestValidPrefix) {
    EXPECT_EQ(toInt("12px"), 12);
    EXPECT_EQ(toInt("abc"), 0);
    EXPECT_EQ(toInt("  -8"), -8);
    // Reading stops at the point, so the fraction is dropped without rounding.
    EXPECT_EQ(toInt("3.9"), 3);
    EXPECT_FLOAT_EQ(toFloat("1.5em"), 1.5f);
    EXPECT_FLOAT_EQ(toFloat(" -2e1,"), -20.0f);
    EXPECT_FLOAT_EQ(toFloat("abc"), 0.0f);
    EXPECT_FLOAT_EQ(toFloat(""), 0.0f);
}

// The readers take no terminated copy; they must still read exactly as strtol and strtof do.
TEST(NumberReaders, ReadAsTheCLibraryDoes) {
    // Some texts read differently by type: "0x10" is 0 as a base-10 integer but 16 as a float.
    const char* texts[] = {"", "-", "+", "+5", "+-5", "-+5", " \t\n\v\f\r7", "2147483647", "2147483648",
                           "-2147483648", "-2147483649", "99999999999999999999", "0x10", "-0x1p3", "1e",
                           "1e+", "1e-3x", "1e999", "-1e-999", "1.4e-45", "7e-46", "3.4028236e38", ".5", ".",
                           "-.", "-.5e2", "inf", "-Infinity", "nan", "00012", "1.17549435e-38", "0.1,0.2"};
    for (const char* text : texts) {
        long l = std::strtol(text, nullptr, 10);
        // Where long is wider than int, strtol returns 2147483648 unchanged, so the reference is
        // clamped by hand to match toInt.
        int expected = l > INT_MAX ? INT_MAX : l < INT_MIN ? INT_MIN : static_cast<int>(l);
        EXPECT_EQ(toInt(text), expected) << text;
        float f = std::strtof(text, nullptr), got = toFloat(text);
        // Compares bits because == would treat -0.0 and 0.0 as equal and a NaN as different from
        // itself.
        EXPECT_EQ(std::memcmp(&f, &got, sizeof f), 0) << text << ": " << got << " vs " << f;
    }
    // A view that stops before the text's end reads only what it shows.
    EXPECT_EQ(toInt(std::string_view("123", 2)), 12);
    // The character after the view is a 5, so a reader that ran on to the terminator would return
    // 1.25.
    EXPECT_FLOAT_EQ(toFloat(std::string_view("1.25", 3)), 1.2f);
}

// Separators go only between elements, so one element has none and an empty range gives an empty
// text.
TEST(Join, DecimalTextsWithSeparators) {
    std::vector<int> three{1, 2, 3}, one{7}, none;
    EXPECT_EQ(join(three.begin(), three.end(), ","), "1,2,3");
    EXPECT_EQ(join(three.begin(), three.end(), ", "), "1, 2, 3");
    EXPECT_EQ(join(one.begin(), one.end(), ","), "7");
    EXPECT_EQ(join(none.begin(), none.end(), ","), "");
}

TEST(ToString, FormatsAndCutsAt127) {
    EXPECT_EQ(to_string("level_%d_%s", 12, "a"), "level_12_a");
    std::string longText(200, 'q');
    // The overlong text is cut silently: 200 characters go in and the first 127 come out.
    std::string cut = to_string("%s", longText.c_str());
    EXPECT_EQ(cut, std::string(127, 'q'));
}

TEST(Shuffle, PermutesAndVaries) {
    std::vector<int> original(10);
    std::iota(original.begin(), original.end(), 0);
    std::set<std::vector<int>> orders;
    // Ten distinct values have 3,628,800 orders, so twenty random shuffles that all agree are
    // practically impossible.
    for (int i = 0; i < 20; ++i) {
        std::vector<int> v = original;
        shuffle(v.begin(), v.end());
        EXPECT_TRUE(std::is_permutation(v.begin(), v.end(), original.begin()));
        orders.insert(v);
    }
    EXPECT_GT(orders.size(), 1u);  // seeded anew on every call
    // Ranges with one element or none have nothing to swap and must pass through unharmed.
    std::vector<int> single{5}, empty;
    shuffle(single.begin(), single.end());
    shuffle(empty.begin(), empty.end());
    EXPECT_EQ(single, std::vector<int>{5});
}

}  // namespace
}  // namespace kavren
