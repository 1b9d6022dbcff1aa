#pragma once
// Two horizontal page views over the engine's page view.
// GoodPageView: full-screen pages; after every move only the pages overlapping the screen are
// visible, and a page that is a GoodPageItem hears its first-visible hook exactly once.
// RecyclePageView: pages are empty wrappers, one per index of a data source; only the current
// page and its two neighbours hold content (asked of the data source when missing). Content taken
// out of a wrapper goes to a bounded pool (one reference each); the pool drops its oldest entry
// when full, and the view releases the rest when destroyed. The data source is not owned.
#include "engine/base/Ref.h"
#include "engine/scene/ChildRef.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Widget.h"

namespace kavren {

class GoodPageItem {
public:
    void onPageVisible() {
        if (_shown) return;
        _shown = true;
        onPageFirstVisible();
    }
    bool isShown() const { return _shown; }

protected:
    ~GoodPageItem() = default;
    virtual void onPageFirstVisible() = 0;

private:
    bool _shown = false;
};

class GoodPageView : public engine::ui::PageView {
public:
    GoodPageView() = default;
    bool init() override;
    virtual void ensureVisiblePage();

protected:
    void moveInnerContainer(const engine::Vec2& deltaMove, bool canStartBounceBack) override;
    void onItemListChanged() override { PageView::onItemListChanged(); }
};

class PageViewDataSource {
public:
    virtual int numOfPages() = 0;
    virtual engine::ui::Widget* pageAtIndex(int index) = 0;

protected:
    ~PageViewDataSource() = default;
};

class PageWrapper : public engine::ui::Widget {
public:
    PageWrapper() = default;
    // The base's other overloads stay out of callers' reach, as when they were hidden.
protected:
    using engine::ui::Widget::init;

public:
    bool init(const engine::Size& size);
    void setContent(engine::ui::Widget* content);
    engine::ui::Widget* getContent() const { return _content; }
    // The content, detached with its actions kept and autoreleased for the caller; null if none.
    engine::ui::Widget* recycle();

private:
    engine::ChildRef<engine::ui::Widget> _content;
};

class RecyclePageView : public engine::ui::PageView {
public:
    static constexpr size_t kMaxPooled = 8;

    RecyclePageView() = default;
    // The base's other overloads stay out of callers' reach, as when they were hidden.
protected:
    using engine::ui::PageView::init;

public:
    bool init(const engine::Size& size);
    void setDataSource(PageViewDataSource* source);
    void reloadData();

    void _recyclePageAt(int index);
    void _ensurePageAt(int index);
    void _ensureVisiblePages();

    PageWrapper* wrapperAt(int index);
    const engine::Vector<engine::ui::Widget*>& getPool() const { return _pool; }

protected:
    void moveInnerContainer(const engine::Vec2& deltaMove, bool canStartBounceBack) override;

private:
    void _recyclePage(PageWrapper* wrapper);

    PageViewDataSource* _dataSource = nullptr;
    engine::Vector<engine::ui::Widget*> _pool;
};

}  // namespace kavren
