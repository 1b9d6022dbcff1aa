/*
 * Checks where layouts put their children, in coordinates whose y grows upwards, and when they do
 * it. The linear and relative tables call forceDoLayout on a layout outside the scene and compare
 * positions worked out by hand. The lazy tests put a layout in the scene, change something and let
 * tick() run the frame that rearranges it. The dirty flag links the two halves: a change raises it
 * and an arrangement clears it.
 */
#include <gtest/gtest.h>

#include "engine/ui/Layout.h"
#include "engine/ui/LayoutParameter.h"
#include "tests/engine/ui/WidgetTestSupport.h"

namespace engine::test {
namespace {

using Gravity = ui::LinearLayoutParameter::LinearGravity;
using Align = ui::RelativeLayoutParameter::RelativeAlign;

// One child and the place it should end up. The expected value is the position of the child's
// anchor point, not of a corner, so the same box gives different numbers for different anchors.
struct ChildCase {
    Size size;
    Vec2 anchor;
    ui::Margin margin;
    Gravity gravity = Gravity::NONE;
    // When false, the child gets no layout parameter at all, and the margin and gravity above are
    // not used.
    bool hasParameter = true;
    float scale = 1;
    Vec2 expected;
};

struct LinearCase {
    // Used as the test's name too, so it may hold letters, digits and underscores but no spaces.
    const char* description;
    ui::Layout::Type type;
    Size layoutSize;
    std::vector<ChildCase> children;
};
void PrintTo(const LinearCase& c, std::ostream* os) { *os << c.description; }

ui::Widget* makeChild(const ChildCase& c) {
    auto* child = ui::Widget::create();
    child->setContentSize(c.size);
    child->setAnchorPoint(c.anchor);
    child->setScale(c.scale);
    // A start far from the expected places shows whether the layout moved the child. The absolute
    // case expects exactly this value, because that type leaves children where they are.
    child->setPosition(-999, -999);
    if (c.hasParameter) {
        auto* parameter = ui::LinearLayoutParameter::create();
        parameter->setMargin(c.margin);
        parameter->setGravity(c.gravity);
        child->setLayoutParameter(parameter);
    }
    return child;
}

class LinearLayoutTest : public WidgetTest, public ::testing::WithParamInterface<LinearCase> {};

TEST_P(LinearLayoutTest, ChildrenStandByTheirMarginsAndGravity) {
    const LinearCase& c = GetParam();
    auto* layout = ui::Layout::create();
    layout->setLayoutType(c.type);
    layout->setContentSize(c.layoutSize);
    std::vector<ui::Widget*> children;
    for (const auto& child : c.children) {
        children.push_back(makeChild(child));
        layout->addChild(children.back());
    }
    // Sits among the children without taking up room, and its position must survive the
    // arrangement.
    auto* plain = Node::create();  // not a widget: never moved
    plain->setPosition(7, 7);
    layout->addChild(plain);

    // Arranges at once, without a frame; this layout is never added to the scene.
    layout->forceDoLayout();
    for (size_t i = 0; i < children.size(); ++i)
        EXPECT_TRUE(children[i]->getPosition().fuzzyEquals(c.children[i].expected, 1e-4f))
            << "child " << i << " at " << children[i]->getPositionX() << ", " << children[i]->getPositionY();
    EXPECT_EQ(plain->getPosition(), Vec2(7, 7));
    // The flag must be cleared even for the absolute type, which moves nothing.
    EXPECT_FALSE(layout->isLayoutDirty());
}

// Each child starts where the one before ended, so changing one row shifts the expected values of
// those after it. Margins read left, top, right, bottom. Scale counts towards the box: the
// horizontal case's last child is 20 x 20 at scale 2, starts at x 130 and fills 130..170 by
// 60..100, which puts its centre at (150, 80).
INSTANTIATE_TEST_SUITE_P(
    Layout, LinearLayoutTest,
    ::testing::Values(
        LinearCase{"vertical",
                   ui::Layout::Type::VERTICAL,
                   {300, 400},
                   {
                       // box x 10..110; top 400 - 20: y 330..380; the next top is 330 - 5
                       {{100, 50}, {0.5f, 0.5f}, {10, 20, 0, 5}, Gravity::NONE, true, 1, {60, 355}},
                       // right edge at 300 - 30; y 275..315
                       {{80, 40}, {0, 0}, {0, 10, 30, 0}, Gravity::RIGHT, true, 1, {190, 275}},
                       // no parameter: left edge, straight under the one before
                       {{60, 20}, {1, 1}, {}, Gravity::NONE, false, 1, {60, 275}},
                       // centred between the margins 20 and 300
                       {{100, 10}, {0.5f, 0.5f}, {20, 0, 0, 0}, Gravity::CENTER_HORIZONTAL, true, 1, {160, 250}},
                       // a gravity of the other axis keeps to the left; scale 2 makes a 20 x 20 box
                       {{10, 10}, {0.5f, 0.5f}, {}, Gravity::BOTTOM, true, 2, {10, 235}},
                   }},
        LinearCase{"horizontal",
                   ui::Layout::Type::HORIZONTAL,
                   {400, 100},
                   {
                       // box x 10..60 (next left 64); top at 100 - 5
                       {{50, 30}, {0.5f, 0.5f}, {10, 5, 4, 0}, Gravity::NONE, true, 1, {35, 80}},
                       {{40, 20}, {0, 0}, {6, 0, 0, 8}, Gravity::BOTTOM, true, 1, {70, 8}},
                       // centred between the margins 0 and 90
                       {{20, 40}, {0.5f, 0.5f}, {0, 10, 0, 0}, Gravity::CENTER_VERTICAL, true, 1, {120, 45}},
                       {{20, 20}, {0.5f, 0.5f}, {}, Gravity::NONE, false, 2, {150, 80}},
                   }},
        LinearCase{"vertical_without_height",  // a column that grows downwards from its top edge at 0
                   ui::Layout::Type::VERTICAL,
                   {600, 0},
                   {
                       {{600, 100}, {0.5f, 0.5f}, {}, Gravity::NONE, false, 1, {300, -50}},
                       {{600, 100}, {0.5f, 0.5f}, {}, Gravity::NONE, false, 1, {300, -150}},
                       {{600, 100}, {0.5f, 0.5f}, {}, Gravity::NONE, false, 1, {300, -250}},
                   }},
        LinearCase{"absolute",
                   ui::Layout::Type::ABSOLUTE,
                   {300, 300},
                   {{{10, 10}, {0.5f, 0.5f}, {5, 5, 5, 5}, Gravity::NONE, true, 1, {-999, -999}}}}),
    [](const auto& info) { return std::string(info.param.description); });

struct RelativeChild {
    std::string name;
    Align align;
    // Matches the name of another row. It is left empty for alignments to the parent.
    std::string relativeTo;
    ui::Margin margin;
    Size size;
    Vec2 anchor;
    Vec2 expected;
};

// The names belong to the layout parameters, and siblings are looked up by them. Margins push away
// from the edge aligned to: "right" starts at 200 + 8, so its centre is at x 218, and its top
// meets the sibling's top at 125, so its centre is at y 120.
TEST_F(WidgetTest, RelativeLayoutAlignsToTheBoxAndToNamedSiblings) {
    const std::vector<RelativeChild> cases = {
        // placed below "centre" (box 100..200 x 75..125) before that sibling is laid out
        {"below", Align::LOCATION_BELOW_CENTER, "centre", {0, 5, 0, 0}, {20, 10}, {0.5f, 0.5f}, {150, 65}},
        {"centre", Align::CENTER_IN_PARENT, "", {}, {100, 50}, {0.5f, 0.5f}, {150, 100}},
        {"topRight", Align::PARENT_TOP_RIGHT, "", {0, 5, 10, 0}, {40, 20}, {0.5f, 0.5f}, {270, 185}},
        {"leftBottom", Align::PARENT_LEFT_BOTTOM, "", {3, 0, 0, 4}, {10, 10}, {0, 0}, {3, 4}},
        {"right", Align::LOCATION_RIGHT_OF_TOPALIGN, "centre", {8, 0, 0, 0}, {20, 10}, {0.5f, 0.5f}, {218, 120}},
        {"above", Align::LOCATION_ABOVE_RIGHTALIGN, "centre", {0, 0, 0, 2}, {20, 10}, {0, 0}, {180, 127}},
        {"left", Align::LOCATION_LEFT_OF_BOTTOMALIGN, "centre", {0, 0, 4, 0}, {20, 10}, {0, 0}, {76, 75}},
        // an unknown sibling leaves the widget where it stood
        {"lost", Align::LOCATION_BELOW_CENTER, "nobody", {}, {20, 10}, {0.5f, 0.5f}, {1, 2}},
    };
    auto* layout = ui::Layout::create();
    layout->setLayoutType(ui::Layout::Type::RELATIVE);
    layout->setContentSize({300, 200});
    std::vector<ui::Widget*> widgets;
    // Children are added in table order, which puts "below" ahead of the sibling it depends on.
    // The layout therefore cannot place them in one simple pass from first to last.
    for (const auto& c : cases) {
        auto* w = ui::Widget::create();
        w->setContentSize(c.size);
        w->setAnchorPoint(c.anchor);
        // The place where "lost" must still stand afterwards, as its sibling does not exist.
        w->setPosition(1, 2);
        auto* parameter = ui::RelativeLayoutParameter::create();
        parameter->setRelativeName(c.name);
        parameter->setAlign(c.align);
        parameter->setRelativeToWidgetName(c.relativeTo);
        parameter->setMargin(c.margin);
        w->setLayoutParameter(parameter);
        layout->addChild(w);
        widgets.push_back(w);
    }
    layout->forceDoLayout();
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_TRUE(widgets[i]->getPosition().fuzzyEquals(cases[i].expected, 1e-4f))
            << cases[i].name << " at " << widgets[i]->getPositionX() << ", " << widgets[i]->getPositionY();
}

// A vertical layout of two 100 x 50 widgets (anchor middle) in a 200 x 200 box.
class LazyLayoutTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        layout = ui::Layout::create();
        layout->setLayoutType(ui::Layout::Type::VERTICAL);
        layout->setContentSize({200, 200});
        // Being in the scene lets tick() reach the layout, so these tests need no forceDoLayout.
        scene->addChild(layout);
        for (auto** w : {&first, &second}) {
            *w = ui::Widget::create();
            (*w)->setContentSize({100, 50});
            layout->addChild(*w);
        }
        // Runs one frame of zero length, so each test starts with arranged children and a clean
        // flag: the first widget fills y 150..200, the second 100..150.
        tick(0);
    }

