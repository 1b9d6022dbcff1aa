#pragma once
// The special streamer's change from one catalogue colour to the next, shared by the level-complete
// dialog and the special done dialog: the streamer (and the nodes given to pulse with it) pulses;
// a clipping node inside the streamer holds a grey streamer tinted with the previous colour over the
// streamer now tinted with the next one, and its stencil slides right so the old colour gives way
// from the left; a sparkle travels along with the stencil's edge and removes itself.
// Sounds and the caller's own follow-up (an action after its own delay) stay with the caller.
// Main thread only; every step is an action on the streamer or on its children.
#include <initializer_list>

#include "engine/base/Types.h"

namespace engine {
class ClippingNode;
class Node;
class Sprite;
}  // namespace engine

namespace streamer_colour {

inline constexpr const char* kMask = "game/color_mask.png";
inline constexpr const char* kGreyStreamer = "special/img_done_streamer_grey.png";
inline constexpr const char* kSparkle = "particle/progress.plist";
// Local z orders inside the streamer.
inline constexpr int kWipeZOrder = 1;
inline constexpr int kSparkleZOrder = 3;
inline constexpr float kSparkleLife = 0.5f;
// The pulse and the wipe both start after this wait.
inline constexpr float kStartDelay = 0.5f;
inline constexpr float kWipeTime = 0.5f;
// The pulse: scale targets and their times after the wait.
inline constexpr float kPulseScales[4] = {0.98f, 1.14f, 0.99f, 1.0f};
inline constexpr float kPulseTimes[4] = {0.1333f, 0.9333f, 0.6f, 0.2667f};

}  // namespace streamer_colour

// Runs the change on `streamer` (null: nothing). `pulsing` are pulsed beside the streamer (nodes
// that are not its children, such as a label placed next to it); null entries are skipped.
// Returns the wipe's clipping node, a child of the streamer (null when the mask or the grey image
// cannot be made: the streamer then only takes the new colour and pulses).
engine::ClippingNode* runStreamerColourChange(engine::Sprite* streamer, const engine::Color3B& previous,
                                              const engine::Color3B& next,
                                              std::initializer_list<engine::Node*> pulsing = {});
