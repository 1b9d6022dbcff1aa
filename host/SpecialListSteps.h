#pragma once
// The host's script steps for the special list:
//   specialprogress N   every special catalogue's progress becomes N, so that its first N puzzles
//                       are open in the list (the offers after level wins raise it in play); a
//                       list on screen shows its cards anew
//   openpuzzle N        taps card N (1 the first) of the special list on screen and waits, in real
//                       time for the package and in game time for the transition, until the special
//                       play opens or the loader shows its error dialog
//   speciallist         prints the special list's catalogue shown and its cards in view (open,
//                       locked or done)
// and the built-in script "special": from home to the list, its tabs, a puzzle started from a
// card, played, left through pause back to the list, started again and played to its end.
// Main thread.
#include <string>

namespace host {

constexpr const char* kSpecialScript = "special";
std::string specialScriptText();

// Whether `verb` is one of these steps; `parseSpecialListStep` then reads its arguments into
// `number` ("" on success, else what is wrong).
bool isSpecialListStep(const std::string& verb);
std::string parseSpecialListStep(const std::string& verb, const std::string& rest, int& number);
// False with `error` when the step cannot be done.
bool performSpecialListStep(const std::string& verb, int number, std::string& outcome, std::string& error);

}  // namespace host
