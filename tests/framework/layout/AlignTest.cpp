// Code-side positioning, centres, sized ancestors and the safe rectangle, on the fixture's
// 1080 x 2340 frame (visible 750 x 1625, 1.44 pixels per design unit).
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "engine/platform/Device.h"
#include "engine/scene/Node.h"
#include "framework/layout/Align.h"
#include "tests/framework/layout/LayoutTestMaker.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Node;
using engine::Size;
using engine::Vec2;
using kavren::Align;

// Supplies bare nodes with a known size and anchor, so each expected position can be worked out by
// hand.
class AlignTest : public engine::test::EngineTest {
protected:
    // An autoreleased node; the pool drains only in tick(), which these tests do not call.
    static Node* node(Size size, Vec2 anchor = Vec2::ANCHOR_MIDDLE) {
        Node* n = Node::create();
        n->setContentSize(size);
        n->setAnchorPoint(anchor);
        return n;
    }
    static Node* child(Node* parent, Size size, Vec2 anchor = Vec2::ANCHOR_MIDDLE) {
        Node* n = node(size, anchor);
        // From here the parent holds the child too; the returned pointer is borrowed.
        parent->addChild(n);
        return n;
    }
};

struct AlignCase {
    const char* name;
    Size parentSize;  // (-1, -1): no parent
    // Applied when there is a parent. It tells the calls that measure the parent in its own units
    // from those that use its scaled size.
    Vec2 parentScale;
    bool ignoreAnchor;
    std::function<void(Align&)> op;
    // Calls that set one axis must leave the other where the test put it, so a 3 in x or a 7 in y
    // means "not touched".
    Vec2 expected;
};

// Centre calls use the parent's unscaled size and turn to the visible size when both sides are
// zero. Edge and margin calls use the scaled size and replace a zero side by itself. The margins
// also allow for the node's own scaled extent beyond its anchor.
TEST_F(AlignTest, EachCallPlacesByItsReferenceRule) {
    const Size none{-1, -1};
    const Vec2 one{1, 1};
    // For a 100 high parent at scale 2, centerY(-5) gives 50 - 5 = 45, while right(50) under width
    // 200 at scale 2 gives 400 - 50 = 350. topMargin(10) gives 100 - 10 - 40 = 50 at y, or 90 when
    // the anchor is ignored; rightMargin(10) gives 200 - 10 - 60 = 130 in either case.
    const AlignCase cases[] = {
        {"centerX without parent", none, one, false, [](Align& a) { a.centerX(0); }, {375, 7}},
        {"centerX with (0,10) parent", {0, 10}, one, false, [](Align& a) { a.centerX(4); }, {4, 7}},
        {"centerX with (0,0) parent", {0, 0}, one, false, [](Align& a) { a.centerX(4); }, {379, 7}},
        {"centerY ignores parent scale", {200, 100}, {2, 2}, false, [](Align& a) { a.centerY(-5); }, {3, 45}},
        {"centerBottom", {200, 100}, one, false, [](Align& a) { a.centerBottom(12); }, {100, 12}},
        {"right under (0,10) parent uses visible width", {0, 10}, one, false, [](Align& a) { a.right(50); }, {700, 7}},
        {"right under scaled parent", {200, 100}, {2, 1}, false, [](Align& a) { a.right(50); }, {350, 7}},
        {"rightBottom", {200, 100}, {1, 3}, false, [](Align& a) { a.rightBottom(10, 20); }, {190, 20}},
        {"leftTop", {200, 100}, {1, 3}, false, [](Align& a) { a.leftTop(10, 20); }, {10, 280}},
        {"leftTop under zero-height parent", {200, 0}, one, false, [](Align& a) { a.leftTop(10, 20); }, {10, 1605}},
        {"topMargin takes scaled anchor term", {200, 100}, one, false, [](Align& a) { a.topMargin(10); }, {3, 100 - 10 - 0.5f * 40 * 2}},
        {"topMargin ignoring anchor", {200, 100}, one, true, [](Align& a) { a.topMargin(10); }, {3, 90}},
        {"rightMargin keeps anchor even when ignored", {200, 100}, one, true, [](Align& a) { a.rightMargin(10); }, {200 - 10 - 0.5f * 60 * 2, 7}},
    };
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = nullptr;
        // The test is on a negative width, since zero-sized parents are real cases in the table
        // and must be created.
        if (c.parentSize.width >= 0) {
            parent = node(c.parentSize);
            parent->setScaleX(c.parentScale.x);
            parent->setScaleY(c.parentScale.y);
        }
        Node* n = parent ? child(parent, {60, 40}) : node({60, 40});
        // Doubles the node to 120 x 80 on screen, so a margin computed from the unscaled size
        // would miss the expected value.
        n->setScale(2);
        n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        n->setPosition(3, 7);
        Align align(n);
        c.op(align);
        EXPECT_FLOAT_EQ(n->getPositionX(), c.expected.x);
        EXPECT_FLOAT_EQ(n->getPositionY(), c.expected.y);
    }
}

