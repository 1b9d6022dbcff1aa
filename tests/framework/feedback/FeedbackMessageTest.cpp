/*
 * Checks the JSON message that the feedback form sends, built directly through the dialog's static
 * function with no form on screen. The clock, the account, the Java answers and the helper are
 * fixed beforehand, so whole strings and signatures can be compared exactly. Further tests follow
 * text through its two treatments: content is cut to a byte limit while the message is built, and
 * invalid UTF-8 is replaced when the message is written out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/Melvo.h"
#include "engine/base/Md5.h"
#include "engine/platform/Clock.h"
#include "framework/base/GameLinks.h"
#include "framework/base/KavrenConstants.h"
#include "framework/base/Strings.h"
#include "framework/feedback/FeedbackDialog.h"
#include "framework/strings/Language.h"
#include "tests/framework/feedback/FakeFeedbackHelper.h"
#include "tests/support/EngineTest.h"

namespace kavren::test {
namespace {

using nlohmann::json;

// The fraction matters: the message must carry 1767225600, the time cut down to the second, and
// rounding would give 1767225601.
constexpr double kEpoch = 1767225600.75;  // 2026-01-01 00:00:00.75 UTC

class FeedbackMessageTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Clock::setEpoch(kEpoch);
        savedAccountId = gameLinks().accountId;
        // The lambda reads the member at each call, so a test can change accountId after SetUp. It
        // captures this fixture, so TearDown has to put the old function back.
        gameLinks().accountId = [this] { return accountId; };
        // The empty getThinkingDistinctId leaves the "TA:" part out of the status; one test fills
        // it in to see that part appear.
        const std::pair<const char*, const char*> answers[] = {
            {"getPackage", "com.zarvick.seek"}, {"getFirebaseAnalyticsID", "fb-1"}, {"getVersion", "2.3.4"},
            {"getModel", "Pixel 9"},            {"getOsVersion", "15"},           {"getNetworkStatus", "wifi"},
            {"getCountry", "DE"},               {"getThinkingDistinctId", ""}};
        for (const auto& [method, value] : answers) setJava(melvo::kMelvoClass, method, value);
    }
    void TearDown() override {
        gameLinks().accountId = savedAccountId;
        EngineTest::TearDown();
    }

    // Options and content are taken by value because the build shortens the content string it is
    // given. The cut lands on these copies and not on the test's own strings.
    json build(std::vector<std::string> options, std::string content = "text", std::string email = "a@b.example") {
        return FeedbackDialog::generateFeedbackMessage(&helper, options, content, email);
    }

    FakeFeedbackHelper helper;
    int accountId = 1234;
    std::function<int()> savedAccountId;
};

TEST_F(FeedbackMessageTest, CarriesEveryFieldSignedWithTheTimeOfTheBuild) {
    json message = build({"Too many ads", "Others"}, "it crashes", "p@q.example");
    const auto time = static_cast<int64_t>(kEpoch);
    EXPECT_EQ(message["time"], time);
    // The signature is the MD5 of the time in decimal digits followed by the key, so it must use
    // the very time that the message carries.
    EXPECT_EQ(message["signature"], engine::md5Hex(std::to_string(time) + kMd5Key));
    EXPECT_EQ(message["option"], json::parse(R"([{"title": "1", "answer": ["Too many ads", "Others"]}])"));
    EXPECT_EQ(message["content"], json::parse(R"([{"title": "1", "answer": ["it crashes"]}])"));
    EXPECT_EQ(message["status"], "userId:1234;max_lv:56;coin_count:200;lt_coin_use:300;lt_hint_use:4;");
    const std::pair<const char*, json> fields[] = {
        {"package", "com.zarvick.seek"}, {"uid", "fb-1"},          {"appversion", "2.3.4"},
        {"installversion", "1.0.0"},     {"device", "Pixel 9"},    {"sysversion", "15"},
        {"language", "EN"},              {"shield_ad", 1},         {"networktype", "wifi"},
        {"email", "p@q.example"},        {"subscribe", 0},         {"country", "DE"},
        {"other_infor", "other"},        {"value", "lt_ad_value:0.012500;lt_ad_top30:3"},
        {"time_user", "streak_login_days:2;max_streak_login_days:5;lt_login_days:9"}};
    for (const auto& [key, value] : fields) EXPECT_EQ(message[key], value) << key;
    // The five are time, signature, option, content and status, compared above. With the 15 in the
    // table that makes 20, so an added field fails here until the test covers it.
    EXPECT_EQ(message.size(), std::size(fields) + 5);
    EXPECT_FALSE(message.contains("url"));

    // Keys go out in ascending order: "appversion" first, "value" last.
    const std::string text = melvo::toJavaJson(message);
    // Searching backwards from position 0 can only match at the very start. The closing brace in
    // the next search likewise pins "value" to the end.
    EXPECT_EQ(text.rfind("{\"appversion\":", 0), 0u) << text;
    EXPECT_NE(text.find(",\"value\":\"lt_ad_value:0.012500;lt_ad_top30:3\"}"), std::string::npos) << text;
}

// With nothing chosen the option answers are an empty array, while empty content still gives an
// array holding one empty string. An account of 0 is written out like any other, and a distinct ID
// goes between the user and the level.
TEST_F(FeedbackMessageTest, TheRateDialogsShapeAndTheStatusVariants) {
    json message = build({}, "", "");
    EXPECT_EQ(message["option"], json::parse(R"([{"title": "1", "answer": []}])"));
    EXPECT_EQ(message["content"], json::parse(R"([{"title": "1", "answer": [""]}])"));
    EXPECT_EQ(message["email"], "");

    setJava(melvo::kMelvoClass, "getThinkingDistinctId", "ta-9");
    accountId = 0;
    EXPECT_EQ(build({})["status"], "userId:0;TA:ta-9;max_lv:56;coin_count:200;lt_coin_use:300;lt_hint_use:4;");
}

// The signature covers the time, so the same input one second later has to give a different one.
TEST_F(FeedbackMessageTest, AnotherSecondSignsDifferently) {
    json first = build({});
    engine::Clock::advance(1.0);
    json second = build({});
    EXPECT_EQ(second["time"].get<int64_t>(), first["time"].get<int64_t>() + 1);
    EXPECT_NE(second["signature"], first["signature"]);
    EXPECT_EQ(second["signature"], engine::md5Hex(std::to_string(second["time"].get<int64_t>()) + kMd5Key));
}

// Languages 1 and 20 share the code ZH.
TEST_F(FeedbackMessageTest, LanguageCodesAreRaisedAndChineseIsOne) {
    const struct {
        int lang;
        const char* code;
    } cases[] = {{0, "EN"}, {1, "ZH"}, {20, "ZH"}, {9, "JA"}};
    for (const auto& c : cases) {
        setLang(c.lang);
        EXPECT_EQ(build({})["language"], c.code) << c.lang;
    }
}

// The limit counts bytes, not characters. In the third row 988 letters and a three-byte sign make
// 991; a cut at 990 would leave two bytes of the sign, so it goes entirely and 988 remain. In the
// fourth row 987 + 3 ends exactly at 990, so the sign stays and only the "e" is lost.
TEST_F(FeedbackMessageTest, ContentIsCutAt990BytesOnAWholeCharacter) {
    const std::string euro = "\xE2\x82\xAC";  // three bytes
    const struct {
        const char* name;
        std::string content;
        std::string expected;
    } cases[] = {
        {"990 bytes whole", std::string(990, 'a'), std::string(990, 'a')},
        {"991 bytes cut", std::string(991, 'b'), std::string(990, 'b')},
        {"a character across the limit goes", std::string(988, 'c') + euro, std::string(988, 'c')},
        {"a character ending at the limit stays", std::string(987, 'd') + euro + "e", std::string(987, 'd') + euro},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The build shortens this string in place, hence a copy that can be changed. The caller's
        // string and the message must both end up with the cut text.
        std::string content = c.content;
        std::vector<std::string> options;
        json message = FeedbackDialog::generateFeedbackMessage(&helper, options, content, "");
        EXPECT_EQ(content, c.expected);
        EXPECT_EQ(message["content"][0]["answer"][0], c.expected);
        EXPECT_NO_THROW(melvo::toJavaJson(message));
    }
}

// \xFF can never occur in UTF-8, and \xC3 opens a two-byte character that the following space does
// not complete. The JSON library throws on such bytes by default; here each must come out as
// U+FFFD, the bytes EF BF BD.
TEST_F(FeedbackMessageTest, InvalidUtf8IsReplacedWhenWrittenNeverThrown) {
    json message = build({"\xFF option"}, "bad \xC3 text");
    std::string text;
    ASSERT_NO_THROW(text = melvo::toJavaJson(message));
    EXPECT_TRUE(json::accept(text));
    EXPECT_NE(text.find("bad \xEF\xBF\xBD text"), std::string::npos);
}

// The emoji takes bytes 1 to 4 of its string. A limit of 4 falls inside it, so the cut moves back
// to 1 and leaves "a"; a limit of 5 falls right behind it and keeps it whole. A limit beyond the
// end changes nothing.
TEST(TruncateUtf8, KeepsOnlyWholeCharacters) {
    const struct {
        std::string text;
        size_t limit;
        std::string expected;
    } cases[] = {
        {"abc", 5, "abc"},
        {"a\xC3\xA9", 2, "a"},
        {"a\xF0\x9F\x98\x80z", 4, "a"},
        {"a\xF0\x9F\x98\x80z", 5, "a\xF0\x9F\x98\x80"},
        {"\x80\x80\x80\x80\x80", 3, "\x80\x80\x80"},  // stray continuation bytes: cut where asked
        {"ab", 0, ""},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        truncateUtf8(text, c.limit);
        EXPECT_EQ(text, c.expected) << c.limit;
    }
}

}  // namespace
}  // namespace kavren::test
