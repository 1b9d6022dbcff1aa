/*
 * Checks what DrawNode records for its drawing calls and what RenderTexture collects from visited
 * nodes; the checks read lists, not pixels. An accepted draw call appends one primitive with the
 * line width in force at that time, and containsPoint tests against the filled ones. Between begin
 * and end, visit adds visible drawing nodes to the innermost open target, and a plain begin keeps
 * what earlier rounds left.
 */
#include <functional>

#include "engine/sprite/DrawNode.h"
#include "engine/sprite/RenderTexture.h"
#include "engine/sprite/Sprite.h"
#include "tests/engine/sprite/SpriteTestSupport.h"

namespace engine::test {
namespace {

using Kind = DrawNode::Kind;

class DrawTest : public SpriteTest {};

TEST_F(DrawTest, EveryPrimitiveIsRecordedAsGiven) {
    auto* draw = DrawNode::create();
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->getDescription(), "DrawNode");
    EXPECT_FLOAT_EQ(draw->getLineWidth(), 2.0f);
    const Color4F red(1, 0, 0, 1), green(0, 1, 0, 1);
    const Vec2 quad[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

    struct Case {
        Kind kind;
        std::function<void()> call;
        std::vector<Vec2> points;
        Color4F color;
        bool filled;
    };
    // Circles keep just the centre in points, with radius and segments in fields of their own. A
    // pair of pointers such as quad and quad + 3 copies that range, here the first three corners.
    // The polygon's fill colour is fully transparent, so the record carries that colour and filled
    // is false.
    const Case cases[] = {
        {Kind::Line, [&] { draw->drawLine({1, 2}, {3, 4}, red); }, {{1, 2}, {3, 4}}, red, false},
        {Kind::Rect, [&] { draw->drawRect({0, 0}, {5, 6}, green); }, {{0, 0}, {5, 6}}, green, false},
        {Kind::SolidRect, [&] { draw->drawSolidRect({18, 10}, {60, 16}, green); }, {{18, 10}, {60, 16}}, green, true},
        {Kind::SolidPoly, [&] { draw->drawSolidPoly(quad, 4, red); }, {quad, quad + 4}, red, true},
        {Kind::Polygon, [&] { draw->drawPolygon(quad, 3, Color4F(0, 0, 0, 0), 1, red); }, {quad, quad + 3},
         Color4F(0, 0, 0, 0), false},
        {Kind::Triangle, [&] { draw->drawTriangle({0, 0}, {4, 0}, {0, 4}, red); }, {{0, 0}, {4, 0}, {0, 4}}, red, true},
        {Kind::Circle, [&] { draw->drawCircle({7, 7}, 3, 0, 20, false, green); }, {{7, 7}}, green, false},
        {Kind::SolidCircle, [&] { draw->drawSolidCircle({9, 9}, 4, 0, 40, red); }, {{9, 9}}, red, true},
        {Kind::Dot, [&] { draw->drawDot({2, 2}, 1, red); }, {{2, 2}}, red, true},
        {Kind::QuadBezier, [&] { draw->drawQuadBezier({0, 0}, {5, 9}, {10, 0}, 12, green); },
         {{0, 0}, {5, 9}, {10, 0}}, green, false},
    };
    // Set before the calls run, so 2.5 rather than the initial 2 is expected in each record,
    // including the polygon's, whose own call passes a 1.
    draw->setLineWidth(2.5f);
    for (const auto& c : cases) {
        size_t before = draw->getPrimitives().size();
        c.call();
        ASSERT_EQ(draw->getPrimitives().size(), before + 1);
        const auto& p = draw->getPrimitives().back();
        EXPECT_EQ(p.kind, c.kind);
        EXPECT_EQ(p.points, c.points);
        EXPECT_EQ(p.color, c.color);
        EXPECT_EQ(p.filled, c.filled);
        EXPECT_FLOAT_EQ(p.lineWidth, 2.5f);
    }
    // Index 7 is the solid circle's place in cases; a case put in before it shifts the number.
    EXPECT_FLOAT_EQ(draw->getPrimitives()[7].radius, 4.0f);
    EXPECT_EQ(draw->getPrimitives()[7].segments, 40u);

    draw->drawSolidPoly(nullptr, 3, red);
    draw->drawSolidPoly(quad, 0, red);
    EXPECT_EQ(draw->getPrimitives().size(), std::size(cases));
    draw->clear();
    EXPECT_TRUE(draw->getPrimitives().empty());
}

TEST_F(DrawTest, FilledShapesCoverPointsAndLinesDoNot) {
    auto* draw = DrawNode::create(1);
    draw->drawTriangle({0, 0}, {10, 0}, {0, 10}, Color4F(0, 0, 0, 1));
    draw->drawLine({100, 0}, {100, 100}, Color4F(1, 1, 1, 1));
    draw->drawSolidRect({50, 50}, {40, 40}, Color4F(1, 1, 1, 1));  // corners in either order
    EXPECT_TRUE(draw->containsPoint({2, 2}));
    // The point (8, 8) lies in the triangle's bounding box but beyond its slanted side, where x +
    // y is 10, so a test on the box alone would fail here.
    EXPECT_FALSE(draw->containsPoint({8, 8}));
    EXPECT_FALSE(draw->containsPoint({100, 50}));
    EXPECT_TRUE(draw->containsPoint({45, 45}));
}

TEST_F(DrawTest, RenderTextureRecordsWhatIsDrawnBetweenBeginAndEnd) {
    RenderTexture* target = RenderTexture::create(120, 80);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(target->getSprite(), nullptr);
    EXPECT_EQ(target->getSprite()->getTexture()->getContentSize(), Size(120, 80));
    EXPECT_EQ(target->getSprite()->getContentSize(), Size(120, 80));
    EXPECT_EQ(target->getTexture(), target->getSprite()->getTexture());

    auto* group = Node::create();
    auto* draw = DrawNode::create();
    auto* picture = Sprite::createWithTexture(makeTexture("pic.png", 4, 4));
    auto* hidden = Sprite::createWithTexture(makeTexture("hidden.png", 4, 4));
    hidden->setVisible(false);
    group->addChild(draw);
    group->addChild(picture);
    group->addChild(hidden);

    draw->visit();  // not between begin and end
    EXPECT_TRUE(target->drawnNodes().empty());

    target->begin();
    EXPECT_TRUE(target->isDrawing());
    group->visit();
    target->end();
    EXPECT_FALSE(target->isDrawing());
    // group is visited with three children, but it is a plain node and hidden is invisible, so two
    // entries remain, in child order.
    ASSERT_EQ(target->drawnNodes().size(), 2u);
    EXPECT_EQ(target->drawnNodes().at(0), draw);
    EXPECT_EQ(target->drawnNodes().at(1), picture);

    draw->visit();  // after end
    target->begin();  // drawing adds to what is there
    picture->visit();
    target->end();
    // picture is listed a second time, since visits are recorded and not distinct nodes; draw's
    // visit outside begin and end adds nothing.
    EXPECT_EQ(target->drawnNodes().size(), 3u);

    target->beginWithClear(0, 0, 0, 1);
    target->end();
    EXPECT_TRUE(target->drawnNodes().empty());
    EXPECT_EQ(target->getClearColor(), Color4F(0, 0, 0, 1));
}

TEST_F(DrawTest, NestedRenderTexturesRecordIntoTheInnermost) {
    RenderTexture* outer = RenderTexture::create(10, 10);
    RenderTexture* inner = RenderTexture::create(10, 10);
    auto* draw = DrawNode::create();
    outer->begin();
    // The pairs must close in reverse order: after inner's end the open target is outer again,
    // which gets the second visit.
    inner->begin();
    draw->visit();
    inner->end();
    draw->visit();
    outer->end();
    EXPECT_EQ(inner->drawnNodes().size(), 1u);
    EXPECT_EQ(outer->drawnNodes().size(), 1u);
}

TEST_F(DrawTest, RenderTextureRefusesBadSizes) {
    // Zero, negative and one past the largest side, each paired with a side that is valid.
    const int sizes[][2] = {{0, 10}, {10, -1}, {Image::kMaxSide + 1, 4}};
    for (const auto& s : sizes) EXPECT_EQ(RenderTexture::create(s[0], s[1]), nullptr) << s[0] << "x" << s[1];
}

}  // namespace
}  // namespace engine::test
