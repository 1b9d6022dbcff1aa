/*
 * Checks how breakLines cuts a row of measured items into line ranges with widths, in word mode
 * and in character mode. The parameterised cases turn a text into items of equal width with
 * appendGlyphs, break them, and cut the text by the returned ranges to compare lines and widths. A
 * separate test writes its items by hand to give them kerning.
 */
#include <gtest/gtest.h>

#include "engine/label/FontMeasure.h"
#include "engine/label/LineBreaker.h"
#include "engine/label/Utf8.h"

namespace engine {
namespace {

// Every character 10 wide, so expected lines can be worked out by hand.
struct BreakCase {
    const char* name;
    std::u32string text;
    // Zero means no limit, so that only newlines break the text.
    float maxWidth;
    WrapMode mode;
    std::vector<std::string> lines;
    std::vector<float> widths;
};
// GoogleTest finds this overload by argument lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

class LineBreakerTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreakerTest, BreaksAsExpected) {
    const auto& c = GetParam();
    CellMetrics cells(10, 12);
    std::vector<BreakItem> items;
    appendGlyphs(cells, c.text, 0, items);
    auto ranges = breakLines(items, c.maxWidth, c.mode);
    std::vector<std::string> lines;
    std::vector<float> widths;
    for (const auto& r : ranges) {
        std::string text;
        // The range indices are used on the text directly, which relies on appendGlyphs making one
        // item for each character.
        utf32ToUtf8(c.text.substr(r.begin, r.end - r.begin), text);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        lines.push_back(text);
        // The width leaves out spaces dropped at the wrap. "aaa bbb ccc" at 70 gives 70 and 30,
        // although the first range may still include the space trimmed above.
        widths.push_back(r.width);
        if (c.maxWidth > 0) {
            EXPECT_LE(r.width, c.maxWidth);
        }
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(widths, c.widths);
}

// Empty text gives no line, whereas a trailing newline opens one more line of width 0. In
// latinAfterCjk all five characters would need 50 of the allowed 40, so "abc" moves down whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreakerTest,
    ::testing::Values(
        BreakCase{"empty", U"", 50, WrapMode::WORD, {}, {}},
        BreakCase{"noLimit", U"aaa bbb ccc", 0, WrapMode::WORD, {"aaa bbb ccc"}, {110}},
        BreakCase{"wordsFillExactly", U"aaa bbb ccc", 70, WrapMode::WORD, {"aaa bbb", "ccc"}, {70, 30}},
        BreakCase{"wordsOnePerLine", U"aaa bbb ccc", 50, WrapMode::WORD, {"aaa", "bbb", "ccc"}, {30, 30, 30}},
        BreakCase{"longWordByCharacter", U"aaaaaaaaaa", 40, WrapMode::WORD, {"aaaa", "aaaa", "aa"}, {40, 40, 20}},
        BreakCase{"longWordAfterShort", U"ab cdefghij", 40, WrapMode::WORD, {"ab", "cdef", "ghij"}, {20, 40, 40}},
        BreakCase{"spacesDroppedAtWrap", U"aa     bb", 30, WrapMode::WORD, {"aa", "bb"}, {20, 20}},
        BreakCase{"forcedBreaks", U"ab\ncd", 0, WrapMode::WORD, {"ab", "cd"}, {20, 20}},
        BreakCase{"trailingNewline", U"a\n", 0, WrapMode::WORD, {"a", ""}, {10, 0}},
        BreakCase{"leadingSpacesOfParagraphKept", U"  ab", 0, WrapMode::WORD, {"  ab"}, {40}},
        BreakCase{"cjkAnywhere", U"\u65E5\u672C\u8A9E\u30C6\u30AD\u30B9\u30C8", 30, WrapMode::WORD,
                  {"\u65E5\u672C\u8A9E", "\u30C6\u30AD\u30B9", "\u30C8"}, {30, 30, 10}},
        BreakCase{"latinAfterCjk", U"\u65E5\u672Cabc", 40, WrapMode::WORD, {"\u65E5\u672C", "abc"}, {20, 30}},
        BreakCase{"characterMode", U"aaa bbb", 50, WrapMode::CHARACTER, {"aaa b", "bb"}, {50, 20}}),
    [](const auto& info) { return info.param.name; });

TEST(LineBreakerKerningTest, KerningCountsInsideALineButNotAtItsStart) {
    std::vector<BreakItem> items = {{10, 0, U'a'}, {10, -2, U'b'}, {10, -2, U'c'}};
    // Three advances of 10 less two kernings of 2 make 26.
    EXPECT_FLOAT_EQ(measureItems(items, 0, 3, false), 26);
    // "c" opens the second line, so its kerning with "b" is dropped there.
    auto ranges = breakLines(items, 18, WrapMode::CHARACTER);
    ASSERT_EQ(ranges.size(), 2u);
    // "a" and "b" take 10 + 10 - 2 = 18, which fills the limit exactly and still fits.
    EXPECT_FLOAT_EQ(ranges[0].width, 18);
    EXPECT_FLOAT_EQ(ranges[1].width, 10);
}

}  // namespace
}  // namespace engine
