// A frame of the level scene in play, beside a frame of a bare node tree of as many nodes: the
// level (60 items, first stage) with one found item always flying to its slot with its blasts and
// light tail (a new find starts, outside the timing, before the flight lands). The ratio shows
// what the scene's own work (its update, the flight's actions, the particles) adds to the walk.
#include <benchmark/benchmark.h>

#include "Classes/GameData.h"
#include "Classes/GameScene.h"
#include "Classes/PictureWidget.h"
#include "Classes/Settings.h"
#include "bench/support/LevelBench.h"
#include "bench/support/NodeTree.h"
#include "engine/base/Director.h"
#include "engine/scene/Scene.h"
#include "framework/base/Kavren.h"

namespace {

constexpr int kItems = 60;
constexpr float kFrame = 1.0f / 60.0f;
// Frames between two finds: the flight takes 0.967 s (58 frames), so one is always under way.
constexpr int kFramesPerFind = 40;

int countNodes(const engine::Node* node) {
    int count = 1;
    for (const engine::Node* child : node->getChildren()) count += countNodes(child);
    return count;
}

void resetDirector() {
    auto* director = engine::Director::getInstance();
    director->reset();
    director->getOpenGLView()->setFrameSize(1080, 2340);
    director->getOpenGLView()->setDesignResolutionSize(750, 1625, engine::ResolutionPolicy::SHOW_ALL);
}

// The level scene running at its first stage after the stage start; null when it cannot be made.
GameScene* openLevel() {
    static const engine::RefPtr<Puzzle> puzzle = bench::loadedLevel("bench-level-frame", kItems);
    if (!puzzle) return nullptr;
    resetDirector();
    // A level scene that leaves unloads its package.
    if (!puzzle->data) {
        int result = -1;
        puzzle->loadData([&result](PuzzleLoadResult r) { result = r; });
        bench::drain();
        if (result != kPuzzleLoadSuccess) return nullptr;
    }
    Settings::set(Settings::kTutorialShown, true);
    auto data = engine::adoptRef(new GameData(puzzle.get()));
    data->setStage(0);
    auto* scene = kavren::create<GameScene>(data.get());
    if (!scene) return nullptr;
    auto* director = engine::Director::getInstance();
    director->runWithScene(scene);
    for (float t = 0; t < 3; t += kFrame) director->tick(kFrame);  // the stage start
    return scene;
}

// A find of the first current goal, as a tap on it makes it; false when two goals are not left
// (the last find would end the stage).
bool startFlight(GameScene* scene) {
    GameData* data = scene->getData();
    if (data->getCurrentGoals().size() < 2) return false;
    engine::Node* item = scene->getPicture()->getContentSprite()->getChildByTag(data->getCurrentGoals().front().id);
    if (!item) return false;
    scene->onGoalFound(item);
    return true;
}

void BM_LevelSceneFrame(benchmark::State& state) {
    GameScene* scene = openLevel();
    if (!scene || !startFlight(scene)) {
        state.SkipWithError("the level scene did not open");
        return;
    }
    auto* director = engine::Director::getInstance();
    int frames = 0, nodes = countNodes(scene);
    for (auto _ : state) {
        if (++frames % kFramesPerFind == 0) {
            state.PauseTiming();
            if (!startFlight(scene)) {
                scene = openLevel();
                if (!scene || !startFlight(scene)) {
                    state.SkipWithError("the level scene did not open again");
                    break;
                }
            }
            nodes = countNodes(scene);
            state.ResumeTiming();
        }
        director->tick(kFrame);
    }
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_LevelSceneFrame);

void BM_BareTreeOfTheLevelsNodes(benchmark::State& state) {
    GameScene* level = openLevel();
    if (!level || !startFlight(level)) {
        state.SkipWithError("the level scene did not open");
        return;
    }
    const int wanted = countNodes(level);
    resetDirector();
    auto* director = engine::Director::getInstance();
    auto* scene = engine::Scene::create();
    director->runWithScene(scene);
    director->tick(0);
    // A hundred leaves bring eleven nodes of groups and rows with them.
    const int nodes = 1 + bench::buildNodeTree(scene, wanted * 100 / 111, 0);
    director->tick(0);
    for (auto _ : state) director->tick(kFrame);
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_BareTreeOfTheLevelsNodes);

}  // namespace
