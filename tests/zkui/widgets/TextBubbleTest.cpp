/*
 * Checks a text bubble that places itself beside a target node, aims an arrow at it and goes away
 * on a touch. Showing adds the bubble to the target's scene and fades it in; dismissal fades it
 * out and then removes it. The tests tick between these steps to look at the opacity and the
 * parent. Expected positions are built from the target's centre and the bubble's own measured
 * size, so they do not depend on the font's widths.
 */
#include <string>

#include <gtest/gtest.h>

#include "Melvo/Classes/zkui/widget/TextBubble.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Vec2;
using engine::test::EngineTest;
using zkui::TextBubble;

class TextBubbleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _scene = runScene();
        _visible = director()->getVisibleSize();
        // The bubble is made without a parent, so this reference keeps it alive before it is shown
        // and lets tests read it after a dismissal has removed it.
        _bubble = engine::RefPtr<TextBubble>(kavren::create<TextBubble>(std::string("Find the key"), 24.0f));
        ASSERT_NE(_bubble.get(), nullptr);
    }
    // Adds a 40 by 40 node centred on the given point. Its edges lie 20 from the centre, which is
    // the 20 in the positions expected below. The node has to be in the scene, as a target outside
    // one shows no bubble.
    engine::Node* target(const Vec2& centre) {
        engine::Node* node = engine::Node::create();
        node->setAnchorPoint({0.5f, 0.5f});
        node->setContentSize({40, 40});
        node->setPosition(centre);
        _scene->addChild(node);
        return node;
    }
    float halfWidth() const { return _bubble->getContentSize().width / 2; }
    float halfHeight() const { return _bubble->getContentSize().height / 2; }
    // The arrow's position is relative to the bubble, so it is converted before being compared
    // with the target's.
    Vec2 arrowWorld() const { return _bubble->convertToWorldSpace(_bubble->getArrow()->getPosition()); }

    engine::Scene* _scene = nullptr;
    engine::Size _visible;
    engine::RefPtr<TextBubble> _bubble;
};

TEST_F(TextBubbleTest, PadsItsTextByTheMargins) {
    _bubble->forceDoLayout();
    const engine::Size text = _bubble->getLabel()->getContentSize();
    // The margins are 15 at each side and 20 above and below, which adds 30 to the width and 40 to
    // the height.
    EXPECT_EQ(_bubble->getContentSize(), engine::Size(text.width + 30, text.height + 40));
    EXPECT_EQ(_bubble->getLabel()->getPosition(), Vec2(15 + text.width / 2, 20 + text.height / 2));

    _bubble->setMaxWidth(100);
    _bubble->doLayout();
    // The maximum of 100 applies to the whole bubble, so the text gets 100 - 2 * 15 = 70.
    EXPECT_LE(_bubble->getLabel()->getContentSize().width, 70.0f);
    EXPECT_LE(_bubble->getContentSize().width, 100.0f);
}

class TextBubbleSideTest : public TextBubbleTest, public ::testing::WithParamInterface<int> {};

TEST_P(TextBubbleSideTest, SitsBesideTheTargetWithTheArrowTowardsIt) {
    // The middle of the visible area leaves room on each side, so the margins at the screen edges
    // do not shift the bubble here.
    const Vec2 c(_visible.width / 2, _visible.height / 2);
    ASSERT_NE(_bubble->showOn(target(c), GetParam()), nullptr);
    EXPECT_EQ(_bubble->getParent(), _scene);
    EXPECT_EQ(_bubble->getLocalZOrder(), 1000);
    const Vec2 p = _bubble->getPosition();
    const Vec2 arrow = arrowWorld();
    switch (GetParam()) {
        case TextBubble::kTop:
            // The distance from the target's centre is half the target, half the bubble and a gap.
            // The gap is 8 above and below but 16 to the left and right.
            EXPECT_EQ(p, Vec2(c.x, c.y + 20 + halfHeight() + 8));
            EXPECT_FLOAT_EQ(arrow.x, c.x);
            // The arrow lies outside the bubble's edge, on the side facing the target. It needs no
            // rotation when the bubble is above; the other sides turn it.
            EXPECT_LT(arrow.y, p.y - halfHeight());
            EXPECT_FLOAT_EQ(_bubble->getArrow()->getRotation(), 0);
            break;
        case TextBubble::kBottom:
            EXPECT_EQ(p, Vec2(c.x, c.y - 20 - halfHeight() - 8));
            EXPECT_FLOAT_EQ(arrow.x, c.x);
            EXPECT_GT(arrow.y, p.y + halfHeight());
            EXPECT_FLOAT_EQ(_bubble->getArrow()->getRotation(), 180);
            break;
        case TextBubble::kRight:
            EXPECT_EQ(p, Vec2(c.x + 20 + halfWidth() + 16, c.y));
            EXPECT_FLOAT_EQ(arrow.y, c.y);
            EXPECT_LT(arrow.x, p.x - halfWidth());
            EXPECT_FLOAT_EQ(_bubble->getArrow()->getRotation(), 90);
            break;
        // Stands for kLeft, the one side in the parameter list without a case of its own.
        default:
            EXPECT_EQ(p, Vec2(c.x - 20 - halfWidth() - 16, c.y));
            EXPECT_FLOAT_EQ(arrow.y, c.y);
            EXPECT_GT(arrow.x, p.x + halfWidth());
            EXPECT_FLOAT_EQ(_bubble->getArrow()->getRotation(), -90);
    }
    // The fade-in starts from 0, so the bubble is in place but not yet visible until time
    // advances.
    EXPECT_EQ(_bubble->getOpacity(), 0);
    tick(0.2f);
    EXPECT_EQ(_bubble->getOpacity(), 255);
}

