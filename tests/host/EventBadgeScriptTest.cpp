// The mini event's built-in script on the real game-host binary, past the guide: the stage-clear
// dialog collects the item found in its stage; a stage one item short of a gift-box step pays it
// on the stage-clear dialog with the multiplier slider; home's board runs, waits once the event's
// hours are over and runs the next event, whose last step, paid on the level-complete dialog,
// ends in the completion dialog.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/host/HostRunFixture.h"
#include "tests/support/EngineTest.h"
#include "tests/support/HostProcess.h"

namespace engine::test {
namespace {

class EventBadgeScriptTest : public HostRunTest {
protected:
    // What the run printed for the `nth` step (from 1) whose text is `step`: its line and notes.
    static std::string stepBlock(const std::string& output, const std::string& step, int nth = 1) {
        size_t at = 0;
        for (int i = 0; i < nth; ++i) {
            at = output.find("] " + step + ":", at == 0 ? 0 : at + 1);
            if (at == std::string::npos) return "";
        }
        const auto next = output.find("\n[", at);
        const auto end = output.find("\nscript ", at);
        return output.substr(at, std::min(next, end) - at);
    }
};

TEST_F(EventBadgeScriptTest, AStepIsPaidOnTheResultDialogsAndHomesBoardFollowsTheRotation) {
    const ProcessRun run = runHost("--script minievent --frames 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("script minievent done"), std::string::npos) << run.output;
    // The rest of the first level: its first stage-clear dialog collected the item found there.
    EXPECT_NE(run.output.find("minievent: event 0 running (round 0), step 1/5 coins 1/10"), std::string::npos)
        << run.output;
    // What follows the guide's part of the script.
    const auto begin = run.output.find("] eventstep 2:");
    ASSERT_NE(begin, std::string::npos) << run.output;
    const std::string out = run.output.substr(begin);

    // The stage-clear dialog collects the found item into the gift-box step and pays it.
    EXPECT_NE(stepBlock(out, "eventstep 2").find("step 2 of 5 (gift box), 14 of 15 found"), std::string::npos)
        << out;
    const std::string collected = stepBlock(out, "wait 6");
    for (const char* note : {"event Evt_rewards {\"round\":2}", "event Ad_rewarded_session_show {\"placement\":\"Evt_giftbox\"}",
                             "event Evt_rewards_giftbox_show {\"round\":1}"})
        EXPECT_NE(collected.find(note), std::string::npos) << note << " in " << collected;
    const std::string slider = fileText("minievent/slider.svg");
    for (const char* text : {"CLAIM x", "15/15"}) EXPECT_NE(slider.find(text), std::string::npos) << text;
    const std::string claimed = stepBlock(out, "wait 2");
    EXPECT_NE(claimed.find("event coins_get {\"amount\":100,\"way\":\"free\"}"), std::string::npos) << claimed;
    EXPECT_NE(fileText("minievent/paid.svg").find("0/20"), std::string::npos) << "the next step popped in";
    EXPECT_NE(stepBlock(out, "minievent").find("step 3/5 coins 0/20"), std::string::npos) << out;

    // Home's board: running, waiting once the hours are over, then the next event running.
    EXPECT_NE(stepBlock(out, "eventboard").find("board running, bar 0/20, coins"), std::string::npos)
        << out;
    EXPECT_NE(stepBlock(out, "eventboard", 2).find("board waiting, countdown \"23h 59m\""), std::string::npos)
        << out;
    EXPECT_NE(fileText("minievent/waiting.svg").find("Starts in"), std::string::npos);
    EXPECT_NE(stepBlock(out, "eventboard", 3).find("board running, bar 0/8, a gift box"), std::string::npos)
        << out;

    // The next event's last step on the level-complete dialog, then the completion dialog.
    EXPECT_NE(stepBlock(out, "eventstep 5").find("event 1: step 5 of 5 (gift box), 24 of 25 found"),
              std::string::npos)
        << out;
    const std::string won = stepBlock(out, "wait 11");
    for (const char* note : {"event Evt_rewards {\"round\":5}", "event Evt_rewards_giftbox_show {\"round\":3}",
                             "dialog WinDialog shown"})
        EXPECT_NE(won.find(note), std::string::npos) << note << " in " << won;
    EXPECT_NE(fileText("minievent/levelslider.svg").find("CLAIM x"), std::string::npos);
    const std::string complete = stepBlock(out, "wait 6", 2);
    EXPECT_NE(complete.find("event coins_get {\"amount\":300,\"way\":\"free\"}"), std::string::npos) << complete;
    EXPECT_NE(complete.find("dialog MiniEventCompleteDialog shown"), std::string::npos) << complete;
    EXPECT_NE(fileText("minievent/complete.svg").find("Event Complete"), std::string::npos);
    EXPECT_NE(stepBlock(out, "minievent", 2).find("event 1 running (round 1), every step claimed"),
              std::string::npos)
        << out;
}

}  // namespace
}  // namespace engine::test
