// Formats from data: what the checker accepts for which arguments, what the filler makes of it
// (no length cut), the fallback from a bad translation to the English text and then to the key,
// and the fuzz corpus run through the fuzzer's own entry.
#include <string>

#include "framework/strings/CheckedFormat.h"
#include "fuzz/CheckedFormatFuzzEntry.h"
#include "tests/framework/strings/StringsTestSupport.h"
#include "tests/support/FuzzCorpus.h"

namespace kavren::test {
namespace {

using CheckedFormatTest = StringsTest;

// The address serves as the second text in the length test, where its 34 characters add to those
// of the first.
const std::string kTerms = "https://www.example.com/terms.html";

// Under `Exactly`, both texts must be taken once and by a bare `%s` or `%n$s`. A repeat, a
// leftover, a third conversion, a width, a flag or a mix of numbered and plain forms rejects the
// format as a whole. With P first and T second, "%2$s before %1$s" takes argument 2, then 1, and
// gives "T before P".
TEST_F(CheckedFormatTest, TwoTextsFillExactlyTwoPlainConversions) {
    struct Case {
        const char* format;
        const char* filled;  // null: rejected
    } cases[] = {
        {"See %s and %s.", "See P and T."},
        {"%2$s before %1$s", "T before P"},
        {"100%% sure: %s%s", "100% sure: PT"},
        {"only %s", nullptr},
        {"%s %s %s", nullptr},
        {"%1$s twice %1$s", nullptr},
        {"%s and %d", nullptr},
        {"%-5s %s", nullptr},
        {"%10s %s", nullptr},
        {"%s %s %", nullptr},
        {"%s %s %x", nullptr},
        {"%s %1$s", nullptr},
        {"%ls %s", nullptr},
        {"no conversion", nullptr},
    };
    const FormatArgs args = {std::string("P"), std::string("T")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        std::optional<std::string> filled = fillFormat(c.format, args, FormatUse::Exactly);
        // The check and the filler are asked separately, because a format that one accepts and the
        // other refuses would leave callers with an empty result.
        EXPECT_EQ(isSafeFormat(c.format, args, FormatUse::Exactly), c.filled != nullptr);
        if (c.filled) {
            // Stops the test before the dereference below, which is undefined on an empty
            // optional.
            ASSERT_TRUE(filled.has_value());
            EXPECT_EQ(*filled, c.filled);
        } else {
            EXPECT_FALSE(filled.has_value());
        }
    }
}

// With 3 and 4 given, "%1$dd" may ignore the 4 and "%1$d and %1$d" may repeat the 3. "%2$d only"
// is still refused, since it skips argument 1. Flags and widths pass here: "[%-3d|%+d]" pads 3 on
// the right to three places and signs 4, giving "[3  |+4]".
TEST_F(CheckedFormatTest, IntsMayLeaveArgumentsUnusedButNeverTakeMore) {
    struct Case {
        const char* format;
        const char* filled;
    } cases[] = {
        {"%1$dd %2$dh", "3d 4h"},
        {"%2$dh %1$dd", "4h 3d"},
        {"%1$dd", "3d"},
        {"%ds", "3s"},
        {"[%-3d|%+d]", "[3  |+4]"},
        {"[%03i|% d]", "[003| 4]"},
        {"%#d%%", "3%"},
        {"%1$d and %1$d", "3 and 3"},
        {"%d %d %d", nullptr},
        {"%2$d only", nullptr},
        {"%0$d", nullptr},
        {"%100$d", nullptr},
        {"%1234d", nullptr},
        {"%.2d", nullptr},
        {"%*d", nullptr},
        {"%hd", nullptr},
        {"%s", nullptr},
        {"%u", nullptr},
        {"%1$d %d", nullptr},
    };
    const FormatArgs args = {3, 4};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        std::optional<std::string> filled = fillFormat(c.format, args, FormatUse::AtMost);
        ASSERT_EQ(filled.has_value(), c.filled != nullptr);
        if (c.filled) {
            EXPECT_EQ(*filled, c.filled);
        }
    }
    EXPECT_FALSE(isSafeFormat("%1$dd", args, FormatUse::Exactly)) << "exactly: every argument once";
    EXPECT_TRUE(isSafeFormat("%2$dh %1$dd", args, FormatUse::Exactly));
}

// The first address has 24 + 200 + 5 = 229 characters. With "A ", " B " and the 34 of the second,
// the result comes to 268.
TEST_F(CheckedFormatTest, FilledTextsAreNeverCut) {
    const std::string longUrl = "https://www.example.com/" + std::string(200, 'p') + ".html";
    std::optional<std::string> filled =
        fillFormat("A %s B %s", {longUrl, kTerms}, FormatUse::Exactly);
    ASSERT_TRUE(filled.has_value());
    EXPECT_EQ(*filled, "A " + longUrl + " B " + kTerms);
    EXPECT_GT(filled->size(), 127u);
    // The padded number takes 999 places and the bar one more.
    EXPECT_EQ(fillFormat("%999d|", {1}, FormatUse::AtMost)->size(), 1000u);
}

TEST_F(CheckedFormatTest, ABadTranslationFallsBackToEnglishThenToTheKey) {
    useStringFolder("formats");
    setDeviceLanguage(2);  // French
    loadStrings();
    // Proves that the French text in use is the bad one. Without it, the row for this key could
    // pass because French was never loaded.
    ASSERT_EQ(L_STR("FMT_LINKS"), "Lisez %s et %n.");
    struct Case {
        const char* key;
        const char* text;
    } cases[] = {
        {"FMT_FRENCH_GOOD", "Lisez T puis P."},
        {"FMT_LINKS", "Read P and T."},
        {"FMT_BOTH_BAD", "FMT_BOTH_BAD"},
        {"%s | %s", "P | T"},
        {"NOT_IN_ANY_TABLE", "NOT_IN_ANY_TABLE"},
    };
    // The key itself is the last format tried. "%s | %s" is in order and gets filled, while
    // "NOT_IN_ANY_TABLE" has no place for the two texts and comes back as it stands.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(formatLocalised(c.key, {std::string("P"), std::string("T")}, FormatUse::Exactly), c.text);
    }
}

TEST_F(CheckedFormatTest, SeedsAreAcceptedOrRejectedAsNamed) {
    engine::test::expectCorpusSeedsAsNamed("checked_format", fuzz::fuzzCheckedFormat);
}

}  // namespace
}  // namespace kavren::test
