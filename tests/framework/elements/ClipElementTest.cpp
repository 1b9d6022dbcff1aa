// The "Clip" element: its stencil, its size, where the stencil sits after the maker's alignment,
// and the second alignment of a full build.
#include "framework/layout/elements/ClipElement.h"

#include <string>

#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "framework/layout/Align.h"
#include "tests/framework/elements/ElementsTestSupport.h"

namespace kavren {
namespace {

using engine::ClippingNode;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using nlohmann::json;

// The clips come straight from the element table through makeBare, so what they show is the work
// of the maker for "Clip" alone. Only the full build test adds the common keys that a layout
// applies afterwards.
class ClipElementTest : public test::ElementsTest {
protected:
    // Takes the element by value, so adding "type" leaves the caller's table as it was. The result
    // is null when nothing was made or when the node is of another kind.
    ClippingNode* clip(json element) {
        element["type"] = "Clip";
        return dynamic_cast<ClippingNode*>(makeBare(element));
    }
};

TEST_F(ClipElementTest, StencilIsASpriteOrANineSliceFrameFirst) {
    // "rect" selects the nine-slice stencil, and without it the stencil is a plain sprite. "size"
    // resizes either kind; without it the picture's own size stays, such as 100 x 50 for
    // box100x50.png.
    struct Case {
        json element;
        const char* description;  // null: no stencil
        const char* resource;
        Rect insets;
        Size size;
    } cases[] = {
        {{{"stencil", "layout/box100x50.png"}}, "Sprite", "layout/box100x50.png", {}, {100, 50}},
        {{{"stencil", "hero.png"}}, "Sprite", "hero.png", {}, {40, 50}},
        {{{"stencil", "layout/box100x50.png"}, {"rect", "10,10,80,30"}}, "Scale9Sprite", "layout/box100x50.png",
         {10, 10, 80, 30}, {100, 50}},
        {{{"stencil", "coin.png"}, {"rect", "4,4,8,8"}, {"size", "60,40"}}, "Scale9Sprite", "coin.png", {4, 4, 8, 8},
         {60, 40}},
        {{{"stencil", "layout/box100x50.png"}, {"size", "200,120"}}, "Sprite", "layout/box100x50.png", {}, {200, 120}},
        {{{"stencil", "layout/none.png"}}, nullptr, nullptr, {}, {}},
        {{{"stencil", "layout/none.png"}, {"rect", "1,1,1,1"}}, nullptr, nullptr, {}, {}},
        {json::object(), nullptr, nullptr, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element.dump());
        ClippingNode* made = clip(c.element);
        ASSERT_NE(made, nullptr) << "a missing stencil still gives the clipping node";
        EXPECT_FLOAT_EQ(made->getAlphaThreshold(), 0.5f);
        EXPECT_FALSE(made->isInverted());
        EXPECT_TRUE(made->isCascadeOpacityEnabled());
        engine::Node* stencil = made->getStencil();
        // A picture that cannot be found, or no "stencil" key at all, leaves the clip without a
        // stencil. The checks below read the stencil, so such a case ends here.
        if (!c.description) {
            EXPECT_EQ(stencil, nullptr);
            continue;
        }
        ASSERT_NE(stencil, nullptr);
        EXPECT_EQ(stencil->getDescription(), c.description);
        EXPECT_EQ(stencil->getContentSize(), c.size);
        // A Scale9Sprite is a Sprite too, so this cast holds for both kinds. The description
        // checked above tells them apart.
        auto* sprite = dynamic_cast<engine::Sprite*>(stencil);
        ASSERT_NE(sprite, nullptr);
        // Names in the frame cache win over files: hero.png and coin.png are compared by frame,
        // the layout picture by its file name.
        if (auto* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(c.resource))
            EXPECT_TRUE(sprite->isFrameDisplayed(frame));
        else
            EXPECT_EQ(sprite->getResourceName(), c.resource);
        if (auto* nine = dynamic_cast<engine::Scale9Sprite*>(stencil)) {
            EXPECT_EQ(nine->getCapInsets(), c.insets);
        }
        // The clip's own size is checked only where the element gives one.
        if (c.element.contains("size")) {
            EXPECT_EQ(made->getContentSize(), c.size);
        }
    }
    EXPECT_TRUE(clip({{"stencil", "hero.png"}, {"inverted", "true"}})->isInverted());
}

TEST_F(ClipElementTest, StencilCentresOnAPlacedClipElseSitsAtPos) {
    const Size v = getVisibleSize();
    struct Case {
        const char* name;
        json keys;
        // clipAt is in the parent's coordinates, stencilAt in the clip's own. With "offset" 10,20
        // on a centred 200 x 100 clip, the clip moves by it and the stencil goes from (100, 50) to
        // (110, 70), so on screen the stencil moves twice as far. A clip that ends at (0, 0)
        // counts as unplaced, even with "position" 0,0: its stencil takes "pos" as it is, without
        // the offset.
        Vec2 clipAt, stencilAt;
    } cases[] = {
        {"centred", {{"size", "200,100"}, {"align", "center"}}, {v.width / 2, v.height / 2}, {100, 50}},
        {"offset moves both",
         {{"size", "200,100"}, {"align", "center"}, {"offset", "10,20"}},
         {v.width / 2 + 10, v.height / 2 + 20},
         {110, 70}},
        {"no align, sized", {{"size", "200,100"}}, {v.width / 2 - 100, v.height / 2 - 50}, {100, 50}},
        {"placed without size uses the visible size", {{"position", "30,40"}}, {30, 40}, {v.width / 2, v.height / 2}},
        {"position keeps the offset for the stencil",
         {{"position", "30,40"}, {"offset", "5,6"}},
         {30, 40},
         {v.width / 2 + 5, v.height / 2 + 6}},
        {"unplaced", {{"pos", "7,8"}, {"offset", "5,6"}}, {0, 0}, {7, 8}},
        {"placed at the origin", {{"size", "200,100"}, {"position", "0,0"}, {"pos", "7,8"}}, {0, 0}, {7, 8}},
        {"unplaced without pos", json::object(), {0, 0}, {0, 0}},
    };
    // The reference is not const because the stencil is added to the keys of each case.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.keys["stencil"] = "hero.png";
        ClippingNode* made = clip(c.keys);
        ASSERT_NE(made, nullptr);
        ASSERT_NE(made->getStencil(), nullptr);
        EXPECT_EQ(made->getPosition(), c.clipAt);
        EXPECT_EQ(made->getStencil()->getPosition(), c.stencilAt);
    }
}

TEST_F(ClipElementTest, FullBuildAlignsTwiceToTheSamePlaceAndShowsChildrenInsideTheStencil) {
    const char* xml = R"(<Clip id="clip" stencil="layout/box100x50.png" size="200,100" align="center" offset="10,0">
                             <Sprite id="pic" src="hero.png"/>
                         </Clip>)";
    // The bare clip is aligned once by its own maker. The XML build below runs the common
    // alignment over the same keys again.
    ClippingNode* once = clip({{"stencil", "layout/box100x50.png"}, {"size", "200,100"}, {"align", "center"},
                               {"offset", "10,0"}});
    ASSERT_NE(once, nullptr);
    ASSERT_NE(buildXml(xml), nullptr);
    auto* built = byId<ClippingNode>("clip");
    ASSERT_NE(built, nullptr);
    // The second alignment must set the position afresh. If it added to the first, the offset
    // would count twice and x would be 10 too large.
    EXPECT_EQ(built->getPosition(), once->getPosition());
    EXPECT_EQ(built->getStencil()->getPosition(), once->getStencil()->getPosition());
    ASSERT_NE(byId("pic"), nullptr);
    EXPECT_EQ(byId("pic")->getParent(), built);
    EXPECT_EQ(built->getChildrenCount(), 1u) << "the stencil is no child";

