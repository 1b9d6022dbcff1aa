#pragma once
// A special play on a loaded package made by the special-package maker: clue and layer places
// chosen by the test, every clue frame 24 x 20 and every layer frame 30 x 18 (the maker's sizes).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/SpecialGameData.h"
#include "Classes/SpecialPuzzle.h"
#include "tests/Classes/special_package/SpecialFixture.h"

namespace special_play_test {

struct Clue {
    float x, y;
    int zOrder = 0;
};
struct Layer {
    std::string name;
    float x, y;
    int zOrder = 0;
};

class SpecialPlayTest : public special_test::SpecialTest {
protected:
    static constexpr float kClueWidth = 24, kClueHeight = 20;

    void TearDown() override {
        if (_puzzle) _puzzle->unloadData();
        SpecialTest::TearDown();
    }

    // The play of a loaded package with these clues and layers on a background of w x h.
    SpecialGameData* play(const std::vector<Clue>& clues, const std::vector<Layer>& layers = {}, float w = 320,
                          float h = 480, bool colour = false) {
        host::SpecialPackageSpec spec;
        spec.prefix = "ps" + std::to_string(++_packages) + "_";
        spec.colour = colour;
        spec.clues = static_cast<int>(clues.size());
        spec.backgroundWidth = static_cast<int>(w);
        spec.backgroundHeight = static_cast<int>(h);
        spec.layers.clear();
        nlohmann::json shapes = nlohmann::json::array(), objects = nlohmann::json::array();
        for (size_t k = 0; k < clues.size(); ++k)
            shapes.push_back({{"type", "rect"}, {"x", clues[k].x}, {"y", clues[k].y}, {"rx", 10}, {"ry", 10},
                              {"rotation", 0}, {"index", k}, {"zOrder", clues[k].zOrder}});
        for (const Layer& layer : layers) {
            spec.layers.push_back(layer.name);
            objects.push_back({{"name", layer.name}, {"x", layer.x}, {"y", layer.y}, {"zOrder", layer.zOrder}});
        }
        spec.data = {{"shapes", shapes}, {"layers", objects}};
        if (_puzzle) _puzzle->unloadData();
        _puzzle = cachedPuzzle(spec, "https://cdn.example/special/" + spec.prefix + ".zip");
        int result = -1;
        _puzzle->loadData([&result](PuzzleLoadResult r) { result = r; });
        waitIdle();
        EXPECT_EQ(result, 0) << "the package loads";
        _data = engine::adoptRef(new SpecialGameData(_puzzle.get(), SpecialGameData::kFromList));
        return _data.get();
    }
    // `count` clues in a row, far enough apart not to overlap.
    SpecialGameData* playOfClues(int count, bool colour = false) {
        std::vector<Clue> clues;
        for (int k = 0; k < count; ++k) clues.push_back({40.0f + 30 * static_cast<float>(k % 9), 60.0f + 40 * static_cast<float>(k / 9)});
        return play(clues, {}, 320, 480, colour);
    }
    std::string prefix() const { return "ps" + std::to_string(_packages) + "_"; }

    engine::RefPtr<SpecialPuzzle> _puzzle;
    engine::RefPtr<SpecialGameData> _data;
    int _packages = 0;
};

}  // namespace special_play_test
