// The JSON and MessagePack helpers: parsing text and files, writing state files whole, `opt`
// and `putJsonValue`.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/Json.h"
#include "tests/support/EngineTest.h"

namespace kavren {
namespace {

using nlohmann::json;

// Exercises the JSON helpers against literals and against files in the assets and the writable
// folder. Reading failures show up as a null value and writing failures as false, so the tests
// pair the result with a LogCapture to tell which failures are also logged. The writers take a
// bare file name while the readers get the same name behind writablePath(), which is how a round
// trip meets on one file. The opt and putJsonValue tests need no files and run without this
// fixture.
class TemplatesJsonTest : public engine::test::EngineTest {
protected:
    engine::FileUtils* files() const { return engine::FileUtils::getInstance(); }
};

TEST_F(TemplatesJsonTest, ParseJsonReadsTheWholeText) {
    EXPECT_EQ(parseJson(R"({"a": [1, true, "x"]})"), json::parse(R"({"a": [1, true, "x"]})"));
    // A bare scalar is a complete JSON text; no enclosing object or array is required.
    EXPECT_EQ(parseJson("42"), json(42));
}

TEST_F(TemplatesJsonTest, ParseErrorLogsLengthAndPositionButNeverTheText) {
    // The lone x is the first character that breaks the grammar. It sits at index 34 of 36 bytes,
    // so the log must say "36 bytes" and "error at byte 35".
    const std::string answer = R"({"token": "SECRET-SESSION-TOKEN", x})";
    engine::LogCapture capture;
    EXPECT_TRUE(parseJson(answer).is_null());
    ASSERT_EQ(capture.count("Invalid json"), 1u);
    EXPECT_TRUE(capture.contains(std::to_string(answer.size()) + " bytes"));
    EXPECT_TRUE(capture.contains("error at byte " + std::to_string(answer.find('x') + 1)));  // 1-based
    EXPECT_FALSE(capture.contains("SECRET"));
    capture.clear();
    EXPECT_TRUE(parseJson(R"({"a": 1} trailing)").is_null());  // the whole text must be JSON
    EXPECT_TRUE(capture.contains("Invalid json"));
}

// One file and its outcome. The two flags are separate because a null result may be logged (text
// that does not parse) or silent (an empty or absent file).
struct FileCase {
    const char* name;
    const char* path;
    bool expectValue;
    bool expectLog;
};
// Lets GoogleTest print a case by its name instead of dumping the bytes of the struct.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class ParseJsonFileTest : public TemplatesJsonTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(ParseJsonFileTest, NullOnFailureLoggedOnlyForBadText) {
    engine::LogCapture capture;
    json value = parseJsonFile(GetParam().path);
    EXPECT_EQ(!value.is_null(), GetParam().expectValue);
    EXPECT_EQ(capture.contains(std::string("Fail to parse: ") + GetParam().path), GetParam().expectLog);
    // Stricter than the check above: a silent case may not log anything at all, not even under
    // another wording.
    if (!GetParam().expectLog) {
        EXPECT_TRUE(capture.lines().empty());
    }
}

// The lambda turns the case name into the test's suffix, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, ParseJsonFileTest,
    ::testing::Values(FileCase{"Valid", "framework/base/valid.json", true, false},
                      FileCase{"OnlyOpeningBrace", "framework/base/brace.json", false, true},
                      FileCase{"Empty", "framework/base/empty.json", false, false},
                      FileCase{"Absent", "framework/base/absent.json", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TemplatesJsonTest, ValidFileComesThroughTheAssets) {
    EXPECT_EQ(parseJsonFile("framework/base/valid.json"), json::parse(R"({"name": "coin", "values": [1, 2, 3]})"));
}

TEST_F(TemplatesJsonTest, StateFilesRoundTrip) {
    // The list {1, 2, 3} becomes an array, while the outer list becomes an object because its
    // elements are pairs that start with a string.
    json state = {{"coins", 200}, {"name", "Ann"}, {"levels", {1, 2, 3}}, {"ratio", 0.5}};
    ASSERT_TRUE(writeMsgPackFile("state.dat", state));
    EXPECT_EQ(parseMsgPackFile(writablePath() + "state.dat"), state);
    ASSERT_TRUE(writeJsonFile("state.json", state));
    EXPECT_EQ(parseJsonFile(writablePath() + "state.json"), state);
    EXPECT_EQ(files()->getStringFromFile(writablePath() + "state.json"), state.dump());  // compact
}

TEST_F(TemplatesJsonTest, StateFilesAreReplacedWholeOrNotAtAll) {
    ASSERT_TRUE(writeMsgPackFile("state.dat", json{{"v", 1}}));
    // Returning false from the hook makes the write fail at the point where the finished data
    // would take over the real name.
    files()->onBeforeRename = [](const std::string&, const std::string&) { return false; };  // a crash mid-write
    EXPECT_FALSE(writeMsgPackFile("state.dat", json{{"v", 2}}));
    // Aims the JSON writer at the same file, so one read below shows that neither writer touched
    // the old content.
    EXPECT_FALSE(writeJsonFile("state.dat", json{{"v", 3}}));
    // FileUtils is shared, so the hook must go before the last check; otherwise that write would
    // fail because of the hook and not because of the missing folder.
    files()->onBeforeRename = nullptr;
    EXPECT_EQ(parseMsgPackFile(writablePath() + "state.dat"), (json{{"v", 1}}));
    EXPECT_FALSE(writeMsgPackFile("no/such/folder/state.dat", json{{"v", 1}}));
}

TEST_F(TemplatesJsonTest, MsgPackFileIsNullWhenMissingEmptyOrNotOneValue) {
    std::vector<uint8_t> good = json::to_msgpack(json{{"a", 1}});
    std::vector<uint8_t> trailing = good;
    // The byte 0x01 is itself a complete MessagePack integer, so this file holds two values in a
    // row; a reader that stopped after the first would wrongly accept it.
    trailing.push_back(0x01);
    // Drops the value that belongs to the key "a", so the map ends in the middle of its only
    // entry.
    std::vector<uint8_t> cut(good.begin(), good.end() - 1);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {{"trailing byte", trailing}, {"cut short", cut}, {"empty", {}}};
    engine::LogCapture capture;
    for (const auto& c : cases) {
        // Each round overwrites the same file. The assertion is fatal because after a failed write
        // the read would see the previous case's bytes.
        ASSERT_TRUE(files()->writeDataToFile(engine::Data(c.bytes), "f.dat")) << c.name;
        EXPECT_TRUE(parseMsgPackFile(writablePath() + "f.dat").is_null()) << c.name;
    }
    EXPECT_TRUE(parseMsgPackFile(writablePath() + "absent.dat").is_null());
    // Unlike parseJsonFile, which logs bad text, the MessagePack reader is silent about damaged
    // content as well.
    EXPECT_TRUE(capture.lines().empty());
}

TEST(Opt, TakesTheValueOnlyWhenItConverts) {
    // The shape of the nested lists matters: "flags" has string keys and becomes an object, while
    // "pairs" starts its entries with numbers and becomes an array of two-element arrays.
    json j = {{"s", "text"}, {"n", 5}, {"f", 2.75}, {"huge", 1e300}, {"b", true},
              {"flags", {{"a", true}, {"b", false}}}, {"badFlags", {{"a", 1}}},
              {"pairs", {{1, 0.5}, {3, 1.5}}}};
    EXPECT_EQ(opt(j, "s", "fb"), "text");
    EXPECT_EQ(opt(j, "n", "fb"), "fb");  // text takes only strings
    EXPECT_EQ(opt(j, "absent", "fb"), "fb");
    // A container that is not an object, here an array and then null, counts as lacking the key
    // and does not throw.
    EXPECT_EQ(opt(json::array({1}), "s", "fb"), "fb");
    EXPECT_EQ(opt(json(), "s", "fb"), "fb");
    EXPECT_EQ(opt<std::string>(j, "s", "fb"), "text");
    EXPECT_EQ(opt(j, "n", 0), 5);
    // A fraction is cut, not rounded: 2.75 gives 2.
    EXPECT_EQ(opt(j, "f", 0), 2);
    EXPECT_EQ(opt(j, "huge", -1), -1);  // out of the int range
    EXPECT_EQ(opt(j, "s", -1), -1);
    EXPECT_FLOAT_EQ(opt(j, "f", 0.0f), 2.75f);
    EXPECT_FLOAT_EQ(opt(j, "huge", -1.0f), -1.0f);  // out of the float range
    EXPECT_DOUBLE_EQ(opt(j, "huge", -1.0), 1e300);
    EXPECT_TRUE(opt(j, "b", false));
    // Numbers do not count as truth values; if 5 were taken as true this would fail.
    EXPECT_FALSE(opt(j, "n", false));
    std::map<std::string, bool> none;
    EXPECT_EQ(opt(j, "flags", none), (std::map<std::string, bool>{{"a", true}, {"b", false}}));
    std::map<std::string, bool> keep{{"kept", true}};
    // One entry of the wrong type rejects the whole map, so the fallback comes back entire and
    // nothing is merged into it.
    EXPECT_EQ(opt(j, "badFlags", keep), keep);
    EXPECT_EQ(opt(j, "pairs", std::map<int, float>{}), (std::map<int, float>{{1, 0.5f}, {3, 1.5f}}));
    EXPECT_EQ(opt(j, "s", std::map<int, float>{{9, 9}}), (std::map<int, float>{{9, 9}}));
}

TEST(PutJsonValue, StoresByTheLibrarysConversion) {
    json state;
    // Integer keys cannot be JSON object keys, so the map is stored as an array of [key, value]
    // pairs. std::map sorts them, which puts 2 ahead of 7 in the text.
    putJsonValue(state, "scroll", std::map<int, float>{{7, 2.5f}, {2, -1.0f}});
    EXPECT_EQ(state.dump(), R"({"scroll":[[2,-1.0],[7,2.5]]})");
    EXPECT_EQ(opt(state, "scroll", std::map<int, float>{}), (std::map<int, float>{{2, -1.0f}, {7, 2.5f}}));
    // Storing under an existing key replaces the value even when its type changes, here from an
    // array to a number.
    putJsonValue(state, "scroll", 3);
    EXPECT_EQ(state, (json{{"scroll", 3}}));
    // A target that is not an object is replaced by a fresh one, so the element 1 is lost.
    json list = json::array({1});
    putJsonValue(list, "k", "v");
    EXPECT_EQ(list, (json{{"k", "v"}}));
}

}  // namespace
}  // namespace kavren
