/*
 * Reads property lists from text and files into nlohmann json values and writes them back. Most
 * tests compare whole values, so one comparison covers nesting, types and unescaping together.
 * Failure is reported as a json null, whether the XML is broken, the structure is wrong or the
 * file is absent.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/media/Plist.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

using nlohmann::json;

class PlistTest : public test::EngineTest {};

TEST_F(PlistTest, ReadsEveryValueKind) {
    // The input has spaces around the integer and line breaks inside the data element, and neither
    // may reach the result. Data stays a base64 string with its white space removed; it is not
    // decoded.
    json value = readPlist(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\"><dict>\n"
        "  <key>int</key><integer> -42 </integer>\n"
        "  <key>real</key><real>2.5e1</real>\n"
        "  <key>yes</key><true/><key>no</key><false/>\n"
        "  <key>text</key><string>a &amp; b</string>\n"
        "  <key>blank</key><string></string>\n"
        "  <key>data</key><data>\n  AAEC\n  AwQ=\n</data>\n"
        "  <key>list</key><array><integer>1</integer><dict/><array/></array>\n"
        "</dict></plist>");
    json expected = {{"int", -42},   {"real", 25.0},  {"yes", true},        {"no", false},
                     {"text", "a & b"}, {"blank", ""}, {"data", "AAECAwQ="},
                     {"list", {1, json::object(), json::array()}}};
    EXPECT_EQ(value, expected);
    // json compares numbers by value, so -42 would equal -42.0 above. The number kinds therefore
    // need checks of their own.
    EXPECT_TRUE(value["int"].is_number_integer());
    EXPECT_TRUE(value["real"].is_number_float());
}

TEST_F(PlistTest, TopValueMayStandWithoutPlistElement) {
    EXPECT_EQ(readPlist("<array><string>x</string></array>"), json::array({"x"}));
}

TEST_F(PlistTest, WrittenPlistsReadBackEqual) {
    // The file name used as a key contains <, > and &, so this also covers escaping in keys, not
    // just in strings.
    json value = {{"frames", {{"a<b>&.png", {{"frame", "{{0,0},{1,2}}"}, {"rotated", true}}}}},
                  {"metadata", {{"format", 2}, {"scale", 0.5}, {"list", {1, "two", false}}}}};
    EXPECT_EQ(readPlist(writePlist(value)), value);
}

TEST_F(PlistTest, NullMembersAreLeftOutWhenWriting) {
    json value = {{"kept", 1}, {"gone", nullptr}};
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(readPlist(writePlist(value)), (json{{"kept", 1}}));
}

TEST_F(PlistTest, InvalidPropertyListsGiveNull) {
    // One bad entry makes the whole result null instead of a partial dictionary. Numbers must be
    // consumed entirely, which rules out "12px", and must fit: the twenty nines exceed 64 bits.
    const char* cases[] = {
        "<plist><dict><string>value without key</string></dict></plist>",
        "<plist><dict><key>a</key><key>b</key></dict></plist>",
        "<plist><dict><key>a</key><colour>red</colour></dict></plist>",
        "<plist><dict><key>n</key><integer>12px</integer></dict></plist>",
        "<plist><dict><key>n</key><integer>99999999999999999999</integer></dict></plist>",
        "<plist><dict><key>n</key><real>one</real></dict></plist>",
        "<plist><dict>loose text</dict></plist>",
        "<plist><string>a</string><string>b</string></plist>",
        "<plist><string>a<b/></string></plist>",
        "<plist><dict><key>a</key><string>x</dict></plist>",
        "<plist></plist>",
        "",
    };
    for (const char* text : cases) EXPECT_TRUE(readPlist(text).is_null()) << text;
}

TEST_F(PlistTest, NestingDeeperThanTheLimitGivesNull) {
    // Builds `depth` arrays inside each other without a plist element, so the number of open
    // elements is exactly `depth`. The limit is inclusive: kMaxPlistDepth levels are read and one
    // more is refused.
    auto nested = [](size_t depth) {
        std::string s;
        for (size_t i = 0; i < depth; ++i) s += "<array>";
        for (size_t i = 0; i < depth; ++i) s += "</array>";
        return s;
    };
    EXPECT_FALSE(readPlist(nested(kMaxPlistDepth)).is_null());
    EXPECT_TRUE(readPlist(nested(kMaxPlistDepth + 1)).is_null());
}

TEST_F(PlistTest, ReadsFilesAndAssetsAndMissingFilesGiveNull) {
    json sheet = readPlistFile("media/sheet.plist");
    // Stops here if the value is not an object, because indexing an array with a string key
    // throws.
    ASSERT_TRUE(sheet.is_object());
    EXPECT_TRUE(sheet["frames"].contains("hero.png"));
    EXPECT_TRUE(readPlistFile("media/none.plist").is_null());
}

}  // namespace
}  // namespace engine
