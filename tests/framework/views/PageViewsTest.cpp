/*
 * Checks two paged views that limit what is live around the current page. RecyclePageView asks a
 * data source for content, puts it into one wrapper per page and moves content that falls out of
 * range into a bounded pool. GoodPageView holds real pages, hides those off screen and notifies a
 * page the first time it is shown. The tests drive both through setCurrentPageIndex.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/ui/Widget.h"
#include "framework/base/Kavren.h"
#include "framework/widget/views/PageViews.h"
#include "tests/support/EngineTest.h"

namespace kavren {
namespace {

class CountingPage : public engine::ui::Widget, public GoodPageItem {
public:
    int firstVisible = 0;

protected:
    void onPageFirstVisible() override { ++firstVisible; }
};

class Pages : public PageViewDataSource {
public:
    int count = 10;
    int asked = 0;
    int numOfPages() override { return count; }
    engine::ui::Widget* pageAtIndex(int index) override {
        ++asked;
        auto* content = engine::ui::Widget::create();
        // The tag carries the page number, so a test can tell which page a content was made for.
        content->setTag(index);
        return content;
    }
};

class PageViewsTest : public engine::test::EngineTest {};

TEST_F(PageViewsTest, RecycleKeepsContentInTheCurrentPageAndItsNeighbours) {
    Pages source;
    auto* view = make<RecyclePageView>(runScene(), engine::Size{300, 400});
    view->setDataSource(&source);
    ASSERT_EQ(view->getItems().size(), 10u);
    view->setCurrentPageIndex(5);
    for (int i = 0; i < 10; ++i) {
        engine::ui::Widget* content = view->wrapperAt(i)->getContent();
        // With page 5 current, 4 to 6 must be filled. Of the rest only the nearest, 3 and 7, are
        // required to be empty.
        if (i >= 4 && i <= 6) {
            ASSERT_NE(content, nullptr) << i;
            EXPECT_EQ(content->getTag(), i);
        }
        if (i == 3 || i == 7) {
            EXPECT_EQ(content, nullptr) << i;
        }
    }
}

TEST_F(PageViewsTest, ThePoolIsBoundedAndReleasedWithTheView) {
    Pages source;
    source.count = 40;
    engine::LogCapture log;
    auto* view = make<RecyclePageView>(runScene(), engine::Size{300, 400});
    view->setDataSource(&source);
    // The source creates new content each time and takes none from the pool, so what leaves the
    // window piles up there unless the cap holds.
    for (int i = 1; i < 40; ++i) view->setCurrentPageIndex(i);
    EXPECT_LE(view->getPool().size(), RecyclePageView::kMaxPooled);
    EXPECT_GT(view->getPool().size(), 0u);
    EXPECT_TRUE(log.contains("recycle"));
    engine::ui::Widget* pooled = view->getPool().at(0);
    // Keeps the widget readable after the view has let go of it. The count in before includes this
    // reference, so a lower count later means that the pool gave up its own.
    pooled->retain();
    const unsigned before = pooled->getReferenceCount();
    view->removeFromParent();
    tick(0);
    EXPECT_LT(pooled->getReferenceCount(), before);
    pooled->release();
}

TEST_F(PageViewsTest, ReloadKeepsTheCurrentPage) {
    Pages source;
    auto* view = make<RecyclePageView>(runScene(), engine::Size{300, 400});
    view->setDataSource(&source);
    view->setCurrentPageIndex(3);
    // Page 3 still exists among 6 pages, so the index can stay. Its window is 2 to 4, which leaves
    // wrapper 0 empty.
    source.count = 6;
    view->reloadData();
    EXPECT_EQ(view->getItems().size(), 6u);
    EXPECT_EQ(view->getCurrentPageIndex(), 3);
    EXPECT_NE(view->wrapperAt(3)->getContent(), nullptr);
    EXPECT_EQ(view->wrapperAt(0)->getContent(), nullptr);
}

TEST_F(PageViewsTest, WrapperRecycleHandsBackTheContent) {
    auto* wrapper = create<PageWrapper>(engine::Size{10, 10});
    EXPECT_EQ(wrapper->recycle(), nullptr);
    auto* content = engine::ui::Widget::create();
    wrapper->setContent(content);
    EXPECT_EQ(content->getParent(), wrapper);
    // Recycling cuts the link on both sides: the content loses its parent and the wrapper forgets
    // the content.
    EXPECT_EQ(wrapper->recycle(), content);
    EXPECT_EQ(content->getParent(), nullptr);
    EXPECT_EQ(wrapper->getContent(), nullptr);
}

TEST_F(PageViewsTest, GoodPageViewShowsOnlyOnScreenPagesAndTellsThemOnce) {
    auto* view = make<GoodPageView>(runScene());
    ASSERT_NE(view, nullptr);
    std::vector<CountingPage*> pages;
    for (int i = 0; i < 5; ++i) {
        auto* page = create<CountingPage>();
        view->addPage(page);
        pages.push_back(page);
    }
    tick(0);
    view->setCurrentPageIndex(2);
    tick(0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(pages[static_cast<size_t>(i)]->isVisible(), i == 2) << i;
    EXPECT_EQ(pages[2]->firstVisible, 1);
    // The pages were added and a frame ran before the jump, and that alone gives page 0 no notice.
    EXPECT_EQ(pages[0]->firstVisible, 0);
    // No tick runs between these calls, so the notice to page 3 comes from the index change
    // itself. Showing page 2 again must not raise its count.
    view->setCurrentPageIndex(3);
    view->setCurrentPageIndex(2);
    EXPECT_EQ(pages[2]->firstVisible, 1);
    EXPECT_EQ(pages[3]->firstVisible, 1);
}

}  // namespace
}  // namespace kavren
