#pragma once
// The host's script step for the level tasks and the special offer:
//   tasks   prints the level task and the special task (finished of required, claims, whether
//           the next special puzzle is ready) and each special catalogue's progress
// The built-in scripts "offer" and "offerskip" start on a data folder after "chest" (the special
// mode unlocked): three more wins fill the special task, so the third one's level-complete dialog
// offers the special puzzle. "offer" takes it: the puzzle opens in place of the level, is played
// through, the done dialog pays its reward and its start panel leads to the next level.
// "offerskip" skips it: the offer is counted, the streamer takes the next catalogue's colour and
// the dialog leads to the next level. Main thread.
#include <string>

namespace host {

constexpr const char* kOfferScript = "offer";
std::string offerScriptText();
constexpr const char* kOfferSkipScript = "offerskip";
std::string offerSkipScriptText();

bool isSpecialOfferStep(const std::string& verb);
// "" on success, else what is wrong.
std::string parseSpecialOfferStep(const std::string& verb, const std::string& rest);
bool performSpecialOfferStep(const std::string& verb, std::string& outcome, std::string& error);

}  // namespace host
