#pragma once
// Two fixed slide transitions (the game's own scene changes use TransitionCustom): the incoming
// scene, drawn on top, starts one visible width to one side and both scenes move by one window
// width over the duration; the finish comes at the end of the incoming scene's move.
//   TransitionPushIn   the incoming scene comes in from the right (both move left);
//   TransitionPopOut   the incoming scene comes in from the left (both move right).
// `create` gives an autoreleased transition, or null without a scene or with a bad duration.
#include "engine/scene/Transition.h"

namespace kavren {

class TransitionPushIn : public engine::TransitionScene {
public:
    static TransitionPushIn* create(float duration, engine::Scene* scene);
    void onEnter() override;

protected:
    TransitionPushIn() = default;
    void sceneOrder() override { _isInSceneOnTop = true; }
    // -1: the incoming scene starts on the right and both move left; +1: the other way.
    virtual float direction() const { return -1; }
    virtual void initScenes();
};

class TransitionPopOut : public TransitionPushIn {
public:
    static TransitionPopOut* create(float duration, engine::Scene* scene);

protected:
    TransitionPopOut() = default;
    float direction() const override { return 1; }
};

}  // namespace kavren
