/*
 * Turns the item list into pages as large as the view and makes each release settle on one of
 * them. A press records the current page; the release compares it with the page now nearest the
 * centre, then with the drag's distance and speed, and scrolls to the chosen page. When that
 * scroll ends, reportPageTurn compares the page with _reportedPage and tells the listener only if
 * it differs. The indicator's nodes are matched to the pages before each visit.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::ui {

namespace {
constexpr float kIndexNodeSize = 20.0f;
constexpr int kIndicatorZ = 10000;  // above the pages
}  // namespace

PageView* PageView::create() {
    auto* view = new PageView();
    return autoreleasedIf(view, view->init());
}

bool PageView::init() {
    if (!ListView::init()) return false;
    // Replaces the vertical direction that ListView::init has just set, so it must come after it.
    setDirection(Direction::HORIZONTAL);
    setInertiaScrollEnabled(false);
    _indicator = Node::create();
    if (!_indicator) return false;
    _indicator->setVisible(false);
    Layout::addChild(_indicator, kIndicatorZ, std::string());  // the view's own child, not a page
    return true;
}

// --- pages ---

void PageView::addPage(Widget* page) {
    if (!page) return;
    page->setContentSize(getContentSize());
    pushBackCustomItem(page);
}

void PageView::insertPage(Widget* page, int index) {
    if (!page) return;
    page->setContentSize(getContentSize());
    insertCustomItem(page, index);
}

// Clamping turns the initial -1 into 0 when the first page arrives, so resting on page 0 is not a
// turn. If page 4 was reported and three pages remain, the value becomes 2, and no event is sent.
void PageView::onItemListChanged() {
    ListView::onItemListChanged();
    // A fresh list starts on its first page.
    if (_items.empty())
        _reportedPage = -1;
    else
        _reportedPage = std::clamp(_reportedPage, 0L, static_cast<long>(_items.size()) - 1);
}

void PageView::onSizeChanged() {
    ListView::onSizeChanged();
    // Loops over a copy, so a page that changes the list while being resized does not disturb the
    // iteration.
    for (Widget* page : Vector<Widget*>(_items)) page->setContentSize(getContentSize());
}

long PageView::getCurrentPageIndex() {
    if (_items.empty()) return -1;
    doLayout();
    const Size& view = getContentSize();
    // The view's centre in container coordinates. With a view 300 wide and the container at x =
    // -420 it is 570: page 1 (centre 450) is 120 away, page 2 (centre 750) is 180 away, so page 1
    // wins. On a tie the lower index stays.
    const Vec2 centre = Vec2(view.width / 2, view.height / 2) - getInnerContainerPosition();
    long best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < _items.size(); ++i) {
        const Rect box = _items.at(i)->getBoundingBox();
        const float distance = isHorizontal() ? std::fabs(box.getMidX() - centre.x) : std::fabs(box.getMidY() - centre.y);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<long>(i);
        }
    }
    return best;
}

void PageView::setCurrentPageIndex(long index) {
    if (!getItem(index)) return;
    jumpToItem(index, Vec2::ANCHOR_MIDDLE, Vec2::ANCHOR_MIDDLE);
    // Recording the page here keeps a later settling on the same page from being reported as a
    // turn.
    _reportedPage = getCurrentPageIndex();
}

void PageView::scrollToItem(long index, float timeInSec) {
    ListView::scrollToItem(index, Vec2::ANCHOR_MIDDLE, Vec2::ANCHOR_MIDDLE, timeInSec);
    // A scroll without time or distance becomes a jump, and onAutoScrollEnded does not run for it,
    // so the turn is reported here.
    if (!isAutoScrolling()) reportPageTurn();
}

void PageView::reportPageTurn() {
    const long page = getCurrentPageIndex();
    if (page == _reportedPage) return;
    // Stored before the callback, so a listener that scrolls again is compared with the new page.
    // The reference and the copied function below outlast a listener that releases the view or
    // replaces itself.
    _reportedPage = page;
    if (!_pageViewEventCallback) return;
    RefPtr<PageView> keep(this);
    auto callback = _pageViewEventCallback;
    callback(this, EventType::TURNING);
}

// --- touches ---

void PageView::handlePressLogic(Touch* touch) {
    ListView::handlePressLogic(touch);
    _pageAtPress = getCurrentPageIndex();
}

void PageView::handleReleaseLogic(Touch* touch) {
    if (_items.empty()) {
        ListView::handleReleaseLogic(touch);
        return;
    }
    // Taking the release here skips the base class's bounce and inertia. Content dragged past an
    // edge still returns, because the scroll's destination is clamped.
    auto release = takeRelease();
    if (!release) return;
    const long page = release->dragged ? pageAfterRelease(touch, release->velocity) : getCurrentPageIndex();
    scrollToItem(page, kPageTurnTime);
}

long PageView::pageAfterRelease(Touch* touch, const Vec2& velocity) {
    const long current = getCurrentPageIndex();
    const long start = _pageAtPress >= 0 ? _pageAtPress : current;
    if (current != start) return current;  // the drag already went past half a page
    const bool horizontal = isHorizontal();
    const Vec2 moved = localPoint(touch->getLocation()) - localPoint(touch->getStartLocation());
    // Positive: towards the next page (the finger moves left, or up for vertical pages).
    const float offset = horizontal ? -moved.x : moved.y;
    const float speed = horizontal ? -velocity.x : velocity.y;
    const Size& view = getContentSize();
    // In a view 400 wide the default threshold is 100: a drag of 120 turns the page, and one of 40
    // does so only if released faster than kFlickSpeed.
    const float threshold = _customScrollThreshold > 0 ? _customScrollThreshold : (horizontal ? view.width : view.height) / 4;
    long step = 0;
    if (std::fabs(offset) > threshold)
        step = offset > 0 ? 1 : -1;
    else if (std::fabs(speed) > kFlickSpeed)
        step = speed > 0 ? 1 : -1;
    // Past the first or last page the clamp keeps the start page, so the view settles back.
    return std::clamp(start + step, 0L, static_cast<long>(_items.size()) - 1);
}

// --- indicator ---

void PageView::setIndicatorPosition(const Vec2& position) {
    _indicatorUsesAnchor = false;
    _indicatorPosition = position;
}

void PageView::setIndicatorPositionAsAnchorPoint(const Vec2& anchor) {
    _indicatorUsesAnchor = true;
    _indicatorPosition = anchor;
}

Vec2 PageView::getIndicatorPosition() const {
    if (!_indicatorUsesAnchor) return _indicatorPosition;
    const Size& view = getContentSize();
    return {view.width * _indicatorPosition.x, view.height * _indicatorPosition.y};
}

void PageView::visit() {
    refreshIndicator();
    ListView::visit();
}

void PageView::refreshIndicator() {
    _indicator->setVisible(_indicatorEnabled);
    if (!_indicatorEnabled) return;
    const size_t count = _items.size();
    // Existing nodes are reused; only the difference in count is removed or added.
    while (_indicator->getChildrenCount() > count)
        _indicator->removeChild(_indicator->getChildren().at(_indicator->getChildrenCount() - 1));
    while (_indicator->getChildrenCount() < count) {
        Node* dot = Node::create();
        dot->setContentSize({kIndexNodeSize, kIndexNodeSize});
        dot->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        _indicator->addChild(dot);
    }
    const long current = getCurrentPageIndex();
    const auto& dots = _indicator->getChildren();
    for (size_t i = 0; i < dots.size(); ++i) {
        Node* dot = dots.at(i);
        // Centres the row on the indicator's origin: three pages with a space of 23 stand at -23,
        // 0 and 23. Without pages the loop does not run, so count - 1 cannot wrap.
        dot->setPosition((static_cast<float>(i) - static_cast<float>(count - 1) / 2) * _indicatorSpace, 0);
        dot->setScale(_indicatorNodesScale);
        dot->setColor(static_cast<long>(i) == current ? _indicatorSelectedColor : _indicatorNodesColor);
    }
    _indicator->setPosition(getIndicatorPosition());
}

}  // namespace engine::ui
