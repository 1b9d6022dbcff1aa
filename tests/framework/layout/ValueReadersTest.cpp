// The value syntax of layout attributes: text with escaped line feeds, numbers, booleans, pairs
// with "%" of the visible size, rectangles, float lists and the three colour forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "framework/base/Json.h"
#include "framework/layout/ValueReaders.h"
#include "tests/support/EngineTest.h"

namespace kavren {
namespace {

using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using nlohmann::json;

class ValueReadersTest : public engine::test::EngineTest {
protected:
    // Asks the director on each call, so it also gives the right value after a test has changed
    // the frame size.
    Size visible() const { return director()->getVisibleSize(); }
};

// Only a backslash followed by n is replaced, in one pass from left to right. In the case of two
// backslashes and an n, the first backslash is kept and the second joins the n. A lone backslash
// at the end stays.
TEST_F(ValueReadersTest, StringTurnsBackslashNIntoLineFeeds) {
    const struct {
        json value;
        std::string want;
    } cases[] = {
        {"one\\ntwo", "one\ntwo"},
        {"a\\tb", "a\\tb"},               // no other escapes
        {"\\\\n", "\\\n"},                // left to right: the first backslash stays
        {"end\\", "end\\"},
        {"\\n\\n", "\n\n"},
        {5, ""},                          // not a string
        {json::array({"x"}), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(getString(json{{"k", c.value}}, "k"), c.want) << c.value.dump();
    EXPECT_EQ(getString(json{{"k", "v"}}, "absent"), "");
    // A JSON value that is not an object has no members, so the reader gives the empty text
    // instead of throwing.
    EXPECT_EQ(getString(json("k"), "k"), "");
    EXPECT_EQ(opt(json{{"k", "a\\nb"}}, "k", "d"), "a\\nb");  // opt keeps the text as stored
}

// The fallback 9 serves only a missing key. A member that is present but has no leading number
// gives 0, and so does a real JSON number or boolean, since only text is parsed. "1.5" read as an
// integer stops at the point and gives 1.
TEST_F(ValueReadersTest, NumbersReadTheDecimalPrefixAndFallBackOnlyWhenAbsent) {
    const struct {
        json value;
        float f;
        int i;
    } cases[] = {
        {"1.5", 1.5f, 1}, {"12px", 12, 12}, {"abc", 0, 0}, {" -3", -3, -3}, {"", 0, 0}, {5, 0, 0}, {true, 0, 0},
    };
    for (const auto& c : cases) {
        json e = {{"k", c.value}};
        EXPECT_FLOAT_EQ(getFloat(e, "k", 9), c.f) << c.value.dump();
        EXPECT_EQ(getInt(e, "k", 9), c.i) << c.value.dump();
    }
    EXPECT_FLOAT_EQ(getFloat(json::object(), "k", 9), 9);
    EXPECT_EQ(getInt(json::object(), "k", 9), 9);
    EXPECT_EQ(getInt(json{{"k", "99999999999"}}, "k", 0), 2147483647);  // clamped, never undefined
}

// Numbers, pairs and colours read the text getString gives, so an escaped line feed counts as
// the white space it becomes.
TEST_F(ValueReadersTest, NumbersReadThroughEscapedLineFeeds) {
    json e = {{"n", "\\n5"}, {"pair", "\\n3,\\n4"}, {"flag", "\\ntrue"}};
    EXPECT_FLOAT_EQ(getFloat(e, "n", 9), 5);
    EXPECT_EQ(getInt(e, "n", 9), 5);
    EXPECT_EQ(getVec2(e, "pair"), engine::Vec2(3, 4));
    EXPECT_TRUE(getBool(e, "flag", true));  // "\ntrue" is no exact word: the fallback
    EXPECT_FALSE(getBool(e, "flag", false));
}

// The readers of a member already found follow the same rules as those given a key.
TEST_F(ValueReadersTest, ReadersOfAFoundMemberMatchTheKeyedOnes) {
    const json e = {{"s", "a\\nb"}, {"f", "2.5x"}, {"b", "True"}, {"v", "10%,3"}, {"c", "#80ff0000"}, {"n", 4}};
    // Every reader is run on every member, also on those of another kind, such as a colour read as
    // a number, so the two families must agree on bad input too.
    for (const char* key : {"s", "f", "b", "v", "c", "n", "missing"}) {
        // A null pointer stands for an absent member. The check must come first, because
        // operator[] on a const json must not be used with a missing key.
        const json* found = e.contains(key) ? &e[key] : nullptr;
        EXPECT_EQ(readString(found), getString(e, key)) << key;
        EXPECT_FLOAT_EQ(readFloat(found, 7), getFloat(e, key, 7)) << key;
        EXPECT_EQ(readInt(found, 7), getInt(e, key, 7)) << key;
        EXPECT_EQ(readBool(found, false), getBool(e, key, false)) << key;
        EXPECT_EQ(readVec2(found), getVec2(e, key)) << key;
        EXPECT_EQ(readSize(found), getSize(e, key)) << key;
        EXPECT_EQ(readColor(found), getColor(e, key)) << key;
    }
}

TEST_F(ValueReadersTest, BooleansAreExactWords) {
    const struct {
        json value;
        bool present;
        int want;  // -1: the default
    } cases[] = {
        {"true", true, 1},  {"True", true, 1},  {"false", true, 0}, {"False", true, 0}, {"TRUE", true, -1},
        {"1", true, -1},    {"yes", true, -1},  {true, true, -1},   {"", true, -1},     {nullptr, false, -1},
    };
    for (const auto& c : cases) {
        json e = c.present ? json{{"k", c.value}} : json::object();
        // Running both fallbacks separates a value that was really read from one that merely
        // equals the default. "TRUE", "1" and the JSON value true follow the fallback, so they are
        // not recognised.
        for (bool fallback : {false, true}) {
            bool want = c.want < 0 ? fallback : c.want == 1;
            EXPECT_EQ(getBool(e, "k", fallback), want) << c.value.dump() << " default " << fallback;
        }
    }
}

TEST_F(ValueReadersTest, PairsWithPercentOfTheVisibleSize) {
    const Size v = visible();
    // With a width of 0 the width percentages would all be 0, and the checks on them would prove
    // nothing.
    ASSERT_GT(v.width, 0);
    const struct {
        const char* text;
        // Starting from (7, 8) shows which parts are written: "25" leaves y at 8 and an empty text
        // leaves both. A piece that exists but holds no number writes 0, as in "12px,abc" or the
        // empty first piece of ",5". A third piece is ignored.
        Vec2 want;  // parsed into (7, 8)
    } cases[] = {
        {"50%,10", {v.width / 2, 10}},
        {"25", {25, 8}},
        {"", {7, 8}},
        {"1,2,3", {1, 2}},
        {" 3, 4", {3, 4}},
        {"10%,50%", {v.width * 0.1f, v.height / 2}},
        {"12px,abc", {12, 0}},
        {"x%,-20%", {0, -v.height / 5}},
        {",5", {0, 5}},
    };
    for (const auto& c : cases) {
        Vec2 p(7, 8);
        parseVec2(c.text, p);
        EXPECT_FLOAT_EQ(p.x, c.want.x) << c.text;
        EXPECT_FLOAT_EQ(p.y, c.want.y) << c.text;
        Size s(7, 8);
        parseSize(c.text, s);
        EXPECT_FLOAT_EQ(s.width, c.want.x) << c.text;
        EXPECT_FLOAT_EQ(s.height, c.want.y) << c.text;
    }
    EXPECT_EQ(getVec2(json{{"p", "25"}}, "p"), Vec2(25, 0));  // readers start from (0, 0)
    EXPECT_EQ(getVec2(json::object(), "p"), Vec2::ZERO);
    EXPECT_EQ(getSize(json{{"s", "100%,100%"}}, "s"), v);
    EXPECT_EQ(getSize(json{{"s", 3}}, "s"), Size::ZERO);
}

// The visible size follows the frame, so percentages must use the current one: half of 1334 is
// 667. The second frame is taller, but the width stays 750, so 50% of it is still 375.
TEST_F(ValueReadersTest, PercentFollowsTheFrame) {
    setFrameSize(1080, 1920);
    EXPECT_FLOAT_EQ(getScreenHeight(), 1334);
    EXPECT_FLOAT_EQ(getSize(json{{"s", "50%,50%"}}, "s").height, 667);
    setFrameSize(1080, 2340);
    EXPECT_FLOAT_EQ(getScreenHeight(), visible().height);
    EXPECT_FLOAT_EQ(getSize(json{{"s", "50%,50%"}}, "s").width, 375);
}

// A count other than four gives the zero rectangle, not a partly filled one. An empty piece
// between commas counts as 0, while a comma at the end starts no new piece, so "1,2,3,4," still
// has four.
TEST_F(ValueReadersTest, RectanglesNeedExactlyFourNumbers) {
    const struct {
        json value;
        Rect want;
    } cases[] = {
        {"1,2,3,4", {1, 2, 3, 4}}, {"1,2,3", Rect::ZERO},      {"1,2,3,4,5", Rect::ZERO},
        {"1,,3,4", {1, 0, 3, 4}},  {"1,2,3,4,", {1, 2, 3, 4}}, {json(4), Rect::ZERO},
    };
    for (const auto& c : cases) EXPECT_EQ(getRect(json{{"r", c.value}}, "r"), c.want) << c.value.dump();
    EXPECT_EQ(getRect(json::object(), "r"), Rect::ZERO);
}

TEST_F(ValueReadersTest, FloatListsAppendOnePerPiece) {
    const struct {
        const char* text;
        std::vector<float> want;
    } cases[] = {{"", {}}, {"1,", {1}}, {"1,,2", {1, 0, 2}}, {"0.5, 2x, y", {0.5f, 2, 0}}};
    for (const auto& c : cases) {
        std::vector<float> out;
        parseFloats(c.text, out);
        EXPECT_EQ(out, c.want) << c.text;
    }
    std::vector<float> out{9};
    // The list is extended, not replaced, so a caller that reuses a vector has to clear it first.
    parseFloats("1,2", out);
    EXPECT_EQ(out, (std::vector<float>{9, 1, 2}));
}

// Three digits are doubled each: f80 becomes ff, 88, 00, that is 255, 136, 0. Eight digits put
// alpha first, so 80 in "#80FF0000" is the alpha 128. The shorter forms are opaque. Any other
// length, or a missing "#", gives white, so white can also mean unreadable text.
TEST_F(ValueReadersTest, ColoursInThreeForms) {
    const struct {
        const char* text;
        Color4B want;
    } cases[] = {
        {"#f80", {255, 136, 0, 255}},
        {"#80FF0000", {255, 0, 0, 128}},
        {"#00ff7f", {0, 255, 127, 255}},
        {"#AbCdEf", {171, 205, 239, 255}},
        {"#000", {0, 0, 0, 255}},
        {"#00000000", {0, 0, 0, 0}},
        {"red", Color4B::WHITE},
        {"#12345", Color4B::WHITE},
        {"#12", Color4B::WHITE},
        {"", Color4B::WHITE},
        {"f80f", Color4B::WHITE},
        {"#1234567890", Color4B::WHITE},
    };
    for (const auto& c : cases) {
        Color4B got = toColor4B(c.text);
        // The channels are cast to int because byte-sized values would otherwise be printed as
        // characters.
        EXPECT_EQ(got, c.want) << c.text << " gave " << int(got.r) << "," << int(got.g) << "," << int(got.b) << ","
                               << int(got.a);
    }
    EXPECT_EQ(getColor(json{{"c", "#f80"}}, "c"), Color4B(255, 136, 0, 255));
    EXPECT_EQ(getColor(json::object(), "c"), Color4B::WHITE);
    EXPECT_EQ(getColor(json{{"c", 5}}, "c"), Color4B::WHITE);
}

}  // namespace
}  // namespace kavren
