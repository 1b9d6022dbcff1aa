// One scroll step of a table view of 100 rows beside one of 100,000 rows: the visible range is
// found by binary search over the monotonic cell offsets, so the two should cost about the same.
#include <benchmark/benchmark.h>

#include "bench/support/TableScroll.h"
#include "engine/base/Director.h"
#include "engine/scene/Scene.h"
#include "framework/base/Kavren.h"
#include "framework/widget/views/TableView.h"

namespace {

class RowSource : public kavren::TableViewDataSource {
public:
    explicit RowSource(int rows) : _rows(rows) {}
    kavren::TableView* view = nullptr;

    int numOfSections() override { return 1; }
    int numOfCellsInSection(int) override { return _rows; }
    float heightOfCell(int, int row) override { return 60.0f + static_cast<float>(row % 3) * 10.0f; }
    kavren::TableViewCell* cellAtIndex(int section, int row) override {
        auto* cell = view->dequeueCell<kavren::TableViewCell>();
        if (!cell) cell = kavren::create<kavren::TableViewCell>();
        cell->setContentSize({720, heightOfCell(section, row)});
        return cell;
    }

private:
    int _rows = 0;
};

void BM_TableViewScrollStep(benchmark::State& state) {
    auto* director = engine::Director::getInstance();
    director->reset();
    auto* scene = engine::Scene::create();
    director->runWithScene(scene);
    director->tick(0);
    RowSource source(static_cast<int>(state.range(0)));
    auto* table = kavren::make<kavren::TableView>(scene, engine::Size{720, 1280});
    source.view = table;
    table->setDataSource(&source);
    director->tick(0);
    // Steps of 37 units up the content, wrapping well before the end.
    bench::scrollSteps(state, table, table->getInnerContainerPosition().y, 37.0f, 20000.0f);
    director->reset();
}
BENCHMARK(BM_TableViewScrollStep)->Arg(100)->Arg(100000);

}  // namespace
