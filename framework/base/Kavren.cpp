/*
 * Asks the director for the running scene and looks through a transition, itself a scene, to its
 * incoming one.
 */
#include "framework/base/Kavren.h"

#include "engine/base/Director.h"
#include "engine/scene/Transition.h"

namespace kavren {

engine::Scene* getCurrentScene() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(running)) return transition->getInScene();
    return running;
}

}  // namespace kavren
