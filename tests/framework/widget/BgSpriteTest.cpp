// Backgrounds cropped to the screen as they load, and scaled up to cover it.
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/media/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "framework/widget/BgImage.h"
#include "framework/widget/BgSprite.h"
#include "tests/framework/widget/WidgetTestSupport.h"

namespace kavren {
namespace {

using engine::PixelFormat;

using BgImageTest = test::WidgetTest;
using BgSpriteTest = test::WidgetTest;

// Pixel rows filled in place, in any format: byte i of pixel (x, y) is x * 7 + y * 13 + i.
class RawImage : public BgImage {
public:
    void fill(int width, int height, PixelFormat format, int bpp) {
        _width = width;
        _height = height;
        _pixelFormat = format;
        _data.resize(static_cast<size_t>(width) * height * bpp);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int i = 0; i < bpp; ++i) _data[(static_cast<size_t>(y) * width + x) * bpp + i] = byteAt(x, y, i);
    }
    void truncate(size_t bytes) { _data.resize(bytes); }
    void markCompressed() { _compressed = true; }
    static uint8_t byteAt(int x, int y, int i) { return static_cast<uint8_t>(x * 7 + y * 13 + i); }
};

// Every pixel of `image` is pixel (x + left, y + top) of the pattern.
void expectPatternCrop(const engine::Image& image, int left, int top) {
    const int w = image.getWidth(), h = image.getHeight();
    ASSERT_EQ(image.getDataLen(), static_cast<size_t>(w) * h * 4);
    int wrong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto expected = test::patternPixel(x + left, y + top);
            const uint8_t* got = image.getData() + (static_cast<size_t>(y) * w + x) * 4;
            if (!std::equal(expected.begin(), expected.end(), got)) ++wrong;
        }
    EXPECT_EQ(wrong, 0) << "pixels not from (" << left << ", " << top << ")";
}

TEST_F(BgImageTest, CropsTheCentreOnlyBeyondTheTolerance) {
    setScreen(40, 30);
    struct Case {
        int width, height;
        int expectedWidth, expectedHeight;
        int left, top;
    } cases[] = {
        {40, 30, 40, 30, 0, 0},   // the screen's size
        {50, 40, 50, 40, 0, 0},   // 10 pixels over on both axes: kept whole
        {51, 30, 40, 30, 5, 0},   // 11 over: cropped from column int(11 / 2)
        {40, 45, 40, 30, 0, 7},   // 15 over in height
        {60, 50, 40, 30, 10, 10}, // both over
        {45, 41, 40, 30, 2, 5},   // only the height beyond the tolerance still crops both
        {30, 60, 30, 60, 0, 0},   // narrower than the screen: kept whole
        {100, 20, 100, 20, 0, 0}, // lower than the screen: kept whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        BgImage image;
        ASSERT_TRUE(image.initWithImageFile(writePicture(c.width, c.height)));
        EXPECT_EQ(image.getWidth(), c.expectedWidth);
        EXPECT_EQ(image.getHeight(), c.expectedHeight);
        expectPatternCrop(image, c.left, c.top);
    }
}

