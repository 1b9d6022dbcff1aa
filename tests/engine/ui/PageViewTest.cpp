/*
 * Exercises a horizontally paged view: page sizes and places, turning by drag or flick, jumps,
 * insertion and removal, and the row of dots. The fixture builds the view at a fixed spot, so
 * finger positions can be given in scene coordinates, and it counts the events from the view's
 * listener as turns. Gestures only start a movement; tick() has to carry the time until the view
 * settles and the current page changes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/PageView.h"
#include "tests/engine/ui/ScrollTestSupport.h"

namespace engine::test {
namespace {

// A 600 x 400 page view with its lower-left corner at (75, 300): it covers x 75..675, y 300..700.
// Page i stands at x 600 i in the inner container; showing it puts the container at x -600 i.
const Size kView{600, 400};
const Vec2 kOrigin{75, 300};
// kOrigin plus half of kView. Drags and taps start here, so a change to either of those must be
// carried over.
const Vec2 kCentre{375, 500};

class PageViewTest : public ScrollTest {
protected:
    // Adds pages without a size of their own, then runs one frame so they are arranged before the
    // test starts. Passing 0 gives an empty view.
    ui::PageView* makePages(int count = 3) {
        auto* view = place(ui::PageView::create(), kView, kOrigin);
        for (int i = 0; i < count; ++i) view->addPage(ui::Layout::create());
        // Counts events of any type. It captures the fixture, so the view must not send events
        // once the fixture is gone.
        view->addEventListener([this](Ref*, ui::PageView::EventType) { ++turns; });
        tick(0);
        return view;
    }
    static float innerX(ui::PageView* view) { return view->getInnerContainerPosition().x; }

    int turns = 0;
};

TEST_F(PageViewTest, PagesTakeTheViewsSizeAndStandSideBySide) {
    auto* view = makePages();
    ASSERT_EQ(view->getItems().size(), 3u);
    for (long i = 0; i < 3; ++i) {
        EXPECT_EQ(view->getItem(i)->getContentSize(), kView);
        // The bounding box gives the page's lower-left corner whatever its anchor is.
        EXPECT_EQ(view->getItem(i)->getBoundingBox().origin, Vec2(600.0f * static_cast<float>(i), 0));
    }
    EXPECT_EQ(view->getInnerContainerSize(), Size(1800, 400));
    EXPECT_EQ(view->getCurrentPageIndex(), 0);

    // Resizing the view has to resize the pages as well, which moves page 2 from x 1200 to 1000.
    view->setContentSize({500, 300});
    tick(0);
    EXPECT_EQ(view->getItem(2)->getContentSize(), Size(500, 300));
    EXPECT_EQ(view->getItem(2)->getBoundingBox().origin, Vec2(1000, 0));
}

TEST_F(PageViewTest, NoPagesMeansNoCurrentPage) {
    auto* view = makePages(0);
    EXPECT_EQ(view->getCurrentPageIndex(), -1);
    // A gesture on an empty view must neither scroll it nor make up a page index.
    drag(kCentre, kCentre - Vec2(300, 0));
    tick(1.0f);
    EXPECT_EQ(view->getCurrentPageIndex(), -1);
    EXPECT_EQ(innerX(view), 0.0f);
}

struct TurnCase {
    const char* description;
    long startPage;
    // Negative means the finger moves left, which leads to the next page.
    float dx;   // the finger's horizontal travel
    // Fewer frames for the same distance make a faster finger; this is what separates a flick from
    // a slow drag.
    int steps;  // frames it takes
    long endPage;
};
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.description; }

class PageTurnTest : public PageViewTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(PageTurnTest, AReleaseSettlesOnAPageOverTicks) {
    const TurnCase& c = GetParam();
    auto* view = makePages();
    // A jump to the starting page, which raises no event, so turns still counts from 0.
    view->setCurrentPageIndex(c.startPage);
    drag(kCentre, kCentre + Vec2(c.dx, 0), c.steps);
    // Long enough for the settling to have begun but not to have ended.
    tick(0.05f);
    if (c.endPage != c.startPage) {
        EXPECT_TRUE(view->isAutoScrolling()) << "the turn takes time";
    }
    tick(1.0f);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_FLOAT_EQ(innerX(view), -600.0f * static_cast<float>(c.endPage));
    EXPECT_EQ(view->getCurrentPageIndex(), c.endPage);
    // Snapping back to the same page counts as no turn, and a real turn is reported once.
    EXPECT_EQ(turns, c.endPage != c.startPage ? 1 : 0);
}

// The 80-unit flicks are under the threshold and turn by speed alone. At either end there is no
// page to turn to, so 250 units still snap back. The 700-unit drag leaves the container at -700,
// nearer to -600 than to -1200, so it lands on page 1.
INSTANTIATE_TEST_SUITE_P(
    PageView, PageTurnTest,
    // The turn threshold is a quarter of the page (150); a flick is faster than 600 a second.
    ::testing::Values(TurnCase{"a short slow drag snaps back", 0, -100, 20, 0},
                      TurnCase{"a drag past the threshold turns to the next page", 0, -200, 20, 1},
                      TurnCase{"a drag to the right turns to the previous page", 2, 200, 20, 1},
                      TurnCase{"a short quick flick turns", 1, -80, 2, 2},
                      TurnCase{"a short quick flick to the right turns back", 1, 80, 2, 0},
                      TurnCase{"there is nothing before the first page", 0, 250, 20, 0},
                      TurnCase{"there is nothing after the last page", 2, -250, 20, 2},
                      TurnCase{"a drag over more than a page lands on the nearest", 0, -700, 20, 1}));

TEST_F(PageViewTest, AJumpMovesAtOnceAndAScrollTakesTime) {
    auto* view = makePages();
    view->setCurrentPageIndex(2);
    EXPECT_EQ(innerX(view), -1200.0f);
    EXPECT_EQ(view->getCurrentPageIndex(), 2);
    EXPECT_EQ(turns, 0) << "a jump is no turn";

    view->scrollToPage(1);
    // The index keeps its old value until the scroll has arrived.
    EXPECT_EQ(view->getCurrentPageIndex(), 2);
    tick(ui::PageView::kPageTurnTime + 0.05f);
    EXPECT_FLOAT_EQ(innerX(view), -600.0f);
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    EXPECT_EQ(turns, 1);

    // One index before the first page and one past the last: both calls ignore them, leaving
    // position and turn count alone.
    for (long bad : {-1L, 3L}) {
        view->setCurrentPageIndex(bad);
        view->scrollToPage(bad);
    }
    tick(1.0f);
    EXPECT_FLOAT_EQ(innerX(view), -600.0f);
    EXPECT_EQ(turns, 1);
}

TEST_F(PageViewTest, ADragThatBeginsOnAButtonTurnsThePageWithoutAClick) {
    auto* view = makePages();
    // The cast holds because makePages adds Layout objects as pages.
    auto* page = static_cast<ui::Layout*>(view->getItem(0));
    addWidget(page, "button", {200, 100}, {300, 200});  // the scene point (375, 500)
    drag(kCentre, kCentre - Vec2(300, 0));
    tick(1.0f);
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    // Kept in a local because takeLog empties the log, and begin and end must come from the same
    // container. Counting just the click lines leaves room for others the button may write.
    Lines log = takeLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "button click"), 0);

    // Brings the button back under the finger. The tap then proves that it does click, so the zero
    // above is due to the drag.
    view->setCurrentPageIndex(0);
    tap(kCentre);
    log = takeLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "button click"), 1);
}

TEST_F(PageViewTest, PagesCanBeInsertedAndRemoved) {
    auto* view = place(createView<CountingItems<ui::PageView>>(), kView, kOrigin);
    ui::Layout* pages[4] = {ui::Layout::create(), ui::Layout::create(), ui::Layout::create(), ui::Layout::create()};
    view->addPage(pages[0]);
    view->addPage(pages[1]);
    view->insertPage(pages[2], 1);
    view->insertPage(pages[3], 0);
    // Checked before any frame: the size is given on insertion, while the position waits for the
    // tick.
    EXPECT_EQ(pages[2]->getContentSize(), kView) << "an inserted page takes the view's size too";
    ASSERT_EQ(view->getItems().size(), 4u);
    EXPECT_EQ(view->getItem(0), pages[3]);
    EXPECT_EQ(view->getItem(2), pages[2]);
    tick(0);
    // The order is now 3, 0, 2, 1, so pages[1] is the fourth page and starts at 3 x 600.
    EXPECT_EQ(pages[1]->getBoundingBox().origin.x, 1800.0f);

    view->setCurrentPageIndex(3);
    view->removePage(pages[1]);
    view->removePageAtIndex(0);
    EXPECT_EQ(view->getItems().size(), 2u);
    EXPECT_EQ(view->getItem(0), pages[0]);
    tick(0);
    EXPECT_EQ(view->getInnerContainerSize(), Size(1200, 400));
    // The container stood at -1800 for the fourth page. With two pages left it can go no further
    // than 600 - 1200 = -600, and the current index follows to 1.
    EXPECT_FLOAT_EQ(innerX(view), -600.0f) << "the view stays within the fewer pages";
    EXPECT_EQ(view->getCurrentPageIndex(), 1);

    view->removeAllPages();
    EXPECT_EQ(view->getCurrentPageIndex(), -1);
    // Four insertions, two single removals and one for removeAllPages, which counts once although
    // two pages were left.
    EXPECT_EQ(view->changes, 7);
}

TEST_F(PageViewTest, TheIndicatorShowsOneNodePerPageAndMarksTheCurrentOne) {
    auto* view = makePages();
    EXPECT_FALSE(view->getIndicator()->isVisible());
    view->setIndicatorEnabled(true);
    view->setIndicatorSelectedIndexColor({255, 0, 0});
    view->setIndicatorIndexNodesColor({0, 0, 255});
    view->setIndicatorSpaceBetweenIndexNodes(30);
    view->setCurrentPageIndex(2);
    tick(0);
    Node* indicator = view->getIndicator();
    EXPECT_TRUE(indicator->isVisible());
    EXPECT_EQ(indicator->getPosition(), Vec2(300, 40)) << "by default at (0.5, 0.1) of the view";
    ASSERT_EQ(indicator->getChildrenCount(), 3u);
    const auto& dots = indicator->getChildren();
    // Dots are 30 apart and centred on the indicator, so three of them stand at -30, 0 and 30.
    EXPECT_EQ(dots.at(0)->getPosition(), Vec2(-30, 0));
    EXPECT_EQ(dots.at(2)->getPosition(), Vec2(30, 0));
    EXPECT_EQ(dots.at(2)->getColor(), Color3B(255, 0, 0));
    EXPECT_EQ(dots.at(0)->getColor(), Color3B(0, 0, 255));

    // Given in the view's own units, not as a fraction like the default, and it must survive a
    // change in the number of pages.
    view->setIndicatorPosition({100, 20});
    view->removePageAtIndex(0);
    tick(0);
    EXPECT_EQ(indicator->getPosition(), Vec2(100, 20));
    EXPECT_EQ(indicator->getChildrenCount(), 2u);
    // Page 2 was current. With one page fewer the last one is index 1, so the selected colour
    // moves to the second dot.
    EXPECT_EQ(indicator->getChildren().at(1)->getColor(), Color3B(255, 0, 0));
}

}  // namespace
}  // namespace engine::test
