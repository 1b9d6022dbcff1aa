#pragma once
// The guided first level over the level scene: find an item, pinch to zoom, tap an item, swipe
// the picture, a closing word; then the mascot jumps into the footer and "tutorialShown" is
// stored, so it never runs again. A child of the scene's layout root; it removes itself at the
// end. Main thread only.
#include <cstdint>
#include <string>

#include "engine/scene/ChildRef.h"
#include "engine/scene/Node.h"

namespace engine {
class Touch;
}

class GameScene;
class TutorialTips;

class GameTutorial : public engine::Node {
public:
    static constexpr int kPinchStep = 4;

    GameTutorial() = default;
    std::string getDescription() const override { return "GameTutorial"; }

    using engine::Node::init;
    // The scene is not retained: the tutorial lives under its layout root.
    bool init(GameScene* scene);

    void showNextStep();
    // The level scene offers every new touch here first and drops it on true.
    bool onTouchBegin(engine::Touch* touch);
    void moveToPinch();
    void endPinch();
    void endTutorial();

    int getStep() const { return _step; }
    bool isAtPinchStep() const { return _step == kPinchStep; }
    TutorialTips* getTips() const { return _tips.get(); }

private:
    int32_t _step = 0;
    GameScene* _scene = nullptr;
    engine::ChildRef<TutorialTips> _tips;
};
