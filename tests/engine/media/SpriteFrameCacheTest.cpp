/*
 * Loads sprite sheets into SpriteFrameCache and checks the frames that can then be looked up by
 * name, together with the texture they share through TextureCache. Sheets come from a bundled
 * asset, from packSheet and writeSheet, or from property list text written in the test. Both
 * caches are shared instances, so the fixture destroys them after each test to keep frames and
 * textures from leaking into the next. The last tests cover removal, reference counts, separate
 * cache instances and FrameAnimation, which is built from cached frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/media/FrameAnimation.h"
#include "engine/media/ImageEncoder.h"
#include "engine/media/Plist.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/SpriteSheetWriter.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

class SpriteFrameCacheTest : public test::EngineTest {
protected:
    // Goes from holders to what they hold: first the objects waiting in the autorelease pool, then
    // the frame cache, whose frames keep references to textures, then the texture cache. The base
    // class comes last, after the engine objects of the test are gone.
    void TearDown() override {
        AutoreleasePool::current().clear();
        SpriteFrameCache::destroyInstance();
        TextureCache::destroyInstance();
        EngineTest::TearDown();
    }
    SpriteFrameCache* frames() { return SpriteFrameCache::getInstance(); }

    // Gives a white 64 x 64 texture registered under `key`, made by encoding a PNG and loading it
    // again so that no asset is needed. The caller gets a plain pointer and does not release it.
    // Use different keys where a test needs to tell textures apart.
    Texture2D* someTexture(const std::string& key = "tex") {
        std::vector<uint8_t> rgba(64 * 64 * 4, 255);
        Data png = encodePng(rgba.data(), 64, 64);
        Image image;
        image.initWithImageData(png.getBytes(), png.getSize());
        return TextureCache::getInstance()->addImage(&image, key);
    }
};

// A game-side cache that keeps a level's frames apart from the shared ones.
class LevelFrameCache : public SpriteFrameCache {};

TEST_F(SpriteFrameCacheTest, SheetWithPngGivesNamedFramesWithUntrimmedSizes) {
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("media/sheet.plist"));
    EXPECT_TRUE(frames()->isSpriteFramesWithFileLoaded("media/sheet.plist"));
    // The texture is found under the path of the picture beside the property list, which is the
    // key the sheet loader registered it with.
    Texture2D* texture = TextureCache::getInstance()->getTextureForKey("media/sheet.png");
    ASSERT_NE(texture, nullptr);

    SpriteFrame* hero = frames()->getSpriteFrameByName("hero.png");
    ASSERT_NE(hero, nullptr);
    // The rectangle has the trimmed size as packed, and the original size is that of the picture
    // before trimming. Code that lays out sprites by the wrong one of the two would shift trimmed
    // frames.
    EXPECT_EQ(hero->getRect().size, Size(30, 40));
    EXPECT_EQ(hero->getOriginalSize(), Size(40, 50));
    EXPECT_EQ(hero->getTexture(), texture);
    SpriteFrame* coin = frames()->getSpriteFrameByName("coin.png");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->getOriginalSize(), Size(16, 16));
    EXPECT_EQ(frames()->getSpriteFrameByName("nobody.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, PackedSheetFramesSitWhereTheWriterPutThem) {
    // The two numbers after width and height are the untrimmed size. Zeros mean that the frame was
    // not trimmed, so "a.png" comes back as 50 x 20 while "b.png" is 30 x 60 with an original size
    // of 40 x 64.
    std::vector<SheetFrame> spec = {
        {"a.png", 50, 20, 0, 0, Color4B(255, 0, 0, 255)},
        {"b.png", 30, 60, 40, 64, Color4B(0, 255, 0, 255)},
        {"c.png", 90, 10, 0, 0, Color4B(0, 0, 255, 128)},
    };
    SheetLayout layout;
    ASSERT_TRUE(packSheet(spec, 100, 2, layout));
    std::string plist = writablePath() + "sheets/packed.plist";
    // The directory is made first, because the sheet's two files are written into it.
    ASSERT_TRUE(FileUtils::getInstance()->createDirectory(writablePath() + "sheets"));
    ASSERT_TRUE(writeSheet(layout, plist, writablePath() + "sheets/packed.webp"));

    ASSERT_TRUE(frames()->addSpriteFramesWithFile(plist));
    Texture2D* texture = TextureCache::getInstance()->getTextureForKey(writablePath() + "sheets/packed.webp");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), Size(static_cast<float>(layout.width), static_cast<float>(layout.height)));
    // Expected positions are taken from the layout and not written out, so the packing may change
    // without breaking this test. What must hold is that each frame is read back where it was
    // placed and lies within the sheet.
    for (const auto& placed : layout.frames) {
        SCOPED_TRACE(placed.frame.name);
        SpriteFrame* frame = frames()->getSpriteFrameByName(placed.frame.name);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getRect(), Rect(static_cast<float>(placed.x), static_cast<float>(placed.y),
                                         static_cast<float>(placed.frame.width),
                                         static_cast<float>(placed.frame.height)));
        EXPECT_LE(placed.x + placed.frame.width, layout.width);
        EXPECT_LE(placed.y + placed.frame.height, layout.height);
    }
    EXPECT_EQ(frames()->getSpriteFrameByName("b.png")->getOriginalSize(), Size(40, 64));
    EXPECT_EQ(frames()->getSpriteFrameByName("a.png")->getOriginalSize(), Size(50, 20));
}

// Takes the same route as the packed sheet above but with an ASTC picture, chosen by the extension
// given to writeSheet. The texture must report the layout's size, since frame rectangles are
// measured in those pixels.
TEST_F(SpriteFrameCacheTest, ASheetOnACompressedAtlasLoadsItsFrames) {
    SheetLayout layout;
    ASSERT_TRUE(packSheet({{"x.png", 40, 30, 0, 0, Color4B(255, 0, 0, 255)}, {"y.png", 20, 50, 0, 0, Color4B::WHITE}}, 256,
                          2, layout));
    ASSERT_TRUE(FileUtils::getInstance()->createDirectory(writablePath() + "sheets"));
    const std::string plist = writablePath() + "sheets/packed.plist";
    ASSERT_TRUE(writeSheet(layout, plist, writablePath() + "sheets/packed.astc"));

    ASSERT_TRUE(frames()->addSpriteFramesWithFile(plist));
    Texture2D* texture = TextureCache::getInstance()->getTextureForKey(writablePath() + "sheets/packed.astc");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), Size(static_cast<float>(layout.width), static_cast<float>(layout.height)));
    // Stops the test if the frame is absent, as the next line dereferences it.
    ASSERT_NE(frames()->getSpriteFrameByName("y.png"), nullptr);
    EXPECT_EQ(frames()->getSpriteFrameByName("y.png")->getTexture(), texture);
}

TEST_F(SpriteFrameCacheTest, ReadsEveryPackerLayout) {
    struct Case {
        const char* name;
        // The text built from this body has no metadata, so the loader has to recognise the layout
        // from the keys of the frame itself.
        std::string frame;  // the frame's dictionary body
        Rect rect;
        bool rotated;
        Vec2 offset;
        // Always positive, even where the sheet is not: format 0 writes an original width of -8
        // and 8 is expected. Where a sheet gives no source size, the size of the rectangle is
        // used, 9 x 7 in the last case.
        Size original;
    } cases[] = {
        {"format 0",
         "<key>x</key><integer>3</integer><key>y</key><integer>5</integer><key>width</key><integer>7</integer>"
         "<key>height</key><integer>9</integer><key>offsetX</key><real>0.5</real><key>offsetY</key>"
         "<real>-1.5</real><key>originalWidth</key><integer>-8</integer><key>originalHeight</key>"
         "<integer>10</integer>",
         Rect(3, 5, 7, 9), false, Vec2(0.5f, -1.5f), Size(8, 10)},
        {"format 1",
         "<key>frame</key><string>{{1,2},{3,4}}</string><key>offset</key><string>{0,1}</string>"
         "<key>sourceSize</key><string>{5,6}</string>",
         Rect(1, 2, 3, 4), false, Vec2(0, 1), Size(5, 6)},
        {"format 2 rotated",
         "<key>frame</key><string>{{10,20},{30,40}}</string><key>offset</key><string>{-2,3}</string>"
         "<key>rotated</key><true/><key>sourceColorRect</key><string>{{0,0},{30,40}}</string>"
         "<key>sourceSize</key><string>{34,46}</string>",
         Rect(10, 20, 30, 40), true, Vec2(-2, 3), Size(34, 46)},
        {"format 3",
         "<key>textureRect</key><string>{{4,8},{12,16}}</string><key>spriteOffset</key><string>{1.5,-0.5}</string>"
         "<key>textureRotated</key><true/><key>spriteSize</key><string>{12,16}</string>"
         "<key>spriteSourceSize</key><string>{14,18}</string>",
         Rect(4, 8, 12, 16), true, Vec2(1.5f, -0.5f), Size(14, 18)},
        {"no source size", "<key>frame</key><string>{{0,0},{9,7}}</string>", Rect(0, 0, 9, 7), false, Vec2(0, 0),
         Size(9, 7)},
    };
    Texture2D* texture = someTexture();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = "<plist><dict><key>frames</key><dict><key>f</key><dict>" + c.frame +
                           "</dict></dict></dict></plist>";
        // Each case adds a frame under the same name "f" without emptying the cache, so a later
        // sheet must replace the earlier frame. If the old one were kept, the second case would
        // already fail on its rectangle.
        ASSERT_TRUE(frames()->addSpriteFramesWithFileContent(text, texture));
        SpriteFrame* frame = frames()->getSpriteFrameByName("f");
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getRect(), c.rect);
        // For a rotated frame the rectangle keeps the size written in the sheet, 30 x 40 in the
        // format 2 case. Width and height are not swapped; the flag alone carries the rotation.
        EXPECT_EQ(frame->isRotated(), c.rotated);
        EXPECT_EQ(frame->getOffset(), c.offset);
        EXPECT_EQ(frame->getOriginalSize(), c.original);
        EXPECT_EQ(frame->getTexture(), texture);
    }
}

TEST_F(SpriteFrameCacheTest, AliasesNameTheSameFrame) {
    std::string text =
        "<plist><dict><key>frames</key><dict><key>p1_a.png</key><dict><key>aliases</key><array>"
        "<string>alias.png</string></array><key>textureRect</key><string>{{0,0},{2,2}}</string></dict>"
        "</dict></dict></plist>";
    ASSERT_TRUE(frames()->addSpriteFramesWithFileContent(text, someTexture()));
    // Checked before the comparison, since two failed lookups would both give null and compare
    // equal.
    EXPECT_NE(frames()->getSpriteFrameByName("alias.png"), nullptr);
    EXPECT_EQ(frames()->getSpriteFrameByName("alias.png"), frames()->getSpriteFrameByName("p1_a.png"));
}

TEST_F(SpriteFrameCacheTest, WithoutMetadataTheTextureIsThePlistNameWithPng) {
    std::vector<uint8_t> rgba(8 * 8 * 4, 7);
    ASSERT_TRUE(savePngFile(writablePath() + "plain.png", rgba.data(), 8, 8));
    // No metadata entry names a picture here, so the loader has to derive it: plain.plist leads to
    // plain.png in the same directory.
    nlohmann::json sheet = {{"frames", {{"dot", {{"frame", "{{0,0},{8,8}}"}}}}}};
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(writePlist(sheet), writablePath() + "plain.plist"));
    ASSERT_TRUE(frames()->addSpriteFramesWithFile(writablePath() + "plain.plist"));
    SpriteFrame* dot = frames()->getSpriteFrameByName("dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->getTexture(), TextureCache::getInstance()->getTextureForKey(writablePath() + "plain.png"));
}

TEST_F(SpriteFrameCacheTest, BadSheetsAddNothing) {
    // Well-formed and with a valid frame, so the missing picture is the one reason for loading it
    // to fail. The log must name that picture, and the sheet must not count as loaded.
    nlohmann::json orphan = {{"frames", {{"lost", {{"frame", "{{0,0},{1,1}}"}}}}},
                             {"metadata", {{"textureFileName", "nowhere.png"}}}};
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(writePlist(orphan), writablePath() + "orphan.plist"));
    LogCapture capture;
    EXPECT_FALSE(frames()->addSpriteFramesWithFile(writablePath() + "orphan.plist"));
    EXPECT_TRUE(capture.contains("nowhere.png"));
    EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded(writablePath() + "orphan.plist"));
    EXPECT_FALSE(frames()->addSpriteFramesWithFile("media/none.plist"));
    EXPECT_FALSE(frames()->addSpriteFramesWithFileContent("<plist><dict/>", someTexture()));
    EXPECT_FALSE(frames()->addSpriteFramesWithFileContent("<plist><array/></plist>", someTexture()));
    // The same content is refused when the caller passes no texture, because a frame needs one.
    EXPECT_FALSE(frames()->addSpriteFramesWithFileContent(writePlist(orphan), nullptr));
    // Checked once after all five refused calls, so a frame left behind by any of them is noticed.
    EXPECT_EQ(frames()->getSpriteFrameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, FramesWithoutARectangleAreSkipped) {
    std::string text =
        "<plist><dict><key>frames</key><dict>"
        "<key>good</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>"
        "<key>short</key><dict><key>frame</key><string>{{0,0},{4}}</string></dict>"
        "<key>odd</key><string>not a dictionary</string>"
        "</dict></dict></plist>";
    // A bad entry costs just that entry, unlike a bad sheet: the call still succeeds.
    // "{{0,0},{4}}" has three numbers where a rectangle needs four, and "odd" is not a dictionary
    // at all.
    EXPECT_TRUE(frames()->addSpriteFramesWithFileContent(text, someTexture()));
    EXPECT_EQ(frames()->getSpriteFrameCount(), 1u);
    EXPECT_NE(frames()->getSpriteFrameByName("good"), nullptr);
}

TEST_F(SpriteFrameCacheTest, RemovalByNameTextureAndAll) {
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("media/sheet.plist"));
    Texture2D* other = someTexture("other");
    frames()->addSpriteFrame(SpriteFrame::create(other, Rect(0, 0, 4, 4)), "mine");
    // Two frames from the sheet plus the one added by hand on another texture.
    EXPECT_EQ(frames()->getSpriteFrameCount(), 3u);

    frames()->removeSpriteFrameByName("coin.png");
    EXPECT_EQ(frames()->getSpriteFrameByName("coin.png"), nullptr);
    // Removing a single frame leaves the sheet marked as loaded, although it is no longer
    // complete. Removing the frames of its texture, as done next, clears the mark and leaves
    // "mine" alone because that frame uses another texture.
    EXPECT_TRUE(frames()->isSpriteFramesWithFileLoaded("media/sheet.plist"));

    frames()->removeSpriteFramesFromTexture(TextureCache::getInstance()->getTextureForKey("media/sheet.png"));
    EXPECT_EQ(frames()->getSpriteFrameByName("hero.png"), nullptr);
    EXPECT_NE(frames()->getSpriteFrameByName("mine"), nullptr);
    EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded("media/sheet.plist"));

    frames()->removeSpriteFrames();
    EXPECT_EQ(frames()->getSpriteFrameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, FramesHoldTheirTextureBeyondTheTextureCache) {
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("media/sheet.plist"));
    // The RefPtr holds a reference of its own. A plain pointer would dangle once the cache and the
    // pool have let go of the frame.
    RefPtr<SpriteFrame> hero = frames()->getSpriteFrameByName("hero.png");
    TextureCache::getInstance()->removeAllTextures();
    frames()->removeSpriteFrames();
    AutoreleasePool::current().clear();  // the other frame goes; only `hero` holds the texture now
    ASSERT_NE(hero->getTexture(), nullptr);
    EXPECT_EQ(hero->getTexture()->getContentSize(), Size(48, 40));
    // A count of 1 shows that the frame is the last holder, so neither cache nor pool kept a
    // hidden reference.
    EXPECT_EQ(hero->getTexture()->getReferenceCount(), 1u);
}

TEST_F(SpriteFrameCacheTest, ExtraInstancesAreSeparateFromTheSharedCache) {
    // Made with new, so the test owns the reference, has to call init() itself and gives the
    // object up with release(). The shared instance is never touched by the loading, which the
    // lookups through frames() confirm.
    auto* level = new LevelFrameCache();
    ASSERT_TRUE(level->init());
    ASSERT_TRUE(level->addSpriteFramesWithFile("media/sheet.plist"));
    EXPECT_NE(level->getSpriteFrameByName("hero.png"), nullptr);
    EXPECT_EQ(frames()->getSpriteFrameByName("hero.png"), nullptr);
    EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded("media/sheet.plist"));
    level->release();
}

TEST_F(SpriteFrameCacheTest, FrameAnimationKeepsFramesDelayAndLoops) {
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("media/sheet.plist"));
    Vector<SpriteFrame*> list;
    list.pushBack(frames()->getSpriteFrameByName("hero.png"));
    list.pushBack(frames()->getSpriteFrameByName("coin.png"));
    FrameAnimation* animation = FrameAnimation::create(list, 0.25f, 3);
    ASSERT_NE(animation, nullptr);
    animation->addSpriteFrame(frames()->getSpriteFrameByName("hero.png"));
    // A null frame is ignored, whereas the repeated hero frame counts again, so the list has three
    // entries.
    animation->addSpriteFrame(nullptr);
    EXPECT_EQ(animation->getFrames().size(), 3u);
    EXPECT_EQ(animation->getFrames().at(1), frames()->getSpriteFrameByName("coin.png"));
    // The duration is the number of frames times the delay, 3 * 0.25 = 0.75, for one pass; the 3
    // loops are not multiplied in. It follows a later change of the delay: 3 * 0.1 = 0.3.
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.75f);
    EXPECT_EQ(animation->getLoops(), 3u);
    animation->setDelayPerUnit(0.1f);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.3f);
}

}  // namespace
}  // namespace engine
