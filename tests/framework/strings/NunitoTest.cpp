/*
 * Checks which characters the Nunito font is taken to cover, first for single code points and then
 * for whole UTF-8 texts, which fail as soon as one code point is outside or the bytes are
 * malformed.
 */
#include <cstdint>
#include <string>

#include "framework/strings/Nunito.h"
#include "gtest/gtest.h"

namespace kavren::test {
namespace {

// Most rows come in pairs on either side of a limit, such as 0x45F inside and 0x460 outside, so a
// range that is off by one fails. Others pick out single characters like 0x20AC.
TEST(NunitoTest, CodePointsAtTheEdgesOfTheRanges) {
    struct Case {
        char32_t cp;
        bool displayable;
    };
    const Case cases[] = {
        {0x1F, false},   {0x20, true},    {0x7E, true},    {0x7F, false},  {0x9F, false},  {0xA0, true},
        {0xC4, true},    {0x132, true},   {0x133, false},  {0x134, true},  {0x181, true},  {0x182, false},
        {0x400, true},   {0x45F, true},   {0x460, false},  {0x1EA0, true}, {0x1EF9, true}, {0x1EFA, false},
        {0x20AC, true},  {0x2116, true},  {0x2117, false}, {0x4E2D, false}, {0xF8FF, true}, {0xFB01, true},
        {0xFB02, true},  {0xFB03, false}, {0x1F600, false}, {0x10FFFF, false},
    };
    // The cast makes a failure print the code point as a hex number; streaming a `char32_t` to a
    // narrow stream is deleted since C++20.
    for (const Case& c : cases) EXPECT_EQ(isDisplayableByNunito(c.cp), c.displayable) << std::hex << static_cast<uint32_t>(c.cp);
}

// An empty text passes because nothing in it fails. In "Level 中" the last character alone turns
// the whole text down.
TEST(NunitoTest, TextsAreDisplayableOnlyWhenEveryCodePointIs) {
    struct Case {
        const char* text;
        bool displayable;
    };
    const Case cases[] = {
        {"", true},
        {"Hello, world!", true},
        {"\xC3\x84", true},            // U+00C4
        {"Привет", true},
        {"Tiếng Việt", true},
        {"中", false},
        {"Level 中", false},
        {"ภาษาไทย", false},
        {"Hi\n", false},               // a line break is outside the font
        {"\xC3", false},               // cut sequence
        {"\xC0\x80", false},           // overlong
        {"\xED\xA0\x80", false},       // surrogate
        {"abc\xFF", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isDisplayableByNunito(std::string(c.text)), c.displayable) << c.text;
}

}  // namespace
}  // namespace kavren::test
