// Colour fills and lines from tests/data/framework/elements/fills.xml.
#include "engine/scene/Scene.h"
#include "engine/sprite/DrawNode.h"
#include "tests/framework/elements/ElementsTestSupport.h"

namespace kavren {
namespace {

using engine::Color4B;
using engine::Color4F;
using engine::LayerColor;
using engine::LayerGradient;
using engine::Size;
using engine::Vec2;
using nlohmann::json;

// Most checks look up nodes by id in fills.xml, which is built afresh under the root for each
// test. Elements made with makeBare show the defaults without any common key.
class FillElementsTest : public test::ElementsTest {
protected:
    void SetUp() override {
        // The base goes first because it creates the root that the file is built under. A fatal
        // failure in SetUp keeps the test body from running, so the tests can rely on the built
        // file.
        ElementsTest::SetUp();
        ASSERT_NE(buildFile("fills.xml"), nullptr);
    }
};

TEST_F(FillElementsTest, ColourLayersTakeTheirColourAndSize) {
    auto* screen = byId<LayerColor>("screen");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getFillColor(), Color4B(0x10, 0x20, 0x30, 255));
    EXPECT_EQ(screen->getContentSize(), director()->getVisibleSize());

    auto* sized = byId<LayerColor>("sized");
    ASSERT_NE(sized, nullptr);
    EXPECT_EQ(sized->getContentSize(), Size(50, 60));
    EXPECT_EQ(sized->getFillColor(), Color4B(0x40, 0x50, 0x60, 128));

    auto* rect = byId<LayerColor>("rect");
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->getFillColor(), Color4B(255, 0, 0, 255));
    EXPECT_EQ(rect->getContentSize(), Size(200, 100));
}

TEST_F(FillElementsTest, RectTakesItsSizeItselfAndColoursDefaultToWhite) {
    // makeBare applies no common keys, so the size seen here was set by the maker of "Rect"
    // itself.
    engine::Node* rect = makeBare({{"type", "Rect"}, {"size", "200,100"}, {"color", "#ff0000"}});
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->getContentSize(), Size(200, 100));
    EXPECT_EQ(static_cast<LayerColor*>(rect)->getFillColor(), Color4B(255, 0, 0, 255));

    engine::Node* bare = makeBare({{"type", "Rect"}});
    ASSERT_NE(bare, nullptr);
    // Without "size" a Rect is empty; it does not fall back to the visible size.
    EXPECT_EQ(bare->getContentSize(), Size(0, 0));
    EXPECT_EQ(static_cast<LayerColor*>(bare)->getFillColor(), Color4B::WHITE);

    // A static_cast of null stays null, so the check that follows still catches an element that
    // made nothing.
    auto* gradient = static_cast<LayerGradient*>(makeBare({{"type", "GradientColor"}}));
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->getStartColor(), Color4B::WHITE);
    EXPECT_EQ(gradient->getEndColor(), Color4B::WHITE);
}

TEST_F(FillElementsTest, GradientsTakeTheirColoursAndDirection) {
    struct Case {
        const char* id;
        Color4B start, end;
        // The y axis points up: (0, -1) runs from top to bottom and (1, 0) from left to right.
        Vec2 direction;
    } cases[] = {
        {"gradientColor", {255, 0, 0, 255}, {0, 0, 255, 255}, {0, -1}},
        {"gradient", {0, 255, 0, 255}, {0, 0, 0, 255}, {1, 0}},
        {"gradientDown", {0, 255, 0, 255}, {0, 0, 0, 255}, {0, -1}},
    };
    for (const Case& c : cases) {
        auto* gradient = byId<LayerGradient>(c.id);
        ASSERT_NE(gradient, nullptr) << c.id;
        EXPECT_EQ(gradient->getStartColor(), c.start) << c.id;
        EXPECT_EQ(gradient->getEndColor(), c.end) << c.id;
        EXPECT_EQ(gradient->getVector(), c.direction) << c.id;
    }
}

TEST_F(FillElementsTest, LinesDrawOneSegment) {
    struct Case {
        const char* id;
        Vec2 from, to;
        float width;
        // Written as bytes where the shade matters: 0x80 becomes 128 / 255, about 0.502, which
        // would not equal a plain 0.5.
        Color4F color;
    } cases[] = {
        {"line", {10, 20}, {110, 20}, 5, Color4F(Color4B(255, 0x80, 0, 255))},
        {"plainLine", {0, 0}, {0, 50}, 2, Color4F(1, 1, 1, 1)},
    };
    for (const Case& c : cases) {
        auto* line = byId<engine::DrawNode>(c.id);
        ASSERT_NE(line, nullptr) << c.id;
        // This must be fatal, since the first primitive is read right after it.
        ASSERT_EQ(line->getPrimitives().size(), 1u) << c.id;
        const auto& segment = line->getPrimitives()[0];
        EXPECT_EQ(segment.kind, engine::DrawNode::Kind::Line) << c.id;
        // The order of the points counts: the segment runs from the first to the second, for
        // "line" 100 to the right at y 20.
        EXPECT_EQ(segment.points, (std::vector<Vec2>{c.from, c.to})) << c.id;
        EXPECT_FLOAT_EQ(segment.lineWidth, c.width) << c.id;
        EXPECT_EQ(segment.color, c.color) << c.id;
    }
}

}  // namespace
}  // namespace kavren
