/*
 * Checks that RoundUrlSprite shows a downloaded picture through a circular ClippingNode, ignores
 * answers that come too late or failed, and sizes its border from the border width. Pictures come
 * from the fixture's local server, and the tests that download call waitIdle before reading the
 * result, because displayUrl leaves the request pending.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/sprite/DrawNode.h"
#include "framework/cache/RoundUrlSprite.h"
#include "tests/framework/cache/CacheTestSupport.h"

namespace kavren::test {
namespace {

using RoundUrlSpriteTest = CacheTest;

TEST_F(RoundUrlSpriteTest, LoadedImageIsClippedRoundAndReplacesThePlaceholder) {
    std::string url = serveImage("/face.png", 52, 26);
    RoundUrlSprite* round = RoundUrlSprite::create(engine::Size(100, 100), "");
    director()->getRunningScene()->addChild(round);
    round->setPlaceHolder("ic_close_white.png");
    ASSERT_NE(round->getPlaceholderClip(), nullptr);
    round->displayUrl(url);
    waitIdle();

    engine::ClippingNode* clip = round->getImageClip();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(round->getPlaceholderClip(), nullptr);
    // The clipped area reaches 2 beyond the 100 by 100 node on each side, so it is 104 across.
    // That gives the picture centre (52, 52), the radius 52 and the 104 segments checked below.
    EXPECT_EQ(clip->getPosition(), engine::Vec2(-2, -2));
    EXPECT_TRUE(clip->isCascadeOpacityEnabled());
    ASSERT_EQ(clip->getChildren().size(), 1u);
    engine::Node* picture = clip->getChildren().at(0);
    EXPECT_FLOAT_EQ(picture->getScaleX(), 2.0f);  // min(104 / 52, 104 / 26)
    EXPECT_EQ(picture->getPosition(), engine::Vec2(52, 52));
    auto* stencil = dynamic_cast<engine::DrawNode*>(clip->getStencil());
    ASSERT_NE(stencil, nullptr);
    ASSERT_EQ(stencil->getPrimitives().size(), 1u);
    EXPECT_FLOAT_EQ(stencil->getPrimitives()[0].radius, 52);
    EXPECT_EQ(stencil->getPrimitives()[0].segments, 104u);

    round->setPlaceHolder("ic_close_white.png");  // ignored once an image shows
    EXPECT_EQ(round->getPlaceholderClip(), nullptr);
}

TEST_F(RoundUrlSpriteTest, StaleOrFailedAnswersChangeNothingAndReleaseTheNode) {
    std::string urlA = serveImage("/a.png", 10, 10);
    server.route("GET", "/gone.png", engine::test::Reply::text("no", 404));
    // The node is in no scene, so this reference is what keeps it alive once the tick has emptied
    // the autorelease pool.
    engine::RefPtr<RoundUrlSprite> round(RoundUrlSprite::create(engine::Size(50, 50), urlA));
    director()->tick(0);
    // This count includes the hold of the first request, still pending. The second request adds
    // another, so when both have ended the count is one lower than here.
    unsigned before = round->getReferenceCount();
    round->displayUrl(server.url("/gone.png"));
    waitIdle();
    EXPECT_EQ(round->getImageClip(), nullptr);
    EXPECT_EQ(round->getReferenceCount(), before - 1);  // both answers gave back their hold
}

TEST_F(RoundUrlSpriteTest, BorderIsScaledToTheWidthPlusTwiceTheBorder) {
    RoundUrlSprite* round = RoundUrlSprite::create(engine::Size(100, 100), "");
    round->setBorderRes("ic_close_white.png");
    EXPECT_EQ(round->getBorderSprite(), nullptr);  // no width yet
    round->setBorderWidth(5);
    engine::Sprite* border = round->getBorderSprite();
    ASSERT_NE(border, nullptr);
    float own = border->getContentSize().width;
    ASSERT_GT(own, 0);
    EXPECT_FLOAT_EQ(border->getScaleX(), 110 / own);
    EXPECT_EQ(border->getLocalZOrder(), RoundUrlSprite::kBorderZOrder);
    // A new width rescales the sprite already made instead of creating another: 100 + 2 * 10 =
    // 120.
    round->setBorderWidth(10);
    EXPECT_EQ(round->getBorderSprite(), border);
    EXPECT_FLOAT_EQ(border->getScaleX(), 120 / own);
}

}  // namespace
}  // namespace kavren::test
