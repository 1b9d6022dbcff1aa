/*
 * Covers nine-slice sprites, whose size can differ from their picture's, and clipping nodes, whose
 * stencil decides which world points show. The nine-slice fixture registers two frames of
 * different sizes on one sheet, so that swapping frames shows which properties follow the picture
 * and which stay. The clipping tests query containsWorldPoint instead of drawn pixels, with points
 * chosen on both sides of the stencil's edges. Stencil tests also check that it enters and leaves
 * the running scene with its clipping node.
 */
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/DrawNode.h"
#include "engine/sprite/Scale9Sprite.h"
#include "tests/engine/sprite/SpriteTestSupport.h"

namespace engine::test {
namespace {

class NineSliceTest : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        sheet = makeTexture("ui.png", 128, 128);
        ASSERT_NE(sheet, nullptr);
        // The two frames differ in both width and height, so a size wrongly taken from the new
        // picture shows up on either axis.
        addFrame("btn_nor.png", sheet, Rect(0, 0, 60, 30), Size(60, 30));
        addFrame("btn_click.png", sheet, Rect(0, 40, 90, 45), Size(90, 45));
    }

    Texture2D* sheet = nullptr;
};

TEST_F(NineSliceTest, KeepsInsetsAndPreferredSizeAcrossSetSpriteFrame) {
    auto* nine = Scale9Sprite::createWithSpriteFrameName("btn_nor.png", Rect(20, 10, 4, 4));
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->getContentSize(), Size(60, 30));
    // From here on the size is set by hand, and a change of picture must not undo it.
    nine->setPreferredSize(Size(300, 96));

    nine->setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName("btn_click.png"));
    EXPECT_EQ(nine->getContentSize(), Size(300, 96));
    EXPECT_EQ(nine->getPreferredSize(), Size(300, 96));
    EXPECT_EQ(nine->getCapInsets(), Rect(20, 10, 4, 4));
    // The original size and the texture rect do follow the new picture, unlike the preferred size
    // and the insets.
    EXPECT_EQ(nine->getOriginalSize(), Size(90, 45));
    EXPECT_EQ(nine->getTextureRect(), Rect(0, 40, 90, 45));

    nine->setSpriteFrame("btn_nor.png");  // by name too
    EXPECT_EQ(nine->getContentSize(), Size(300, 96));
    EXPECT_EQ(nine->getResourceName(), "btn_nor.png");

    // A new init is a new picture at its own size.
    ASSERT_TRUE(nine->initWithSpriteFrameName("btn_click.png", Rect(5, 5, 1, 1)));
    // The 300 x 96 set earlier is forgotten and the insets are replaced, because init starts over
    // where setSpriteFrame keeps them.
    EXPECT_EQ(nine->getContentSize(), Size(90, 45));
    EXPECT_EQ(nine->getCapInsets(), Rect(5, 5, 1, 1));
}

TEST_F(NineSliceTest, ZeroInsetsMeanTheMiddleThirds) {
    struct Case {
        const char* frame;
        Rect insets;
    };
    // Without insets the centre is the middle third on each axis: 60 / 3 = 20 and 30 / 3 = 10,
    // then 90 / 3 = 30 and 45 / 3 = 15.
    const Case cases[] = {{"btn_nor.png", {20, 10, 20, 10}}, {"btn_click.png", {30, 15, 30, 15}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        auto* nine = Scale9Sprite::createWithSpriteFrameName(c.frame);
        ASSERT_NE(nine, nullptr);
        EXPECT_EQ(nine->getCapInsets(), c.insets);
    }
}

TEST_F(NineSliceTest, EmptyNineSliceTakesItsFirstPicturesSize) {
    auto* nine = Scale9Sprite::create();
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->getContentSize(), Size::ZERO);
    EXPECT_EQ(nine->getDescription(), "Scale9Sprite");
    EXPECT_NE(dynamic_cast<Sprite*>(nine), nullptr);
    EXPECT_TRUE(nine->isScale9Enabled());

    nine->setSpriteFrame("btn_click.png");
    EXPECT_EQ(nine->getContentSize(), Size(90, 45));
    nine->setSpriteFrame("btn_nor.png");
    // Only the first picture gives an empty nine-slice its size. The second, 60 x 30, is fitted
    // into the 90 x 45 already there.
    EXPECT_EQ(nine->getContentSize(), Size(90, 45));

    makePng("panel.png", 40, 40);
    auto* fromFile = Scale9Sprite::create("panel.png", Rect(12, 12, 16, 16));
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->getContentSize(), Size(40, 40));
    EXPECT_EQ(fromFile->getResourceName(), "panel.png");
    // A height of zero still counts as a size set by hand, so setting the texture again must not
    // bring back 40 x 40.
    fromFile->setContentSize(Size(400, 0));  // a stencil that starts flat and grows
    fromFile->setTexture("panel.png");
    EXPECT_EQ(fromFile->getContentSize(), Size(400, 0));
}

class ClippingTest : public SpriteTest {
protected:
    // A clip at (200, 300) in the scene whose stencil is a 100 x 50 picture centred on it:
    // world x 150..250, y 275..325.
    ClippingNode* makeClip() {
        // The stencil keeps its default position and middle anchor, so it reaches 50 to the left
        // and right of the clip and 25 above and below.
        auto* clip = ClippingNode::create(Sprite::createWithTexture(makeTexture("mask.png", 100, 50)));
        clip->setPosition(200, 300);
        scene->addChild(clip);
        return clip;
    }
};

