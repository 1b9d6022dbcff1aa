/*
 * Exercises sprites from every kind of source, then the texture references they hold and the batch
 * node that draws them together. The fixture registers a trimmed and an untrimmed frame on one
 * sheet, which lets tests tell a frame's full size from the part stored in the texture. Tables of
 * factory functions run the same checks over many ways to make a sprite, including those that must
 * fail with null and a log line. The reference tests call tick(0) to empty the autorelease pool,
 * since counts read earlier would include temporary owners.
 */
#include "engine/sprite/Sprite.h"

#include <functional>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprite/ParticleSystem.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/SpriteBatchNode.h"
#include "tests/engine/sprite/SpriteTestSupport.h"

namespace engine::test {
namespace {

class SpriteNodeTest : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        sheet = makeTexture("sheet.png", 64, 64);
        ASSERT_NE(sheet, nullptr);
        // Trimmed: 20 x 30 of a 24 x 34 picture, shifted by (1, -1).
        addFrame("hero.png", sheet, Rect(2, 2, 20, 30), Size(24, 34), Vec2(1, -1));
        // An untrimmed frame for contrast: its size equals its rect, and it shares the sheet with
        // the trimmed one.
        addFrame("coin.png", sheet, Rect(30, 2, 16, 16), Size(16, 16));
    }

    Texture2D* sheet = nullptr;
};

TEST_F(SpriteNodeTest, SpriteFromFrameNameHasTheUntrimmedSize) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("hero.png");
    ASSERT_NE(sprite, nullptr);
    // The content size is the picture before trimming, so layout does not depend on how the frame
    // was packed. The texture rect holds only the stored 20 x 30.
    EXPECT_EQ(sprite->getContentSize(), Size(24, 34));
    EXPECT_EQ(sprite->getTextureRect(), Rect(2, 2, 20, 30));
    EXPECT_EQ(sprite->getFrameOffset(), Vec2(1, -1));
    EXPECT_EQ(sprite->getTexture(), sheet);
    EXPECT_EQ(sprite->getResourceName(), "hero.png");
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    EXPECT_EQ(sprite->getDescription(), "Sprite");
}

TEST_F(SpriteNodeTest, FactoriesSizeTheSpriteByWhatItShows) {
    makePng("bar.png", 40, 12);
    struct Case {
        const char* what;
        // A function rather than a finished sprite, so each one is made inside the loop under its
        // own trace message.
        std::function<Sprite*()> make;
        Size size;
        Rect rect;
        bool rotated;
        std::string resource;
    };
    // The resource name tells the source: a file gives its own name, while a texture or a frame
    // object gives the sheet's path. The rotated case keeps the size 5 x 9 as passed, without
    // swapping the sides.
    const Case cases[] = {
        {"file", [] { return Sprite::create("bar.png"); }, {40, 12}, {0, 0, 40, 12}, false, "bar.png"},
        {"file and rect", [] { return Sprite::create("bar.png", Rect(4, 2, 10, 6)); }, {10, 6}, {4, 2, 10, 6}, false,
         "bar.png"},
        {"texture", [this] { return Sprite::createWithTexture(sheet); }, {64, 64}, {0, 0, 64, 64}, false,
         sheet->getPath()},
        {"texture rect rotated", [this] { return Sprite::createWithTexture(sheet, Rect(8, 8, 5, 9), true); },
         {5, 9}, {8, 8, 5, 9}, true, sheet->getPath()},
        {"frame", [] { return Sprite::createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName("hero.png")); },
         {24, 34}, {2, 2, 20, 30}, false, sheet->getPath()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite* sprite = c.make();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), c.size);
        EXPECT_EQ(sprite->getTextureRect(), c.rect);
        EXPECT_EQ(sprite->isTextureRectRotated(), c.rotated);
        EXPECT_EQ(sprite->getResourceName(), c.resource);
    }
}

