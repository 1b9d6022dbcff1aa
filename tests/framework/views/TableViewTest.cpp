/*
 * Checks TableView, which stacks cells from the top of its content down and keeps only those in
 * the window as children. Setting a data source or reloading asks it for heights and for the cells
 * to show; cells that scroll out go to a pool, from which the source can take them back. Content y
 * grows upward, so an inner position of 0 shows the bottom end and view height minus inner height
 * shows the top. Changed sections take effect through a reload.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/scene/Scene.h"
#include "framework/base/Kavren.h"
#include "framework/widget/views/TableView.h"
#include "tests/support/EngineTest.h"

namespace kavren {
namespace {

class NumberCell : public TableViewCell {
public:
    int row = -1;
};

// Sections of rows of given heights; cells come from the pool when it has one.
class Source : public TableViewDataSource {
public:
    // Outer index is the section, inner index the row, and the value is that cell's height.
    std::vector<std::vector<float>> sections;
    TableView* view = nullptr;
    int made = 0;
    int reused = 0;
    bool reuse = true;

    int numOfSections() override { return static_cast<int>(sections.size()); }
    int numOfCellsInSection(int s) override { return static_cast<int>(sections[static_cast<size_t>(s)].size()); }
    float heightOfCell(int s, int r) override { return sections[static_cast<size_t>(s)][static_cast<size_t>(r)]; }
    TableViewCell* cellAtIndex(int s, int r) override {
        // A null result means that the pool holds no cell of this type, and a new one is made.
        NumberCell* cell = reuse ? view->dequeueCell<NumberCell>() : nullptr;
        if (cell) {
            ++reused;
        } else {
            cell = create<NumberCell>();
            ++made;
        }
        // Set for new and reused cells alike, since a pooled cell still has the size and row of
        // its last use.
        cell->setContentSize({100, heightOfCell(s, r)});
        cell->row = r;
        return cell;
    }
};

class TableViewTest : public engine::test::EngineTest {
protected:
    TableView* makeTable(float height, std::vector<std::vector<float>> sections) {
        table = make<TableView>(runScene(), engine::Size{400, height});
        // Has to come before setDataSource, which asks for cells at once, while cellAtIndex calls
        // dequeueCell through this pointer.
        source.view = table;
        source.sections = std::move(sections);
        table->setDataSource(&source);
        return table;
    }
    std::vector<int> visibleRows() const {
        std::vector<int> rows;
        // Keys are flat cell indices counted across all sections. They are sorted so that the
        // comparison does not depend on the container's order.
        for (auto& [k, cell] : table->visibleCells()) rows.push_back(k);
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    TableView* table = nullptr;
    Source source;
};

TEST_F(TableViewTest, EmptySourcesShowNothingAndKeepTheInnerSize) {
    // No sections at all, and two sections without rows.
    const std::vector<std::vector<std::vector<float>>> cases = {{}, {{}, {}}};
    for (const auto& sections : cases) {
        makeTable(300, sections);
        EXPECT_TRUE(table->visibleCells().empty());
        EXPECT_FLOAT_EQ(table->getInnerContainerSize().height, 300);
        EXPECT_EQ(table->getChildrenCount(), 0u);
    }
}

TEST_F(TableViewTest, ContentShorterThanTheViewStartsBelowTheTopPadding) {
    table = make<TableView>(runScene(), engine::Size{400, 500});
    source.view = table;
    source.sections = {{50, 60}};
    // Set before the data source, so that the first layout already includes the padding.
    table->setPadding(10, 5);
    table->setDataSource(&source);
    // 10 + 50 + 60 + 5 is only 125, so the inner height stays at the view's 500.
    EXPECT_FLOAT_EQ(table->getInnerContainerSize().height, 500);
    ASSERT_EQ(table->offsets().size(), 2u);
    EXPECT_FLOAT_EQ(table->offsets()[0], 440);  // top 500 - padding 10 - 50
    EXPECT_FLOAT_EQ(table->offsets()[1], 380);
    auto* first = table->visibleCells().at(0);
    // Offsets are bottom edges but positions are centres: 440 + 25 vertically and half of 400
    // horizontally.
    EXPECT_FLOAT_EQ(first->getPositionY(), 465);
    EXPECT_FLOAT_EQ(first->getPositionX(), 200);
    EXPECT_EQ(visibleRows(), (std::vector<int>{0, 1}));
}

TEST_F(TableViewTest, IndexPathsCrossSections) {
    makeTable(300, {{10, 10}, {}, {10, 10, 10}});
    struct Case { int k, section, row; };
    // Index 2 skips the empty section 1 and lands on section 2, row 0. Index 9 is past the 5 cells
    // and comes back as section 0 with the index itself as the row.
    const Case cases[] = {{0, 0, 0}, {1, 0, 1}, {2, 2, 0}, {4, 2, 2}, {9, 0, 9}};
    for (const Case& c : cases) {
        EXPECT_EQ(table->indexPath(c.k), std::make_pair(c.section, c.row)) << c.k;
    }
}

TEST_F(TableViewTest, OnlyVisibleCellsLiveWhileAThousandRowsScroll) {
    makeTable(300, {std::vector<float>(1000, 50)});
    // Six rows of 50 fill the view. Row 6 only touches the lower edge with its top, and touching
    // there counts as visible.
    EXPECT_EQ(visibleRows(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    const int firstMade = source.made;
    for (int step = 0; step < 200; ++step) {
        // Adding to y moves towards the end of the content. 200 steps of 230 cover 46000 of the
        // 49700 available, so the end is not reached and each step brings in new rows.
        table->jumpToPosition({0, table->getInnerContainerPosition().y + 230});
        EXPECT_LE(table->visibleCells().size(), 8u);
        EXPECT_EQ(table->getChildrenCount(), table->visibleCells().size());
    }
    // After the first screen nearly all cells must come from the pool, however many rows pass by.
    EXPECT_LE(source.made, firstMade + 8);
    EXPECT_GT(source.reused, 100);
    // Exactly the cells that overlap the view's window.
    const float y = table->getInnerContainerPosition().y;
    for (auto& [k, cell] : table->visibleCells()) {
        const float bottom = table->offsets()[static_cast<size_t>(k)];
        // The window covers -y to 300 - y in content coordinates. A cell touching its upper edge
        // is out, one touching its lower edge is in.
        EXPECT_LT(bottom, 300 - y);
        EXPECT_GE(bottom + 50, -y);
    }
}

TEST_F(TableViewTest, CellsThatLeaveGoToThePoolAndComeBackByType) {
    source.reuse = false;  // so that the cells that left stay in the pool
    makeTable(300, {std::vector<float>(20, 100)});
    // Rows 0 to 3 were shown. Centring row 10 puts the window at 800 to 1100, which shows rows 9
    // to 12, so exactly the first four go to the pool.
    table->jumpToItem(0, 10);
    EXPECT_EQ(table->poolSize(), 4u);
    const size_t pooled = table->poolSize();
    NumberCell* cell = table->dequeueCell<NumberCell>();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getParent(), nullptr);
    EXPECT_EQ(table->poolSize(), pooled - 1);
    // The pool still holds NumberCells, but a request for another type must not be given one of
    // them.
    struct OtherCell : TableViewCell {};
    EXPECT_EQ(table->dequeueCell<OtherCell>(), nullptr);
}

TEST_F(TableViewTest, ReloadRecyclesShownCellsAndKeepsThePosition) {
    makeTable(300, {std::vector<float>(20, 100)});
    table->jumpToPosition({0, -800});
    const auto before = visibleRows();
    // The shown cells have to reach the pool before new ones are requested, otherwise the source
    // would find nothing to reuse.
    table->reloadData();
    EXPECT_FLOAT_EQ(table->getInnerContainerPosition().y, -800);
    EXPECT_EQ(visibleRows(), before);
    EXPECT_GT(source.reused, 0);
}

TEST_F(TableViewTest, KeepPositionAfterAppendingKeepsTopRowsInPlace) {
    makeTable(300, {std::vector<float>(10, 100)});
    table->jumpToPosition({0, -400});  // cell 3 at the view's top
    const float topY = table->visibleCells().at(3)->getPositionY() + table->getInnerContainerPosition().y;
    source.sections[0].resize(15, 100);
    // Five more rows make the content 500 higher, and since y counts from the bottom, cell 3 moves
    // up from 600 to 1100. The inner position has to drop by the same 500, to -900, to keep it in
    // place on screen.
    table->reloadAndKeepPosition();
    const float after = table->visibleCells().at(3)->getPositionY() + table->getInnerContainerPosition().y;
    EXPECT_FLOAT_EQ(after, topY);
}

TEST_F(TableViewTest, KeepPositionFromShortContentStartsAtTheTop) {
    makeTable(300, {{100}});
    source.sections[0].resize(10, 100);
    table->reloadAndKeepPosition();
    // A single row left the position at 0, which in the longer content would be its bottom end, so
    // the view has to go to the new top.
    EXPECT_FLOAT_EQ(table->getInnerContainerPosition().y, 300 - 1000);
    EXPECT_EQ(visibleRows(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(TableViewTest, JumpsCentreTheItemAsFarAsTheContentAllows) {
    makeTable(300, {std::vector<float>(10, 100)});  // inner height 1000
    struct Case { int section, row; float y; };
    // Cell k spans 900 - 100k .. 1000 - 100k; the lowest y shows the top of the content.
    const Case cases[] = {
        {0, 0, -700},  // the first item leaves the content at its top
        {0, 5, -300},  // centred: 400 + 50 - 150
        {0, 9, 0},     // near the end: stops at the end, not centred
        {3, 0, 0},     // invalid section
        {0, 10, 0},    // invalid row
    };
    for (const Case& c : cases) {
        // Centring item 0 would take -(900 + 50 - 150) = -800, below the lowest position of -700,
        // and item 9 would take +100, above 0. Both are held at the limit.
        const engine::Vec2 p = table->itemPosition(c.section, c.row);
        EXPECT_FLOAT_EQ(p.y, c.y) << c.section << "," << c.row;
        EXPECT_FLOAT_EQ(p.x, 0);
    }
    table->jumpToItem(0, 9);
    EXPECT_FLOAT_EQ(table->getInnerContainerPosition().y, 0);
    EXPECT_TRUE(table->visibleCells().count(9));
}

TEST_F(TableViewTest, ScrollToItemArrivesOverTicks) {
    makeTable(300, {std::vector<float>(10, 100)});
    EXPECT_FLOAT_EQ(table->getInnerContainerPosition().y, -700);
    table->scrollToItem(0, 9, 0.5f);
    // Longer than the scroll's 0.5, so the movement has ended when the position is read.
    tick(0.6f);
    EXPECT_NEAR(table->getInnerContainerPosition().y, 0, 0.01);
    EXPECT_TRUE(table->visibleCells().count(9));
    EXPECT_FALSE(table->visibleCells().count(0));
}

TEST_F(TableViewTest, DragScrollsAndRecycles) {
    makeTable(300, {std::vector<float>(30, 100)});
    drag({200, 50}, {200, 280}, 10);
    // The view starts at 300 - 3000 = -2700. Row 0 is 100 high, so it has left the window once y
    // reaches -2600.
    EXPECT_GT(table->getInnerContainerPosition().y, -2600);
    EXPECT_FALSE(table->visibleCells().count(0));
    EXPECT_GT(source.reused, 0);
}

TEST_F(TableViewTest, WithoutDataSourceReloadsDoNothing) {
    table = make<TableView>(runScene(), engine::Size{400, 300});
    table->reloadAndKeepPosition();
    table->reloadAndJumpToItem(0, 3);
    // Even an explicit target is ignored without a data source, so the position stays at 0.
    table->reloadAndJumpToPosition({0, -100});
    EXPECT_TRUE(table->visibleCells().empty());
    EXPECT_FLOAT_EQ(table->getInnerContainerPosition().y, 0);
}

}  // namespace
}  // namespace kavren
