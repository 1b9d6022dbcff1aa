#pragma once
// The host's script steps for timed features:
//   clock HOURS   moves the system clock by HOURS (whole hours, negative back), as the phone's
//                 clock would have moved while the app waited; game time stays
//   challenge     prints the active challenge (id, name, state, levels won, steps reached) and
//                 what home's challenge label reads
// The built-in script "challenge": from the unlock level a challenge runs and home counts down
// its 72 hours; past them the label reads COLLECTION, and the rotation step of a won level's
// home button ends the run and chooses the next, which waits "collection_interval" hours. Then
// the challenge screen from home: the waiting board (snapshot), a tab, the board's countdown to
// the start refreshing the screen, the intro from the board and the rules page. It expects a
// player who has seen the tutorial. Main thread.
#include <string>

namespace host {

constexpr const char* kChallengeScript = "challenge";
std::string challengeScriptText();

bool isChallengeStep(const std::string& verb);
// The step's arguments into `hours` ("" on success, else what is wrong).
std::string parseChallengeStep(const std::string& verb, const std::string& rest, int& hours);
bool performChallengeStep(const std::string& verb, int hours, std::string& outcome, std::string& error);

}  // namespace host
