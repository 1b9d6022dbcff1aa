#pragma once
// The nodes (in the game: dialogs) that the next custom transition carries from the outgoing
// scene into the incoming one. One process-wide ordered list; nodes are not retained, so a node
// must take itself off (`remove`) when it leaves its scene, as the dialog base does in its exit
// hook (`DialogBase::setKeepDuringTransition` adds, `DialogBase::transit2NewSceneIfAny` is
// `moveInto`). A node is carried through one transition per `add`. Main thread.
#include <cstddef>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace kavren {

class TransitionKeepList {
public:
    // Appends `node` unless it is already listed; null is ignored.
    static void add(engine::Node* node);
    // Takes out the first occurrence of `node`.
    static void remove(engine::Node* node);
    static bool contains(const engine::Node* node);
    static size_t size();

    // Every listed node (of a copy of the list, taken first) is taken off the list and moved
    // into `scene` with `resetParent`, keeping its own local z order. It is then placed so that
    // it stands where it stood in its old scene once both scenes rest at the origin: the
    // incoming scene of a transition starts displaced, and a node moved while it is displaced
    // would otherwise land off screen when the scene settles. Null `scene`: nothing moves.
    static void moveInto(engine::Scene* scene);
};

}  // namespace kavren
