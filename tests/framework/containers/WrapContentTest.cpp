// The wrap container: a column of fixed width or a row of fixed height that takes the size of
// its widgets, its background, when it lays out, and the "WrapContent" element.
#include <vector>

#include "engine/ui/LayoutParameter.h"
#include "engine/ui/Widget.h"
#include "framework/layout/containers/Spacer.h"
#include "framework/layout/containers/WrapContent.h"
#include "tests/framework/containers/ContainersTestSupport.h"

namespace kavren {
namespace {

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::ui::LinearLayoutParameter;
using engine::ui::Margin;
using engine::ui::Widget;

// Fills wrap containers with widgets, spacers and plain nodes, and checks the size they take and
// where the widgets end up. Setting a width makes a column whose height follows the widgets;
// setting a height makes a row whose width does. Added or resized widgets are measured at the next
// read of the size or the next frame, so edges are checked after one of these. The content is
// moved so that the last widget of a column ends at the bottom of the container, above any margin.
class WrapContentTest : public test::ContainersTest {
protected:
    static Widget* widget(Node* parent, Size size, Margin margin = {}) {
        Widget* w = Widget::create();
        w->setContentSize(size);
        // A widget without a margin gets no layout parameter at all, so the tests with the default
        // margin also show that the container can measure widgets that lack one.
        if (margin != Margin::ZERO) {
            auto* parameter = LinearLayoutParameter::create();
            parameter->setMargin(margin);
            w->setLayoutParameter(parameter);
        }
        parent->addChild(w);
        return w;
    }
};

TEST_F(WrapContentTest, AColumnTakesTheHeightOfItsWidgetsAndItsBackgroundCoversIt) {
    WrapContent* wrap = make<WrapContent>(_root.get());
    wrap->setWidth(600);
    wrap->setBackground("layout/box100x50.png", Rect(10, 10, 80, 30));
    std::vector<Widget*> widgets;
    for (int i = 0; i < 3; ++i) widgets.push_back(widget(wrap, {200, 100}));

    // The height is 3 x 100, the width the fixed 600 and not the widgets' 200. This read also does
    // the layout that the edge checks below depend on.
    EXPECT_EQ(wrap->getContentSize(), Size(600, 300));
    EXPECT_FLOAT_EQ(widgets.front()->getTopBoundary(), 300);
    EXPECT_FLOAT_EQ(widgets.back()->getBottomBoundary(), 0);
    ASSERT_NE(wrap->getBackground(), nullptr);
    // The negative z order draws the background behind the widgets, which are added at the default
    // 0.
    EXPECT_EQ(wrap->getBackground()->getLocalZOrder(), -1);
    EXPECT_EQ(wrap->getBackground()->getBoundingBox(), Rect(0, 0, 600, 300));

    // Drawn again: the same place.
    drawFrame();
    EXPECT_EQ(wrap->getContentSize(), Size(600, 300));
    // The widgets' shift must not be added again on each pass; a bottom edge other than 0 would
    // show that it was.
    EXPECT_FLOAT_EQ(widgets.back()->getBottomBoundary(), 0);
}

TEST_F(WrapContentTest, MeasuresFromTheFirstWidgetToTheLastWithTheirOuterMargins) {
    const Margin margin(3, 5, 4, 7);  // left, top, right, bottom
    struct Case {
        const char* name;
        bool horizontal;
        Size expected;
        // The edges lie inside the outer margins. In the column the first top is 336 - 5 = 331 and
        // the last bottom is 7; in the row the first left is 3 and the last right is 171 - 4 =
        // 167.
        float firstEdge, lastEdge;  // column: first's top, last's bottom; row: first's left, last's right
    } cases[] = {
        // 3 x 100 tall, 2 x (7 + 5) between, 5 above and 7 below.
        {"column", false, {400, 336}, 331, 7},
        // 3 x 50 wide, 2 x (4 + 3) between, 3 before and 4 after.
        {"row", true, {171, 80}, 3, 167},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WrapContent* wrap = make<WrapContent>(_root.get());
        // The setter called chooses the direction as well as the fixed size. In the row the
        // widgets are 100 tall, yet the height stays at 80.
        if (c.horizontal) wrap->setHeight(80);
        else wrap->setWidth(400);
        std::vector<Widget*> widgets;
        for (int i = 0; i < 3; ++i) widgets.push_back(widget(wrap, {50, 100}, margin));
        drawFrame();
        EXPECT_EQ(wrap->getContentSize(), c.expected);
        if (c.horizontal) {
            EXPECT_FLOAT_EQ(widgets.front()->getLeftBoundary(), c.firstEdge);
            EXPECT_FLOAT_EQ(widgets.back()->getRightBoundary(), c.lastEdge);
        } else {
            EXPECT_FLOAT_EQ(widgets.front()->getTopBoundary(), c.firstEdge);
            EXPECT_FLOAT_EQ(widgets.back()->getBottomBoundary(), c.lastEdge);
        }
        wrap->removeFromParent();
    }
}

TEST_F(WrapContentTest, OnlyWidgetsCountAndSpacersKeepRoom) {
    WrapContent* wrap = make<WrapContent>(_root.get());
    EXPECT_EQ(wrap->getLayoutType(), engine::ui::Layout::Type::VERTICAL);
    // A new container is a column as wide as the visible area, and with no widgets its height is
    // 0.
    EXPECT_EQ(wrap->getContentSize(), Size(getVisibleSize().width, 0));
    EXPECT_EQ(wrap->getFirstWidget(), nullptr);
    EXPECT_EQ(wrap->getLastWidget(), nullptr);

    // Plain nodes stand before and after the widgets, so a search that took any first or last
    // child would return the wrong one, and counting their 500 would spoil the height.
    Node* plain = box(wrap, {500, 500}, {0, 0});
    Widget* top = widget(wrap, {100, 60});
    make<Spacer>(wrap, Size(10, 40));
    Widget* bottom = widget(wrap, {100, 20});
    box(wrap, {500, 500}, {0, 0});
    EXPECT_EQ(wrap->getFirstWidget(), top);
    EXPECT_EQ(wrap->getLastWidget(), bottom);
    // The sum is 60 + 40 + 20: the spacer counts in full though it shows nothing. Reading the
    // height also lays out the column, which the check on the plain node needs.
    EXPECT_FLOAT_EQ(wrap->getContentSize().height, 120);
    // Every child rises with the widgets; the plain node started at 0.
    EXPECT_FLOAT_EQ(plain->getPositionY(), 120);
}

TEST_F(WrapContentTest, ANewWidgetIsMeasuredAtTheNextReadOrFrame) {
    WrapContent* wrap = make<WrapContent>(_root.get());
    wrap->setWidth(300);
    widget(wrap, {100, 100});
    drawFrame();
    ASSERT_EQ(wrap->getContentSize(), Size(300, 100));

    Widget* late = widget(wrap, {100, 50});
    // Checked ahead of the size, since reading the size lays the container out.
    EXPECT_TRUE(wrap->isLayoutDirty());
    EXPECT_EQ(wrap->getContentSize(), Size(300, 150));
    // Resizing a widget already in the column counts too: 100 + 80 = 180 after the frame, with the
    // bottom edge back at 0.
    late->setContentSize({100, 80});
    drawFrame();
    EXPECT_EQ(wrap->getContentSize(), Size(300, 180));
    EXPECT_FLOAT_EQ(late->getBottomBoundary(), 0);
}

TEST_F(WrapContentTest, ANewBackgroundReplacesTheOld) {
    WrapContent* wrap = make<WrapContent>(_root.get());
    wrap->setBackground("layout/box100x50.png", Rect());
    // The reference keeps the first background alive after it is replaced, so that its parent can
    // still be read.
    engine::RefPtr<engine::Scale9Sprite> old = wrap->getBackground();
    ASSERT_NE(old.get(), nullptr);
    wrap->setBackground("coin.png", Rect(4, 4, 8, 8));
    ASSERT_NE(wrap->getBackground(), nullptr);
    EXPECT_EQ(wrap->getBackground()->getResourceName(), "coin.png");
    EXPECT_EQ(old->getParent(), nullptr);
    wrap->setBackground("layout/none.png", Rect());
    // A background that can't be loaded still removes the one before it, leaving none rather than
    // the old picture.
    EXPECT_EQ(wrap->getBackground(), nullptr);
    // Neither replaced sprite is left behind among the children.
    EXPECT_EQ(wrap->getChildrenCount(), 0u);
}

TEST_F(WrapContentTest, WrapContentElementsArrangeTheirWidgetsAfterTheBuilder) {
    // The builder centres each child in the container it measured; drawn, the column is whole.
    buildXml(R"(<Container>
        <WrapContent id="column" width="400" bg="layout/box100x50.png" inset="10,10,80,30">
            <Widget id="a" size="100,50"/><Widget id="b" size="100,60"/></WrapContent>
        <WrapContent id="row" width="400" height="70"><Widget size="30,20"/><Widget size="40,20"/></WrapContent>
    </Container>)");
    drawFrame();

    auto* column = byId<WrapContent>("column");
    ASSERT_NE(column, nullptr);
    // The width is the given 400 and the height 50 + 60. The first widget's top therefore lies at
    // 110 and the last one's bottom at 0.
    EXPECT_EQ(column->getContentSize(), Size(400, 110));
    EXPECT_FLOAT_EQ(byId<Widget>("a")->getTopBoundary(), 110);
    EXPECT_FLOAT_EQ(byId<Widget>("b")->getBottomBoundary(), 0);
    ASSERT_NE(column->getBackground(), nullptr);
    EXPECT_EQ(column->getBackground()->getCapInsets(), Rect(10, 10, 80, 30));
    EXPECT_EQ(column->getBackground()->getBoundingBox(), Rect(0, 0, 400, 110));

    // "height" comes after "width": a row of height 70.
    auto* row = byId<WrapContent>("row");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getLayoutType(), engine::ui::Layout::Type::HORIZONTAL);
    // The two 70s have different sources: the width is 30 + 40 from the widgets, replacing the 400
    // set first, and the height is the attribute's.
    EXPECT_EQ(row->getContentSize(), Size(70, 70));
    EXPECT_EQ(row->getBackground(), nullptr);
}

}  // namespace
}  // namespace kavren
