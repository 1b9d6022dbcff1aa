#pragma once
// The dog mascot: one node holding the skeleton of its place (loading screen, tutorial bubble,
// level footer, results, popups, logo), driven by a numbered animation played at once or after a
// delay. Animations of kind "once" return to the random idle cycle when they complete; loops play
// until replaced. While the hint reaction runs, only "click_hint_*" single plays get through.
// Only the level (footer) dog answers taps: a tap in its area plays "click_dog", sends
// "Click_dog" and locks further taps for 2.5 s; the touch is never swallowed.
// Timers ("idle_random") and actions (the delayed play, tag 9999; the tap lock) live on the dog,
// so they end with it. The idle cycle draws from the engine's shared random generator.
// Made with kavren::make<Daisy>(parent, place) or by the layout element "Daisy". Main thread.
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"
#include "engine/events/Event.h"
#include "engine/events/Touch.h"
#include "engine/scene/ChildRef.h"
#include "engine/scene/Node.h"

namespace kavren {
class NodeMaker;
class SpineAnimation;
}  // namespace kavren

class Daisy : public engine::Node {
public:
    enum Place : int {
        kPlaceLoading = 0,
        kPlaceTutorial = 1,
        kPlaceGame = 2,
        kPlaceStageWin = 3,
        kPlaceLevelWin = 4,
        kPlacePopup = 5,
        kPlaceExitLevel = 6,
        kPlaceLogo = 7,
        kPlaceSpecialDone = 8,
        kPlaceSpecialRepeatPlay = 9,
    };

    enum Animation : int {
        kAnimIdle = 0,
        kAnimIdleNormal = 1,
        kAnimIdleMiddleUp = 2,
        kAnimIdleThink = 3,
        kAnimTutorialLoop = 4,
        kAnimTutorialFadeout = 5,
        kAnimLoadingLoop = 6,
        kAnimLogoLoop = 7,
        kAnimAlmostThere = 8,
        kAnimPause = 9,
        kAnimExitGame = 10,
        kAnimPopupExitLevel = 11,
        kAnimStageDoneLoop = 12,
        kAnimGameDoneLoop = 13,
        kAnimClickLeftDown = 14,
        kAnimClickMiddleDown = 15,
        kAnimClickRightDown = 16,
        kAnimClickSurprise = 17,
        kAnimSpecialDoneLoop = 18,
        kAnimSpecialGameDoneLoop = 19,
        kAnimEventBubble = 20,
        kAnimEventCollect = 21,
    };

    static constexpr const char* kAtlas = "spine/dog/dog.atlas";
    static constexpr int kTrack = 1;
    static constexpr const char* kIdleRandomKey = "idle_random";
    static constexpr int kDelayedPlayTag = 9999;
    static constexpr float kMixSeconds = 0.5f;
    static constexpr float kTapLockSeconds = 2.5f;
    // The tap area in the dog's own coordinates.
    static constexpr engine::Rect kTapArea{-82, -132, 150, 172};

    // "loading", "stageWin", "levelWin", "popup", "exitLevel", "logo", "specialDone",
    // "specialRepeatPlay"; any other text (the empty one too) is the level dog.
    static Place placeFromString(const std::string& text);
    static std::string skeletonFile(Place place);
    // The skeleton's animation of a value, "" for the idle cycle and values outside the table.
    static std::string animationName(Animation animation);

    Daisy() = default;

    bool init(Place place);

    void play(Animation animation);
    // The latest delayed request wins: a pending one is dropped.
    void play(Animation animation, float delay);
    void playRandomIdleAnimation();
    void playInGameAnimation(const std::string& name);
    // Plays `name` once on the dog's track; `onComplete` runs when that very entry completes.
    void playAnimation(const std::string& name, std::function<void()> onComplete);
    void playClickHintAnimation();
    // Nothing when the hint reaction is not running.
    void stopClickHintAnimation();
    void pauseAnimation();
    void resumeAnimation();
    // Whether a world point lies in the tap area.
    bool canClickDog(const engine::Vec2& worldPoint) const;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch*, engine::Event*) {}
    void onTouchEnded(engine::Touch*, engine::Event*) {}
    void onTouchCancelled(engine::Touch*, engine::Event*) {}

    kavren::SpineAnimation* getSkeleton() const { return _skeleton.get(); }
    Place getPlace() const { return _place; }
    bool canClick() const { return _canClick; }
    bool isHintReactionRunning() const { return _hintReaction; }

    // The layout element "Daisy": "place" (placeFromString) and "animation" ("idle" plays 0,
    // "levelWinLoop" 13, "specialDone" 18, anything else nothing).
    static engine::Node* buildElement(kavren::NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);

protected:
    using engine::Node::init;

private:
    // Sets a loop straight on the skeleton: no hint filter, no listener change.
    void setLoop(const std::string& name);

    engine::ChildRef<kavren::SpineAnimation> _skeleton;
    bool _canClick = true;
    bool _hintReaction = false;
    Place _place = kPlaceGame;
};
