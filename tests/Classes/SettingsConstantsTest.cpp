/*
 * Checks the fixed texts of the settings screens: the rights notice with its year filled in, the
 * service addresses by scheme and path ending, and the shapes of a few constants. The notice is
 * loaded through the extra string table, the others are read directly. Hosts and the key's value
 * are not compared.
 */
#include <algorithm>
#include <string>

#include "framework/base/KavrenConstants.h"
#include "framework/strings/StringTables.h"
#include "tests/support/EngineTest.h"

namespace {

class SettingsConstantsTest : public engine::test::EngineTest {};

struct CopyrightCase {
    const char* label;
    const char* text;
    const char* year;
    const char* expected;
};

// Text that was put in is not searched again: with "<Year>" as the year, the result keeps that
// placeholder, where a repeated search from the start would never finish.
TEST_F(SettingsConstantsTest, RightsNoticeReplacesEveryYearPlaceholder) {
    const CopyrightCase cases[] = {
        {"twice", "(c) <Year> Zarvick, <Year>", "2024", "(c) 2024 Zarvick, 2024"},
        {"adjacent", "<Year><Year>", "2024", "20242024"},
        {"year holding the placeholder", "<Year>!", "<Year>", "<Year>!"},
        {"none", "All rights reserved", "2024", "All rights reserved"},
    };
    for (const CopyrightCase& c : cases) {
        SCOPED_TRACE(c.label);
        kavren::clearExtraStringTable();
        // The JSON is joined by hand without escaping, so a case text must not hold quotes or
        // backslashes.
        ASSERT_TRUE(kavren::loadExtraStringTable(std::string("{\"") + kavren::kCopyrightKey + "\": \"" + c.text + "\"}"));
        EXPECT_EQ(kavren::COPYRIGHT_FORMAT(c.year), c.expected);
    }
}

TEST_F(SettingsConstantsTest, FixedTextsHaveTheirShapes) {
    for (const char* url : {kavren::kPrivacyUrl, kavren::kTermsUrl, kavren::kFeedbackUrl.c_str(),
                            kavren::kGetTokenUrl.c_str(), kavren::kUploadFileUrl.c_str(),
                            kavren::kPreUploadFileUrl.c_str()}) {
        // rfind from position 0 can match only at the start, which makes it a prefix test.
        EXPECT_EQ(std::string(url).rfind("https://", 0), 0u) << url;
    }
    EXPECT_TRUE(std::string(kavren::kPrivacyUrl).ends_with("/privacy.html"));
    EXPECT_TRUE(std::string(kavren::kTermsUrl).ends_with("/useragreement.html"));
    EXPECT_TRUE(kavren::kFeedbackUrl.str().ends_with("/api/v2/feedbackinsert"));
    EXPECT_TRUE(kavren::kGetTokenUrl.str().ends_with("/api/v1/token"));
    EXPECT_TRUE(kavren::kUploadFileUrl.str().ends_with("/api/v1/upload"));
    EXPECT_TRUE(kavren::kPreUploadFileUrl.str().ends_with("/api/v1/preUpload"));

    const std::string poem = kavren::kEasterEggPoem;
    // The size counts bytes, line break included.
    EXPECT_EQ(poem.size(), 86u);
    EXPECT_EQ(std::count(poem.begin(), poem.end(), '\n'), 1);
    EXPECT_STREQ(kavren::kEasterEggLogo, "ZARVICK");
    // The signing key comes from the build setting; it exists and is not empty.
    ASSERT_NE(kavren::kMd5Key, nullptr);
    EXPECT_GT(std::string(kavren::kMd5Key).size(), 0u);
}

}  // namespace
