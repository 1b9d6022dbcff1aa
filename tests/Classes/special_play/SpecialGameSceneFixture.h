#pragma once
// A special play scene on a real, loaded package, entered as the loader enters it, with helpers to
// find where clues stand on screen, to read the analytics it sent and the sounds it played.
// The package's background is 320 x 480 on a 750 x 1625 screen above the 315 footer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/AdManager.h"
#include "Classes/Sounds.h"
#include "Classes/SpecialGameData.h"
#include "Classes/SpecialGameScene.h"
#include "Classes/SpecialPictureWidget.h"
#include "Classes/ZindleHpWidget.h"
#include "engine/label/Label.h"
#include "engine/audio/AudioEngine.h"
#include "framework/base/Kavren.h"
#include "framework/scene/SceneStack.h"
#include "tests/Classes/special_package/SpecialFixture.h"
#include "tests/support/SentEvents.h"

namespace special_scene_test {

class SpecialGameSceneTest : public special_test::SpecialTest {
protected:
    void SetUp() override {
        SpecialTest::SetUp();
        AdManager::shared();
        stats_test::clearSent();
    }
    void TearDown() override {
        kavren::SceneStack::globalStack.popToRoot();
        SpecialTest::TearDown();
    }

    // A puzzle of `clues` clues with its package loaded, held by the test.
    engine::RefPtr<SpecialPuzzle> loadedPuzzle(int clues = 3, bool colour = false) {
        host::SpecialPackageSpec spec;
        spec.clues = clues;
        spec.colour = colour;
        // Each its own frame names and file: a scene leaving unloads only its own.
        const std::string n = std::to_string(++_loads);
        spec.prefix = "p" + n + "_";
        auto puzzle = cachedPuzzle(spec, "https://cdn.example/special/p" + n + ".zip");
        puzzle->isColor = colour;
        puzzle->index = 2;
        puzzle->catalog = engine::adoptRef(new SpecialPuzzleCatalog());
        puzzle->catalog->id = 40;
        bool loaded = false;
        puzzle->loadData([&](PuzzleLoadResult result) { loaded = result == kPuzzleLoadSuccess; });
        EXPECT_TRUE(waitUntil([&] { return loaded; }));
        return puzzle;
    }
    static engine::RefPtr<SpecialGameData> play(SpecialPuzzle* puzzle, SpecialGameData::FromSource source) {
        return engine::adoptRef(new SpecialGameData(puzzle, source));
    }
    // A new scene on the data made the running scene and entered, its transition finished.
    SpecialGameScene* enter(SpecialGameData* data) {
        auto* scene = kavren::create<SpecialGameScene>(data);
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        if (director()->getRunningScene())
            director()->replaceScene(scene);
        else
            director()->runWithScene(scene);
        tick(0);
        return scene;
    }
    SpecialGameScene* start(int clues = 3, bool colour = false,
                            SpecialGameData::FromSource source = SpecialGameData::kFromList) {
        _puzzle = loadedPuzzle(clues, colour);
        _data = play(_puzzle.get(), source);
        return enter(_data.get());
    }

    // The middle of clue `position`'s item on screen.
    static engine::Vec2 clueOnScreen(SpecialGameScene* scene, int position) {
        for (SpecialPictureTreasureItem* item : scene->getPicture()->getTreasures())
            if (item->getTag() == position) {
                const engine::Size size = item->getContentSize();
                return item->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
            }
        ADD_FAILURE() << "no clue " << position;
        return {};
    }
    // A point of the background far from every clue.
    static engine::Vec2 emptySpot(SpecialGameScene* scene) {
        return scene->getPicture()->getContentSprite()->convertToWorldSpace(engine::Vec2(200, 400));
    }

    // The number the hearts counter shows.
    static int shownHearts(SpecialGameScene* scene) {
        engine::Label* label = scene->getHpWidget() ? scene->getHpWidget()->getCountLabel() : nullptr;
        return label ? std::stoi(label->getString()) : -1;
    }

    static std::vector<stats_test::Sent> events(const std::string& name) {
        std::vector<stats_test::Sent> out;
        for (const auto& sent : stats_test::sentTo("firebase"))
            if (sent.name == name) out.push_back(sent);
        return out;
    }
    static nlohmann::json lastParams(const std::string& name) {
        auto sent = events(name);
        return sent.empty() || !sent.back().params ? nlohmann::json() : *sent.back().params;
    }
    static int playCount(Sounds::EffectType type) {
        int n = 0;
        for (const auto& call : engine::AudioEngine::getCalls())
            n += call.kind == engine::AudioEngine::CallKind::Play && call.path == Sounds::effectPath(type);
        return n;
    }

    int _loads = 0;
    engine::RefPtr<SpecialPuzzle> _puzzle;
    engine::RefPtr<SpecialGameData> _data;
};

}  // namespace special_scene_test