TEST_F(ClippingTest, PointsInsideTheStencilAreVisibleOrHiddenWhenInverted) {
    ClippingNode* clip = makeClip();
    EXPECT_EQ(clip->getDescription(), "ClippingNode");
    EXPECT_EQ(clip->getStencil()->getParent(), clip);
    struct Case {
        Vec2 point;
        bool inside;
    };
    // Most points lie one unit inside or outside an edge: x 151 and 249 are in while 149 is out,
    // and y 324 is in while 326 is out.
    const Case cases[] = {{{200, 300}, true}, {{151, 276}, true}, {{249, 324}, true},
                          {{149, 300}, false}, {{200, 326}, false}, {{0, 0}, false}};
    for (bool inverted : {false, true}) {
        clip->setInverted(inverted);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << " inverted " << inverted);
            // Inverting swaps every answer, so a point shows exactly when being inside differs
            // from being inverted.
            EXPECT_EQ(clip->containsWorldPoint(c.point), c.inside != inverted);
        }
    }
    // A hidden stencil covers nothing, so even its centre point no longer shows.
    clip->getStencil()->setVisible(false);
    clip->setInverted(false);
    EXPECT_FALSE(clip->containsWorldPoint({200, 300}));
}

TEST_F(ClippingTest, WithoutStencilNothingShowsUnlessInverted) {
    auto* clip = ClippingNode::create();
    scene->addChild(clip);
    EXPECT_EQ(clip->getStencil(), nullptr);
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 1.0f);
    EXPECT_FALSE(clip->containsWorldPoint({10, 10}));
    clip->setInverted(true);
    // An absent stencil covers no point, and inversion turns that into every point showing.
    EXPECT_TRUE(clip->containsWorldPoint({10, 10}));
}

TEST_F(ClippingTest, StencilOfSeveralShapesCoversEachOfThem) {
    // Two holes, as a tutorial mask over an item and its footer slot.
    auto* stencil = Node::create();
    auto* hole = Sprite::createWithTexture(makeTexture("hole.png", 40, 40));
    // With its middle anchor the 40 x 40 picture covers 80 to 120 on both axes.
    hole->setPosition(100, 100);
    stencil->addChild(hole);
    auto* disc = DrawNode::create();
    // The second shape is drawn, not a picture. With radius 30 around (500, 800), the point (520,
    // 800) is 20 away and covered, while (500, 840) is 40 away and free.
    disc->drawSolidCircle({500, 800}, 30, 0, 60, Color4F(1, 1, 1, 1));
    stencil->addChild(disc);
    auto* clip = ClippingNode::create(stencil);
    // Inverted, the covered shapes become the holes, so points inside them are expected to be
    // false.
    clip->setInverted(true);
    scene->addChild(clip);

    EXPECT_FALSE(clip->containsWorldPoint({100, 100}));
    EXPECT_FALSE(clip->containsWorldPoint({520, 800}));
    EXPECT_TRUE(clip->containsWorldPoint({500, 840}));
    EXPECT_TRUE(clip->containsWorldPoint({300, 400}));
}

TEST_F(ClippingTest, StencilRunsActionsWithTheClippingNode) {
    ClippingNode* clip = makeClip();
    tick(0);
    // The stencil runs with its clipping node, so its own actions advance and move the visible
    // area.
    clip->getStencil()->runAction(MoveBy::create(0.5f, Vec2(100, 0)));
    tick(0.5f);
    EXPECT_EQ(clip->getStencil()->getPosition(), Vec2(100, 0));
    // After the move the stencil spans world x 250 to 350. The point at 160 was covered before and
    // is not now, and the one at 340 is the reverse.
    EXPECT_FALSE(clip->containsWorldPoint({200 - 40, 300}));
    EXPECT_TRUE(clip->containsWorldPoint({200 + 140, 300}));

    // A stencil replaced while running leaves the scene; cleanup on removal stops the new one's actions.
    Node* old = clip->getStencil();
    // Setting another stencil drops the clipping node's hold on this one, and the test still has
    // to read it.
    old->retain();
    auto* next = Sprite::createWithTexture(makeTexture("mask2.png", 10, 10));
    clip->setStencil(next);
    EXPECT_FALSE(old->isRunning());
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_TRUE(next->isRunning());
    old->release();
    // This action lasts 1 s and no tick follows, so it is still unfinished when the clip is
    // removed. Only the cleanup can bring the count to zero.
    next->runAction(MoveBy::create(1, Vec2(0, 50)));
    clip->removeFromParent();
    EXPECT_FALSE(next->isRunning());
    EXPECT_EQ(next->getNumberOfRunningActions(), 0u);
}

TEST_F(ClippingTest, StencilWithAnotherParentIsRefused) {
    auto* owned = Node::create();
    scene->addChild(owned);
    auto* clip = ClippingNode::create();
    // Must exist before the call, as it collects what is logged while it lives.
    LogCapture logs;
    clip->setStencil(owned);
    // The refused node is not taken over, and the clip stays without a stencil.
    EXPECT_EQ(clip->getStencil(), nullptr);
    EXPECT_TRUE(logs.contains("stencil"));
}

}  // namespace
}  // namespace engine::test
