// The event game's placement of a stage's items, measured as a stage's renewal (the items left
// removed, a new count, cells and kinds drawn, the sprites placed) in the level scene: on a
// level-size picture (1500 x 2500 at the fit zoom) beside a crowded small one (500 x 500), where
// the spacing leaves room for one item only, so that a stage asking for more runs its draws to
// their bound.
#include <benchmark/benchmark.h>

#include "Classes/EventGameController.h"
#include "Classes/GameData.h"
#include "Classes/GameScene.h"
#include "Classes/MiniEvent.h"
#include "Classes/MiniEventManager.h"
#include "Classes/PictureWidget.h"
#include "Classes/Settings.h"
#include "bench/support/LevelBench.h"
#include "engine/base/Director.h"
#include "engine/base/Random.h"
#include "engine/platform/Clock.h"
#include "framework/base/Kavren.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// An event that has run for a minute, with one far-off reward step so that it is not completed.
void holdRunningEvent() {
    static const engine::RefPtr<MiniEvent> event = [] {
        auto made = engine::adoptRef(new MiniEvent());
        made->setConfig({MiniEventConfig::kDefaultHours, {{1000, 0, {}}}});
        made->setStartTime(static_cast<int64_t>(engine::Clock::systemSeconds()) - 60);
        return made;
    }();
    MiniEventManager::shared()->setActiveEvent(event.get());
}

// The level scene on a picture of that size at its fit zoom, past its stage start, with its event
// game; null when it cannot be made.
EventGameController* openLevel(const char* prefix, int width, int height) {
    engine::RefPtr<Puzzle> puzzle = bench::loadedLevel(prefix, 30, width, height);
    if (!puzzle) return nullptr;
    auto* director = engine::Director::getInstance();
    director->reset();
    director->getOpenGLView()->setFrameSize(1080, 2340);
    director->getOpenGLView()->setDesignResolutionSize(750, 1625, engine::ResolutionPolicy::SHOW_ALL);
    Settings::set(Settings::kTutorialShown, true);
    holdRunningEvent();
    auto data = engine::adoptRef(new GameData(puzzle.get()));
    data->setStage(0);
    auto* scene = kavren::create<GameScene>(data.get());
    if (!scene || !scene->getEventController()) return nullptr;
    director->runWithScene(scene);
    for (float t = 0; t < 3; t += kFrame) director->tick(kFrame);
    PictureWidget* picture = scene->getPicture();
    picture->scaleContent(picture->getMinScale());
    return scene->getEventController();
}

void renewStages(benchmark::State& state, EventGameController* controller) {
    if (!controller) {
        state.SkipWithError("the level scene with its event game did not open");
        return;
    }
    engine::Random::seed(1);
    long long placed = 0, stages = 0;
    for (auto _ : state) {
        controller->reset();
        placed += controller->getItemCount();
        ++stages;
    }
    state.counters["items_per_stage"] = stages > 0 ? static_cast<double>(placed) / static_cast<double>(stages) : 0;
}

void BM_EventGameOnALevelPicture(benchmark::State& state) {
    renewStages(state, openLevel("bench-event-game", 1500, 2500));
}
BENCHMARK(BM_EventGameOnALevelPicture);

void BM_EventGameOnACrowdedSmallPicture(benchmark::State& state) {
    renewStages(state, openLevel("bench-event-game", 500, 500));
}
BENCHMARK(BM_EventGameOnACrowdedSmallPicture);

}  // namespace
