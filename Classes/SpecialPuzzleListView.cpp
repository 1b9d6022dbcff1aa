/*
 * Shows one catalogue's puzzles as a table of two sections, card rows and a loading row. Binding a
 * catalogue registers the view with the store, queues a load and copies the cached list; the table
 * then takes its counts and cells from that copy. A change reported by the store renews the copy
 * and reloads the table in place. Building the loading row is what requests the next page, so
 * scrolling drives the paging.
 */
#include "Classes/SpecialPuzzleListView.h"

#include <algorithm>

#include "Classes/MoreSpecialPuzzleCell.h"
#include "Classes/SpecialPuzzleCell.h"
#include "Classes/SpecialPuzzleStore.h"
#include "engine/base/Director.h"
#include "engine/ui/Layout.h"
#include "framework/base/Kavren.h"
#include "framework/widget/views/TableViewRow.h"

// The store outlives this view and the table may too, so both are told to forget it here.
SpecialPuzzleListView::~SpecialPuzzleListView() {
    stopListening();
    if (_table) _table->setDataSource(nullptr);
}

bool SpecialPuzzleListView::init(const engine::Size& size) {
    if (!Node::init()) return false;
    setContentSize(size);
    auto* table = kavren::make<kavren::TableView>(this, size);
    if (!table) return false;
    table->setPadding(0, kBottomPadding);
    table->setScrollBarEnabled(false);
    _table = table;
    table->setDataSource(this);
    return true;
}

void SpecialPuzzleListView::stopListening() {
    if (_catalog) SpecialPuzzleStore::shared()->removePuzzleListener(_catalog.get(), this);
}

void SpecialPuzzleListView::copyPuzzles() {
    if (!_catalog) {
        _puzzles.clear();
        return;
    }
    _puzzles = SpecialPuzzleStore::shared()->getPuzzles(_catalog.get());
}

void SpecialPuzzleListView::bindCatalog(SpecialPuzzleCatalog* catalog, float position) {
    SpecialPuzzleStore* store = SpecialPuzzleStore::shared();
    // Runs before the assignment because the old catalogue names the listener list to leave.
    stopListening();
    _catalog = catalog;
    if (catalog) store->addPuzzleListener(catalog, this);
    if (catalog) store->loadPuzzles(catalog);
    copyPuzzles();
    if (!_table) return;
    if (position <= 0) {
        _table->reloadAndJumpToPosition({0, position});
        return;
    }
    // An index of 0 gives -1 / 2, which truncates to row 0; 5 and 6 both give row 2.
    const int first = catalog ? store->getFirstUnfinishedIndex(catalog->id) : 0;
    _table->reloadAndJumpToItem(0, (first - 1) / 2);
}

float SpecialPuzzleListView::getScrollPosition() const {
    if (!_table) return 0;
    // With a view of 1000 and an inner container of 3000 at scale 1 this is -2000, so a y of -2300
    // is reported as -2000.
    const float free = _table->getContentSize().height * _table->getScaleY() - _table->getInnerContainerSize().height;
    return std::max(free, _table->getInnerContainerPosition().y);
}

void SpecialPuzzleListView::onPuzzleChanged(SpecialPuzzleCatalog* catalog) {
    // Ids are compared, not pointers, so another object for the same catalogue still counts.
    if (!catalog || !_catalog || catalog->id != _catalog->id) return;
    copyPuzzles();
    if (_table) _table->reloadAndKeepPosition();
}

int SpecialPuzzleListView::numOfCellsInSection(int section) {
    // Rounds up: 5 puzzles need 3 rows, the last with one card.
    if (section == 0) return static_cast<int>((_puzzles.size() + 1) / 2);
    if (section == 1) return _catalog && _catalog->hasMorePuzzles() ? 1 : 0;
    return 0;
}

float SpecialPuzzleListView::heightOfCell(int section, int) {
    return section == 0 ? kCardRowHeight : kLoadingRowHeight;
}

kavren::TableViewCell* SpecialPuzzleListView::cellAtIndex(int section, int row) {
    if (section == 0) {
        auto* cells = _table->dequeueCell<kavren::TableViewRow>();
        if (!cells) {
            auto* left = kavren::create<SpecialPuzzleCell>();
            auto* right = kavren::create<SpecialPuzzleCell>();
            cells = kavren::create<kavren::TableViewRow>(std::vector<engine::ui::Widget*>{left, right});
            if (!cells) return nullptr;
            const float side = (engine::Director::getInstance()->getVisibleSize().width - 2 * SpecialPuzzleCell::kSize) / 3;
            cells->setMargin(engine::ui::Margin(side, 0, side, kRowBottomMargin));
        }
        const auto& items = cells->getItems();
        for (size_t i = 0; i < items.size(); ++i) {
            // Row 2 shows puzzles 4 and 5. With 5 puzzles the right card is bound to null, so a
            // reused row does not keep its former puzzle.
            const size_t at = 2 * static_cast<size_t>(row) + i;
            auto* card = dynamic_cast<SpecialPuzzleCell*>(items[i]);
            if (card) card->bindPuzzle(at < _puzzles.size() ? _puzzles[at].get() : nullptr);
        }
        return cells;
    }
    // An empty page clears the more flag while the count the server gave still promises more:
    // asking again would answer empty and reload this row without end.
    if (_catalog && _catalog->more) SpecialPuzzleStore::shared()->loadMorePuzzles(_catalog.get(), SpecialPuzzleStore::kPageLength);
    auto* more = _table->dequeueCell<MoreSpecialPuzzleCell>();
    if (!more) more = kavren::create<MoreSpecialPuzzleCell>();
    if (more) more->showLoadingAnimation();
    return more;
}