TEST_F(AlignTest, CallsChainOnTheSameNode) {
    Node* parent = node({400, 300});
    Node* n = child(parent, {10, 10});
    Align align(n);
    // Compares addresses: each call has to return the very object it was called on, not a copy.
    EXPECT_EQ(&align.centerX(5).topMargin(20), &align);
    // x is 400 / 2 + 5, and y subtracts the margin 20 and half of the node's height, 5.
    EXPECT_EQ(n->getPosition(), Vec2(205, 300 - 20 - 5));
}

TEST_F(AlignTest, ParentSizeOfAlignIsScaled) {
    Node* parent = node({200, 100});
    parent->setScale(2);
    Node* n = child(parent, {1, 1});
    EXPECT_EQ(Align(n).getParentSize(), Size(400, 200));
    // Without a parent this member falls back to the visible size, unlike the free function
    // kavren::getParentSize tested below, which returns zero.
    EXPECT_EQ(Align(node({1, 1})).getParentSize(), Size(750, 1625));
}

TEST_F(AlignTest, BelowCenterPutsTopEdgeUnderReferenceBottom) {
    Node* parent = node({400, 400});
    Node* ref = child(parent, {100, 60});
    ref->setPosition(150, 300);  // bottom edge at 270
    Node* n = child(parent, {50, 40}, {0.5f, 0});
    Align(n).belowCenter(ref, 10);
    // The node is anchored at its bottom edge, so its full height of 40 is taken off besides the
    // gap of 10, giving y = 220. In x the anchor is central, and both centres meet at 150.
    EXPECT_EQ(n->getPosition(), Vec2(150, 270 - 40 - 10));

    // A recognisable position, so that a null reference can be seen to leave the node alone.
    n->setPosition(1, 2);
    Align(n).belowCenter(nullptr, 10);
    EXPECT_EQ(n->getPosition(), Vec2(1, 2));
}

TEST_F(AlignTest, BelowLeftAlignsLeftEdges) {
    Node* parent = node({400, 400});
    Node* ref = child(parent, {100, 60});
    ref->setPosition(150, 300);  // left edge 100, bottom edge 270
    Node* n = child(parent, {50, 40});
    Align(n).belowLeft(ref, 5, 10);
    // Half the node's own width, 25, is added to the left edge at 100 because the anchor is
    // central; likewise half its height, 20, comes off the bottom edge at 270. The result is (130,
    // 240).
    EXPECT_EQ(n->getPosition(), Vec2(100 + 25 + 5, 270 - 20 - 10));

    // A reference ignoring its anchor has its edges at its position.
    ref->setIgnoreAnchorPointForPosition(true);
    Align(n).belowLeft(ref, 0, 0);
    EXPECT_EQ(n->getPosition(), Vec2(150 + 25, 300 - 20));
}

// Unlike belowCenter, this call still moves the node when the reference is null: x is 0 + 15 + 10
// and y is 0 - 20.
TEST_F(AlignTest, BelowLeftWithoutReferenceCountsEdgesAtZero) {
    Node* n = node({30, 40});
    Align(n).belowLeft(nullptr, 10, 0);
    EXPECT_FLOAT_EQ(n->getPositionX(), 25);
    EXPECT_FLOAT_EQ(n->getPositionY(), -20);
}

// Every call in the chain has to tolerate the missing node and still return the object, or the
// next call would have nothing to work on.
TEST_F(AlignTest, NullNodeIsANoOp) {
    Align align(nullptr);
    align.centerX(1).centerY(2).right(3).leftTop(4, 5).topMargin(6).rightMargin(7).belowLeft(nullptr, 1, 1);
    EXPECT_EQ(align.getNode(), nullptr);
}

TEST_F(AlignTest, CenterOfNodeOrOfVisibleSize) {
    EXPECT_EQ(kavren::getCenter(node({80, 30})), Vec2(40, 15));
    // One zero side is not enough for the fallback: the centre is (0, 15). The visible centre is
    // used when both sides are zero or the node is null.
    EXPECT_EQ(kavren::getCenter(node({0, 30})), Vec2(0, 15));
    EXPECT_EQ(kavren::getCenter(node({0, 0})), Vec2(375, 812.5f));
    EXPECT_EQ(kavren::getCenter(nullptr), Vec2(375, 812.5f));
}

