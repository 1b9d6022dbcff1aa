// Frame cost of a 2,000-node scene with 300 running actions, beside the same tree walked with no
// actions: the ratio shows what running actions add to a frame.
#include <benchmark/benchmark.h>

#include "bench/support/NodeTree.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kNodes = 2000;
constexpr int kActions = 300;

void buildScene(bool withActions) {
    auto* director = engine::Director::getInstance();
    director->reset();
    auto* scene = engine::Scene::create();
    director->runWithScene(scene);
    director->tick(0);
    // A tree of depth 3: 20 groups of 10 rows of 10 leaves (2,000 leaves plus their parents).
    bench::buildNodeTree(scene, kNodes, withActions ? kActions : 0);
    director->tick(0);
}

void BM_FrameWithActions(benchmark::State& state) {
    buildScene(true);
    auto* director = engine::Director::getInstance();
    for (auto _ : state) director->tick(1.0f / 60.0f);
    state.counters["actions"] = static_cast<double>(director->getActionManager()->getNumberOfRunningActions());
}

void BM_FrameNoActions(benchmark::State& state) {
    buildScene(false);
    auto* director = engine::Director::getInstance();
    for (auto _ : state) director->tick(1.0f / 60.0f);
}

}  // namespace

BENCHMARK(BM_FrameNoActions);
BENCHMARK(BM_FrameWithActions);
