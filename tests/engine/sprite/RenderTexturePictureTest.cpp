// A render texture's picture as the sprites that show it: found from its texture while the
// render texture lives, turned over unless flipped vertically, and covering only what was drawn
// into it when it is a clipping stencil.
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/DrawNode.h"
#include "engine/sprite/RenderTexture.h"
#include "engine/sprite/Sprite.h"
#include "tests/engine/sprite/SpriteTestSupport.h"

namespace engine::test {
namespace {

class RenderTexturePictureTest : public SpriteTest {};

TEST_F(RenderTexturePictureTest, ATextureLeadsBackToItsRenderTextureWhileItLives) {
    RefPtr<RenderTexture> target = RenderTexture::create(20, 10);
    ASSERT_TRUE(target);
    Texture2D* texture = target->getTexture();
    EXPECT_EQ(RenderTexture::forTexture(texture), target.get());
    EXPECT_EQ(RenderTexture::forTexture(nullptr), nullptr);
    RefPtr<Sprite> plain = Sprite::create();
    EXPECT_EQ(RenderTexture::forTexture(plain->getTexture()), nullptr);
    RefPtr<Texture2D> kept = texture;
    target = nullptr;
    tick(0);  // the autorelease pool lets it go
    EXPECT_EQ(RenderTexture::forTexture(kept.get()), nullptr);
}

TEST_F(RenderTexturePictureTest, AStencilOfThePictureCoversWhatWasDrawnTheRightWayUp) {
    // 40 x 40; a square in the lower left quarter, seen through a sprite scaled to twice the size.
    RenderTexture* target = RenderTexture::create(40, 40);
    auto* shape = DrawNode::create();
    shape->drawSolidRect({0, 0}, {20, 20}, Color4F(0, 0, 0, 1));
    auto* outline = DrawNode::create();
    outline->drawLine({0, 39}, {40, 39}, Color4F(0, 0, 0, 1));
    target->begin();
    shape->visit();
    outline->visit();
    target->end();

    struct Case {
        const char* name;
        bool flippedY;
        Vec2 inside, outside;  // world points, the clip at the origin
    };
    const Case cases[] = {
        {"flipped: upright", true, {10, 10}, {10, 70}},
        {"not flipped: upside down", false, {10, 70}, {10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* stencil = Sprite::createWithTexture(target->getTexture());
        ASSERT_NE(stencil, nullptr);
        stencil->setFlippedY(c.flippedY);
        stencil->setAnchorPoint({0, 0});
        stencil->setScale(2);
        ClippingNode* clip = ClippingNode::create(stencil);
        EXPECT_TRUE(clip->containsWorldPoint(c.inside));
        EXPECT_FALSE(clip->containsWorldPoint(c.outside));
        // Lines have no area; the other quarters stay uncovered.
        EXPECT_FALSE(clip->containsWorldPoint({70, 70}));
        EXPECT_FALSE(clip->containsWorldPoint({70, 10}));
    }

    // Cleared, it covers nothing.
    target->clear(0, 0, 0, 0);
    Sprite* stencil = Sprite::createWithTexture(target->getTexture());
    stencil->setFlippedY(true);
    stencil->setAnchorPoint({0, 0});
    EXPECT_FALSE(ClippingNode::create(stencil)->containsWorldPoint({5, 5}));
}

}  // namespace
}  // namespace engine::test
