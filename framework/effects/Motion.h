#pragma once
// Ready-made motions and re-parenting for screens: frame animations from numbered sprite frames,
// moving a node to another parent without moving it on screen, endless flutter and shake,
// shaking the running scene, the file name of an upload, and sRGB to CIE L*a*b*.
// Actions come back autoreleased, or null when the engine refuses the duration. Main thread.
#include <string>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Types.h"
#include "engine/media/FrameAnimation.h"
#include "engine/scene/Node.h"

namespace kavren {

// Tag of the scene's shake action.
constexpr int kShakeScreenTag = 28;
// Counted repeats of flutter and shake, "as long as the node lives".
constexpr unsigned kEndlessRepeats = 2147483647;
// Frame numbers one animation may ask for; a wider range is refused as bad content.
constexpr long long kMaxAnimationFrames = 10000;

// A new autoreleased animation of the frames `format` filled with first..last (inclusive), each
// shown `delay` seconds. The format takes one integer conversion (flags, width and precision
// allowed, as in "star_%02d.png"). Frames missing from the shared sprite-frame cache are
// skipped and logged; first > last gives no frames; an unusable format or an over-wide range
// gives no frames and logs.
engine::FrameAnimation* createAnimation(const std::string& format, int first, int last, float delay);

// Moves `node` under `newParent` at its z order, keeping its position on screen (world space);
// its actions keep running. A node without a parent is simply added. Inside a scroll view the
// node lands in the inner container at the place the player sees. A null node or parent, or a
// parent inside the node's own subtree, changes nothing and logs.
void resetParent(engine::Node* node, engine::Node* newParent);

// The name after the last "/" of `path`; empty without a "/", when the path ends in "/", or
// when the path has no extension.
std::string baseFileName(const std::string& path);

// Move by `offset` and back, each over `duration`, kEndlessRepeats times.
engine::ActionInterval* flutterAction(float duration, const engine::Vec2& offset);
// Rotate by `angle` degrees and back, each over `duration`, kEndlessRepeats times.
engine::ActionInterval* shakeAction(float duration, float angle);
// After `delay`, shakes the running scene `times` times by `amplitude` (0.12 s a shake). A
// shake still running is stopped first and the scene put back at (0, 0). No scene: nothing.
void shakeScreen(float delay, int times, const engine::Vec2& amplitude);

// sRGB channels in [0, 1] to (L*, a*, b*) with the D65 white point in r, g, b; alpha unchanged.
engine::Color4F rgb2lab(const engine::Color4F& colour);

}  // namespace kavren