TEST_F(BgImageTest, CropsEveryUncompressedFormatByItsPixelSize) {
    struct Case {
        PixelFormat format;
        int bpp;
    } cases[] = {
        {PixelFormat::BGRA8888, 4}, {PixelFormat::RGBA8888, 4}, {PixelFormat::RGB888, 3},
        {PixelFormat::RGB565, 2},   {PixelFormat::A8, 1},       {PixelFormat::I8, 1},
        {PixelFormat::AI88, 2},     {PixelFormat::RGBA4444, 2}, {PixelFormat::RGB5A1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        RawImage image;
        image.fill(33, 25, c.format, c.bpp);
        ASSERT_TRUE(image.cropToSize(20, 10));
        ASSERT_EQ(image.getWidth(), 20);
        ASSERT_EQ(image.getHeight(), 10);
        ASSERT_EQ(image.getDataLen(), static_cast<size_t>(20 * 10 * c.bpp));
        // dw 13 and dh 15: from column 6 and row 7.
        int wrong = 0;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x)
                for (int i = 0; i < c.bpp; ++i)
                    if (image.getData()[(y * 20 + x) * c.bpp + i] != RawImage::byteAt(x + 6, y + 7, i)) ++wrong;
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(BgImageTest, RefusesWhatItCannotCropAndKeepsCompressedData) {
    engine::LogCapture log;
    RawImage unknown;
    unknown.fill(50, 50, PixelFormat::NONE, 4);
    EXPECT_FALSE(unknown.cropToSize(20, 20));
    EXPECT_EQ(unknown.getWidth(), 50);

    // Rows promised by the size but not in the data must never be read.
    RawImage shortData;
    shortData.fill(50, 50, PixelFormat::RGBA8888, 4);
    shortData.truncate(50 * 49 * 4);
    EXPECT_FALSE(shortData.cropToSize(20, 20));
    EXPECT_EQ(shortData.getWidth(), 50);
    EXPECT_EQ(shortData.getDataLen(), 50u * 49 * 4);
    EXPECT_TRUE(log.contains("too few"));

    RawImage compressed;
    compressed.fill(50, 50, PixelFormat::ASTC, 1);
    compressed.markCompressed();
    EXPECT_TRUE(compressed.cropToSize(20, 20));
    EXPECT_EQ(compressed.getWidth(), 50);
    EXPECT_EQ(compressed.getDataLen(), 50u * 50);

    BgImage missing;
    EXPECT_FALSE(missing.initWithImageFile("no_such_background.png"));
}

TEST_F(BgSpriteTest, ScalesUpToCoverTheScreenAndNeverDown) {
    struct Case {
        float screenWidth, screenHeight;
        int width, height;
        float scale;
        float contentWidth, contentHeight;
    } cases[] = {
        {108, 192, 200, 100, 1.92f, 200, 100},  // taller screen than picture: kept whole, covers the height
        {40, 30, 20, 10, 3.0f, 20, 10},          // smaller on both axes
        {40, 30, 35, 60, 40.0f / 35.0f, 35, 60}, // narrower only
        {40, 30, 45, 35, 1.0f, 45, 35},          // within the tolerance: whole, no scale
        {40, 30, 90, 70, 1.0f, 40, 30},          // cropped to the screen exactly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        setScreen(c.screenWidth, c.screenHeight);
        BgSprite* sprite = BgSprite::create(writePicture(c.width, c.height));
        ASSERT_NE(sprite, nullptr);
        EXPECT_FLOAT_EQ(sprite->getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(sprite->getScaleY(), c.scale);
        EXPECT_EQ(sprite->getContentSize(), engine::Size(c.contentWidth, c.contentHeight));
    }
}

TEST_F(BgSpriteTest, CroppedTextureHasAKeyOfItsOwn) {
    setScreen(40, 30);
    const std::string file = writePicture(100, 80);
    engine::RefPtr<BgSprite> background = BgSprite::create(file);
    ASSERT_TRUE(background);
    engine::Texture2D* cropped = background->getTexture();
    EXPECT_EQ(cropped->getPixelsWide(), 40);

    // A plain sprite of the same file still shows the whole picture.
    engine::Sprite* plain = engine::Sprite::create(file);
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(plain->getTexture(), cropped);
    EXPECT_EQ(plain->getContentSize(), engine::Size(100, 80));

    // The next background of that file and screen shares the cropped texture.
    BgSprite* again = BgSprite::create(file);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getTexture(), cropped);

    // Another screen crops afresh.
    setScreen(60, 50);
    BgSprite* wider = BgSprite::create(file);
    ASSERT_NE(wider, nullptr);
    EXPECT_NE(wider->getTexture(), cropped);
    EXPECT_EQ(wider->getContentSize(), engine::Size(60, 50));
    EXPECT_NE(BgSprite::textureKey(file), engine::TextureCache::getInstance()->getTextureForKey(file)->getPath());
}

TEST_F(BgSpriteTest, MissingPictureGivesNull) {
    engine::LogCapture log;
    EXPECT_EQ(BgSprite::create("no_such_background.png"), nullptr);
    EXPECT_EQ(BgSprite::create(""), nullptr);
}

TEST_F(BgSpriteTest, LayoutElementFlipsTheBackground) {
    setScreen(40, 30);
    const std::string file = writePicture(60, 30);
    ASSERT_NE(buildXml(R"(<Container><BgSprite id="bg" src=")" + file + R"(" flipX="true"/>)"
                       R"(<BgSprite id="plain" src=")" + file + R"("/></Container>)"),
              nullptr);
    auto* flipped = byId<BgSprite>("bg");
    ASSERT_NE(flipped, nullptr);
    EXPECT_TRUE(flipped->isFlippedX());
    EXPECT_FALSE(flipped->isFlippedY());
    EXPECT_EQ(flipped->getContentSize(), engine::Size(40, 30));
    auto* plain = byId<BgSprite>("plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->isFlippedX());

    engine::LogCapture log;
    buildXml(R"(<Container><BgSprite id="missing" src="no_such.png"/></Container>)");
    EXPECT_EQ(byId("missing"), nullptr);
}

}  // namespace
}  // namespace kavren
