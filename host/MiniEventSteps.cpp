/*
 * Gives the host's script runner its mini event steps and the text of a built-in script that uses
 * them. A step passes through three calls in order: the verb is recognised, its arguments are
 * checked and split into key and value, then it is performed on those strings. Performing either
 * stores a preference through Settings or reads the shared MiniEventManager and describes it in
 * one line. Nothing is kept here between calls.
 */
#include "host/MiniEventSteps.h"

#include "Classes/MiniEvent.h"
#include "Classes/MiniEventManager.h"
#include "Classes/Settings.h"
#include "engine/base/Ref.h"

namespace host {

namespace {

// A state that is neither waiting nor running reads as over.
const char* stateName(int state) {
    switch (state) {
    case MiniEvent::kStateWaiting: return "waiting";
    case MiniEvent::kStateRunning: return "running";
    default: return "over";
    }
}

// The checks run from the outside in: lock, start time, event, and the first that fails gives the
// whole answer. These are ordinary outcomes of the step, not errors.
std::string describeRotation() {
    MiniEventManager* events = MiniEventManager::shared();
    if (events->isLocked()) return "the mini event is locked";
    if (events->getStartTime() < 0) return "the rotation has not begun";
    auto event = engine::adoptRef(events->getActiveEvent());
    if (!event) return "no event";
    const int steps = static_cast<int>(event->getConfig().rewards.size());
    std::string text = "event " + std::to_string(event->getId()) + " " + stateName(event->getState()) + " (round " +
                       std::to_string(events->getRound()) + "), ";
    if (event->isCompleted()) {
        text += "every step claimed";
    } else {
        // Goal and current reward are read just while a step is still open. The claimed count is
        // 0-based progress, so with 2 of 5 steps claimed the text says step 3/5.
        const auto [goal, progress] = event->getGoalAndProgress();
        text += "step " + std::to_string(event->getClaimedSteps() + 1) + "/" + std::to_string(steps) + " " +
                (event->getCurReward().isGiftBox() ? "gift box" : "coins") + " " + std::to_string(progress) + "/" +
                std::to_string(goal);
    }
    return text + ", guide " + (event->isGuideShown() ? "shown" : "not shown");
}

}  // namespace

// The preference and the level are set before play, so the start gate opens with both in place.
// The two minievent lines print the rotation before and after the guide has come up.
std::string miniEventScriptText() {
    return "# The mini event at its first level (level 11, the 0-based current level 10), the tutorial\n"
           "# done: the start gate opens the event's guide, its info button the rules page.\n"
           "setting tutorialShown true\n"
           "setlevel 11\n"
           "minievent\n"
           "play\n"
           "wait 1.5\n"
           "snapshot minievent/guide.svg\n"
           "minievent\n"
           "press btn_info\n"
           "wait 1.5\n"
           "snapshot minievent/rules.svg\n"
           "press btn_continue\n"
           "press btn_play\n"
           "# The stage starts: the footer's next stage, then the event's intro flies its item into the\n"
           "# counter beside the dog. Zoomed out to the whole picture, the stage's event items show; the\n"
           "# first is tapped where the player sees it and flies into the counter.\n"
           "wait 3\n"
           "pinch 0.25\n"
           "snapshot minievent/items.svg\n"
           "eventitem\n"
           "wait 1.5\n"
           "snapshot minievent/found.svg\n";
}

bool isMiniEventStep(const std::string& verb) { return verb == "setting" || verb == "minievent"; }

std::string parseMiniEventStep(const std::string& verb, const std::string& rest, std::string& key, std::string& value) {
    if (verb == "minievent") return rest.empty() ? "" : "minievent takes no arguments";
    const auto space = rest.find_first_of(" \t");
    // Without a blank, the whole text becomes the key and the value stays empty, which the check
    // below refuses. The value runs to the end of the line, so "tutorialShown true now" is refused
    // too.
    key = rest.substr(0, space);
    value = space == std::string::npos ? "" : rest.substr(rest.find_first_not_of(" \t", space));
    if (key.empty() || (value != "true" && value != "false"))
        return "setting takes a preference key and true or false, like setting tutorialShown true";
    return "";
}

// Relies on parseMiniEventStep having accepted the strings: a value other than "true" is stored as
// false. Neither verb can fail here, so error stays untouched.
bool performMiniEventStep(const std::string& verb, const std::string& key, const std::string& value,
                          std::string& outcome, std::string& error) {
    if (verb == "minievent") {
        outcome = describeRotation();
        return true;
    }
    Settings::set(key, value == "true");
    outcome = "\"" + key + "\" is " + value;
    return true;
}

}  // namespace host
