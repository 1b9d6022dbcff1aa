// One scroll step of the special list's card table over a catalogue of 30 and of 3,000 cached
// puzzles: each step moves the table by one row, so one row leaves the view and one comes in, its
// two cards rebound, each bind reading the puzzle's lock state (catalogue progress) and completion.
// The visible range is found by binary search, so the two should cost about the same.
#include <benchmark/benchmark.h>

#include <string>

#include "Classes/SpecialListScene.h"
#include "Classes/SpecialPuzzleListView.h"
#include "Classes/SpecialPuzzleStore.h"
#include "Classes/UserData.h"
#include "bench/support/TableScroll.h"
#include "bench/support/WritableFolder.h"
#include "engine/base/Director.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "framework/base/Kavren.h"

namespace {

bench::WritableFolder& folder() {
    static bench::WritableFolder made("bench-special-list");
    return made;
}

// A catalogue of the store with `count` cached puzzles: a third completed, the first half open.
SpecialPuzzleCatalog* catalogOf(int count) {
    SpecialPuzzleStore* store = SpecialPuzzleStore::shared();
    const int id = 9000 + count;
    if (SpecialPuzzleCatalog* known = store->getCatalog(id)) return known;
    auto catalog = engine::adoptRef(new SpecialPuzzleCatalog());
    catalog->id = id;
    catalog->puzzleCount = count;
    catalog->name = {{"en", "Bench"}};
    store->catalogs.push_back(catalog);
    SpecialPuzzleCache* cache = store->getPuzzleCache(catalog.get());
    cache->time = static_cast<int64_t>(engine::Clock::systemSeconds());
    for (int k = 0; k < count; ++k) {
        auto puzzle = engine::adoptRef(new SpecialPuzzle());
        puzzle->id = id * 10000 + k;
        puzzle->index = k;
        puzzle->thumb = "special/img_place_holder.png";
        puzzle->catalog = catalog;
        cache->puzzles.push_back(puzzle);
        if (k % 3 == 0) UserData::shared()->onSpecialCompleted(puzzle->id);
    }
    UserData::shared()->setSpecialCatalogProgress(id, count / 2);
    return catalog.get();
}

void BM_SpecialListScrollStep(benchmark::State& state) {
    folder();
    auto* director = engine::Director::getInstance();
    director->reset();
    engine::FileUtils::getInstance()->setAssetRoots({GAME_RESOURCES_DIR});
    director->getOpenGLView()->setFrameSize(1080, 2340);
    director->getOpenGLView()->setDesignResolutionSize(750, 1334, engine::ResolutionPolicy::SHOW_ALL);
    auto* scene = engine::Scene::create();
    director->runWithScene(scene);
    director->tick(0);
    SpecialPuzzleCatalog* catalog = catalogOf(static_cast<int>(state.range(0)));
    auto* list = kavren::make<SpecialPuzzleListView>(scene, engine::Size{750, 1000});
    list->bindCatalog(catalog, 0);
    director->tick(0);
    kavren::TableView* table = list->getTable();
    const float lowest = table->getContentSize().height - table->getInnerContainerSize().height;
    bench::scrollSteps(state, table, lowest, SpecialPuzzleListView::kCardRowHeight, 20000.0f);
    director->reset();
}
BENCHMARK(BM_SpecialListScrollStep)->Arg(30)->Arg(3000);

}  // namespace
