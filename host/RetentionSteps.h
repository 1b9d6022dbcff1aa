#pragma once
// The host's script steps for the deep links and the rate dialog:
//   link URL          the Java side hands the app a link, as when a link opens it; then waits
//                     for the requests it started (the runner lets the dialogs they open settle)
//   config KEY VALUE  the remote configuration answers VALUE for KEY (getStringConfig) from now on
//   awaitanswers      waits in real time (frames of no game time) until every request on its way
//                     has been answered
//   requests          prints the requests sent since the script began (or the last requests step)
// The built-in script "deeplink" starts with the app opened by kDeeplinkUrl before home (main
// delivers it right after the launch): home opens it, the stand-in grants its coins, the bonus
// dialog is claimed; the same link again shows the claimed notice without a request. "rate"
// wins the first level with "rate_interval" "1", gives four stars and a comment. Main thread.
#include <string>

namespace host {

struct ScriptStep;

constexpr const char* kDeeplinkScript = "deeplink";
constexpr const char* kRateScript = "rate";
// The campaign link of the deeplink script: the stand-in's token of 150 coins.
constexpr const char* kDeeplinkUrl = "https://zindle.example/b/COINS150?utm_source=host";
std::string deeplinkScriptText();
std::string rateScriptText();

bool isRetentionStep(const std::string& verb);
// "" on success, else what is wrong; the URL or text goes to `step.path`, a configuration key to
// `step.path` and its value to `step.params`. The comment of "rate" is typed with the feedback
// form's step `type`.
std::string parseRetentionStep(ScriptStep& step, const std::string& rest);
// False with `error` when the step cannot be done.
bool performRetentionStep(const ScriptStep& step, std::string& outcome, std::string& error);

}  // namespace host
