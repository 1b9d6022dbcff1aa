#pragma once
// The special list over a store read from its caches (fresh, so nothing is asked of the server
// unless a test pages on), and the cards the player sees in the table.
#include <string>
#include <vector>

#include "Classes/SpecialListScene.h"
#include "Classes/SpecialPuzzleCell.h"
#include "Classes/SpecialPuzzleDownloader.h"
#include "Classes/SpecialPuzzleListView.h"
#include "host/PackageMaker.h"
#include "host/SpecialPackageMaker.h"
#include "framework/scene/SceneState.h"
#include "framework/widget/views/TableViewRow.h"
#include "tests/Classes/special/SpecialFixture.h"

namespace special_list_test {

using nlohmann::json;

// Puzzle k (0-based) of catalogue c has id c * 100 + k. Thumbnails are app images, packages on a
// port that refuses, so that nothing leaves the machine.
inline json listPuzzle(int id) {
    return {{"id", id},
            {"data", {{"md5", "m" + std::to_string(id)}, {"resource", "http://127.0.0.1:1/" + std::to_string(id) + ".zip"}}},
            {"attr", {{"isColor", false}, {"thumb", "special/img_lock.png"}}}};
}
inline json listPuzzles(int catalogId, int count) {
    json list = json::array();
    for (int k = 0; k < count; ++k) list.push_back(listPuzzle(catalogId * 100 + k));
    return list;
}

struct CatalogSpec {
    int id = 0;
    // Cached puzzles; the server's count is `count` (the cached number when 0).
    int cached = 0;
    int count = 0;
};

class ListTest : public special_test::SpecialTest {
protected:
    void TearDown() override {
        director()->reset();
        special_test::SpecialTest::TearDown();
    }

    // Before the store's first use.
    void cacheStore(const std::vector<CatalogSpec>& specs) {
        json list = json::array();
        for (const CatalogSpec& spec : specs) {
            list.push_back(special_test::catalogJson(spec.id, spec.count > 0 ? spec.count : spec.cached));
            cachePuzzles(spec.id, listPuzzles(spec.id, spec.cached));
        }
        cacheCatalogs(list);
    }

    // A new list made the running scene and entered.
    SpecialListScene* enterList(kavren::SceneState* state = nullptr) {
        SpecialListScene* scene = SpecialListScene::create(state);
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        if (director()->getRunningScene())
            director()->replaceScene(scene);
        else
            director()->runWithScene(scene);
        tick(0);
        return scene;
    }

    // The puzzle's package made, put where downloads are kept and loaded: a play can be made of it.
    void loadPackage(SpecialPuzzle* puzzle) {
        host::SpecialPackageSpec spec;
        spec.prefix = "p" + std::to_string(puzzle->id) + "_";
        const std::string bytes = host::specialPackageBytes(spec);
        puzzle->md5 = host::packageDigest(bytes);
        store();
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(
            bytes, SpecialPuzzleDownloader::shared()->getStorageFile(puzzle)));
        bool loaded = false;
        puzzle->loadData([&](PuzzleLoadResult result) { loaded = result == kPuzzleLoadSuccess; });
        ASSERT_TRUE(waitUntil([&] { return loaded; }));
    }

    static kavren::TableView* table(SpecialListScene* scene) { return scene->getListView()->getTable(); }
    static float containerY(SpecialListScene* scene) { return table(scene)->getInnerContainerPosition().y; }

    // The cards of the table's row `row`, made when not in view.
    static std::vector<SpecialPuzzleCell*> cardsOfRow(SpecialListScene* scene, int row) {
        std::vector<SpecialPuzzleCell*> cards;
        auto* cells = dynamic_cast<kavren::TableViewRow*>(table(scene)->getCell(0, row));
        if (!cells) return cards;
        for (engine::ui::Widget* item : cells->getItems()) cards.push_back(dynamic_cast<SpecialPuzzleCell*>(item));
        return cards;
    }
    // The card showing the puzzle with `id` among the cells in view; null when none.
    static SpecialPuzzleCell* cardOf(SpecialListScene* scene, int id) {
        for (const auto& [k, cell] : table(scene)->visibleCells()) {
            auto* cells = dynamic_cast<kavren::TableViewRow*>(cell);
            if (!cells) continue;
            for (engine::ui::Widget* item : cells->getItems()) {
                auto* card = dynamic_cast<SpecialPuzzleCell*>(item);
                if (card && card->isVisible() && card->getPuzzle() && card->getPuzzle()->id == id) return card;
            }
        }
        return nullptr;
    }
};

}  // namespace special_list_test
