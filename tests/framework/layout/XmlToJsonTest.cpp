// XML layout files to layout descriptions: the shape rules, parameter replacement with the
// whole-value "$name" rule, and the bound that stops a parameter referring to itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "framework/layout/ValueReaders.h"
#include "framework/layout/XmlToJson.h"
#include "tests/support/EngineTest.h"

namespace kavren {
namespace {

using nlohmann::json;

// Feeds small XML texts to the converter and compares the JSON that comes out, and also calls the
// parameter replacement directly. The table suites share one pattern: a struct of a case name, the
// input and the wanted result, a PrintTo that prints the name, and a lambda that makes it the
// test's suffix. Suites that convert XML derive from this fixture, while those that need just
// paramReplace or paramReferences use plain gtest. Replacement runs in two steps, first "${name}"
// inside the text, then "$name" as the whole value, and the tables check the steps apart and
// together.
class XmlToJsonTest : public engine::test::EngineTest {};

TEST_F(XmlToJsonTest, ElementsAttributesAndChildrenInDocumentOrder) {
    json got = xmlDataToJson(R"(<Sprite id="icon" src="${icon}"><Action src="anim/pulse"/></Sprite>)",
                             json{{"icon", "res/coin.png"}});
    // json objects compare by key, so the order of the attributes does not matter here; order
    // counts inside "children". json::array is spelled out because a braced list with a single
    // element may be read as a copy of that element instead of an array around it.
    json want = {{"type", "Sprite"},
                 {"id", "icon"},
                 {"src", "res/coin.png"},
                 {"children", json::array({{{"type", "Action"}, {"src", "anim/pulse"}}})}};
    EXPECT_EQ(got, want);
}

// The name must be unique in its suite and hold letters and digits, since gtest builds the test's
// name from it.
struct ShapeCase {
    const char* name;
    const char* xml;
    const char* want;  // JSON text
};
// gtest finds this overload by the argument's namespace; without it a failure would print the
// struct as raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class ShapeTest : public XmlToJsonTest, public ::testing::WithParamInterface<ShapeCase> {};

// The parameters are an empty object, so a reference that went through the replacement would
// vanish. "${x}" comes out whole in "TextPieceIsNotReplaced", which shows that text pieces skip
// it.
TEST_P(ShapeTest, ConvertsAsTheRulesSay) {
    EXPECT_EQ(xmlDataToJson(GetParam().xml, json::object()), json::parse(GetParam().want)) << GetParam().xml;
}

// The two "children" cases belong together: the attribute's text "x" stays when no child follows,
// the first child <A/> swaps it for an array, and <B/> must append to that array, giving [A, B]
// and not [B].
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(
        ShapeCase{"BareElementHasNoChildren", "<Node/>", R"({"type": "Node"})"},
        ShapeCase{"TagKeptAsWritten", "<flatButton></flatButton>", R"({"type": "flatButton"})"},
        ShapeCase{"TextBecomesATextPiece", "<Label>Hi &amp; bye</Label>",
                  R"({"type": "Label", "children": [{"type": "Text", "text": "Hi & bye"}]})"},
        ShapeCase{"WhiteSpaceBetweenElementsGivesNothing", "<Row>\n  <A/>\n  <B/>\n</Row>",
                  R"({"type": "Row", "children": [{"type": "A"}, {"type": "B"}]})"},
        ShapeCase{"TextAndElementsInterleaved", "<L>a<B/>b</L>",
                  R"({"type": "L", "children": [{"type": "Text", "text": "a"}, {"type": "B"},
                                                 {"type": "Text", "text": "b"}]})"},
        ShapeCase{"TextPieceIsNotReplaced", "<L>${x}</L>",
                  R"({"type": "L", "children": [{"type": "Text", "text": "${x}"}]})"},
        ShapeCase{"AttributeTypeReplacesTheTag", R"(<Sprite type="Label"/>)", R"({"type": "Label"})"},
        ShapeCase{"AttributeChildrenKeptWithoutChildren", R"(<Node children="x"/>)",
                  R"({"type": "Node", "children": "x"})"},
        ShapeCase{"FirstChildOverwritesAttributeChildren", R"(<Node children="x"><A/><B/></Node>)",
                  R"({"type": "Node", "children": [{"type": "A"}, {"type": "B"}]})"},
        ShapeCase{"DeepAndWide", "<R><A><A1/><A2><X/></A2></A><B/><C><C1/></C></R>",
                  R"({"type": "R", "children": [
                        {"type": "A", "children": [{"type": "A1"},
                                                   {"type": "A2", "children": [{"type": "X"}]}]},
                        {"type": "B"},
                        {"type": "C", "children": [{"type": "C1"}]}]})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(XmlToJsonTest, ManySiblingsWithChildrenKeepTheirPlaces) {
    // Appending to a growing "children" array moves its elements; open elements must not dangle.
    std::string xml = "<Root>";
    // The index goes into both the item and its inner element, so an attribute or child that lands
    // on the wrong parent shows up as a wrong number.
    for (int i = 0; i < 200; ++i)
        xml += "<Item n=\"" + std::to_string(i) + "\"><Inner k=\"" + std::to_string(i) + "\"><Leaf/></Inner></Item>";
    xml += "</Root>";
    json got = xmlDataToJson(xml, nullptr);
    // Stops here on a wrong size, because operator[] on a non-const json array fills a missing
    // index with null instead of failing.
    ASSERT_EQ(got["children"].size(), 200u);
    for (int i = 0; i < 200; ++i) {
        const json& item = got["children"][i];
        EXPECT_EQ(item["n"], std::to_string(i));
        EXPECT_EQ(item["children"][0]["k"], std::to_string(i));
        EXPECT_EQ(item["children"][0]["children"][0]["type"], "Leaf");
    }
}

