#pragma once
// The level loader's and the stage-clear dialog's calls into screens that come later: the level
// scene and whether a play scene runs, a fresh home scene, and the coin display. Each is a
// replaceable function with a neutral default (no scene, nothing running, no display), so these
// parts stand before those screens exist; the screen that provides a call installs it, and tests
// install their own. Main thread only.
#include <functional>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

class GameData;

struct PlayLinks {
    // A new level scene (autoreleased) for the level, or null.
    std::function<engine::Scene*(GameData* data)> makeLevelScene = [](GameData*) -> engine::Scene* { return nullptr; };
    // Whether the running scene is a level scene, or a special play scene.
    std::function<bool()> isLevelSceneRunning = [] { return false; };
    std::function<bool()> isSpecialSceneRunning = [] { return false; };
    // A new home scene (autoreleased) with no saved state, or null.
    std::function<engine::Scene*()> makeHomeScene = []() -> engine::Scene* { return nullptr; };
    // A new coin display (autoreleased) for a dialog's time on screen, or null.
    std::function<engine::Node*()> makeCoinHud = []() -> engine::Node* { return nullptr; };
};

// The process-wide links.
PlayLinks& playLinks();
// Back to the neutral defaults.
void resetPlayLinks();
