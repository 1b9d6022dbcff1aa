/*
 * Checks how an image name or a map of texts is turned into the variant for the current language.
 * Image names are matched against the frames in the sprite frame cache, and texts against the keys
 * of the map passed in. Each row therefore sets the language and supplies its own frames or map,
 * then compares the chosen variant. Japanese has a second spelling, "jp", which is tried after
 * "ja".
 */
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/media/Image.h"
#include "engine/media/ImageEncoder.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "framework/strings/LocalizedVariants.h"
#include "tests/framework/strings/StringsTestSupport.h"

namespace kavren::test {
namespace {

class LocalizedVariantsTest : public StringsTest {
protected:
    // Takes things down in the reverse order of their making: pending autoreleased objects, the
    // frames, the texture they were cut from, and last the engine base.
    void TearDown() override {
        engine::AutoreleasePool::current().clear();
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        StringsTest::TearDown();
    }
    // Drops the frames of the previous row first, since a leftover "btn_fr.png" would spoil a row
    // that expects no variant. The names are what matters; the frames all show the same picture.
    void loadFrames(const std::vector<std::string>& names) {
        auto* frames = engine::SpriteFrameCache::getInstance();
        frames->removeSpriteFrames();
        for (const auto& name : names)
            frames->addSpriteFrame(engine::SpriteFrame::create(texture(), engine::Rect(0, 0, 4, 4)), name);
    }
    // Builds a plain 4 by 4 picture of 64 bytes, encodes it as PNG and decodes it again, so no
    // image file is needed.
    engine::Texture2D* texture() {
        std::vector<uint8_t> rgba(4 * 4 * 4, 255);
        engine::Data png = engine::encodePng(rgba.data(), 4, 4);
        engine::Image image;
        image.initWithImageData(png.getBytes(), png.getSize());
        return engine::TextureCache::getInstance()->addImage(&image, "variants");
    }
};

// The suffix "_en.png" is exchanged for the language's own, and the result counts if such a frame
// is loaded. For language 9, "title_en.png" tries "title_ja.png", then "title_jp.png", then stays
// as it is. The match respects case, so "btn_EN.png" is left alone.
TEST_F(LocalizedVariantsTest, ImageNamesTakeTheLoadedFrameOfTheLanguage) {
    struct Case {
        int lang;
        const char* name;
        std::vector<std::string> frames;
        const char* expected;
    };
    const Case cases[] = {
        {2, "btn_en.png", {"btn_fr.png"}, "btn_fr.png"},
        {2, "btn_en.png", {}, "btn_en.png"},
        {4, "btn_en.png", {"btn_fr.png"}, "btn_en.png"},
        {9, "title_en.png", {"title_ja.png", "title_jp.png"}, "title_ja.png"},
        {9, "title_en.png", {"title_jp.png"}, "title_jp.png"},
        {9, "title_en.png", {}, "title_en.png"},
        {2, "title_jp.png", {"title_fr.png"}, "title_jp.png"},  // no "_en.png" suffix
        {2, "btn_EN.png", {"btn_fr.png"}, "btn_EN.png"},
        {2, "_en.png", {"_fr.png"}, "_fr.png"},
        {2, "en.png", {"fr.png"}, "en.png"},  // shorter than the suffix
        {20, "btn_en.png", {"btn_zh_TW.png"}, "btn_zh_TW.png"},
        {0, "btn_en.png", {"btn_en.png"}, "btn_en.png"},
    };
    setDeviceLanguage(0);
    for (const Case& c : cases) {
        setLang(c.lang);
        loadFrames(c.frames);
        EXPECT_EQ(getLocalizedImage(c.name), c.expected) << c.lang << " " << c.name;
    }
}

// The French file does exist here, but no frame of that name is loaded, so the English name comes
// back.
TEST_F(LocalizedVariantsTest, LooseImageFilesDoNotCount) {
    setDeviceLanguage(2);
    auto* files = engine::FileUtils::getInstance();
    ASSERT_TRUE(files->writeStringToFile("not a frame", "btn_fr.png"));
    EXPECT_EQ(getLocalizedImage("btn_en.png"), "btn_en.png");
}

// The order is exact code, lower-case code, "jp" for Japanese, "en", and last an empty text.
// French with nothing but a "jp" entry therefore gets "" and not the Japanese text.
TEST_F(LocalizedVariantsTest, TextMapsFallBackThroughLowerCaseJpAndEnglish) {
    using Texts = std::unordered_map<std::string, std::string>;
    struct Case {
        int lang;
        Texts texts;
        const char* expected;
    };
    const Case cases[] = {
        {20, {{"zh_TW", "exact"}, {"zh_tw", "lower"}, {"en", "E"}}, "exact"},
        {20, {{"zh_tw", "lower"}, {"en", "E"}}, "lower"},
        {9, {{"ja", "JA"}, {"jp", "JP"}}, "JA"},
        {9, {{"jp", "JP"}, {"en", "E"}}, "JP"},
        {2, {{"jp", "JP"}, {"en", "E"}}, "E"},
        {2, {{"jp", "JP"}}, ""},
        {2, {}, ""},
    };
    setDeviceLanguage(0);
    for (const Case& c : cases) {
        setLang(c.lang);
        EXPECT_EQ(getLocalizedString(c.texts), c.expected) << c.lang;
    }
}

}  // namespace
}  // namespace kavren::test
