#pragma once
// The guided first level over the level scene: find an item, pinch to zoom, tap an item, swipe
// the picture, a closing word; then the mascot jumps into the footer and "tutorialShown" is
// stored, so it never runs again. A child of the scene's layout root; it removes itself at the
// end, which runs once. When the first step finds no item there is nothing to teach: the end
// runs inside init (buttons back, the footer's dog shown, "tutorialShown" stored, no bubble and
// no jump) and init answers false, so kavren::make gives the scene no tutorial.
// Main thread only.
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
    static constexpr int kZOrder = 15;
    static constexpr const char* kMask = "img_mask.png";
    static constexpr const char* kAtlas = "spine/tutorial/tutorial.atlas";
    static constexpr const char* kTexture = "spine/tutorial/tutorial.png";
    static constexpr const char* kFindSkeleton = "spine/tutorial/tutorial_1.json";
    static constexpr const char* kPinchSkeleton = "spine/tutorial/tutorial_2.json";
    static constexpr const char* kSwipeSkeleton = "spine/tutorial/tutorial_3.json";
    static constexpr const char* kFingerSkeleton = "spine/tutorial/finger_click.json";
    static constexpr const char* kFingerAtlas = "spine/tutorial/finger_click.atlas";
    // Node names the steps look up again.
    static constexpr const char* kClippingName = "clipping";
    static constexpr const char* kMaskName = "mask";
    static constexpr const char* kArrowName = "arrow";
    static constexpr const char* kArrowLeftName = "arrowLeft";
    static constexpr const char* kArrowRightName = "arrowRight";
    static constexpr const char* kFingerName = "finger";
    static constexpr int kSwipeTag = 9999;
    static constexpr const char* kPinchTimer = "pinch";
    static constexpr const char* kAutoLastTimer = "autoLast";
    static constexpr const char* kUnloadTimer = "unload_tutorial_resources";
    static constexpr float kAutoLastSeconds = 2;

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
    bool isAtPinchStep() const { return _step == kPinchStep && !_ended; }
    bool hasEnded() const { return _ended; }
    TutorialTips* getTips() const { return _tips.get(); }

private:
    // Each shows its step; false when the step's item is missing (the tutorial has ended).
    bool showFind();
    bool showPinch();
    bool showTap();
    void showSwipe();
    void showLast();
    // The tutorial item, or null.
    engine::Node* item() const;
    // The picture's node that carries the items, or null.
    engine::Node* pictureContent() const;
    // A world point in the tutorial's own space.
    engine::Vec2 local(const engine::Vec2& world) const;
    // At counters 1 and 5: a touch on the item runs `onItem`; others are swallowed. Without an
    // item the tutorial ends and the touch goes on.
    bool touchItem(engine::Touch* touch, void (GameTutorial::*onItem)(engine::Node*));
    void findFirst(engine::Node* item);
    void findTapped(engine::Node* item);
    // Runs `fn` on this tutorial after `seconds` through the scene, unless it has gone by then.
    void later(void (GameTutorial::*fn)(), float seconds);
    void afterFirstFind();
    void jumpDogToFooter();

    int32_t _step = 0;
    GameScene* _scene = nullptr;
    engine::ChildRef<TutorialTips> _tips;
    bool _pinchEnded = false;
    bool _ended = false;
};
