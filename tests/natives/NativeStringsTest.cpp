/*
 * Checks the conversions between Java's UTF-16 and the native side's UTF-8, and the guard that
 * keeps exceptions inside. Well-formed text goes through the same table in both directions, while
 * broken input has one table per direction because a replacement character cannot be turned back
 * into the unit it stood for.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "natives/NativesText.h"

namespace melvo::jni {
namespace {

struct TextCase {
    const char* label;
    std::u16string utf16;
    std::string utf8;
};

// Java's UTF-16 and the native side's UTF-8 carry the same characters both ways.
TEST(NativeStringsTest, Utf16AndUtf8CarryTheSameCharacters) {
    // The literals ending in "b" are split because b is a hex digit and would otherwise join the
    // \x escape before it. The NUL case passes the length 3, since a constructor that takes only a
    // pointer would stop after "a".
    const TextCase cases[] = {
        {"empty", u"", ""},
        {"ASCII", u"token-42", "token-42"},
        {"two-byte and three-byte", u"\u00fc\u043a\u20ac", "\xc3\xbc\xd0\xba\xe2\x82\xac"},
        {"outside the Basic Multilingual Plane: one surrogate pair", u"a\U0001F600b", "a\xf0\x9f\x98\x80" "b"},
        {"NUL stays a character", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
        {"last code point", u"\U0010FFFF", "\xf4\x8f\xbf\xbf"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8);
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16);
    }
}

TEST(NativeStringsTest, BrokenUnitsBecomeReplacementCharacters) {
    const std::string fffd = "\xef\xbf\xbd";
    const TextCase fromJava[] = {
        {"lone high surrogate", std::u16string{u'a', char16_t(0xD83D), u'b'}, "a" + fffd + "b"},
        {"lone low surrogate", std::u16string{char16_t(0xDE00)}, fffd},
        {"high surrogate at the end", std::u16string{u'x', char16_t(0xD83D)}, "x" + fffd},
        {"two high surrogates, then a pair", std::u16string{char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)},
         fffd + "\xf0\x9f\x98\x80"},
    };
    for (const TextCase& c : fromJava) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8);
    }
    const TextCase toJava[] = {
        {"stray continuation byte", u"a\uFFFDb", "a\x80" "b"},
        {"lone lead byte at the end", u"x\uFFFD", "x\xe2"},
    };
    for (const TextCase& c : toJava) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16);
    }
    // An encoded surrogate is no character: only replacement characters come out, never a unit
    // that Java would pair with a neighbour.
    const std::u16string surrogate = utf8ToUtf16("\xed\xa0\x80");
    // An empty result would let the loop below pass without checking a single unit.
    ASSERT_FALSE(surrogate.empty());
    for (char16_t unit : surrogate) EXPECT_EQ(unit, u'\uFFFD');
}

TEST(NativeStringsTest, GuardTurnsExceptionsIntoTheFallback) {
    EXPECT_EQ(guarded("ok", 1, [] { return 7; }), 7);
    // The explicit int return type is needed: a lambda that only throws would be deduced to return
    // void.
    EXPECT_EQ(guarded("throws", 1, []() -> int { throw std::runtime_error("boom"); }), 1);
    EXPECT_EQ(guarded("throws anything", -1, []() -> int { throw 3; }), -1);
    // The flag shows that the body ran up to its throw, as this form returns no value to compare.
    bool ran = false;
    guarded("void", [&] {
        ran = true;
        throw std::logic_error("late");
    });
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace melvo::jni
