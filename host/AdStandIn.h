#pragma once
// The phone's ad side as the host plays it: every rewarded video (placements above 5) is loaded
// and, once shown, watched to the end, its outcomes coming back through the ad natives in later
// frames (started, then completed and closed), as the app's Java side reports them. After
// failNextRewardedVideo() the next video shown fails instead (the natives' "failed"). No
// interstitial is ever loaded, so interstitial moments show nothing. Main thread.
#include <string>
#include <vector>

namespace host {

void installAdAnswers();
// The next rewarded video shown fails; later ones are watched again.
void failNextRewardedVideo();
// What the ad side did since the last call, one line each ("rewarded video 8 (hint) watched to
// the end").
std::vector<std::string> takeAdNotes();

}  // namespace host