// Calls the handlers in the order a parser would, to reach a case a whole document cannot show:
// the text pointer goes on past the given length. Of "abcdef" with length 3 just "abc" may be
// kept.
TEST_F(XmlToJsonTest, TextIsTakenByTheLengthGiven) {
    XmlParserDelegator converter(nullptr);
    // The attribute list ends with a null pointer, so a lone null means no attributes.
    const char* atts[] = {nullptr};
    converter.startElement("Label", atts);
    converter.textHandler("abcdef", 3);
    converter.endElement("Label");
    converter.textHandler("outside", 7);  // text outside the root is ignored
    EXPECT_EQ(converter.takeResult(), json::parse(R"({"type": "Label", "children": [{"type": "Text", "text": "abc"}]})"));
}

// Each failure gives a null value, not the part read so far: "<A><B></A>" and "<A/><B/>" both
// begin well and still yield nothing. Callers can therefore test for null alone.
TEST_F(XmlToJsonTest, BadOrMissingInputGivesNull) {
    EXPECT_TRUE(xmlDataToJson("", nullptr).is_null());
    EXPECT_TRUE(xmlDataToJson("<A><B></A>", nullptr).is_null());
    EXPECT_TRUE(xmlDataToJson("not xml", nullptr).is_null());
    EXPECT_TRUE(xmlDataToJson("<A/><B/>", nullptr).is_null());
    EXPECT_TRUE(xmlToJson("framework/layout/broken.xml", nullptr).is_null());
    EXPECT_TRUE(xmlToJson("framework/layout/absent.xml", nullptr).is_null());
    // The next test loads "dialog.xml" from the same folder, so the null here comes from the
    // lacking extension.
    EXPECT_TRUE(xmlToJson("framework/layout/dialog", nullptr).is_null());  // no extension is added
}

// "size" is a parameter here and also an attribute of the root. The attribute keeps its own
// "100%,100%", since a parameter takes effect where a value refers to it and not by sharing an
// attribute's name.
TEST_F(XmlToJsonTest, FileFromTheAssetsWithParameters) {
    json got = xmlToJson("framework/layout/dialog.xml", json{{"bg", "bg.png"}, {"title", "Welcome"}, {"size", 36}});
    ASSERT_TRUE(got.is_object());
    EXPECT_EQ(got["type"], "Dialog");
    EXPECT_EQ(got["size"], "100%,100%");
    const json& children = got["children"];
    // Must stop on a wrong count: the lines below index a const json array, where going past the
    // end is undefined.
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0], (json{{"type", "Sprite"}, {"id", "bg"}, {"src", "bg.png"}, {"anchor", "0.5,0.5"}}));
    EXPECT_EQ(children[1]["text"], "Welcome");
    // A number, not the text "36". A "${...}" reference cannot give this, because a parameter that
    // is not a string vanishes there; it takes the whole-value form.
    EXPECT_EQ(children[1]["fontSize"], 36);
    EXPECT_EQ(children[1]["children"], json::parse(R"([{"type": "Text", "text": "Hello & welcome"}])"));
    EXPECT_EQ(children[2]["children"].size(), 2u);
    EXPECT_EQ(children[2]["children"][1]["id"], "cancel");
}

