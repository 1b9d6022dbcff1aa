#pragma once
// The host's script steps for the mini event:
//   setting KEY true|false   stores a boolean preference as the game would (tutorialShown: the
//                            first level's tutorial counts as played)
//   minievent                prints the rotation: locked, not begun, or the event's id, state,
//                            round, current step with its progress, and whether its guide was shown
// The built-in script "minievent": with the tutorial done, the player at the first level of the
// mini event plays a level; the start gate opens the event's guide (snapshot), its info button
// the rules page (snapshot), whose continue closes it, and the guide's OK the way to the stage.
// Main thread.
#include <string>

namespace host {

constexpr const char* kMiniEventScript = "minievent";
std::string miniEventScriptText();

bool isMiniEventStep(const std::string& verb);
// "" on success, else what is wrong; the key goes to `key`, the value to `value`.
std::string parseMiniEventStep(const std::string& verb, const std::string& rest, std::string& key, std::string& value);
bool performMiniEventStep(const std::string& verb, const std::string& key, const std::string& value,
                          std::string& outcome, std::string& error);

}  // namespace host
