#pragma once
// The host's script steps for the mini event's badge and board:
//   eventstep N   puts the active event one item before its step N (1 the first): the steps
//                 before it count as paid, and the found count is one short of its goal
//   eventboard    prints home's event board: its layout, its bar and reward, its countdown
// The built-in script "minievent" goes on with eventBadgeScriptText(): the rest of the level, then
// a stage whose found item reaches a gift-box step pays it on the stage-clear dialog (snapshots at
// the slider and after the claim), home's board running, waiting once the event is over, running
// again with the next event, whose last step ends in the completion dialog. Main thread.
#include <string>

namespace host {

std::string eventBadgeScriptText();

bool isEventBadgeStep(const std::string& verb);
// The step's arguments into `number` ("" on success, else what is wrong).
std::string parseEventBadgeStep(const std::string& verb, const std::string& rest, int& number);
bool performEventBadgeStep(const std::string& verb, int number, std::string& outcome, std::string& error);

}  // namespace host