TEST_F(SpriteNodeTest, MissingOrBrokenPicturesGiveNull) {
    // This file exists but cannot be decoded, which is a different failure from a missing file.
    FileUtils::getInstance()->writeStringToFile("not a picture", "broken.png");
    // The root plist element is never closed, so parsing fails after the file was found.
    FileUtils::getInstance()->writeStringToFile("<plist><dict><key>a</key></dict>", "broken.plist");
    struct Case {
        const char* what;
        // The factories return different types, and Node is the base they share.
        std::function<Node*()> make;
    };
    const Case cases[] = {
        {"sprite file", [] { return Sprite::create("missing.png"); }},
        {"sprite broken file", [] { return Sprite::create("broken.png"); }},
        {"sprite empty name", [] { return Sprite::create(""); }},
        {"sprite frame name", [] { return Sprite::createWithSpriteFrameName("missing.png"); }},
        {"sprite null frame", [] { return Sprite::createWithSpriteFrame(nullptr); }},
        {"sprite null texture", [] { return Sprite::createWithTexture(nullptr); }},
        {"nine-slice file", [] { return Scale9Sprite::create("missing.png", Rect(1, 1, 2, 2)); }},
        {"nine-slice frame name", [] { return Scale9Sprite::createWithSpriteFrameName("missing.png"); }},
        {"batch file", [] { return SpriteBatchNode::create("missing.png"); }},
        {"particle file", [] { return ParticleSystemQuad::create("missing.plist"); }},
        {"particle broken file", [] { return ParticleSystemQuad::create("broken.plist"); }},
        {"particle picture as file", [] { return ParticleSystem::create("sheet.png"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so a line logged by one failure cannot satisfy the check of
        // the next.
        LogCapture logs;
        EXPECT_EQ(c.make(), nullptr);
        EXPECT_FALSE(logs.lines().empty());
    }
}

TEST_F(SpriteNodeTest, EmptySpriteTakesAPictureLater) {
    Sprite* sprite = Sprite::create();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
    EXPECT_EQ(sprite->getSpriteFrame(), nullptr);

    sprite->setSpriteFrame("coin.png");
    EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
    EXPECT_EQ(sprite->getResourceName(), "coin.png");

    {
        // The block limits the capture to this one failed lookup.
        LogCapture logs;
        sprite->setSpriteFrame("nothing.png");  // unknown: nothing changes
        EXPECT_TRUE(logs.contains("nothing.png"));
    }
    EXPECT_EQ(sprite->getResourceName(), "coin.png");
    EXPECT_EQ(sprite->getTextureRect(), Rect(30, 2, 16, 16));

    makePng("wide.png", 50, 20);
    // A sprite already in use can be initialised again. Picture, size and resource name are all
    // replaced.
    EXPECT_TRUE(sprite->initWithFile("wide.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(50, 20));
    EXPECT_EQ(sprite->getResourceName(), "wide.png");

    sprite->setFlippedX(true);
    // A new rect resizes the sprite to 10 x 10 but leaves the flip set before it alone.
    sprite->setTextureRect(Rect(0, 0, 10, 10));
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_FALSE(sprite->isFlippedY());
    EXPECT_EQ(sprite->getContentSize(), Size(10, 10));
}

TEST_F(SpriteNodeTest, FrameOfASpriteDescribesWhatItShows) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("hero.png");
    ASSERT_NE(sprite, nullptr);
    SpriteFrame* frame = sprite->getSpriteFrame();
    ASSERT_NE(frame, nullptr);
    // The frame handed out matches what the sprite shows, including the untrimmed size.
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));
    EXPECT_EQ(frame->getOriginalSize(), Size(24, 34));

    Sprite* other = Sprite::create();
    // A frame taken from one sprite can be given to another, and both then count as showing it.
    other->setSpriteFrame(frame);
    EXPECT_EQ(other->getContentSize(), Size(24, 34));
    EXPECT_TRUE(other->isFrameDisplayed(frame));
    // This frame lies on the same sheet, so sharing a texture is not enough to count as displayed.
    // The rect must match too.
    EXPECT_FALSE(other->isFrameDisplayed(SpriteFrameCache::getInstance()->getSpriteFrameByName("coin.png")));
}

TEST_F(SpriteNodeTest, SpriteHoldsExactlyOneTextureReference) {
    Texture2D* first = makeTexture("first.png", 8, 8);
    Texture2D* second = makeTexture("second.png", 8, 8);
    // The later counts rest on this starting point. With any other holder at this moment they
    // would all be off.
    ASSERT_EQ(first->getReferenceCount(), 1u);  // the cache's

    Sprite* sprite = Sprite::create("first.png");
    scene->addChild(sprite);
    // Empties the pool, so that the scene alone keeps the sprite alive. Removing it further down
    // then really frees it.
    tick(0);
    // One reference from the cache and one from the sprite.
    EXPECT_EQ(first->getReferenceCount(), 2u);

    sprite->setTexture("second.png");
    // Changing the picture gives up the old texture at once, with no tick needed.
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(second->getReferenceCount(), 2u);
    sprite->setTexture(second);  // the same texture again changes nothing
    EXPECT_EQ(second->getReferenceCount(), 2u);

    sprite->removeFromParent();
    tick(0);
    EXPECT_EQ(second->getReferenceCount(), 1u);
}

TEST_F(SpriteNodeTest, SpriteFromAFrameAddsOneReferenceAndItsFrameCopiesGoWithThePool) {
    // Clears temporary objects left by the setup before the starting count is read.
    tick(0);
    // Measured rather than written as a number, because the frames on this sheet can hold
    // references to it too.
    unsigned before = sheet->getReferenceCount();
    Sprite* sprite = Sprite::createWithSpriteFrameName("hero.png");
    scene->addChild(sprite);
    sprite->getSpriteFrame();  // an autoreleased copy holds the texture until the pool empties
    tick(0);
    // Only the sprite's own reference is left. The copy from getSpriteFrame has gone with the
    // pool.
    EXPECT_EQ(sheet->getReferenceCount(), before + 1);
    sprite->removeFromParent();
    tick(0);
    EXPECT_EQ(sheet->getReferenceCount(), before);
}

TEST_F(SpriteNodeTest, BatchNodeTakesOnlySpritesOfItsTexture) {
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(sheet, 2);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getDescription(), "SpriteBatchNode");
    EXPECT_EQ(batch->getTexture(), sheet);

    // One child more than the capacity of 2, so the batch has to grow to 3. The tags are 10, 11
    // and 12.
    for (int i = 0; i < 3; ++i) batch->addChild(Sprite::createWithSpriteFrameName("coin.png"), i, 10 + i);
    EXPECT_EQ(batch->getChildrenCount(), 3u);
    EXPECT_EQ(batch->getCapacity(), 3u);
    auto* tile = dynamic_cast<Sprite*>(batch->getChildByTag(11));
    ASSERT_NE(tile, nullptr);
    // The child knows its batch node, not just the other way round.
    EXPECT_EQ(tile->getBatchNode(), batch);

    LogCapture logs;
    // Refused for its texture, and the plain node after it for not being a sprite. Each leaves the
    // child count at 3 and logs once, which makes 2 lines.
    batch->addChild(Sprite::createWithTexture(makeTexture("other.png", 4, 4)));
    batch->addChild(Node::create());
    EXPECT_EQ(batch->getChildrenCount(), 3u);
    EXPECT_EQ(logs.count("SpriteBatchNode"), 2u);

    makePng("tiles.png", 32, 32);
    SpriteBatchNode* fromFile = SpriteBatchNode::create("tiles.png");
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->getTexture()->getContentSize(), Size(32, 32));
}

}  // namespace
}  // namespace engine::test
