#pragma once
// A list view of whole pages, horizontal by default: every page takes the view's size (when
// added and when the view is resized) and the pages stand side by side without margin.
// Contract:
// - The current page is the one whose centre is nearest the view's centre, -1 without pages; it
//   follows every move of the inner container (a drag past half a page changes it).
// - On release a drag turns one page (towards the finger's motion) when it went farther than the
//   turn threshold or ended in a flick; otherwise the view settles back on the nearest page. The
//   settling is an attenuated automatic scroll over ticks; no inertia.
// - TURNING is sent once a scroll to a page (a release or scrollToPage) comes to rest on a page
//   other than the one reported last; jumps (setCurrentPageIndex) send nothing.
// - The page indicator is a row of small nodes, one per page, the current one in the selected
//   colour; it is brought up to date at each visit.
#include <functional>

#include "engine/ui/ListView.h"

namespace engine::ui {

class PageView : public ListView {
public:
    enum class EventType { TURNING };
    using ccPageViewCallback = std::function<void(Ref*, EventType)>;

    static constexpr float kPageTurnTime = 0.3f;
    // A release faster than this (design units per second, along the pages) turns the page.
    static constexpr float kFlickSpeed = 600.0f;

    static PageView* create();
    bool init() override;
    std::string getDescription() const override { return "PageView"; }

    // --- pages ---
    void addPage(Widget* page);
    void insertPage(Widget* page, int index);
    void removePage(Widget* page) { removeChild(page); }
    void removePageAtIndex(long index) { removeItem(index); }
    void removeAllPages() { removeAllItems(); }

    long getCurrentPageIndex();
    // Jumps there at once.
    void setCurrentPageIndex(long index);
    void scrollToPage(long index, float timeInSec = kPageTurnTime) { scrollToItem(index, timeInSec); }
    using ListView::scrollToItem;
    void scrollToItem(long index, float timeInSec = kPageTurnTime);

    // Design units a drag must cover to turn the page; 0 or less: a quarter of the view.
    void setCustomScrollThreshold(float threshold) { _customScrollThreshold = threshold; }
    float getCustomScrollThreshold() const { return _customScrollThreshold; }

    using ScrollView::addEventListener;
    void addEventListener(const ccPageViewCallback& callback) { _pageViewEventCallback = callback; }

    // --- indicator ---
    void setIndicatorEnabled(bool enabled) { _indicatorEnabled = enabled; }
    bool isIndicatorEnabled() const { return _indicatorEnabled; }
    // The centre of the row, in the view's space; the anchor form takes fractions of the view.
    void setIndicatorPosition(const Vec2& position);
    void setIndicatorPositionAsAnchorPoint(const Vec2& anchor);
    Vec2 getIndicatorPosition() const;
    void setIndicatorSpaceBetweenIndexNodes(float space) { _indicatorSpace = space; }
    float getIndicatorSpaceBetweenIndexNodes() const { return _indicatorSpace; }
    void setIndicatorSelectedIndexColor(const Color3B& color) { _indicatorSelectedColor = color; }
    const Color3B& getIndicatorSelectedIndexColor() const { return _indicatorSelectedColor; }
    void setIndicatorIndexNodesColor(const Color3B& color) { _indicatorNodesColor = color; }
    const Color3B& getIndicatorIndexNodesColor() const { return _indicatorNodesColor; }
    void setIndicatorIndexNodesScale(float scale) { _indicatorNodesScale = scale; }
    float getIndicatorIndexNodesScale() const { return _indicatorNodesScale; }
    // The row's node: one child per page while enabled.
    Node* getIndicator() const { return _indicator; }

    void visit() override;

protected:
    PageView() = default;
    void onItemListChanged() override;
    void onSizeChanged() override;
    void handlePressLogic(Touch* touch) override;
    void handleReleaseLogic(Touch* touch) override;
    void onAutoScrollEnded() override { reportPageTurn(); }

private:
    long pageAfterRelease(Touch* touch, const Vec2& velocity);
    void reportPageTurn();
    void refreshIndicator();

    ccPageViewCallback _pageViewEventCallback;
    float _customScrollThreshold = 0;
    long _pageAtPress = -1;
    long _reportedPage = -1;

    Node* _indicator = nullptr;
    bool _indicatorEnabled = false;
    bool _indicatorUsesAnchor = true;
    Vec2 _indicatorPosition{0.5f, 0.1f};  // an anchor while _indicatorUsesAnchor
    float _indicatorSpace = 23.0f;
    float _indicatorNodesScale = 1.0f;
    Color3B _indicatorSelectedColor{100, 100, 255};
    Color3B _indicatorNodesColor = Color3B::WHITE;
};

}  // namespace engine::ui
