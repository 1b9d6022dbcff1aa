#pragma once
// What both play scenes show alike beyond their touches: the pooled particles of a find, the pause
// flow, the revive heart flying into the hearts counter, the celebration's light effects, the win
// firework and the buttons sliding off the screen. Each adds to the scene it is given; the scenes
// keep their own timelines. Main thread.
#include <functional>
#include <string>

#include "engine/base/Types.h"

namespace engine {
class Action;
class FiniteTimeAction;
class Node;
}
namespace kavren {
class SpineAnimation;
}
class ZindleHpWidget;

constexpr int kPlayParticleZOrder = 100;
// The celebration's light effects stand this far above the scene's centre.
constexpr float kLightAboveCentre = 260;
constexpr int kCelebrationZOrder = 501;
constexpr int kFireworkZOrder = 510;
constexpr int kButtonsOutZOrder = 502;

// The scale run of a found item as it leaves the picture, from its on-screen scale `s0`: a squeeze,
// a swell, a hold, then down to fit a box of about 95 x 95 units (`size`: its content size).
engine::FiniteTimeAction* findScaleTrack(float s0, const engine::Size& size);

// `distance` units long, pointing from `target` towards `from` (zero when they meet).
engine::Vec2 awayFrom(const engine::Vec2& from, const engine::Vec2& target, float distance);

// The big heart at the scene's centre with its glow and a light-collect effect beneath: it swells
// (to 1.16 and back to 1, each over `swellSeconds`), wobbles and flies into `counter`'s heart icon
// (the centre without a counter). The counter's own update is the caller's.
void flyReviveHeart(engine::Node* scene, ZindleHpWidget* counter, float swellSeconds);

// The light effect "spine/light/<name>.skel" (shared atlas "spine/light/level_cleared.atlas") on
// `scene` at `position`, z 501, playing "animation" once and removing itself at its end; null when
// it cannot be made.
kavren::SpineAnimation* addLightEffect(engine::Node* scene, const char* name, const engine::Vec2& position);

// The win firework on `scene` at z 510, 140 below where it places itself, with its sound.
void addWinFirework(engine::Node* scene);

// `node` (already in the scene) moves by `dx` over 0.333 s while darkening, above the dialogs.
void slideOutDarkening(engine::Node* node, float dx);

// An instant action that shows the pooled particle system `file` on `scene` at `position`, z 100.
engine::Action* showParticleAction(engine::Node* scene, const std::string& file, const engine::Vec2& position);
// An instant action that shows the light tail ("particle/light_tailing_last.plist" when `last`,
// else "particle/light_tailing.plist") on `scene` at `from`, z 100, moving to `to` over
// `duration` and then no longer emitting.
engine::Action* showTailParticleAction(engine::Node* scene, bool last, const engine::Vec2& from, const engine::Vec2& to,
                                       float duration);

// The pause dialog (delay 0) on the running scene at z 500; its "home" opens the exit-level
// dialog the same way, whose "leave" calls `leave`. Every other way out of either dialog, and a
// dialog that cannot be shown, calls `resume`. The caller has stopped its clocks.
void runPauseFlow(std::function<void()> resume, std::function<void()> leave);
