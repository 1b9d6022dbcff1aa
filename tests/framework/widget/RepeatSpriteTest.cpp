// A frame tiled over an area in one batch.
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"
#include "framework/widget/RepeatSprite.h"
#include "tests/framework/widget/WidgetTestSupport.h"

namespace kavren {
namespace {

using engine::Size;
using engine::Vec2;

using RepeatSpriteTest = test::WidgetTest;

// Positions come in child order, so comparing the whole list checks the order of the tiles as well
// as their places.
std::vector<Vec2> tileCentres(const RepeatSprite* tiles) {
    std::vector<Vec2> centres;
    for (engine::Node* child : tiles->getChildren()) centres.push_back(child->getPosition());
    return centres;
}

TEST_F(RepeatSpriteTest, TilesRowsFromTheTopLeftOverTheArea) {
    engine::SpriteFrame* frame = addFrame("tile", 64, 64);
    // Columns and rows are rounded up, and the area is at least one tile in each direction. For 65
    // x 130 with 64 x 64 tiles that gives 2 columns and 3 rows. The top row is centred at 130 - 32
    // = 98, the next at 34 and the last at -30, so the last row hangs below the area.
    struct Case {
        Size asked;
        Size area;
        std::vector<Vec2> centres;
    } cases[] = {
        {{100, 30}, {100, 64}, {{32, 32}, {96, 32}}},
        {{128, 128}, {128, 128}, {{32, 96}, {96, 96}, {32, 32}, {96, 32}}},
        {{10, 10}, {64, 64}, {{32, 32}}},
        {{65, 130}, {65, 130}, {{32, 98}, {96, 98}, {32, 34}, {96, 34}, {32, -30}, {96, -30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.asked.width) + " x " + std::to_string(c.asked.height));
        auto* tiles = make<RepeatSprite>(scene, std::string("tile"), c.asked);
        ASSERT_NE(tiles, nullptr);
        EXPECT_EQ(tiles->getContentSize(), c.area);
        EXPECT_EQ(tiles->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_EQ(tileCentres(tiles), c.centres);
        EXPECT_GE(tiles->getCapacity(), c.centres.size());
        EXPECT_EQ(tiles->getTexture(), frame->getTexture());
        for (engine::Node* child : tiles->getChildren()) {
            auto* tile = dynamic_cast<engine::Sprite*>(child);
            ASSERT_NE(tile, nullptr);
            EXPECT_TRUE(tile->isFrameDisplayed(frame));
        }
    }
}

TEST_F(RepeatSpriteTest, TrimmedFrameTilesByItsUntrimmedSize) {
    // The picture is 50 x 40 but its frame rectangle is only 30 x 20. The step must be 50, which
    // puts two tiles at x = 25 and 75. A step of 30 would need four tiles and start at 15.
    addFrame("trimmed", 50, 40, 30, 20);
    auto* tiles = make<RepeatSprite>(scene, std::string("trimmed"), Size(100, 40));
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tileCentres(tiles), (std::vector<Vec2>{{25, 20}, {75, 20}}));
}

TEST_F(RepeatSpriteTest, OnlyFramesOfTheCacheAndSaneSizesAreTiled) {
    engine::LogCapture log;
    const std::string file = writePicture(8, 8);  // a file, but no frame of that name
    EXPECT_EQ(make<RepeatSprite>(scene, file, Size(100, 100)), nullptr);
    EXPECT_EQ(make<RepeatSprite>(scene, std::string("no_such_frame"), Size(100, 100)), nullptr);
    addFrame("dot", 1, 1);
    // One-pixel tiles over this area would number 10^12, so the request has to be refused instead
    // of filled.
    EXPECT_EQ(make<RepeatSprite>(scene, std::string("dot"), Size(1e6f, 1e6f)), nullptr);
    // A refused sprite must not stay behind as a child of the scene.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(RepeatSpriteTest, LayoutElementTilesItsSource) {
    addFrame("tile", 64, 64);
    ASSERT_NE(buildXml(R"(<Container><RepeatSprite id="tiles" src="tile" size="100,30"/></Container>)"), nullptr);
    auto* tiles = byId<RepeatSprite>("tiles");
    ASSERT_NE(tiles, nullptr);
    // The tiles cover 100 x 64; the builder's own "size" key then sets the content size.
    EXPECT_EQ(tileCentres(tiles), (std::vector<Vec2>{{32, 32}, {96, 32}}));
    EXPECT_EQ(tiles->getContentSize(), Size(100, 30));
}

}  // namespace
}  // namespace kavren
