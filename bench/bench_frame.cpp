// Frame cost of a 2,000-node scene with 300 running actions, beside the same tree walked with no
// actions: the ratio shows what running actions add to a frame.
#include <benchmark/benchmark.h>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/CompositeActions.h"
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
    int made = 0, running = 0;
    for (int g = 0; g < 20; ++g) {
        auto* group = engine::Node::create();
        scene->addChild(group, g);
        for (int r = 0; r < 10; ++r) {
            auto* row = engine::Node::create();
            group->addChild(row, r);
            for (int i = 0; i < 10 && made < kNodes; ++i, ++made) {
                auto* leaf = engine::Node::create();
                leaf->setContentSize({10, 10});
                leaf->setPosition(static_cast<float>(i * 10), static_cast<float>(r * 10));
                row->addChild(leaf, i % 3);
                if (withActions && running < kActions && made % 6 == 0) {
                    leaf->runAction(engine::RepeatForever::create(engine::MoveBy::create(1.0f, {5, 0})));
                    ++running;
                }
            }
        }
    }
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
