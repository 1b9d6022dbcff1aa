#pragma once
// Stateful scenes for the scene-stack tests: a level scene that saves its level number, a home
// scene that tells a fresh start from a restored one, and a scene that never initialises.
#include "framework/base/Json.h"
#include "framework/scene/SceneNavigation.h"
#include "framework/scene/StatefulScene.h"

namespace kavren::test {

class ProbeLevelScene : public StatefulScene {
public:
    bool init(int level) {
        _level = level;
        return StatefulScene::init(nullptr);
    }
    bool init(SceneState* state) override {
        if (!StatefulScene::init(state)) return false;
        _restored = state != nullptr;
        if (state) _level = opt<int>(state->getJson(), "level", -1);
        return true;
    }
    SceneState* getState() override {
        SceneState* state = makeState<ProbeLevelScene>();
        state->putValue("level", _level);
        return state;
    }
    int level() const { return _level; }
    bool restored() const { return _restored; }

private:
    int _level = 0;
    bool _restored = false;
};

class ProbeHomeScene : public StatefulScene {
public:
    bool init(SceneState* state) override {
        _restored = state != nullptr;
        return StatefulScene::init(state);
    }
    SceneState* getState() override { return makeState<ProbeHomeScene>(); }
    bool restored() const { return _restored; }

private:
    bool _restored = false;
};

class FailingScene : public StatefulScene {
public:
    bool init(int) { return false; }
    bool init(SceneState*) override { return false; }
    SceneState* getState() override { return makeState<FailingScene>(); }
};

}  // namespace kavren::test