struct WholeValueCase {
    const char* name;
    const char* value;  // the attribute as written
    const char* params;
    const char* want;  // the member's JSON
};
void PrintTo(const WholeValueCase& c, std::ostream* os) { *os << c.name; }

class WholeValueTest : public XmlToJsonTest, public ::testing::WithParamInterface<WholeValueCase> {};

// The value is pasted between double quotes without escaping, so a case must not hold a quote, "<"
// or "&". The wanted member is parsed as JSON, so its type is compared too: 5 and "5" differ.
TEST_P(WholeValueTest, MemberTakesTheParametersValue) {
    std::string xml = std::string("<E v=\"") + GetParam().value + "\"/>";
    json got = xmlDataToJson(xml, json::parse(GetParam().params));
    EXPECT_EQ(got["v"], json::parse(GetParam().want));
}

// "AfterReplacement" fixes the order of the two steps: "${which}" first becomes the text "$count",
// and that whole value is then looked up and becomes the number 5. A lookup that fails, or
// parameters that are no object, leave the text as written, unlike a "${...}" reference, which
// vanishes.
INSTANTIATE_TEST_SUITE_P(
    Values, WholeValueTest,
    ::testing::Values(WholeValueCase{"Number", "$count", R"({"count": 5})", "5"},
                      WholeValueCase{"String", "$title", R"({"title": "Hi"})", R"("Hi")"},
                      WholeValueCase{"Object", "$style", R"({"style": {"a": [1, true]}})", R"({"a": [1, true]})"},
                      WholeValueCase{"Boolean", "$on", R"({"on": false})", "false"},
                      WholeValueCase{"MissingStaysText", "$missing", R"({"count": 5})", R"("$missing")"},
                      WholeValueCase{"DollarAloneIsTheEmptyKey", "$", R"({"": 3})", "3"},
                      WholeValueCase{"ParamsNotAnObject", "$count", "[5]", R"("$count")"},
                      WholeValueCase{"AfterReplacement", "${which}", R"({"which": "$count", "count": 5})", "5"},
                      WholeValueCase{"OnlyAtTheStart", "x$count", R"({"count": 5})", R"("x$count")"}),
    [](const auto& info) { return std::string(info.param.name); });

// The member is the number 5, not text. The readers give "" and 0 for it, and the default of 9 is
// not used although the value cannot be read.
TEST_F(XmlToJsonTest, WholeNumberReadsAsEmptyTextAndZero) {
    json got = xmlDataToJson(R"(<E count="$count"/>)", json{{"count", 5}});
    EXPECT_EQ(getString(got, "count"), "");
    EXPECT_EQ(getInt(got, "count", 9), 0);
}

// Here the wanted result is plain text, while the parameters are JSON text.
struct ReplaceCase {
    const char* name;
    const char* text;
    const char* params;
    const char* want;
};
void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }

class ParamReplaceTest : public ::testing::TestWithParam<ReplaceCase> {};

// The capture opens before the call and must stay free of "paramReplace" lines, so no case may
// come near the replacement bound.
TEST_P(ParamReplaceTest, ReplacesReferences) {
    engine::LogCapture capture;
    EXPECT_EQ(paramReplace(GetParam().text, json::parse(GetParam().params)), GetParam().want);
    EXPECT_FALSE(capture.contains("paramReplace"));
}

