#pragma once
// A vertical list fed by a data source: sections of rows of varying height. Only the cells in
// view exist as children; a cell that leaves the view goes to a pool (one reference each), from
// which the data source takes it back with dequeueCell. Cell k (counted over all sections, 0 at
// the top) has its bottom edge at offsets()[k] in the inner container; the offsets are computed
// once per reload and decrease with k, so the visible range is found by binary search.
// The data source is not owned and must outlive the view or be replaced first.
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "framework/base/Pool.h"

namespace kavren {

class TableViewCell : public engine::ui::Widget {
public:
    TableViewCell() = default;
};

class TableViewDataSource {
public:
    virtual int numOfSections() = 0;
    virtual int numOfCellsInSection(int section) = 0;
    virtual float heightOfCell(int section, int row) = 0;
    virtual TableViewCell* cellAtIndex(int section, int row) = 0;

protected:
    ~TableViewDataSource() = default;
};

class TableView : public engine::ui::ScrollView {
public:
    TableView() = default;
    ~TableView() override = default;
    // The base's other overloads stay out of callers' reach, as when they were hidden.
protected:
    using engine::ui::ScrollView::init;

public:
    bool init(const engine::Size& size);

    void setDataSource(TableViewDataSource* source);
    TableViewDataSource* getDataSource() const { return _dataSource; }

    void reloadData();
    void reloadAndKeepPosition();
    void reloadAndJumpToItem(int section, int row);
    void reloadAndJumpToPosition(const engine::Vec2& position);

    void jumpToItem(int section, int row);
    void jumpToPosition(const engine::Vec2& position);
    void scrollToItem(int section, int row, float duration);

    // Made when not in view yet (whatever the visible range); indices of existing cells only.
    TableViewCell* getCell(int section, int row);
    TableViewCell* getCellByIdx(int index);

    // Applies at the next reload.
    void setPadding(float top, float bottom) { _topPadding = top; _bottomPadding = bottom; }

    // A pooled cell of type T, autoreleased, out of the pool; null when none.
    template <class T>
    T* dequeueCell() { return dequeueFirstOf<T>(_pool); }

    // (section, row) of global index k; section 0, row k when past the sections.
    std::pair<int, int> indexPath(int k) const;
    int totalCells() const { return _sectionEnds.empty() ? 0 : _sectionEnds.back(); }
    const std::vector<float>& offsets() const { return _offsets; }
    const std::unordered_map<int, TableViewCell*>& visibleCells() const { return _visibleCells; }
    size_t poolSize() const { return _pool.size(); }
    // Container position that centres the item as far as the content allows; (0, 0) if invalid.
    engine::Vec2 itemPosition(int section, int row) const;

protected:
    void moveInnerContainer(const engine::Vec2& deltaMove, bool canStartBounceBack) override;

private:
    int globalIndex(int section, int row) const;
    void recycleAll();
    void recycleCell(int k, TableViewCell* cell);
    void rebuildOffsets();
    void fillVisibleRange();
    TableViewCell* presentCell(int k);

    TableViewDataSource* _dataSource = nullptr;
    engine::Vector<TableViewCell*> _pool;
    std::unordered_map<int, TableViewCell*> _visibleCells;
    std::vector<int> _sectionEnds;      // running cell totals
    std::vector<int> _sectionStarts;    // cell total before each section
    std::vector<float> _heights;        // height of cell k
    std::vector<float> _offsets;
    float _topPadding = 0;
    float _bottomPadding = 0;
};

}  // namespace kavren