    ui::Layout* layout = nullptr;
    ui::Widget* first = nullptr;
    ui::Widget* second = nullptr;
};

TEST_F(LazyLayoutTest, TheNextFrameArrangesTheChildren) {
    EXPECT_EQ(first->getPosition(), Vec2(50, 175));
    EXPECT_EQ(second->getPosition(), Vec2(50, 125));
}

struct ChangeCase {
    const char* description;
    // Receives the objects as arguments because the table is built before any fixture exists, so
    // there is nothing to capture.
    std::function<void(ui::Layout*, ui::Widget* first, ui::Widget* second)> change;
    Vec2 secondAfter;
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.description; }

class LayoutChangeTest : public LazyLayoutTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(LayoutChangeTest, AChangeWaitsForTheNextFrame) {
    // A copy of the old position, to prove that the change alone moves nothing.
    const Vec2 before = second->getPosition();
    GetParam().change(layout, first, second);
    EXPECT_TRUE(layout->isLayoutDirty());
    EXPECT_EQ(second->getPosition(), before);
    // Zero elapsed time is enough: arranging depends on a frame passing, not on its length.
    tick(0);
    EXPECT_EQ(second->getPosition(), GetParam().secondAfter);
    EXPECT_FALSE(layout->isLayoutDirty());
}

