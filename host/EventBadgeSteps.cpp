/*
 * Puts the running game's mini event into a chosen state and reports what home's event board
 * shows, as steps of a host script. A step goes through three calls: its verb is recognised, its
 * argument is parsed into a number, and it is performed, filling either the outcome or the error.
 * The state it reads and changes belongs to the game's running scene and event manager; nothing is
 * kept here between steps.
 */
#include "host/EventBadgeSteps.h"

#include <cstdlib>

#include "Classes/MiniEvent.h"
#include "Classes/MiniEventManager.h"
#include "Classes/MiniEventNoticeBoard.h"
#include "Melvo/Classes/zkui/gift/GiftBox.h"
#include "Melvo/Classes/zkui/widget/ProgressBar.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/scene/Scene.h"
#include "framework/base/Kavren.h"

namespace host {

namespace {

constexpr const char* kBoardId = "event_board";

// A value other than the three known layouts still gets a text, so the eventboard line is complete
// for every board.
const char* layoutName(int layout) {
    switch (layout) {
        case MiniEventNoticeBoard::kLayoutLocked: return "locked";
        case MiniEventNoticeBoard::kLayoutWaiting: return "waiting";
        case MiniEventNoticeBoard::kLayoutRunning: return "running";
        default: return "not laid out";
    }
}

// Reads the board's child nodes rather than the event, so the line tells what the board itself
// holds. A child that is not found just drops its piece: a running board with a bar at 3 of 10, a
// gift box and no clock gives "board running, bar 3/10, a gift box".
std::string describeBoard(MiniEventNoticeBoard* board) {
    std::string text = std::string("board ") + layoutName(board->getShownLayout());
    if (auto* bar = kavren::findChildById<zkui::ProgressBar>(board, MiniEventNoticeBoard::kProgressBarName))
        text += ", bar " + std::to_string(bar->getTargetValue()) + "/" + std::to_string(bar->getMaxValue());
    // The reward's kind is told by its node type alone: any node that is not a GiftBox is printed
    // as coins.
    if (engine::Node* reward = kavren::findChildById(board, MiniEventNoticeBoard::kRewardName))
        text += dynamic_cast<zkui::GiftBox*>(reward) ? ", a gift box" : ", coins";
    if (auto* clock = kavren::findChildById<engine::Label>(board, MiniEventNoticeBoard::kCountDownName))
        text += ", countdown \"" + clock->getString() + "\"";
    return text;
}

}  // namespace

std::string eventBadgeScriptText() {
    // The literals join into one text, so each script line must end in its own \n. Each eventstep
    // stands after the wait that follows entering a stage and before that stage's finds, so the
    // item found there is the one that completes the step.
    return "# The rest of the level: the first stage-clear dialog's badge collects the found item. Then\n"
           "# the next level's first stage one item short of the second step (a gift box): its\n"
           "# stage-clear dialog's badge collects the found item and pays the step.\n"
           "clearlevel\n"
           "minievent\n"
           "press btn_next\n"
           "wait 5\n"
           "eventstep 2\n"
           "eventitem\n"
           "find\n"
           "find\n"
           "find\n"
           "wait 5\n"
           "press btn_free\n"
           "wait 6\n"
           "snapshot minievent/slider.svg\n"
           "press sliderClaimBtn\n"
           "wait 2\n"
           "snapshot minievent/paid.svg\n"
           "wait 3\n"
           "minievent\n"
           "# Home's board runs; past the event's hours it waits for the next event, which then runs.\n"
           "back\n"
           "wait 1\n"
           "eventboard\n"
           "snapshot minievent/home.svg\n"
           "clock 73\n"
           "wait 2\n"
           "eventboard\n"
           "snapshot minievent/waiting.svg\n"
           "clock 25\n"
           "wait 2\n"
           "eventboard\n"
           "# The next event's last step, reached in the level's last stage: the level-complete dialog's\n"
           "# badge pays it over its dimmed layer, and the completion dialog follows.\n"
           "play\n"
           "wait 1.5\n"
           "press btn_play\n"
           "wait 5\n"
           "eventstep 5\n"
           "eventitem\n"
           "find\n"
           "find\n"
           "find\n"
           "wait 11\n"
           "snapshot minievent/levelslider.svg\n"
           "press sliderClaimBtn\n"
           "wait 6\n"
           "snapshot minievent/complete.svg\n"
           "minievent\n";
}

bool isEventBadgeStep(const std::string& verb) { return verb == "eventstep" || verb == "eventboard"; }

// `number` is written only when an eventstep argument is accepted; for eventboard it keeps the
// caller's value, which the perform call then ignores.
std::string parseEventBadgeStep(const std::string& verb, const std::string& rest, int& number) {
    if (verb == "eventboard") return rest.empty() ? "" : "eventboard takes no arguments";
    char* end = nullptr;
    const long value = std::strtol(rest.c_str(), &end, 10);
    // strtol stops at the first character it can't use, so "2x" leaves `end` on the x and is
    // refused. A number too large for long comes back as its limit and fails the range check,
    // which also keeps the cast to int lossless.
    if (rest.empty() || *end != '\0' || value < 1 || value > 1000)
        return "eventstep takes the number of a reward step from 1, like eventstep 2";
    number = static_cast<int>(value);
    return "";
}

bool performEventBadgeStep(const std::string& verb, int number, std::string& outcome, std::string& error) {
    if (verb == "eventboard") {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        // No running scene and a scene without the board end in the same error.
        auto* board = scene ? kavren::findChildById<MiniEventNoticeBoard>(scene, kBoardId) : nullptr;
        if (!board) {
            error = "the running scene shows no event board (it is on home)";
            return false;
        }
        outcome = describeBoard(board);
        return true;
    }
    // The manager hands the event over retained.
    auto event = engine::adoptRef(MiniEventManager::shared()->getActiveEvent());
    if (!event) {
        error = "no mini event is active (below level 10, or the rotation has not begun)";
        return false;
    }
    const auto& steps = event->getConfig().rewards;
    // Must come before the indexing by number - 1 below. The parser allows up to 1000, but only
    // the active event knows how many steps it has.
    if (number > static_cast<int>(steps.size())) {
        error = "the event has " + std::to_string(steps.size()) + " reward steps";
        return false;
    }
    // Claims can't be taken back, so only the current or a later step can be reached. With 2 steps
    // claimed, step 3 passes (2 > 2 is false) and step 2 is refused.
    if (event->getClaimedSteps() > number - 1) {
        error = "the event is past step " + std::to_string(number) + " already";
        return false;
    }
    while (event->getClaimedSteps() < number - 1) event->onRewardClaimed();
    // Read after the claims above, so it uses the count as they left it. With a goal of 20 and 5
    // collected, 20 - 1 - 5 = 14 are added, giving 19. A count already at 19 or more is left
    // alone, since the count is only ever raised here.
    const int missing = steps[number - 1].goal - 1 - event->getCollected();
    if (missing > 0) event->addFoundCount(missing);
    const auto [goal, progress] = event->getGoalAndProgress();
    outcome = "event " + std::to_string(event->getId()) + ": step " + std::to_string(number) + " of " +
              std::to_string(steps.size()) + " (" + (steps[number - 1].isGiftBox() ? "gift box" : "coins") + "), " +
              std::to_string(progress) + " of " + std::to_string(goal) + " found";
    return true;
}

}  // namespace host
