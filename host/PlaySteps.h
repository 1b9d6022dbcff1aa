#pragma once
// The script steps of the level's play widgets, over the running scene:
//   overlay             shows the loading overlay (ZindleTransitionLayer) on the current scene
//   hint COINS          sets the coin balance (way "test") and shows the hint button, made once
//                       per scene at the bottom right (a level scene's own button on a level)
//   hint flash          the hint button's attention flash
//   hearts N            shows the hearts counter with N hearts at the top left (or sets N)
//   hearts lose N       a heart is lost, N left
//   hearts revive N     hearts come back, N now
//                       (not on a level scene, which counts its own hearts)
// and the built-in script "playwidgets": the mascot in every place (layout/play_widgets.xml), the
// hint button and hearts counter in their looks, and the loading overlay, each pictured in
// playwidgets/NAME.svg. Main thread.
#include <string>

#include "host/Script.h"

namespace host {

constexpr const char* kPlayWidgetsScript = "playwidgets";
constexpr const char* kPlayWidgetsLayout = "layout/play_widgets.xml";
// Names of the widgets the steps add to the scene.
constexpr const char* kHostHintName = "host_hint";
constexpr const char* kHostHeartsName = "host_hearts";

std::string playWidgetsScriptText();

bool isPlayStep(const std::string& verb);
// "" when the arguments fit, else what is wrong. The sub-action goes to `path`, the number to `key`.
std::string parsePlayStep(ScriptStep& step, const std::string& rest);
// The printed outcome; false with `error` when there is nothing to act on.
bool performPlayStep(const ScriptStep& step, std::string& outcome, std::string& error);

}  // namespace host
