#include "framework/widget/views/PageViews.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "framework/base/Kavren.h"

namespace kavren {

using engine::Vec2;

bool GoodPageView::init() {
    if (!PageView::init()) return false;
    setContentSize(engine::Director::getInstance()->getVisibleSize());
    setDirection(Direction::HORIZONTAL);
    setIndicatorEnabled(false);
    setBounceEnabled(true);
    return true;
}

void GoodPageView::moveInnerContainer(const Vec2& deltaMove, bool canStartBounceBack) {
    PageView::moveInnerContainer(deltaMove, canStartBounceBack);
    if (getCurrentPageIndex() >= 0) ensureVisiblePage();
}

void GoodPageView::ensureVisiblePage() {
    const float screenWidth = engine::Director::getInstance()->getVisibleSize().width;
    const float x0 = getInnerContainerPosition().x;
    const engine::Vector<engine::ui::Widget*> pages = getItems();
    const int count = static_cast<int>(pages.size());
    int first = 0;
    int last = count - 1;
    bool lastFound = false;
    for (int i = 0; i < count; ++i) {
        engine::ui::Widget* page = pages[static_cast<size_t>(i)];
        const float half = page->getContentSize().width * page->getScaleX() / 2;
        const float left = x0 + page->getPositionX() - half;
        const float right = x0 + page->getPositionX() + half;
        if (right <= 0) first = i + 1;
        if (!lastFound && left >= screenWidth) {
            last = i - 1;
            lastFound = true;
        }
    }
    for (int i = 0; i < count; ++i) {
        engine::ui::Widget* page = pages[static_cast<size_t>(i)];
        const bool inside = i >= first && i <= last;
        page->setVisible(inside);
        if (!inside) continue;
        if (auto* item = dynamic_cast<GoodPageItem*>(page)) item->onPageVisible();
    }
}

bool PageWrapper::init(const engine::Size& size) {
    if (!Widget::init()) return false;
    setContentSize(size);
    return true;
}

void PageWrapper::setContent(engine::ui::Widget* content) {
    if (_content.get() == content) return;
    if (_content) removeChild(_content);
    _content = content;
    if (_content) addChild(_content);
}

engine::ui::Widget* PageWrapper::recycle() {
    engine::ui::Widget* content = _content;
    if (!content) return nullptr;
    content->retain();
    content->autorelease();
    removeChild(content, false);
    return content;
}

bool RecyclePageView::init(const engine::Size& size) {
    if (!PageView::init()) return false;
    setContentSize(size);
    setDirection(Direction::HORIZONTAL);
    setIndicatorEnabled(false);
    setBounceEnabled(true);
    return true;
}

void RecyclePageView::setDataSource(PageViewDataSource* source) {
    _dataSource = source;
    reloadData();
}

PageWrapper* RecyclePageView::wrapperAt(int index) {
    auto& pages = getItems();
    if (index < 0 || index >= static_cast<int>(pages.size())) return nullptr;
    return dynamic_cast<PageWrapper*>(pages[static_cast<size_t>(index)]);
}

void RecyclePageView::reloadData() {
    const long current = getCurrentPageIndex();
    for (engine::ui::Widget* page : getItems())
        if (auto* wrapper = dynamic_cast<PageWrapper*>(page)) _recyclePage(wrapper);
    removeAllPages();
    const int count = _dataSource ? _dataSource->numOfPages() : 0;
    for (int i = 0; i < count; ++i) {
        if (auto* wrapper = kavren::create<PageWrapper>(getContentSize())) addPage(wrapper);
    }
    if (current != -1 && current < count) setCurrentPageIndex(current);
    _ensureVisiblePages();
}

void RecyclePageView::_recyclePage(PageWrapper* wrapper) {
    engine::ui::Widget* content = wrapper->recycle();
    if (!content) return;
    engine::log(engine::LogLevel::Info, "recycle");
    // Bounded: the oldest pooled content is released first.
    if (_pool.size() >= kMaxPooled) _pool.erase(0);
    _pool.pushBack(content);
}

void RecyclePageView::_recyclePageAt(int index) {
    if (PageWrapper* wrapper = wrapperAt(index)) _recyclePage(wrapper);
}

void RecyclePageView::_ensurePageAt(int index) {
    if (!_dataSource) return;
    PageWrapper* wrapper = wrapperAt(index);
    if (!wrapper || wrapper->getContent()) return;
    wrapper->setContent(_dataSource->pageAtIndex(index));
}

void RecyclePageView::_ensureVisiblePages() {
    const int i = static_cast<int>(getCurrentPageIndex());
    if (i > 1) _recyclePageAt(i - 2);
    _ensurePageAt(i - 1);
    _ensurePageAt(i);
    _ensurePageAt(i + 1);
    if (i >= -2) _recyclePageAt(i + 2);
}

void RecyclePageView::moveInnerContainer(const Vec2& deltaMove, bool canStartBounceBack) {
    PageView::moveInnerContainer(deltaMove, canStartBounceBack);
    _ensureVisiblePages();
}

}  // namespace kavren