TEST_F(AlignTest, ParentSizeSkipsUnsizedAncestorsWithoutVisibleFallback) {
    Node* top = node({300, 200});
    Node* middle = child(top, {0, 0});
    Node* leaf = child(middle, {5, 5});
    // The parent is 0 x 0, so the search goes one level further up.
    EXPECT_EQ(kavren::getParentSize(leaf), Size(300, 200));
    EXPECT_EQ(kavren::getParentSize(child(top, {1, 1})), Size(300, 200));

    Node* lone = node({0, 0});
    EXPECT_EQ(kavren::getParentSize(child(lone, {5, 5})), Size::ZERO);
    // A node's own size does not count; with no parent the answer is zero.
    EXPECT_EQ(kavren::getParentSize(top), Size::ZERO);
    EXPECT_EQ(kavren::getParentSize(nullptr), Size::ZERO);
}

TEST_F(AlignTest, CascadeOpacityReachesEveryDescendant) {
    Node* root = node({1, 1});
    Node* a = child(root, {1, 1});
    Node* b = child(a, {1, 1});
    Node* c = child(root, {1, 1});
    kavren::enableCascadeOpacityRecursively(root);
    for (Node* n : {root, a, b, c}) EXPECT_TRUE(n->isCascadeOpacityEnabled());
    root->setOpacity(100);
    // The node sits two levels below the root, so 100 arrives here only if the level between them
    // passes opacity on as well.
    EXPECT_EQ(b->getDisplayedOpacity(), 100);
}

// Insets are pixels divided by the view's scale (1.44), so they are whole only up to rounding.
void expectRectNear(const engine::Rect& actual, const engine::Rect& expected) {
    SCOPED_TRACE(::testing::PrintToString(actual));
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3);
}

struct SafeCase {
    const char* name;
    // An empty optional stands for a device that reports no insets at all, which differs from a
    // report of four zeros although both give the full rectangle.
    std::optional<std::vector<int>> insetPixels;  // bottom, left, right, top
    engine::Rect expected;
};

// Lets the test framework print the case's name instead of a dump of the object's bytes.
void PrintTo(const SafeCase& c, std::ostream* os) { *os << c.name; }

class SafeAreaTest : public AlignTest, public ::testing::WithParamInterface<SafeCase> {};

TEST_P(SafeAreaTest, VisibleRectLessPositiveInsets) {
    // Set before the rectangle is asked for, because a rectangle already cached would not take the
    // new insets into account.
    engine::Device::setSafeAreaInsets(GetParam().insetPixels);
    const engine::Rect& safe = kavren::getSafeAreaRect();
    expectRectNear(safe, GetParam().expected);
    // The returned reference is the shared cache itself, so whoever holds it sees later resets and
    // recomputations.
    EXPECT_EQ(&safe, &kavren::gSafeAreaRect);
}

// The pixels are divided by 1.44: 72 and 144 become 50 and 100, so the height is 1625 - 150 =
// 1475. Left 36 and right 72 become 25 and 50, leaving a width of 675. Negative values count as
// zero, so that row loses just the 50 on the right.
INSTANTIATE_TEST_SUITE_P(
    Insets, SafeAreaTest,
    ::testing::Values(
        SafeCase{"NoCutout", std::nullopt, {0, 0, 750, 1625}},
        SafeCase{"ZeroInsets", std::vector<int>{0, 0, 0, 0}, {0, 0, 750, 1625}},
        SafeCase{"BottomAndTop", std::vector<int>{72, 0, 0, 144}, {0, 50, 750, 1475}},
        SafeCase{"LeftAndRight", std::vector<int>{0, 36, 72, 0}, {25, 0, 675, 1625}},
        SafeCase{"NegativeIgnored", std::vector<int>{-72, -36, 72, -144}, {0, 0, 700, 1625}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlignTest, SafeRectIsCachedUntilReset) {
    engine::Device::setSafeAreaInsets(std::vector<int>{72, 36, 0, 144});
    // A copy, not a reference, since the cached object itself changes when it is reset below.
    const engine::Rect first = kavren::getSafeAreaRect();
    expectRectNear(first, engine::Rect(25, 50, 725, 1475));

    // A later frame change is not seen while the rectangle is cached.
    setFrameSize(1080, 1920);
    EXPECT_EQ(kavren::getSafeAreaRect(), first);

    // After the reset the cached size is zero, and the next call fills the rectangle again.
    kavren::resetSafeAreaRect();
    EXPECT_EQ(kavren::gSafeAreaRect.size, Size::ZERO);
    const engine::Rect& again = kavren::getSafeAreaRect();
    // Recomputed for the new visible size, with the insets taken once, not on top of the old origin.
    const Size visible = kavren::getVisibleSize();
    // Pixels per design unit for the new frame, derived from the visible size so that the
    // expectations follow the view's own scaling.
    const float scale = 1080 / visible.width;
    EXPECT_NEAR(again.origin.x, 36 / scale, 1e-3);
    EXPECT_NEAR(again.origin.y, 72 / scale, 1e-3);
    EXPECT_NEAR(again.size.width, visible.width - 36 / scale, 1e-3);
    EXPECT_NEAR(again.size.height, visible.height - 72 / scale - 144 / scale, 1e-3);
}

}  // namespace
