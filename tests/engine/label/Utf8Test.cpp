/*
 * Checks the conversions between UTF-8 and UTF-32 in both directions, with valid text, malformed
 * bytes and values that cannot be encoded. Valid cases go through a full round trip and must give
 * the same result from the strict and the lenient decoder. Malformed cases must fail in the strict
 * decoder with an emptied output, while the lenient one puts replacement characters in their
 * place.
 */
#include <gtest/gtest.h>

#include "engine/label/Utf8.h"

namespace engine {
namespace {

struct ValidCase {
    const char* name;
    std::string utf8;
    std::u32string utf32;
};
void PrintTo(const ValidCase& c, std::ostream* os) { *os << c.name; }

class Utf8ValidTest : public ::testing::TestWithParam<ValidCase> {};

TEST_P(Utf8ValidTest, DecodesAndEncodesBack) {
    const auto& c = GetParam();
    std::u32string decoded;
    ASSERT_TRUE(utf8ToUtf32(c.utf8, decoded));
    EXPECT_EQ(decoded, c.utf32);
    std::string encoded;
    ASSERT_TRUE(utf32ToUtf8(decoded, encoded));
    EXPECT_EQ(encoded, c.utf8);
    // The length counts code points and not bytes: the fourBytes case has 4 bytes and a length of
    // 1.
    EXPECT_EQ(utf8Length(c.utf8), c.utf32.size());
    EXPECT_EQ(utf8ToUtf32Lenient(c.utf8), c.utf32);
}

INSTANTIATE_TEST_SUITE_P(Cases, Utf8ValidTest,
                         ::testing::Values(ValidCase{"empty", "", U""}, ValidCase{"ascii", "Hi 7", U"Hi 7"},
                                           ValidCase{"twoBytes", "\xC3\x84", U"\u00C4"},
                                           ValidCase{"threeBytes", "\xE6\x97\xA5\xE6\x9C\xAC", U"\u65E5\u672C"},
                                           ValidCase{"fourBytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
                                           ValidCase{"highestScalar", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
                                           ValidCase{"mixed", "a\xD0\x9F\xE2\x82\xAC", U"a\u041F\u20AC"}),
                         [](const auto& info) { return info.param.name; });

struct InvalidCase {
    const char* name;
    std::string utf8;
    size_t lenientLength;  // code points once each bad sequence is one replacement
};
void PrintTo(const InvalidCase& c, std::ostream* os) { *os << c.name; }

class Utf8InvalidTest : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(Utf8InvalidTest, IsReportedAndReplacedWhenLenient) {
    const auto& c = GetParam();
    // Filled beforehand, so the check for an empty result proves that a failed call clears old
    // content.
    std::u32string decoded = U"left over";
    EXPECT_FALSE(utf8ToUtf32(c.utf8, decoded));
    EXPECT_TRUE(decoded.empty());
    std::u32string lenient = utf8ToUtf32Lenient(c.utf8);
    EXPECT_EQ(lenient.size(), c.lenientLength);
    EXPECT_NE(lenient.find(kReplacementCharacter), std::u32string::npos);
}

// The counts work out to one replacement for each bad byte: truncatedAtEnd is "a" plus two,
// aboveMaximum is four, and badContinuation is one plus the intact "(". The literal "a\x80" "b" is
// split because "b" is a hex digit and would otherwise join the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8InvalidTest,
    ::testing::Values(InvalidCase{"loneContinuation", "a\x80" "b", 3},
                      InvalidCase{"truncatedAtEnd", "a\xE6\x97", 3},
                      InvalidCase{"badContinuation", "\xC3\x28", 2},
                      InvalidCase{"overlongSlash", "\xC0\xAF", 2},
                      InvalidCase{"overlongThreeBytes", "\xE0\x80\xAF", 3},
                      InvalidCase{"surrogate", "\xED\xA0\x80", 3},
                      InvalidCase{"aboveMaximum", "\xF4\x90\x80\x80", 4},
                      InvalidCase{"neverValidByte", "\xFF", 1}),
    [](const auto& info) { return info.param.name; });

TEST(Utf8Test, EncodingRefusesNonScalarValues) {
    // The first and the last surrogate, and the first value above the highest scalar U+10FFFF.
    for (char32_t bad : {char32_t(0xD800), char32_t(0xDFFF), char32_t(0x110000)}) {
        std::string out = "left over";
        EXPECT_FALSE(utf32ToUtf8(std::u32string(U"ok") + bad, out)) << std::hex << static_cast<uint32_t>(bad);
        // The valid "ok" before the bad value is discarded too, so a caller never sees half a
        // result.
        EXPECT_TRUE(out.empty());
    }
}

}  // namespace
}  // namespace engine
