#pragma once
// The host's side of the feedback form: the stand-ins of the feedback service and its file
// service (host/FeedbackServices.h) for the whole run, the phone's picture picker, and the steps
//   type NAME TEXT   taps the edit box NAME of the top dialog (else of the running scene) and
//                    types TEXT into it as the keyboard does, then closes the keyboard
//   feedbacklog      waits (in real time, game time moving in frames so that timed steps run)
//                    until no request is in flight, then prints what the two services received
//                    since the last time (tokens, signatures and e-mail addresses masked)
// The picker answers every melvo::pickImage a frame later, as the phone does, with a copy of
// "feedback/placeholder_picture.png" in the writable folder's "picked/" (code 0).
// The built-in script "feedback" opens the settings page, its contact button, ticks two options,
// types an address and a text, picks a picture, snapshots the form, submits and prints the
// requests. Main thread.
#include <string>

#include "host/FeedbackServices.h"

namespace host {

constexpr const char* kFeedbackScript = "feedback";
std::string feedbackScriptText();

// The run's stand-ins; `startFeedbackServices` starts both and points GAME_FEEDBACK_BASE_URL and
// GAME_FILES_BASE_URL at them (before the game first uses those addresses). False when a port
// could not be bound.
FeedbackService& feedbackService();
FileService& fileService();
bool startFeedbackServices();
// The phone's picture picker (see above).
void installPicturePicker();

bool isFeedbackStep(const std::string& verb);
// "" when the arguments fit, else what is wrong; type: NAME in `step.path`, TEXT in `step.params`.
std::string parseFeedbackStep(const std::string& verb, const std::string& rest, std::string& path,
                              std::string& params);
bool performFeedbackStep(const std::string& verb, const std::string& path, const std::string& params,
                         std::string& outcome, std::string& error);

}  // namespace host
