#include "framework/widget/views/TableView.h"

#include <algorithm>

namespace kavren {

using engine::Vec2;

bool TableView::init(const engine::Size& size) {
    if (!ScrollView::init()) return false;
    _visibleCells.max_load_factor(1.0f);
    setContentSize(size);
    setBounceEnabled(true);
    setDirection(Direction::VERTICAL);
    return true;
}

void TableView::setDataSource(TableViewDataSource* source) {
    _dataSource = source;
    reloadData();
}

std::pair<int, int> TableView::indexPath(int k) const {
    auto it = std::upper_bound(_sectionEnds.begin(), _sectionEnds.end(), k);
    if (it == _sectionEnds.end()) return {0, k};
    const int section = static_cast<int>(it - _sectionEnds.begin());
    return {section, k - _sectionStarts[static_cast<size_t>(section)]};
}

int TableView::globalIndex(int section, int row) const {
    if (section < 0 || row < 0 || section >= static_cast<int>(_sectionEnds.size())) return -1;
    const int k = _sectionStarts[static_cast<size_t>(section)] + row;
    return k < _sectionEnds[static_cast<size_t>(section)] ? k : -1;
}

void TableView::recycleCell(int, TableViewCell* cell) {
    _pool.pushBack(cell);
    removeChild(cell, false);
}

void TableView::recycleAll() {
    for (auto& [k, cell] : _visibleCells) recycleCell(k, cell);
    _visibleCells.clear();
}

void TableView::rebuildOffsets() {
    _sectionEnds.clear();
    _sectionStarts.clear();
    _offsets.clear();
    _heights.clear();
    float total = 0;
    const int sections = _dataSource->numOfSections();
    for (int i = 0; i < sections; ++i) {
        const int n = _dataSource->numOfCellsInSection(i);
        _sectionStarts.push_back(static_cast<int>(_offsets.size()));
        for (int j = 0; j < n; ++j) {
            const float h = _dataSource->heightOfCell(i, j);
            _heights.push_back(h);
            total += h;
            _offsets.push_back(total);
        }
        _sectionEnds.push_back(static_cast<int>(_offsets.size()));
    }
    if (_offsets.empty()) return;
    const float viewHeight = getContentSize().height;
    const float innerHeight = std::max(viewHeight, total + _topPadding + _bottomPadding);
    for (float& offset : _offsets) offset = innerHeight - _topPadding - offset;
    setInnerContainerSize({getContentSize().width, innerHeight});
}

TableViewCell* TableView::presentCell(int k) {
    auto found = _visibleCells.find(k);
    if (found != _visibleCells.end()) return found->second;
    const auto [section, row] = indexPath(k);
    TableViewCell* cell = _dataSource->cellAtIndex(section, row);
    if (!cell) return nullptr;
    const float h = _heights[static_cast<size_t>(k)];
    cell->setPosition(getContentSize().width / 2, _offsets[static_cast<size_t>(k)] + h / 2);
    addChild(cell);
    _visibleCells.emplace(k, cell);
    return cell;
}

void TableView::fillVisibleRange() {
    const int total = static_cast<int>(_offsets.size());
    if (!_dataSource || total < 1) return;
    const float y = getInnerContainerPosition().y;
    const float top = getContentSize().height - y;
    const float bottom = -y;
    // Offsets decrease with k: the cells whose bottom edge is at or above an edge come first.
    auto below = [this](float edge) {
        return static_cast<int>(std::partition_point(_offsets.begin(), _offsets.end(),
                                                     [edge](float o) { return o >= edge; }) -
                                _offsets.begin());
    };
    int first = below(top);
    if (first >= total) first = 0;
    int last = total - 1;
    if (total >= 2) last = std::min(below(bottom), total - 1);
    for (auto it = _visibleCells.begin(); it != _visibleCells.end();) {
        if (it->first < first || it->first > last) {
            recycleCell(it->first, it->second);
            it = _visibleCells.erase(it);
        } else {
            ++it;
        }
    }
    for (int k = first; k <= last; ++k) presentCell(k);
}

void TableView::reloadData() {
    recycleAll();
    if (!_dataSource) return;
    const Vec2 position = getInnerContainerPosition();
    rebuildOffsets();
    if (_pool.size() > 0) setInnerContainerPosition(position);
    fillVisibleRange();
}

void TableView::reloadAndKeepPosition() {
    if (!_dataSource) return;
    const engine::Size oldSize = getInnerContainerSize();
    const Vec2 oldPosition = getInnerContainerPosition();
    recycleAll();
    rebuildOffsets();
    const float viewHeight = getContentSize().height;
    const float newHeight = getInnerContainerSize().height;
    const float y = oldSize.height < viewHeight ? viewHeight - newHeight
                                                : oldPosition.y - (newHeight - oldSize.height);
    stopAutoScroll();
    setInnerContainerPosition({oldPosition.x, y});
    fillVisibleRange();
}

void TableView::reloadAndJumpToItem(int section, int row) {
    if (!_dataSource) return;
    recycleAll();
    rebuildOffsets();
    jumpToItem(section, row);
}

void TableView::reloadAndJumpToPosition(const Vec2& position) {
    if (!_dataSource) return;
    recycleAll();
    rebuildOffsets();
    jumpToPosition(position);
}

Vec2 TableView::itemPosition(int section, int row) const {
    const int k = globalIndex(section, row);
    if (k < 0) return Vec2::ZERO;
    const float viewHeight = getContentSize().height;
    const float c = _offsets[static_cast<size_t>(k)] + _heights[static_cast<size_t>(k)] / 2 - viewHeight / 2;
    float y = c < 0 ? 0 : -c;
    y = std::max(y, -(getInnerContainerSize().height - viewHeight));
    return {0, y};
}

void TableView::jumpToItem(int section, int row) { jumpToPosition(itemPosition(section, row)); }

void TableView::jumpToPosition(const Vec2& position) {
    stopAutoScroll();
    setInnerContainerPosition(position);
    fillVisibleRange();
}

void TableView::scrollToItem(int section, int row, float duration) {
    startAutoScroll(itemPosition(section, row) - getInnerContainerPosition(), duration, true);
}

TableViewCell* TableView::getCell(int section, int row) {
    const int k = globalIndex(section, row);
    return k < 0 ? nullptr : getCellByIdx(k);
}

TableViewCell* TableView::getCellByIdx(int index) {
    if (!_dataSource || index < 0 || index >= static_cast<int>(_offsets.size())) return nullptr;
    return presentCell(index);
}

void TableView::moveInnerContainer(const Vec2& deltaMove, bool canStartBounceBack) {
    ScrollView::moveInnerContainer(deltaMove, canStartBounceBack);
    fillVisibleRange();
}

}  // namespace kavren
