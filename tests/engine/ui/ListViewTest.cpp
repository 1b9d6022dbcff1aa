/*
 * Checks how a scrolling list arranges its items, keeps its item list in step with its children
 * and brings a given item into view. Tests build a list, add items of known size and let tick() or
 * a forced layout place them. They then compare item centres, given in the inner container's
 * coordinates, with sums worked out by hand. Scroll positions are read as the container's own
 * position, which for a vertical list runs from view height minus content height at the top up to
 * 0 at the end.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/ui/ListView.h"
#include "tests/engine/ui/ScrollTestSupport.h"

namespace engine::test {
namespace {

using Direction = ui::ScrollView::Direction;
using Gravity = ui::ListView::Gravity;

// The language dialog's list: 620 x 750 with rows of 600 x 100.
const Size kList{620, 750};
// 20 narrower than the list, so left, right and centre gravity give different x values.
const Size kRow{600, 100};

class ListViewTest : public ScrollTest {
protected:
    // Puts the list's lower-left corner at (50, 100); the on-screen test at the end counts on
    // these numbers.
    ui::ListView* makeList(Direction direction = Direction::VERTICAL, const Size& size = kList) {
        auto* list = place(ui::ListView::create(), size, {50, 100});
        list->setDirection(direction);
        return list;
    }
    static void fill(ui::ListView* list, int count, const Size& size) {
        // Makes a new widget for each row, since a node can have only one parent.
        for (int i = 0; i < count; ++i) list->pushBackCustomItem(item(size));
    }
    // Items are widgets: their position is their centre.
    static Vec2 centreOf(ui::ListView* list, long index) { return list->getItem(index)->getPosition(); }
};

struct ArrangeCase {
    const char* description;
    Direction direction;
    Size view;
    int count;
    Size itemSize;
    // The gap between neighbours, with none before the first or after the last: ten rows have nine
    // gaps.
    float margin;
    ui::Margin padding;
    Gravity gravity;
    Size inner;
    // Pairs of index and expected centre, so that a long list can be checked at a few telling
    // items.
    std::vector<std::pair<long, Vec2>> centres;
};
// The descriptions hold spaces and cannot be test names; they appear as the printed parameter
// instead.
void PrintTo(const ArrangeCase& c, std::ostream* os) { *os << c.description; }

class ArrangeTest : public ListViewTest, public ::testing::WithParamInterface<ArrangeCase> {};

// The container grows with its content but never gets smaller than the view: two rows of 100 still
// leave it 750 high, and the rows keep to the top.
TEST_P(ArrangeTest, ItemsLineUpWithTheMarginAndTheContainerFitsThem) {
    const ArrangeCase& c = GetParam();
    auto* list = makeList(c.direction, c.view);
    list->setItemsMargin(c.margin);
    list->setPadding(c.padding.left, c.padding.top, c.padding.right, c.padding.bottom);
    list->setGravity(c.gravity);
    fill(list, c.count, c.itemSize);
    tick(0);
    EXPECT_EQ(list->getInnerContainerSize(), c.inner);
    for (const auto& [index, centre] : c.centres) EXPECT_EQ(centreOf(list, index), centre) << "item " << index;
}

// Padding reads left, top, right, bottom, and centring happens between the paddings. The
// thumbnails have 20 below and 10 above in a height of 190, so their middle is (20 + 180) / 2 =
// 100, not 95. In the first case a gravity of the other axis still centres the rows across.
INSTANTIATE_TEST_SUITE_P(
    ListView, ArrangeTest,
    ::testing::Values(
        ArrangeCase{"three rows start at the top, centred across",
                    Direction::VERTICAL, kList, 3, kRow, 10, {}, Gravity::CENTER_VERTICAL, kList,
                    {{0, {310, 700}}, {1, {310, 590}}, {2, {310, 480}}}},
        ArrangeCase{"ten rows outgrow the view: 10 x 100 + 9 x 10",
                    Direction::VERTICAL, kList, 10, kRow, 10, {}, Gravity::CENTER_HORIZONTAL, {620, 1090},
                    {{0, {310, 1040}}, {1, {310, 930}}, {9, {310, 50}}}},
        ArrangeCase{"left gravity keeps to the left padding",
                    Direction::VERTICAL, kList, 2, kRow, 0, {5, 20, 5, 0}, Gravity::LEFT, kList,
                    {{0, {305, 680}}, {1, {305, 580}}}},
        ArrangeCase{"right gravity keeps to the right padding",
                    Direction::VERTICAL, kList, 1, kRow, 0, {5, 0, 5, 0}, Gravity::RIGHT, kList,
                    {{0, {315, 700}}}},
        // The footer's thumbnails: slot i is centred at 20 + 102 (i + 0.5) + 32 i.
        ArrangeCase{"thumbnails with padding and margin",
                    Direction::HORIZONTAL, {750, 190}, 3, {102, 102}, 32, {20, 10, 20, 20}, Gravity::CENTER_VERTICAL,
                    {750, 190}, {{0, {71, 100}}, {1, {205, 100}}, {2, {339, 100}}}},
        ArrangeCase{"eight thumbnails outgrow the view: 40 + 8 x 102 + 7 x 32",
                    Direction::HORIZONTAL, {750, 190}, 8, {102, 102}, 32, {20, 10, 20, 20}, Gravity::CENTER_VERTICAL,
                    {1080, 190}, {{7, {1009, 100}}}},
        ArrangeCase{"top gravity keeps under the top padding",
                    Direction::HORIZONTAL, {750, 190}, 1, {102, 102}, 0, {20, 10, 20, 20}, Gravity::TOP, {750, 190},
                    {{0, {71, 129}}}},
        ArrangeCase{"bottom gravity keeps above the bottom padding",
                    Direction::HORIZONTAL, {750, 190}, 1, {102, 102}, 0, {20, 10, 20, 20}, Gravity::BOTTOM, {750, 190},
                    {{0, {71, 71}}}}));

TEST_F(ListViewTest, ArrangingWaitsForTheNextFrameUnlessForced) {
    auto* list = makeList();
    list->pushBackCustomItem(item(kRow));
    // Until a frame passes, the new item stands where it was created.
    EXPECT_EQ(centreOf(list, 0), Vec2::ZERO);
    tick(0);
    EXPECT_EQ(centreOf(list, 0), Vec2(310, 700));

    list->pushBackCustomItem(item(kRow));
    // Places the second row with no frame in between: 750 - 100 - 50 = 600.
    list->forceDoLayout();
    EXPECT_EQ(centreOf(list, 1), Vec2(310, 600));

    // A row that grows pushes the next one down and the content grows with it.
    list->getItem(0)->setContentSize({600, 800});
    // The content is now 800 + 100 = 900 high, so positions counted from the bottom change for
    // both rows. The container moves to 750 - 900 = -150 to keep the top edge where the user saw
    // it.
    tick(0);
    EXPECT_EQ(list->getInnerContainerSize(), Size(620, 900));
    EXPECT_EQ(centreOf(list, 0), Vec2(310, 500));
    EXPECT_EQ(centreOf(list, 1), Vec2(310, 50));
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -150)) << "the top stays in view";
}

TEST_F(ListViewTest, TheItemListFollowsInsertionsAndRemovals) {
    auto* list = place(createView<CountingItems<ui::ListView>>(), kList, {50, 100});
    ui::Widget* a = item(kRow);
    ui::Widget* b = item(kRow);
    ui::Widget* c = item(kRow);
    list->pushBackCustomItem(a);
    // The high z order affects the children but not the item order: b is appended as the last item
    // and stands in the third row.
    list->addChild(b, 5);
    list->insertCustomItem(c, 0);
    list->addChild(Node::create());  // not a widget: a child but no item
    EXPECT_EQ(list->getChildrenCount(), 4u);
    ASSERT_EQ(list->getItems().size(), 3u);
    EXPECT_EQ(list->getItem(0), c);
    EXPECT_EQ(list->getIndex(a), 1);
    EXPECT_EQ(list->getIndex(b), 2);
    // Three widgets were added, so there are three changes; the plain node must not count.
    EXPECT_EQ(list->changes, 3);
    tick(0);
    EXPECT_EQ(c->getPosition(), Vec2(310, 700)) << "list order, not z order";
    EXPECT_EQ(b->getPosition(), Vec2(310, 500));

    RefPtr<ui::Widget> keepA(a);  // the list held the last reference
    list->removeItem(1);
    EXPECT_EQ(a->getParent(), nullptr);
    // The general child removal has to drop the item as well, or the list would keep an entry for
    // a widget that has left.
    list->removeChild(c);
    ASSERT_EQ(list->getItems().size(), 1u);
    EXPECT_EQ(list->getItem(0), b);
    list->removeItem(7);  // no such item
    EXPECT_EQ(list->getItem(-1), nullptr);
    // Two real removals on top of the three insertions; the call with a bad index adds nothing.
    EXPECT_EQ(list->changes, 5);
    tick(0);
    EXPECT_EQ(b->getPosition(), Vec2(310, 700));

    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    // The plain node goes too, although it was never an item.
    EXPECT_EQ(list->getChildrenCount(), 0u);
}

struct ItemJumpCase {
    const char* description;
    long index;
    float y;  // of the inner container afterwards
};
void PrintTo(const ItemJumpCase& c, std::ostream* os) { *os << c.description; }

class ItemJumpTest : public ListViewTest, public ::testing::WithParamInterface<ItemJumpCase> {};

// 33 rows of 100 in 750: the content is 3300 high and its y runs from -2550 (top) to 0.
TEST_P(ItemJumpTest, BringsTheItemToTheMiddleAsFarAsTheContentAllows) {
    // Both ways of getting there must end at the same place, so each runs on a fresh list with the
    // same expectation.
    for (bool animated : {false, true}) {
        auto* list = makeList();
        fill(list, 33, kRow);
        tick(0);
        const ItemJumpCase& c = GetParam();
        if (animated) {
            list->scrollToItem(c.index, Vec2::ANCHOR_MIDDLE, Vec2::ANCHOR_MIDDLE, 0.45f);
            tick(0.3f);
            // Checked 0.3 s into a scroll of 0.45 s. Cases that end at the starting position of
            // -2550 are let off, as they have nowhere to go. The next tick brings the total to 0.5
            // s, past the end.
            EXPECT_TRUE(list->isAutoScrolling() || c.y == -2550) << "still on its way";
            tick(0.2f);
        } else {
            list->jumpToItem(c.index, Vec2::ANCHOR_MIDDLE, Vec2::ANCHOR_MIDDLE);
        }
        EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, c.y) << (animated ? "scroll" : "jump");
        // Clears the scene for the second pass, which puts its list in the same place.
        list->removeFromParent();
    }
}

// Rows are counted from the top. The centre of row 10 is 1050 below the top, so 2250 above the
// bottom. The last row would need 375 - 50 = 325 and is held at 0; the first would need 375 - 3250
// = -2875 and is held at -2550.
INSTANTIATE_TEST_SUITE_P(
    ListView, ItemJumpTest,
    ::testing::Values(ItemJumpCase{"row 10 is centred: 375 - 2250", 10, -1875},
                      ItemJumpCase{"the last row stops at the end of the content", 32, 0},
                      ItemJumpCase{"the first row leaves the content at its top", 0, -2550},
                      ItemJumpCase{"no such row changes nothing", 40, -2550}));

TEST_F(ListViewTest, ACentredRowStandsAtTheViewsMiddleOnScreen) {
    auto* list = makeList();
    fill(list, 33, kRow);
    // No frame has arranged the rows yet: the jump does it first.
    list->jumpToItem(10, Vec2::ANCHOR_MIDDLE, Vec2::ANCHOR_MIDDLE);
    // Gives the row's anchor point, its centre, in scene coordinates, so the container's offset
    // and the list's own position both take part in the check.
    const Vec2 onScreen = list->getItem(10)->convertToWorldSpaceAR(Vec2::ZERO);
    EXPECT_EQ(onScreen, Vec2(50 + 310, 100 + 375));
}

}  // namespace
}  // namespace engine::test
