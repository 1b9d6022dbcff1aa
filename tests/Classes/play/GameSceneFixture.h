#pragma once
// A level scene on a real package, entered as the loader enters it, with helpers to find where
// items stand on screen and to tap as the player does.
// The picture is 1200 x 1310 in a 750 x 1310 widget above the 315 footer of a 750 x 1625 screen:
// it fills at zoom 1 (fit 0.625) and pans sideways, centred at x = -225.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/AdManager.h"
#include "Classes/GameData.h"
#include "Classes/GameScene.h"
#include "Classes/MiniEventManager.h"
#include "Classes/PictureWidget.h"
#include "Classes/Settings.h"
#include "Classes/UserData.h"
#include "framework/base/Kavren.h"
#include "framework/scene/SceneStack.h"
#include "tests/Classes/MiniEventStandIn.h"
#include "tests/Classes/levels/LevelFixture.h"
#include "tests/support/SentEvents.h"

namespace scene_test {

using nlohmann::json;

inline json item(int id, float x, float y, float size = 40) {
    return {{"id", id}, {"size", {size, size}}, {"p", {x, y}}};
}

class GameSceneTest : public levels_test::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        Settings::set(Settings::kTutorialShown, true);
        AdManager::shared();
    }
    void TearDown() override {
        MiniEventManager::shared()->setActiveEvent(nullptr);
        kavren::SceneStack::globalStack.popToRoot();
        LevelTest::TearDown();
    }

    // A stand-in event (the first event's folder) in the state asked for, held by the manager.
    engine::RefPtr<MiniEvent> holdEvent(int state = MiniEvent::kStateRunning) {
        auto event = makeStandInEvent(state);
        MiniEventManager::shared()->setActiveEvent(event.get());
        return event;
    }

    // Four items in one row, ids 1-4, in stages {1, 2, 3} and {4}.
    static json defaultItems() {
        return json::array({item(1, 300, 600), item(2, 500, 600), item(3, 700, 600), item(4, 900, 600)});
    }
    static json defaultStages() { return json::array({json::array({1, 2, 3}), json::array({4})}); }

    // The level loaded, its data ready at the stored stage.
    engine::RefPtr<GameData> loadLevel(const json& items, const json& stages, float width = 1200, float height = 1310) {
        json description = {{"id", 7},
                            {"background", {{"width", width}, {"height", height}}},
                            {"sheets", 1},
                            {"items", items},
                            {"stages", stages},
                            {"links", json::array()}};
        _puzzle = cachedPuzzle(description);
        return playState(_puzzle.get());
    }
    // A new level scene on the data made the running scene and entered; with `settle`, game time
    // runs past the stage start so that touches reach the scene.
    GameScene* enter(GameData* data, bool settle = true) {
        auto* scene = kavren::create<GameScene>(data);
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        if (director()->getRunningScene())
            director()->replaceScene(scene);
        else
            director()->runWithScene(scene);
        tick(0);
        if (settle) tick(2.0f);
        return scene;
    }
    // Frames of 0.1 s until `condition` holds, at most `seconds` of game time; whether it held.
    bool tickUntil(const std::function<bool()>& condition, float seconds = 10) {
        for (float t = 0; t < seconds; t += 0.1f) {
            if (condition()) return true;
            tick(0.1f);
        }
        return condition();
    }
    GameScene* start(const json& items = defaultItems(), const json& stages = defaultStages()) {
        _data = loadLevel(items, stages);
        return enter(_data.get());
    }

    // Where a picture point is on screen.
    static engine::Vec2 onScreen(GameScene* scene, const engine::Vec2& picturePoint) {
        return scene->getPicture()->getContentSprite()->convertToWorldSpace(picturePoint);
    }
    static engine::Node* itemNode(GameScene* scene, int id) {
        return scene->getPicture()->getContentSprite()->getChildByTag(id);
    }
    static engine::Vec2 itemOnScreen(GameScene* scene, int id) {
        engine::Node* node = itemNode(scene, id);
        return node ? node->getParent()->convertToWorldSpace(node->getPosition()) : engine::Vec2();
    }
    // A picture spot far from every item of the default level.
    static engine::Vec2 emptySpot(GameScene* scene) { return onScreen(scene, {600, 1000}); }

    static std::vector<stats_test::Sent> events(const std::string& name) {
        std::vector<stats_test::Sent> out;
        for (const auto& sent : stats_test::sentTo("firebase"))
            if (sent.name == name) out.push_back(sent);
        return out;
    }

    engine::RefPtr<Puzzle> _puzzle;
    engine::RefPtr<GameData> _data;
};

}  // namespace scene_test