INSTANTIATE_TEST_SUITE_P(Sides, TextBubbleSideTest,
                         ::testing::Values(TextBubble::kLeft, TextBubble::kRight, TextBubble::kTop, TextBubble::kBottom));

TEST_F(TextBubbleTest, AboveANodeNearTheLeftEdgeItKeepsTheMarginAndPointsAtTheNode) {
    ASSERT_NE(_bubble->showOnTop(target({25, 400})), nullptr);
    // Centred over x 25, the bubble would pass the margin of 15, so it moves right. The arrow does
    // not move with it and stays at x 25, away from the bubble's middle.
    EXPECT_FLOAT_EQ(_bubble->getPosition().x - halfWidth(), 15);
    EXPECT_FLOAT_EQ(arrowWorld().x, 25);
}

TEST_F(TextBubbleTest, AboveANodeNearTheRightEdgeItKeepsTheMarginAndPointsAtTheNode) {
    ASSERT_NE(_bubble->showOnTop(target({_visible.width - 10, 400})), nullptr);
    EXPECT_FLOAT_EQ(_bubble->getPosition().x + halfWidth(), _visible.width - 15);
    // The target's centre is 10 from the edge, inside the margin of 15, so the arrow ends up 5
    // beyond the bubble's right side and still points at the node.
    EXPECT_FLOAT_EQ(arrowWorld().x, _visible.width - 10);
}

TEST_F(TextBubbleTest, BesideANodeNearTheBottomItStaysAboveTheBottomMargin) {
    ASSERT_NE(_bubble->showOnLeft(target({_visible.width / 2, 5})), nullptr);
    // Level with y 5 the bubble would reach below the screen. The bottom margin that stops it is
    // 20, not the 15 used at the sides.
    EXPECT_FLOAT_EQ(_bubble->getPosition().y - halfHeight(), 20);
}

TEST_F(TextBubbleTest, ATargetInNoSceneShowsNothing) {
    engine::RefPtr<engine::Node> loose(engine::Node::create());
    // Both a node outside a scene and a null target must return null and leave the bubble without
    // a parent.
    EXPECT_EQ(_bubble->showOn(loose.get(), TextBubble::kTop), nullptr);
    EXPECT_EQ(_bubble->showOn(nullptr, TextBubble::kTop), nullptr);
    EXPECT_EQ(_bubble->getParent(), nullptr);
}

TEST_F(TextBubbleTest, ATouchAnywhereDismissesItAndStillReachesTheNodeBelow) {
    engine::Node* node = target({_visible.width / 2, _visible.height / 2});
    int began = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // The node's listener swallows touches, so the bubble has to see the touch before the node
    // does and must pass it on. Otherwise either the dismissal or the count of 1 would fail.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++began;
        return true;
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    ASSERT_NE(_bubble->showOnTop(node), nullptr);
    tick(0.2f);

    tap(node->getPosition());
    EXPECT_EQ(began, 1);
    EXPECT_TRUE(_bubble->isDismissing());
    tick(0.05f);
    EXPECT_LT(_bubble->getOpacity(), 255);
    tick(0.1f);
    EXPECT_EQ(_bubble->getParent(), nullptr);

    // The second tap comes after the removal and must reach the node as before.
    tap(node->getPosition());
    EXPECT_EQ(began, 2);
}

TEST_F(TextBubbleTest, DismissWorksOnce) {
    ASSERT_NE(_bubble->showOnTop(target({300, 400})), nullptr);
    _bubble->dismiss();
    tick(0.05f);
    const auto opacity = _bubble->getOpacity();
    // A second call in the middle of the fade must not make the opacity jump, and the bubble must
    // still be gone 0.15 s after the first call.
    _bubble->dismiss();
    EXPECT_EQ(_bubble->getOpacity(), opacity);
    tick(0.1f);
    EXPECT_EQ(_bubble->getParent(), nullptr);
}

}  // namespace
