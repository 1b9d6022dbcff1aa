/*
 * Checks which font names the app's font functions return for the current language. The language
 * comes either from kavren::setLang or from the device language measured against the supported
 * list, so each test sets that list first. Where Nunito is used, the default names are bundled
 * font files; elsewhere they are platform names. The functions that name a TTF or a system font
 * outright give the same answer in both cases.
 */
#include <string>
#include <vector>

#include "Classes/AppConfig.h"
#include "engine/platform/Device.h"
#include "framework/strings/Language.h"
#include "tests/support/EngineTest.h"

namespace {

// The app's own list of languages, as its launch sets it.
const std::vector<int> kAppLangs = {0,  2,  4,  5,  11, 7,  9,  8,  1,  20, 3,  15, 6,  23, 30, 28, 22,
                                    13, 14, 27, 26, 29, 24, 21, 32, 33, 17, 16, 34, 35, 12, 36, 25};

using FontHooksTest = engine::test::EngineTest;

TEST_F(FontHooksTest, NunitoWhereItDrawsTheLanguageElseThePlatformFonts) {
    struct Case {
        int lang;
        bool nunito;
    };
    // Each code here is also in kAppLangs, so setLang is only tried with languages the app offers.
    const Case cases[] = {
        {0, true},  {2, true},   {7, true},   {16, true},  {35, true},  {9, false}, {1, false},
        {20, false}, {23, false}, {22, false}, {26, false}, {12, false}, {36, false}, {25, false},
    };
    kavren::setSupportedLangs(kAppLangs);
    engine::Device::setCurrentLanguage(engine::LanguageType::English);
    for (const Case& c : cases) {
        kavren::setLang(c.lang);
        SCOPED_TRACE(c.lang);
        EXPECT_EQ(shouldUseTTF(), c.nunito);
        EXPECT_EQ(defaultFontName(), c.nunito ? "fonts/Nunito-Bold.ttf" : "");
        EXPECT_EQ(defaultBoldFontName(), c.nunito ? "fonts/Nunito-Black.ttf" : "sans-serif-medium");
        // The light font has no file of its own: it follows the regular one for each language.
        EXPECT_EQ(defaultLightFontName(), defaultFontName());
        EXPECT_EQ(defaultTTFFontName(), "fonts/Nunito-Bold.ttf");
        EXPECT_EQ(defaultBoldTTFFontName(), "fonts/Nunito-Black.ttf");
        EXPECT_EQ(defaultSystemFont(), kSystemFontName);
        EXPECT_EQ(defaultSystemBoldFont(), kSystemBoldFontName);
        EXPECT_EQ(defaultSystemLightFont(), "");
    }
}

TEST_F(FontHooksTest, DeviceLanguageOutsideTheAppListDrawsInNunito) {
    kavren::setSupportedLangs(kAppLangs);
    engine::Device::setCurrentLanguage(engine::LanguageType::Urdu);  // not offered: English
    // No setLang call comes before this, so the answer rests on the device language and the list.
    EXPECT_TRUE(shouldUseTTF());
    EXPECT_EQ(defaultBoldFontName(), "fonts/Nunito-Black.ttf");
}

}  // namespace
