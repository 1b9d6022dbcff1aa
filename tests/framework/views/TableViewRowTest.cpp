/*
 * Checks how TableViewRow spreads its items over its width and derives its own size. The width
 * comes from the parent, scale included, or from the visible screen when there is no parent, and
 * the height is the item height plus the vertical margins. Setting the margins lays the items out
 * again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Widget.h"
#include "framework/base/Kavren.h"
#include "framework/widget/views/TableViewRow.h"
#include "tests/support/EngineTest.h"

namespace kavren {
namespace {

class TableViewRowTest : public engine::test::EngineTest {};

std::vector<engine::ui::Widget*> items(int n, float width, float height) {
    std::vector<engine::ui::Widget*> out;
    for (int i = 0; i < n; ++i) {
        auto* item = engine::ui::Widget::create();
        item->setContentSize({width, height});
        out.push_back(item);
    }
    return out;
}

TEST_F(TableViewRowTest, ItemsSpreadBetweenTheMargins) {
    struct Case { int n; float left, right; std::vector<float> xs; };
    // Positions are item centres. For three items 720 - 40 - 600 leaves 80, split into two gaps of
    // 40, so the centres are 20 + 100 = 120, then 240 further each time. Two items without margins
    // have one gap of 320.
    const Case cases[] = {
        {3, 20, 20, {120, 360, 600}},  // gap 40
        {1, 20, 20, {120}},            // one item: left margin + half its width
        {2, 0, 0, {100, 620}},
    };
    for (const Case& c : cases) {
        auto* parent = engine::Node::create();
        parent->setContentSize({720, 300});
        auto* row = make<TableViewRow>(parent, items(c.n, 200, 80));
        ASSERT_NE(row, nullptr);
        row->setMargin({c.left, 5, c.right, 7});
        EXPECT_FLOAT_EQ(row->getContentSize().width, 720);
        // 5 above, 80 for the items and 7 below make 92, and the centre lies at 7 + 40 = 47
        // because y counts from the bottom.
        EXPECT_FLOAT_EQ(row->getContentSize().height, 92);
        for (size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_FLOAT_EQ(row->getItems()[i]->getPositionX(), c.xs[i]) << c.n << " item " << i;
            EXPECT_FLOAT_EQ(row->getItems()[i]->getPositionY(), 47);
        }
    }
}

TEST_F(TableViewRowTest, WidthFollowsTheScaledParentOrTheScreen) {
    auto* parent = engine::Node::create();
    parent->setContentSize({360, 100});
    parent->setScaleX(2);
    auto* row = make<TableViewRow>(parent, items(2, 100, 50));
    EXPECT_FLOAT_EQ(row->getContentSize().width, 720);
    auto* alone = create<TableViewRow>(items(2, 100, 50));
    EXPECT_FLOAT_EQ(alone->getContentSize().width, director()->getVisibleSize().width);
}

TEST_F(TableViewRowTest, ARowWithoutItemsLaysOutNothing) {
    auto* row = create<TableViewRow>(std::vector<engine::ui::Widget*>{});
    ASSERT_NE(row, nullptr);
    row->setMargin({10, 10, 10, 10});
    // Without items the width stays 0 even with margins set and does not fall back to the screen
    // width.
    EXPECT_FLOAT_EQ(row->getContentSize().width, 0);
    row->visit();
    EXPECT_TRUE(row->getItems().empty());
}

}  // namespace
}  // namespace kavren
