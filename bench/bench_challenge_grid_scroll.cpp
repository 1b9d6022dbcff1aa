// One scroll step of the challenge screen's card grid across a row boundary, for a challenge of
// 40 and of 400 cards: each step moves the grid by one row, so one row of three slots leaves the
// view (dropping its cards' pictures) and one comes in, its slots rebound, each bind reading the
// card's progress and making its placeholder or card. The cost follows the rows in view, not the
// card count.
#include <benchmark/benchmark.h>

#include "Classes/Challenge.h"
#include "Classes/ChallengeListView.h"
#include "Classes/UserData.h"
#include "bench/support/TableScroll.h"
#include "bench/support/WritableFolder.h"
#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "framework/base/Kavren.h"

namespace {

bench::WritableFolder& folder() {
    static bench::WritableFolder made("bench-challenge-grid");
    return made;
}

// Challenge 0's pictures with `cards` cards, every fourth with a piece collected.
engine::RefPtr<Challenge> challengeOf(int cards) {
    auto challenge = Challenge::fromEntry({{"id", 0}, {"name", "DAISY"}, {"totalCardCount", cards}});
    challenge->loadConfigs();
    static bool collected = false;
    if (!collected) {
        collected = true;
        for (int card = 0; card < 400; card += 4) UserData::shared()->increaseChallengeProgress(0, card);
    }
    return challenge;
}

void BM_ChallengeGridScrollStep(benchmark::State& state) {
    folder();
    auto* director = engine::Director::getInstance();
    director->reset();
    engine::FileUtils::getInstance()->setAssetRoots({GAME_RESOURCES_DIR});
    director->getOpenGLView()->setFrameSize(1080, 2340);
    director->getOpenGLView()->setDesignResolutionSize(750, 1334, engine::ResolutionPolicy::SHOW_ALL);
    auto* scene = engine::Scene::create();
    director->runWithScene(scene);
    director->tick(0);
    engine::RefPtr<Challenge> challenge = challengeOf(static_cast<int>(state.range(0)));
    auto* grid = kavren::make<ChallengeListView>(scene, engine::Size{703, 800});
    grid->setPosition(375, 500);
    grid->bindChallenge(challenge.get());
    director->tick(0);
    kavren::TableView* table = grid->getTableView();
    const float lowest = table->getContentSize().height - table->getInnerContainerSize().height;
    // Over the first rows only, so both counts scroll the same stretch.
    bench::scrollSteps(state, table, lowest, ChallengeListView::kRowHeight, 10 * ChallengeListView::kRowHeight);
    director->reset();
}
BENCHMARK(BM_ChallengeGridScrollStep)->Arg(40)->Arg(400);

}  // namespace
