#pragma once
// The host's script steps for accounts:
//   signin google|facebook   the player signs in with the provider: the store's provider sign-in
//                            runs, the Java side answers (with a made-up identity, a frame
//                            later, as the phone's does), the stand-in binds the account, the
//                            game syncs its progress; printed: the account, the level before and
//                            after, the merged cards and special records, what home's play
//                            button reads
// The built-in script "cloudcopy" signs a player of level 1 in with Google while the stand-in
// holds a copy from another device (cloudCopyPayload, cloudCopyAchievements): home then shows the
// server's level, and the API log at the end shows the order of the sync's requests. Main thread;
// waits in real time (with frames of no game time) for the network and the IO queue.
#include <string>

#include <nlohmann/json.hpp>

namespace host {

struct ScriptStep;

constexpr const char* kCloudCopyScript = "cloudcopy";
std::string cloudCopyScriptText();
// The other device's copy the stand-in gives a provider account at its bind in that script.
nlohmann::json cloudCopyPayload();
nlohmann::json cloudCopyAchievements();

bool isAccountStep(const std::string& verb);
// "" on success, else what is wrong; the provider goes to `step.path`.
std::string parseAccountStep(ScriptStep& step, const std::string& rest);
// False with `error` when the step cannot be done.
bool performAccountStep(const ScriptStep& step, std::string& outcome, std::string& error);

}  // namespace host
