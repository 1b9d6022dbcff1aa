/*
 * Backs two script verbs, one that shifts the engine's clock by whole hours and one that describes
 * the active challenge in a single line of text. A step passes through here in three stages: its
 * verb is recognised, its arguments are checked and turned into an hour count, and then it is
 * performed with that count. The last stage does no checking of its own, so it relies on the
 * parser having accepted the step first. Nothing is stored here between steps; the effects of a
 * clock step live in the engine's clock, and a challenge step reads its facts from the manager and
 * the running scene.
 */
#include "host/ChallengeSteps.h"

#include <cstdlib>

#include "Classes/Challenge.h"
#include "Classes/ChallengeManager.h"
#include "Classes/HomeScene.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/platform/Clock.h"
#include "framework/base/Kavren.h"

namespace host {

namespace {

// Ten years of 366 days, 87840 hours, in either direction. The bound also keeps the later
// narrowing from long to int lossless.
constexpr long kMaxHours = 24L * 366 * 10;

const char* stateName(int state) {
    switch (state) {
        case Challenge::kStateWaiting: return "waiting";
        case Challenge::kStateRunning: return "running";
        // Any state other than waiting or running lands here, so a newly added state would print
        // as ended until it gets its own case.
        default: return "ended";
    }
}

std::string homeLabel() {
    // The cast gives null both when no scene runs and when the running one is of another type, so
    // a script may ask from any screen and still get an answer.
    auto* home = dynamic_cast<HomeScene*>(engine::Director::getInstance()->getRunningScene());
    if (!home) return "no home scene runs";
    auto* label = kavren::findChildById<engine::Label>(home, HomeScene::kCountDownId);
    return label ? "home's label reads \"" + label->getString() + "\"" : "home has no challenge label";
}

}  // namespace

std::string challengeScriptText() {
    // The literals join into one string, so each needs its own newline; without it the next
    // command would run into the same line. Order matters throughout: 73 hours, for example,
    // passes the 72-hour countdown by one, and the steps after it depend on that.
    return "# The feature unlocks at the 21st level (index 20): home built again chooses the first\n"
           "# challenge and counts down its 72 hours.\n"
           "setlevel 21\n"
           "back\n"
           "challenge\n"
           "wait 2\n"
           "challenge\n"
           "# Past the 72 hours the label reads COLLECTION; a won level still counts.\n"
           "clock 73\n"
           "wait 1\n"
           "challenge\n"
           "# The first level from the unlock level on opens the challenge's intro, once; its button\n"
           "# lets the level go on.\n"
           "play\n"
           "wait 1\n"
           "press btn_play\n"
           "clearlevel\n"
           "challenge\n"
           "# Home from the level-complete dialog: the run ends and the next one waits its interval.\n"
           "press btn_home\n"
           "wait 2\n"
           "challenge\n"
           "# The challenge screen from home: the waiting challenge's board counts down to its start,\n"
           "# a tab shows another challenge's cards.\n"
           "press btn_challenge\n"
           "wait 1\n"
           "snapshot challenge/screen.svg\n"
           "press tab_0\n"
           "# At its start the board's countdown ends and the screen shows the running board; a tap on\n"
           "# it opens the intro, whose back button closes it again; the rules page closes on a touch.\n"
           "clock 24\n"
           "wait 2\n"
           "challenge\n"
           "press noticeBoard\n"
           "wait 1\n"
           "press btn_back\n"
           "wait 1\n"
           "press btn_info\n"
           "wait 1\n"
           "press continue_label\n"
           "wait 1\n"
           "press btn_back\n"
           "wait 1\n"
           "# Three levels won in the running challenge reach its first reward step (the second one's\n"
           "# level-task chest is taken on the way; the host's last level is played again for the\n"
           "# third). The reward dialog stores the piece as it opens, pays the step's coins on its\n"
           "# slider, flies the piece into its card and closes on a touch. The next mini event has\n"
           "# begun meanwhile: its guide opens at the first level's start, and its Play closes it.\n"
           "play\n"
           "wait 1\n"
           "press btn_play\n"
           "clearlevel\n"
           "press btn_next\n"
           "clearlevel\n"
           "press sliderClaimBtn\n"
           "wait 3\n"
           "clearlevel\n"
           "press btn_home\n"
           "wait 2\n"
           "setlevel 22\n"
           "play\n"
           "clearlevel\n"
           "wait 2\n"
           "snapshot challenge/reward_claim.svg\n"
           "press sliderClaimBtn\n"
           "wait 6\n"
           "snapshot challenge/reward_piece.svg\n"
           "tap 375 300\n"
           "wait 1\n"
           "challenge\n";
}

bool isChallengeStep(const std::string& verb) {
    return verb == "clock" || verb == "challenge";
}

std::string parseChallengeStep(const std::string& verb, const std::string& rest, int& hours) {
    // A challenge step leaves `hours` untouched, since performing it doesn't read the value.
    if (verb == "challenge") return rest.empty() ? "" : "challenge takes no arguments";
    char* end = nullptr;
    const long value = std::strtol(rest.c_str(), &end, 10);
    // The empty test is needed because strtol would yield 0 with its end at the terminator, which
    // looks like success. Trailing text such as "73h" stops at the h and is refused, and a number
    // too big for long is clamped to the type's limit, which the range test then rejects.
    if (rest.empty() || *end != '\0' || value < -kMaxHours || value > kMaxHours)
        return "clock takes one whole number of hours, like clock 73 or clock -2";
    hours = static_cast<int>(value);
    return "";
}

bool performChallengeStep(const std::string& verb, int hours, std::string& outcome, std::string&) {
    if (verb == "clock") {
        // The hours become double before the multiplication, so the product is never formed in
        // int; 73 gives 262800 seconds, and -2 gives -7200.
        engine::Clock::setEpoch(engine::Clock::systemSeconds() + static_cast<double>(hours) * 3600.0);
        outcome = "the system clock moved " + std::to_string(std::abs(hours)) + " h " + (hours < 0 ? "back" : "ahead");
        return true;
    }
    // Every verb but clock reaches this point, which is why callers must filter with
    // isChallengeStep first.
    ChallengeManager* manager = ChallengeManager::shared();
    Challenge* challenge = manager->getActiveChallenge();
    // Having no challenge is a valid result to print, not a failed step, so this too returns true.
    if (!challenge) {
        outcome = std::string(manager->isLocked() ? "locked" : "no challenge") + "; " + homeLabel();
        return true;
    }
    outcome = "challenge " + std::to_string(challenge->_id) + " " + challenge->getName() + " " +
              stateName(challenge->getState()) + ", " + std::to_string(challenge->getCurLv()) + " levels won, " +
              std::to_string(challenge->getClaimedRewardIndex()) + " of " + std::to_string(challenge->_rewards.size()) +
              " steps reached, round " + std::to_string(manager->getRound()) + "; " + homeLabel();
    return true;
}

}  // namespace host
