/*
 * Builds EmbedScrollView from JSON elements and checks the direction, layout, inner size and
 * sharing of drags that follow from them. Sizes and parent links are read after a tick, once the
 * view has had a frame to settle. The nested fixture puts a horizontal strip inside a vertical
 * view, and the main direction of a drag decides which of the two moves.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/LayoutParameter.h"
#include "engine/ui/Widget.h"
#include "framework/base/Kavren.h"
#include "framework/layout/ElementTypes.h"
#include "framework/layout/NodeMaker.h"
#include "framework/widget/views/EmbedScrollView.h"
#include "tests/support/EngineTest.h"

namespace kavren {
namespace {

using engine::ui::Layout;
using engine::ui::ScrollView;
using nlohmann::json;

class EmbedScrollViewTest : public engine::test::EngineTest {};

TEST_F(EmbedScrollViewTest, DirectionAndLayoutFromTheElement) {
    struct Case { const char* dir; const char* layout; ScrollView::Direction direction; Layout::Type type; };
    // Layout "vertital" makes the view VERTICAL even though dir says horizontal, and leaves the
    // layout type ABSOLUTE. The unknown words "sideways" and "grid" end in the same pair, which is
    // the fallback.
    const Case cases[] = {
        {"horizontal", "horizontal", ScrollView::Direction::HORIZONTAL, Layout::Type::HORIZONTAL},
        {"both", "relative", ScrollView::Direction::BOTH, Layout::Type::RELATIVE},
        {"horizontal", "vertital", ScrollView::Direction::VERTICAL, Layout::Type::ABSOLUTE},
        {"sideways", "grid", ScrollView::Direction::VERTICAL, Layout::Type::ABSOLUTE},
    };
    for (const Case& c : cases) {
        auto* view = create<EmbedScrollView>(json{{"dir", c.dir}, {"layout", c.layout}, {"size", "300,200"}});
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getDirection(), c.direction) << c.dir << " " << c.layout;
        EXPECT_EQ(view->getLayoutType(), c.type) << c.dir << " " << c.layout;
        EXPECT_TRUE(view->isBounceEnabled());
        EXPECT_FALSE(view->isScrollBarEnabled());
        EXPECT_FLOAT_EQ(view->getContentSize().width, 300);
    }
}

TEST_F(EmbedScrollViewTest, AutoInnerSizeSumsChildrenWithMargins) {
    auto* view = make<EmbedScrollView>(runScene(), json{{"autoInnerSize", "true"}, {"size", "300,200"},
                                                        {"layout", "horizontal"}, {"dir", "horizontal"}});
    ASSERT_TRUE(view->isAutoInnerSize());
    for (int i = 0; i < 3; ++i) {
        auto* child = engine::ui::Widget::create();
        child->setContentSize({100, 50});
        auto* parameter = engine::ui::LinearLayoutParameter::create();
        parameter->setMargin({10, 0, 5, 0});
        child->setLayoutParameter(parameter);
        view->addChild(child);
    }
    auto* bare = engine::ui::Widget::create();
    // The width of 500 makes a mistake plain: if this child were counted, the sum would be 845 or
    // more.
    bare->setContentSize({500, 50});
    view->addChild(bare);  // no layout parameter: not counted
    tick(0);
    // Three children of 10 + 100 + 5 give 345, which is more than the view's own 300. The height
    // stays at the view's 200, since the children are only 50 high.
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().width, 345);
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, 200);
    view->removeAllChildren();
    tick(0);
    // Without children the sum is 0, and the inner width falls back to the view's width instead of
    // shrinking below it.
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().width, 300);
}

class PlainMaker : public NodeMaker {
public:
    // Returns nothing for custom nodes, so the view in the test below has to come from
    // makeCommonNode itself.
    engine::Node* makeCustomNode(const json&) override { return nullptr; }
};

TEST_F(EmbedScrollViewTest, TheScrollViewElementMakesOne) {
    PlainMaker maker;
    const json element{{"type", "ScrollView"}, {"dir", "horizontal"}};
    auto* view = dynamic_cast<EmbedScrollView*>(maker.makeCommonNode(nullptr, element));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getDirection(), ScrollView::Direction::HORIZONTAL);
}

class NestedTest : public EmbedScrollViewTest {
protected:
    void SetUp() override {
        EmbedScrollViewTest::SetUp();
        outer = make<EmbedScrollView>(runScene(), json{{"size", "400,400"}, {"innerSize", "400,2000"}, {"dir", "vertical"}});
        strip = make<EmbedScrollView>(outer, json{{"size", "400,200"}, {"innerSize", "2000,200"}, {"dir", "horizontal"}});
        // The outer content is 2000 high and 400 of it show, starting at the top, so the window
        // covers y 1600 to 2000. The drags in the tests have to begin on the strip.
        strip->setPosition(0, 1700);  // the visible part of the outer content
        tick(0);
        // A fatal failure in SetUp skips the test body, so no drag runs on views that are not
        // linked.
        ASSERT_EQ(strip->getParentScrollView(), outer);
    }
    EmbedScrollView* outer = nullptr;
    EmbedScrollView* strip = nullptr;
};

TEST_F(NestedTest, SidewaysDragStaysInTheStrip) {
    const engine::Vec2 outerBefore = outer->getInnerContainerPosition();
    // 200 to the left and only 5 up counts as horizontal: the strip scrolls to negative x and the
    // outer view must not move at all.
    drag({300, 200}, {100, 205}, 10);
    EXPECT_LT(strip->getInnerContainerPosition().x, -50);
    EXPECT_FLOAT_EQ(outer->getInnerContainerPosition().y, outerBefore.y);
}

TEST_F(NestedTest, VerticalDragMovesTheOuterView) {
    const engine::Vec2 outerBefore = outer->getInnerContainerPosition();
    // The touch begins on the strip but goes 200 up and 2 sideways, so the outer view has to take
    // it over. The tolerance of 5 on the strip leaves room for that small sideways part.
    drag({200, 150}, {202, 350}, 10);
    EXPECT_GT(outer->getInnerContainerPosition().y, outerBefore.y + 50);
    EXPECT_NEAR(strip->getInnerContainerPosition().x, 0, 5);
}

TEST_F(NestedTest, LeavingTheSceneClearsTheParentLink) {
    // Removal drops the parent's reference, so this one keeps the strip alive while its link is
    // read.
    strip->retain();
    strip->removeFromParent();
    EXPECT_EQ(strip->getParentScrollView(), nullptr);
    strip->release();
}

}  // namespace
}  // namespace kavren
