#pragma once
// The fly-in of a stage start, shared by the footer's gift and the stage marker: a node pops up
// near the screen's centre with a light burst and a star light, backs off and drops into its home
// place, then swells, dips and settles. The two differ only in the shape below. The effects live
// in actions of the node, so they end with it. Main thread only.
#include "engine/base/Types.h"
#include "engine/scene/Node.h"

struct StageFlyInShape {
    // Degrees of the tilt on the way home.
    float tilt = -5;
    // Where it starts: half the visible size plus this, in world coordinates.
    engine::Vec2 start{120, 147};
    // The scales after the hold: the dip, the rebound and where it rests.
    float dipScale = 0.32f;
    float reboundScale = 0.7f;
    float restScale = 0.6f;
    // A "next stage" prompt sound at the first swell.
    bool promptSound = false;
};

// "done/star_light.png" at z -2 of `parent`: it turns to -30 degrees, swells and fades out, then
// removes itself. Nothing when the image is missing.
void addStageStarLight(engine::Node* parent);

// Light burst and star light on `node`, then the flight from the start point to `home` (in the
// node's parent space); it lands 1.167 s after the call with the "next stage" sound.
void runStageFlyIn(engine::Node* node, const engine::Vec2& home, const StageFlyInShape& shape);
