/*
 * Checks how a sprite and its batch node choose a texture from a name, and how sprites learn which
 * batch texture they share. A sprite given a name tries an image file first and a sprite frame
 * second. The batch texture is passed down when a child is added below a batch, or below a sprite
 * that already has it, and is cleared on removal. Two textures, each with one frame, let the tests
 * tell by pointer which source was used.
 */
#include "framework/spine/LiveSprite.h"

#include <gtest/gtest.h>

#include "engine/media/TextureCache.h"
#include "framework/base/Kavren.h"
#include "tests/engine/sprite/SpriteTestSupport.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;
using kavren::LiveSpriteBatchNode;

// "leaf.png" is a trimmed frame, a 20 x 10 cut with offset (1, 1) in a 24 x 14 original, while
// "stone.png" fills its whole texture. Rect and offset therefore show whether frame data was
// applied.
class LiveSpriteTest : public engine::test::SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        sheet = makeTexture("sheet.png", 64, 64);
        addFrame("leaf.png", sheet, Rect(2, 2, 20, 10), Size(24, 14), Vec2(1, 1));
        other = makeTexture("other.png", 8, 8);
        addFrame("stone.png", other, Rect(0, 0, 8, 8), Size(8, 8));
    }

    engine::Texture2D* sheet = nullptr;
    engine::Texture2D* other = nullptr;
};

TEST_F(LiveSpriteTest, AFrameNameThatIsAlsoAnImageShowsTheImage) {
    makePng("leaf.png", 16, 12);  // a file and a frame of the same name
    // Starting from the stone frame makes sure the sprite has to change its texture.
    LiveSprite* sprite = LiveSprite::createWithSpriteFrame(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("stone.png"));
    ASSERT_NE(sprite, nullptr);
    sprite->setSpriteFrame("leaf.png");
    // The cache returns the same texture object for the same image, so comparing pointers is
    // enough. The rect is the whole 16 x 12 image, with nothing taken from the leaf frame.
    EXPECT_EQ(sprite->getTexture(), engine::TextureCache::getInstance()->addImage("leaf.png"));
    EXPECT_NE(sprite->getTexture(), sheet);
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 16, 12));
    EXPECT_EQ(sprite->getFrameOffset(), Vec2::ZERO);
    EXPECT_EQ(sprite->getContentSize(), Size(16, 12));
}

TEST_F(LiveSpriteTest, AFrameNameWithoutAnImageShowsTheFrame) {
    LiveSprite* sprite = LiveSprite::createWithTexture(other);
    ASSERT_NE(sprite, nullptr);
    sprite->setSpriteFrame("leaf.png");
    EXPECT_EQ(sprite->getTexture(), sheet);
    EXPECT_EQ(sprite->getTextureRect(), Rect(2, 2, 20, 10));
    EXPECT_EQ(sprite->getFrameOffset(), Vec2(1, 1));
    sprite->setSpriteFrame("nowhere.png");
    EXPECT_EQ(sprite->getTexture(), sheet) << "an unknown name changes nothing";
}

TEST_F(LiveSpriteTest, FactoriesAndTheRememberedFile) {
    makePng("bark.png", 6, 4);
    LiveSprite* fromFile = LiveSprite::create("bark.png");
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->getFile(), "bark.png");
    EXPECT_EQ(fromFile->getContentSize(), Size(6, 4));
    LiveSprite* cut = LiveSprite::createWithTexture(sheet, Rect(0, 0, 5, 7));
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->getTextureRect(), Rect(0, 0, 5, 7));
    // Only create(file) remembers a name; a sprite cut from a texture has none.
    EXPECT_EQ(cut->getFile(), "");
    EXPECT_EQ(LiveSprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(LiveSprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(LiveSprite::create("missing.png"), nullptr);
}

TEST_F(LiveSpriteTest, TheBatchTextureComesFromAFrameOrAnImage) {
    auto* byFrame = kavren::make<LiveSpriteBatchNode>(scene, "leaf.png");
    ASSERT_NE(byFrame, nullptr);
    EXPECT_EQ(byFrame->getTexture(), sheet);
    // No frame has this name, so the texture comes from the image; a name that is neither makes
    // the node creation fail.
    auto* byImage = kavren::make<LiveSpriteBatchNode>(scene, "other.png");
    ASSERT_NE(byImage, nullptr);
    EXPECT_EQ(byImage->getTexture(), other);
    EXPECT_EQ(kavren::make<LiveSpriteBatchNode>(scene, "missing.png"), nullptr);
}

TEST_F(LiveSpriteTest, ChildrenShareTheBatchTextureUntilTheyLeave) {
    auto* batch = kavren::make<LiveSpriteBatchNode>(scene, "leaf.png");
    LiveSprite* child = LiveSprite::createWithTexture(sheet);
    LiveSprite* grandchild = LiveSprite::createWithTexture(sheet);
    LiveSprite* loose = LiveSprite::createWithTexture(sheet);
    LiveSprite* underLoose = LiveSprite::createWithTexture(sheet);
    batch->addChild(child, 3);
    // The order matters: child is already below the batch here, so the grandchild gets the texture
    // on being added. loose has none to pass on to its own child.
    child->addChild(grandchild);
    loose->addChild(underLoose);
    EXPECT_EQ(child->getBatchTexture(), sheet);
    EXPECT_EQ(grandchild->getBatchTexture(), sheet) << "through a sprite that has the batch texture";
    EXPECT_EQ(underLoose->getBatchTexture(), nullptr) << "the parent has no batch texture";
    EXPECT_EQ(child->getLocalZOrder(), 3);

    // The grandchild leaves while its parent still has the batch texture, so its value is cleared
    // by its own removal.
    grandchild->removeFromParent();
    EXPECT_EQ(grandchild->getBatchTexture(), nullptr);
    batch->removeChild(child);  // the parent's way out clears it too
    EXPECT_EQ(child->getBatchTexture(), nullptr);
}

TEST_F(LiveSpriteTest, CheckSpriteFrameInBatch) {
    auto* batch = kavren::make<LiveSpriteBatchNode>(scene, "leaf.png");
    LiveSprite* child = LiveSprite::createWithTexture(sheet);
    EXPECT_FALSE(child->checkSpriteFrameInBatch("leaf.png")) << "no batch texture yet";
    batch->addChild(child);
    struct Case {
        const char* frame;
        bool inBatch;
    };
    // The answer depends on the texture of the frame: leaf lies on the batch's sheet, stone on
    // another texture, and the last name has no frame.
    const Case cases[] = {{"leaf.png", true}, {"stone.png", false}, {"missing.png", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(batch->checkSpriteFrameInBatch(c.frame), c.inBatch) << c.frame;
        EXPECT_EQ(child->checkSpriteFrameInBatch(c.frame), c.inBatch) << c.frame;
    }
}

}  // namespace