    const Vec2 origin = built->getPosition();
    // The stencil's position is relative to the clip, so the clip's position is added to get a
    // world point, here origin + (110, 50).
    const Vec2 stencilCentre = origin + built->getStencil()->getPosition();
    EXPECT_TRUE(built->containsWorldPoint(stencilCentre));
    // A 200 x 100 stencil centred at (110, 50) covers x 10 to 210 and y 0 to 100. So (15, 5) is
    // inside, (5, 5) is left of it and (100, 120) is above it.
    EXPECT_TRUE(built->containsWorldPoint(origin + Vec2(15, 5)));
    EXPECT_FALSE(built->containsWorldPoint(origin + Vec2(5, 5))) << "the stencil starts at x 10";
    EXPECT_FALSE(built->containsWorldPoint(origin + Vec2(100, 120)));

    // Without an offset the stencil covers x 0 to 200. Inverted, its middle is cut out and a point
    // 5 to its left shows.
    ClippingNode* inverted = clip({{"stencil", "layout/box100x50.png"}, {"size", "200,100"}, {"align", "center"},
                                   {"inverted", "true"}});
    _root->addChild(inverted);
    EXPECT_FALSE(inverted->containsWorldPoint(inverted->getPosition() + Vec2(100, 50)));
    EXPECT_TRUE(inverted->containsWorldPoint(inverted->getPosition() + Vec2(-5, 50)));
}

}  // namespace
}  // namespace kavren
