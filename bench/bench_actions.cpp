// Whether caching converted action descriptions would pay: a batch of 1,000 runs of one
// description file as the game does it (read, convert, run, every time), beside 1,000 runs of a
// description converted once, and the read and convert alone. Two files: the game's small pop
// animation and a dialog-sized entrance (six targets, sequences, eases, a callback).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/actions/CompositeActions.h"
#include "engine/base/Director.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "framework/actions/ActionRunner.h"

namespace {

constexpr int kRunsPerBatch = 1000;

constexpr const char* kEntrance = R"(<ActionSet opacity="0" cascadeOpacity="true">
  <Action><FadeIn duration="0.2"/></Action>
  <Action nodeId="panel" scale="0.6">
    <Sequence>
      <Scale duration="0.25" value="1.05" ease="easeOutBack"/>
      <Scale duration="0.1" value="1" ease="easeInSine"/>
      <CallFunc func="shown"/>
    </Sequence>
  </Action>
  <Action nodeId="title" move="0,40" opacity="0">
    <Spawn><MoveBy duration="0.3" offset="0,-40" ease="easeOutCubic"/><FadeIn duration="0.3"/></Spawn>
  </Action>
  <Action nodeId="icon"><Sequence repeat="-1"><RotateBy duration="1" angle="8" ease="easeInOutSine"/><RotateBy duration="1" angle="-8" ease="easeInOutSine"/></Sequence></Action>
  <Action nodeId="ok" scale="0"><Sequence><Delay duration="0.3"/><Scale duration="0.2" value="1" ease="easeOutElastic" rate="0.4"/></Sequence></Action>
  <Action nodeId="close" visible="false"><Sequence><Delay duration="0.5"/><Show/></Sequence></Action>
</ActionSet>
)";

// The entrance written once into a folder of this run; its name without ".xml".
const std::string& entranceName() {
    static const std::string name = [] {
        std::string dir = (std::filesystem::temp_directory_path() / "bench_actions").string();
        std::filesystem::create_directories(dir);
        std::string path = dir + "/entrance";
        if (FILE* f = std::fopen((path + ".xml").c_str(), "w")) {
            std::fputs(kEntrance, f);
            std::fclose(f);
        }
        return path;
    }();
    return name;
}

// The file's name without ".xml": the game's own asset or the bench's entrance.
std::string fileFor(int which) { return which == 0 ? "anim/pop" : entranceName(); }

// A dialog-like tree with the ids the entrance names, and a callback map like a caller's.
struct Screen {
    engine::RefPtr<engine::Node> root;
    kavren::ActionCallbacks callbacks{{"shown", [] {}}};
    Screen() {
        engine::Director::getInstance()->reset();
        root = engine::Node::create();
        for (const char* id : {"panel", "title", "icon", "ok", "close"}) {
            engine::Node* child = engine::Node::create();
            child->setName(id);
            root->addChild(child);
        }
    }
    // The actions of a batch go; they would pile up on the nodes otherwise.
    void clear() {
        root->stopAllActions();
        for (engine::Node* child : root->getChildren()) child->stopAllActions();
        engine::AutoreleasePool::current().clear();
    }
};

void label(benchmark::State& state) {
    state.SetLabel(state.range(0) == 0 ? "anim/pop" : "entrance");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRunsPerBatch);
}

void BM_RunActionFile(benchmark::State& state) {
    Screen screen;
    const std::string name = fileFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (int i = 0; i < kRunsPerBatch; ++i) kavren::runActionWithXml(screen.root, name, screen.callbacks);
        state.PauseTiming();
        screen.clear();
        state.ResumeTiming();
    }
    label(state);
}
BENCHMARK(BM_RunActionFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RunCachedDescription(benchmark::State& state) {
    Screen screen;
    const nlohmann::json description = kavren::loadActionDescription(fileFor(static_cast<int>(state.range(0))));
    if (description.is_null()) state.SkipWithError("description file missing");
    for (auto _ : state) {
        for (int i = 0; i < kRunsPerBatch; ++i) kavren::runActionWithJson(screen.root, description, screen.callbacks);
        state.PauseTiming();
        screen.clear();
        state.ResumeTiming();
    }
    label(state);
}
BENCHMARK(BM_RunCachedDescription)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ReadAndConvertOnly(benchmark::State& state) {
    const std::string name = fileFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (int i = 0; i < kRunsPerBatch; ++i) {
            nlohmann::json description = kavren::loadActionDescription(name);
            benchmark::DoNotOptimize(description);
        }
    }
    label(state);
}
BENCHMARK(BM_ReadAndConvertOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
