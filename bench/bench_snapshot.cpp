// A snapshot of a 2,000-node screen (colour layers, sprites of a few files, labels) to SVG and to
// PNG, beside one frame of the same screen: what a picture costs in frames.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "host/Snapshot.h"

namespace {

constexpr int kNodes = 2000;
const char* const kPictures[] = {"demo/icon_play.png", "demo/icon_shop.png", "demo/icon_gear.png", "demo/panel.png"};

// Resets the shared director and leaves the new scene running in it, so each benchmark builds its
// own screen before its loop. The scene itself is not counted in kNodes.
engine::Scene* buildScreen() {
    auto* director = engine::Director::getInstance();
    director->reset();
    engine::FileUtils::getInstance()->setAssetRoots({GAME_RESOURCES_DIR});
    director->getOpenGLView()->setFrameSize(1080, 2340);
    // 1080 / 750 and 2340 / 1625 are both 1.44, so the design area fills the frame without
    // borders.
    director->getOpenGLView()->setDesignResolutionSize(750, 1625, engine::ResolutionPolicy::SHOW_ALL);
    auto* scene = engine::Scene::create();
    director->runWithScene(scene);
    director->tick(0);
    // 20 panels of 10 rows; each row a layer holding 9 leaves, sprites and labels in turn.
    int made = 0;
    // Twenty full panels would make 20 * (1 + 10 * 10) = 2020 nodes, so the limit cuts the last
    // one short: 19 panels give 1919, and the twentieth with 8 rows brings the count to exactly
    // 2000.
    for (int g = 0; g < 20 && made < kNodes; ++g) {
        auto* panel = engine::LayerColor::create(engine::Color4B(20, 40, 60 + g, 200), 360, 160);
        panel->setPosition(static_cast<float>(g % 2 * 375), static_cast<float>(g / 2 * 160));
        scene->addChild(panel, g);
        ++made;
        for (int r = 0; r < 10 && made < kNodes; ++r, ++made) {
            auto* row = engine::LayerColor::create(engine::Color4B(200, 200, 200, 40), 360, 16);
            row->setPosition(0, static_cast<float>(r * 16));
            panel->addChild(row);
            // The row is counted after its leaves, by the outer loop's ++made; the + 1 reserves
            // its place so that the total cannot pass kNodes.
            for (int i = 0; i < 9 && made + 1 < kNodes; ++i, ++made) {
                engine::Node* leaf = nullptr;
                if (i % 3 == 2) {
                    leaf = engine::Label::createWithSystemFont("item " + std::to_string(made), "", 12);
                } else {
                    leaf = engine::Sprite::create(kPictures[made % 4]);
                    leaf->setScale(0.2f);
                }
                leaf->setPosition(static_cast<float>(20 + i * 38), 8);
                leaf->setOpacity(static_cast<uint8_t>(155 + i * 10));
                // The z-orders cycle through -1, 0 and 1, so the leaves are not added in sorted
                // order; labels (i = 2, 5, 8) get 1.
                row->addChild(leaf, i % 3 - 1);
            }
        }
    }
    director->tick(0);
    return scene;
}

void BM_FrameOfTheScreen(benchmark::State& state) {
    buildScreen();
    auto* director = engine::Director::getInstance();
    for (auto _ : state) director->tick(1.0f / 60.0f);
}

void BM_SnapshotSvg(benchmark::State& state) {
    engine::Scene* scene = buildScreen();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string svg = host::snapshotSvg(scene, 750, 1625);
        bytes = svg.size();
        benchmark::DoNotOptimize(svg.data());
    }
    state.counters["svg_bytes"] = static_cast<double>(bytes);
}

void BM_SnapshotPng(benchmark::State& state) {
    engine::Scene* scene = buildScreen();
    size_t bytes = 0;
    for (auto _ : state) {
        // The SVG is made anew in each iteration, so this time includes that step; subtract
        // BM_SnapshotSvg to estimate the conversion alone. The output has the frame's size, 1.44
        // times the design size.
        std::vector<unsigned char> png = host::svgToPng(host::snapshotSvg(scene, 750, 1625), 1080, 2340);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}

}  // namespace

BENCHMARK(BM_FrameOfTheScreen);
BENCHMARK(BM_SnapshotSvg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnapshotPng)->Unit(benchmark::kMillisecond);
