#pragma once
// The flight of a result dialog's reward picture (the level star, the special gift box) into its
// place: a node on the running scene holding a glow under the picture, growing from nothing with
// a light burst, swaying along a curve and turning, landing at `to` exactly 3 s after `t`, where
// a second light burst marks the landing and the node removes itself. Every step is an action on
// the node, so it ends with the scene. Main thread only.
#include <string>

#include "engine/base/Types.h"

namespace engine {
class Node;
}

// Starts the flight at `t` + 1.5 s from `from`; null (nothing made) without a running scene. The
// node has the picture's size (zero without the picture) and a middle anchor; `landingSound`
// plays the star-collect sound at the landing.
engine::Node* runRewardFlight(const std::string& image, const engine::Vec2& from, const engine::Vec2& to, float t,
                              int zOrder, bool landingSound);
