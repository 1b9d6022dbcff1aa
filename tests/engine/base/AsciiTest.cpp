// ASCII case: only 'A'..'Z' change, so UTF-8 names and punctuation compare byte for byte.
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Ascii.h"

namespace {

TEST(AsciiTest, LowerChangesOnlyAsciiCapitals) {
    const struct {
        const char* text;
        const char* lower;
    } cases[] = {
        {"", ""},
        {"Nunito-Bold.TTF", "nunito-bold.ttf"},
        {"HTTPS://Host/", "https://host/"},
        {"@[`{", "@[`{"},
        {"\xC3\x84pfel", "\xC3\x84pfel"},  // "Äpfel": the UTF-8 bytes stay
    };
    for (const auto& c : cases) EXPECT_EQ(engine::asciiLower(c.text), c.lower) << c.text;
}

TEST(AsciiTest, CompareAndContainIgnoreOnlyAsciiCase) {
    const struct {
        const char* a;
        const char* b;
        bool equal;
        bool contains;
    } cases[] = {
        {"LOCALHOST", "localhost", true, true},
        {"fonts/Nunito-Black.ttf", "NUNITO", false, true},
        {"abc", "abd", false, false},
        {"ab", "abc", false, false},
        {"\xC3\x84", "\xC3\xA4", false, false},  // "Ä" and "ä" differ: not ASCII
        {"anything", "", false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::equalsIgnoringCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(engine::containsIgnoringCase(c.a, c.b), c.contains) << c.a << " / " << c.b;
    }
}

}  // namespace
