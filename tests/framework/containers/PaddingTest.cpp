// The padding box: its size from the child, the padding and the limits; where and how large the
// child ends; when it lays out; and the "Padding" element.
#include "engine/sprite/Sprite.h"
#include "framework/layout/containers/Padding.h"
#include "tests/framework/containers/ContainersTestSupport.h"

namespace kavren {
namespace {

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

// Checks padding boxes made in code and from XML against worked-out sizes, child positions and
// scales. An added or resized child leaves a box dirty, and the next drawn frame or the next read
// of the size lays it out, so the checks on a child come after one of these. A maximum is met by
// scaling the child down, a minimum by adding room around it. The last test covers creation from
// an image, where nothing is laid out.
class PaddingTest : public test::ContainersTest {};

TEST_F(PaddingTest, SizesItselfAroundTheChildWithinItsLimits) {
    const Rect even(10, 10, 10, 10);
    struct Case {
        const char* name;
        // Read as distances, not as an area: x is the room on the left and y the room at the
        // bottom. The uneven case puts the child's corner at exactly (20, 5).
        Rect padding;
        // A zero in either size leaves that axis without a limit, so {100, 0} limits the width
        // alone.
        Size minSize, maxSize;
        Vec2 anchor;
        bool ignoreAnchor;
        Size size;
        // The expected position follows the child's anchor. With 10 of padding around 100 x 40, a
        // centred anchor lands at (10 + 50, 10 + 20), while an ignored anchor makes the position
        // the lower left corner, (10, 10).
        Vec2 childAt;
        // One factor serves both axes. A maximum width of 100 leaves 80 for a child 100 wide,
        // giving 0.8. The height stays 60, as measured before scaling, and the child's centre
        // drops to 10 + 32 / 2 = 26.
        float scale;
    } cases[] = {
        {"padding only", even, {}, {}, {0.5f, 0.5f}, false, {120, 60}, {60, 30}, 1},
        {"max width", even, {}, {100, 0}, {0.5f, 0.5f}, false, {100, 60}, {50, 26}, 0.8f},
        {"max height", even, {}, {0, 50}, {0.5f, 0.5f}, false, {120, 50}, {47.5f, 25}, 0.75f},
        {"max above the size", even, {}, {500, 500}, {0.5f, 0.5f}, false, {120, 60}, {60, 30}, 1},
        {"min width", even, {200, 0}, {}, {0.5f, 0.5f}, false, {200, 60}, {100, 30}, 1},
        {"min height", even, {0, 100}, {}, {0.5f, 0.5f}, false, {120, 100}, {60, 50}, 1},
        {"uneven, corner anchor", {20, 5, 0, 0}, {}, {}, {0, 0}, false, {120, 45}, {20, 5}, 1},
        {"ignores anchor", even, {}, {}, {0.5f, 0.5f}, true, {120, 60}, {10, 10}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Padding* padding = make<Padding>(_root.get());
        Node* child = box(padding, {100, 40}, c.anchor);
        child->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        padding->setPadding(c.padding);
        padding->setMinSize(c.minSize);
        padding->setMaxSize(c.maxSize);

        // No frame is drawn in this test, so the size is read first: that read brings the layout
        // up to date before the child's position and scale are looked at.
        EXPECT_EQ(padding->getContentSize(), c.size);
        EXPECT_FLOAT_EQ(child->getPositionX(), c.childAt.x);
        EXPECT_FLOAT_EQ(child->getPositionY(), c.childAt.y);
        EXPECT_FLOAT_EQ(child->getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(child->getScaleY(), c.scale);
        // The stored padding is never enlarged by the minimum size.
        EXPECT_EQ(padding->getPadding(), c.padding);
        padding->removeFromParent();
    }
}

TEST_F(PaddingTest, LaysOutWhenDrawnOrMeasuredAfterAChange) {
    Padding* padding = make<Padding>(_root.get());
    // With no child there is nothing to measure, and the box shrinks to its padding alone: 10 + 10
    // on each axis.
    EXPECT_EQ(padding->getChildContentSize(), Size::ZERO);
    padding->setPadding({10, 10, 10, 10});
    drawFrame();
    EXPECT_EQ(padding->getContentSize(), Size(20, 20));

    Node* child = box(padding, {100, 40}, {0.5f, 0.5f});
    // Adding a child marks the box dirty without any call to requestLayout, and the frame drawn
    // next clears the mark.
    EXPECT_TRUE(padding->isLayoutDirty());
    drawFrame();
    EXPECT_FALSE(padding->isLayoutDirty());
    EXPECT_EQ(padding->getContentSize(), Size(120, 60));

    // A new size of the child is seen at the next frame and at the next read of the size.
    child->setContentSize({200, 40});
    // The box notices the child's new size by itself. The flag is checked before anything reads
    // the box's size, because such a read would lay it out.
    EXPECT_TRUE(padding->isLayoutDirty());
    drawFrame();
    EXPECT_EQ(padding->getContentSize(), Size(220, 60));
    EXPECT_FLOAT_EQ(child->getPositionX(), 110);
    child->setContentSize({50, 50});
    // No frame is drawn between the change and this read: 50 + 20 on both axes has to come from
    // the read itself.
    EXPECT_EQ(padding->getContentSize(), Size(70, 70));

    // Only the first child counts.
    box(padding, {900, 900}, {0, 0});
    drawFrame();
    EXPECT_EQ(padding->getContentSize(), Size(70, 70));
}

TEST_F(PaddingTest, GivesBackOnlyTheScaleItSet) {
    Padding* padding = make<Padding>(_root.get());
    Node* child = box(padding, {100, 40}, {0.5f, 0.5f});
    padding->setPadding({10, 10, 10, 10});
    padding->setMaxSize({100, 0});
    drawFrame();
    // The rest of the test means something only if the limit really shrank the child, here to (100
    // - 20) / 100.
    ASSERT_FLOAT_EQ(child->getScale(), 0.8f);

    padding->setMaxSize({});
    drawFrame();
    // Lifting the limit has to undo the 0.8. If it stayed, the child would remain small in a box
    // that has room for it at full size.
    EXPECT_FLOAT_EQ(child->getScale(), 1);
    EXPECT_EQ(padding->getContentSize(), Size(120, 60));

    // A scale the caller gave a child that fits stays.
    child->setScale(1.5f);
    // Forces another layout pass, so the pass itself is shown to leave the caller's 1.5 alone.
    // Resetting to 1 whenever the child fits would break this.
    padding->requestLayout();
    drawFrame();
    EXPECT_FLOAT_EQ(child->getScale(), 1.5f);
}

TEST_F(PaddingTest, PaddingElementsPlaceTheirChildAfterTheBuilder) {
    // The builder centres the sprite in the box it measured; the padding puts it back at the
    // padding's corner when drawn: left 20, bottom 10 around a 40 x 50 frame.
    buildXml(R"(<Container>
        <Padding id="file" padding="20,10,0,0" bg="layout/box100x50.png" rect="10,10,80,30">
            <Sprite id="hero" src="hero.png"/></Padding>
        <Padding id="frame" bg="coin.png" rect="4,4,8,8" maxSize="30,0"><Sprite src="hero.png"/></Padding>
        <Padding id="limits" minSize="100,80"><Sprite src="hero.png"/></Padding>
        <Padding id="missing" bg="layout/none.png"><Sprite src="hero.png"/></Padding>
    </Container>)");
    drawFrame();

    auto* file = byId<Padding>("file");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->getContentSize(), Size(60, 60));
    // The box is 40 + 20 wide and 50 + 10 high, and the centred sprite sits at 20 + 40 / 2 and 10
    // + 50 / 2.
    EXPECT_EQ(byId("hero")->getPosition(), Vec2(40, 35));
    EXPECT_EQ(file->getResourceName(), "layout/box100x50.png");
    EXPECT_EQ(file->getCapInsets(), Rect(10, 10, 80, 30));

    auto* frame = byId<Padding>("frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getResourceName(), "coin.png");
    EXPECT_EQ(frame->getCapInsets(), Rect(4, 4, 8, 8));
    // Without padding, a maximum width of 30 scales the 40 wide sprite by 30 / 40 = 0.75, and the
    // height keeps the unscaled 50.
    EXPECT_EQ(frame->getContentSize(), Size(30, 50));
    EXPECT_FLOAT_EQ(frame->getChildren().at(0)->getScale(), 0.75f);

    auto* limits = byId<Padding>("limits");
    ASSERT_NE(limits, nullptr);
    EXPECT_EQ(limits->getContentSize(), Size(100, 80));
    // The minimum of 100 x 80 exceeds the 40 x 50 sprite, and the spare room is split evenly,
    // which leaves the sprite in the middle.
    EXPECT_EQ(limits->getChildren().at(0)->getPosition(), Vec2(50, 40));

    auto* missing = byId<Padding>("missing");
    ASSERT_NE(missing, nullptr);
    // An image that can't be found doesn't stop the element: it is built without a texture and
    // still wraps its child.
    EXPECT_EQ(missing->getTexture(), nullptr);
    EXPECT_EQ(missing->getContentSize(), Size(40, 50));
}

TEST_F(PaddingTest, InitFromAnImageFailsWithoutOne) {
    Padding* fromFrame = kavren::create<Padding>("hero.png", Rect(5, 5, 30, 40));
    ASSERT_NE(fromFrame, nullptr);
    EXPECT_EQ(fromFrame->getResourceName(), "hero.png");
    EXPECT_EQ(fromFrame->getCapInsets(), Rect(5, 5, 30, 40));
    // Empty cap insets are accepted; it is the missing image in the next check that makes creation
    // return null, unlike the XML element, which survives one.
    EXPECT_NE(kavren::create<Padding>("layout/bg40x30.png", Rect()), nullptr);
    EXPECT_EQ(kavren::create<Padding>("layout/none.png", Rect()), nullptr);
}

}  // namespace
}  // namespace kavren