// The cases change the first widget or the layout and watch the second. With the first 100 high,
// the second's top falls to 100 and its centre to 75. With a bottom margin of 30 its top is 150 -
// 30 = 120, and its centre 95. Turned horizontal, it stands beside the first at x 100..200, centre
// 150, with its top at the layout's top.
INSTANTIATE_TEST_SUITE_P(
    Layout, LayoutChangeTest,
    ::testing::Values(
        ChangeCase{"child_resized", [](ui::Layout*, ui::Widget* f, ui::Widget*) { f->setContentSize({100, 100}); },
                   {50, 75}},
        ChangeCase{"child_margin",
                   [](ui::Layout*, ui::Widget* f, ui::Widget*) {
                       // Handing a child a new parameter has to mark the parent layout dirty,
                       // although the layout itself is not called.
                       auto* p = ui::LinearLayoutParameter::create();
                       p->setMargin({0, 0, 0, 30});
                       f->setLayoutParameter(p);
                   },
                   {50, 95}},
        ChangeCase{"child_removed", [](ui::Layout* l, ui::Widget* f, ui::Widget*) { l->removeChild(f); }, {50, 175}},
        ChangeCase{"layout_resized", [](ui::Layout* l, ui::Widget*, ui::Widget*) { l->setContentSize({200, 300}); },
                   {50, 225}},
        ChangeCase{"type_changed",
                   [](ui::Layout* l, ui::Widget*, ui::Widget*) { l->setLayoutType(ui::Layout::Type::HORIZONTAL); },
                   {150, 175}}),
    [](const auto& info) { return std::string(info.param.description); });

TEST_F(LazyLayoutTest, AnInvisibleLayoutWaitsUntilItIsShown) {
    layout->setVisible(false);
    first->setContentSize({100, 100});
    // A frame passes while the layout is hidden: the children stay put, but the pending change
    // must not be lost.
    tick(0);
    EXPECT_EQ(second->getPosition(), Vec2(50, 125));
    layout->setVisible(true);
    // Showing the layout again is enough to catch up; the first widget is not changed a second
    // time.
    tick(0);
    EXPECT_EQ(second->getPosition(), Vec2(50, 75));
}

// These defaults matter to callers: without a call to setLayoutType a layout is absolute and
// places nothing, and its position means its lower-left corner.
TEST_F(WidgetTest, ALayoutStartsAnchoredAtItsCornerAndTakesNoTouches) {
    auto* layout = ui::Layout::create();
    EXPECT_EQ(layout->getAnchorPoint(), Vec2::ZERO);
    EXPECT_FALSE(layout->isTouchEnabled());
    EXPECT_EQ(layout->getLayoutType(), ui::Layout::Type::ABSOLUTE);
    EXPECT_EQ(layout->getDescription(), "Layout");
}

}  // namespace
}  // namespace engine::test