// Replaced text is scanned again together with what follows it. In "BuiltFromPieces" "${a}{b}"
// becomes "${b}" once "a" gives "$", and that becomes "B". A name runs to the first "}", whatever
// it holds, so "${a b${c}" is one reference named "a b${c".
INSTANTIATE_TEST_SUITE_P(
    References, ParamReplaceTest,
    ::testing::Values(ReplaceCase{"MissingVanishes", "${a}${b}", R"({"a": "x"})", "x"},
                      ReplaceCase{"InsideText", "res/${lang}/title.png", R"({"lang": "de"})", "res/de/title.png"},
                      ReplaceCase{"NumberVanishes", "n=${n}", R"({"n": 5})", "n="},
                      ReplaceCase{"NestedReferenceReplacedInTurn", "<${outer}>", R"({"outer": "[${inner}]", "inner": "i"})",
                                  "<[i]>"},
                      ReplaceCase{"BuiltFromPieces", "${a}{b}", R"({"a": "$", "b": "B"})", "B"},
                      ReplaceCase{"EmptyNameIsNoReference", "${}", R"({"": "e"})", "${}"},
                      ReplaceCase{"UnclosedIsNoReference", "${a", R"({"a": "x"})", "${a"},
                      ReplaceCase{"NameUpToTheFirstBrace", "${a}}", R"({"a": "x"})", "x}"},
                      ReplaceCase{"NameMayHoldOddCharacters", "${a b${c}", R"({"a b${c": "ok"})", "ok"},
                      ReplaceCase{"ParamsNotAnObject", "[${a}]", "null", "[]"},
                      ReplaceCase{"NoReference", "plain $a text", R"({"a": "x"})", "plain $a text"}),
    [](const auto& info) { return std::string(info.param.name); });

// The function sees the text alone, so it lists repeats and cannot follow references hidden in
// parameter values. A whole-value "$whole" is not listed either.
TEST(ParamReferencesTest, NamesWhatParamReplaceWouldReplaceInOrder) {
    struct Case {
        const char* text;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"plain $a text", {}},
        {"${a}${b} and ${a}", {"a", "b", "a"}},
        {"${}${a", {}},
        {"${a}}", {"a"}},
        {"${a b${c}", {"a b${c"}},
        {"<L text=\"x${count}\" n=\"$whole\"/>", {"count"}},
    };
    for (const Case& c : cases) EXPECT_EQ(paramReferences(c.text), c.names) << c.text;
}

// Three ways of never ending: the text stays the same, swaps between two forms, or grows. In
// "Growing" each step trades 4 characters for 9, so the bound also limits the size: after 100
// steps the text has 4 + 100 * 5 = 504 characters.
struct CycleCase {
    const char* name;
    const char* params;
};
void PrintTo(const CycleCase& c, std::ostream* os) { *os << c.name; }

class ParamCycleTest : public ::testing::TestWithParam<CycleCase> {};

// The message must come once per call, not once per leftover reference. Its number is written out
// here, so a change of kMaxParamReplacements has to be made in these texts as well.
TEST_P(ParamCycleTest, StopsAfterTheBoundAndLogs) {
    engine::LogCapture capture;
    std::string result = paramReplace("${a}", json::parse(GetParam().params));
    EXPECT_NE(result.find("${"), std::string::npos);  // a reference is left
    EXPECT_EQ(capture.count("paramReplace: stopped after 100 replacements"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cycles, ParamCycleTest,
                         ::testing::Values(CycleCase{"Self", R"({"a": "${a}"})"},
                                           CycleCase{"Mutual", R"({"a": "${b}", "b": "${a}"})"},
                                           CycleCase{"Growing", R"({"a": "x${a}${a}"})"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParamReplaceBound, HundredReferencesAreFineTheNextIsNot) {
    json params = {{"a", "x"}};
    std::string hundred, want;
    // The comma keeps both appends in the loop body, so the two strings grow in step.
    for (int i = 0; i < kMaxParamReplacements; ++i) hundred += "${a}", want += "x";
    engine::LogCapture capture;
    EXPECT_EQ(paramReplace(hundred, params), want);
    EXPECT_TRUE(capture.lines().empty());
    // Reference 101 is left as written while the 100 before it stay replaced: reaching the bound
    // keeps the work done so far.
    EXPECT_EQ(paramReplace(hundred + "${a}", params), want + "${a}");
    EXPECT_TRUE(capture.contains("paramReplace: stopped after 100 replacements at ${a}"));
}

// Each step turns "${a}" into "x${a}", adding one "x" in front, so 100 steps leave 100 of them and
// the last reference.
TEST(ParamReplaceBound, GrowingSelfReferenceStaysSmall) {
    std::string result = paramReplace("${a}", json{{"a", "x${a}"}});
    EXPECT_EQ(result, std::string(kMaxParamReplacements, 'x') + "${a}");
}

TEST_F(XmlToJsonTest, SelfReferringAttributeDoesNotHang) {
    engine::LogCapture capture;
    json got = xmlDataToJson(R"(<E v="${a}" w="ok"/>)", json{{"a", "${a}"}});
    // After the bound the text is still "${a}". It then meets the whole-value rule as well, but
    // there is no parameter named "{a}", so it stays text.
    EXPECT_EQ(got["v"], "${a}");
    // The bound ends the work on one value; the attributes after it are still converted.
    EXPECT_EQ(got["w"], "ok");
    EXPECT_TRUE(capture.contains("paramReplace: stopped"));
}

}  // namespace
}  // namespace kavren
