#pragma once
// The card table of the special list for one catalogue: two cards a row over a copy of the store's
// cached list (each puzzle retained), refreshed whenever the store says that list changed, and a
// loading row while the catalogue has more puzzles on the server; showing that row asks the store
// for the next page while the catalogue's more flag holds. Main thread only.
#include <string>
#include <vector>

#include "Classes/SpecialPuzzle.h"
#include "Classes/SpecialPuzzleCache.h"
#include "engine/base/Ref.h"
#include "engine/scene/ChildRef.h"
#include "engine/scene/Node.h"
#include "framework/widget/views/TableView.h"

class SpecialPuzzleListView : public engine::Node,
                              public kavren::TableViewDataSource,
                              public SpecialPuzzleChangedListener {
public:
    static constexpr float kCardRowHeight = 380;
    static constexpr float kLoadingRowHeight = 100;
    static constexpr float kBottomPadding = 20;
    static constexpr float kRowBottomMargin = 50;
    // The position that means "none stored": jump to the first unfinished puzzle.
    static constexpr float kNoPosition = 3.4028235e38f;

    SpecialPuzzleListView() = default;
    ~SpecialPuzzleListView() override;
    std::string getDescription() const override { return "SpecialPuzzleListView"; }

    using engine::Node::init;
    bool init(const engine::Size& size);

    // Listens to the catalogue, asks the store to reload its list, copies the cached list and
    // shows it: at `position` (the container's y) when it is <= 0, else by the first unfinished
    // puzzle.
    void bindCatalog(SpecialPuzzleCatalog* catalog, float position);
    // The container's y, or a positive value when the content is shorter than the view.
    float getScrollPosition() const;

    void onPuzzleChanged(SpecialPuzzleCatalog* catalog) override;

    int numOfSections() override { return 2; }
    int numOfCellsInSection(int section) override;
    float heightOfCell(int section, int row) override;
    kavren::TableViewCell* cellAtIndex(int section, int row) override;

    kavren::TableView* getTable() const { return _table.get(); }
    SpecialPuzzleCatalog* getCatalog() const { return _catalog.get(); }
    const std::vector<engine::RefPtr<SpecialPuzzle>>& getPuzzles() const { return _puzzles; }

private:
    void copyPuzzles();
    void stopListening();

    engine::ChildRef<kavren::TableView> _table;
    engine::RefPtr<SpecialPuzzleCatalog> _catalog;
    std::vector<engine::RefPtr<SpecialPuzzle>> _puzzles;
};
