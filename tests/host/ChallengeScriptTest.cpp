// The challenge rotation's built-in script on the real game-host binary: from the unlock level
// home counts a challenge's 72 hours down, the clock step carries it past them, the first level
// shows the challenge's intro, and the home button of a won level ends the run and hands out the
// next one, which waits its interval; the challenge screen from home follows the waiting board to
// its start and opens the intro and the rules page; a level won at the first reward step pays it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/host/HostRunFixture.h"
#include "tests/support/EngineTest.h"
#include "tests/support/HostProcess.h"

namespace engine::test {
namespace {

// The runs start on a data folder where the tutorial was seen.
class ChallengeScriptTest : public HostRunTest {
protected:
    ProcessRun runHost(const std::string& arguments) {
        std::filesystem::create_directories(writablePath() + "data");
        std::ofstream(writablePath() + "data/preferences.json") << R"({"tutorialShown": true})";
        return HostRunTest::runHost(arguments);
    }
};

TEST_F(ChallengeScriptTest, HomeCountsTheRunDownAndAWonLevelsHomeButtonEndsIt) {
    const ProcessRun run = runHost("--script challenge --frames 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("script challenge done"), std::string::npos) << run.output;

    // Home built again at the unlock level chooses the first challenge, running at once.
    EXPECT_NE(stepNotes(run.output, "[2] back: ").find("event Coll_open"), std::string::npos) << run.output;
    const std::string first = stepLine(run.output, "[3] challenge: ");
    EXPECT_NE(first.find("challenge 0 DAISY running, 0 levels won"), std::string::npos) << run.output;
    // The countdown runs: two seconds later the label reads otherwise, and not the end word.
    const std::string later = stepLine(run.output, "[5] challenge: ");
    const auto label = [](const std::string& line) { return line.substr(line.find("home's label reads")); };
    ASSERT_NE(first.find("home's label reads"), std::string::npos) << run.output;
    ASSERT_NE(later.find("home's label reads"), std::string::npos) << run.output;
    EXPECT_NE(label(first), label(later));
    EXPECT_EQ(first.find("COLLECTION"), std::string::npos) << first;

    // The first level from the unlock level on waits for the intro; its button lets it go on.
    const std::string intro = stepNotes(run.output, "[9] play");
    EXPECT_NE(intro.find("dialog ChallengePlayDialog shown"), std::string::npos) << run.output;
    EXPECT_NE(intro.find("event Coll_popup_show {\"from\":\"game\"}"), std::string::npos) << run.output;
    EXPECT_NE(stepLine(run.output, "[11] press btn_play").find("dialogs 0, screen GameScene"), std::string::npos)
        << run.output;

    // Past its 72 hours: the label reads COLLECTION and a won level still counts.
    EXPECT_NE(stepLine(run.output, "[8] challenge: ").find("DAISY ended, 0 levels won"), std::string::npos)
        << run.output;
    EXPECT_NE(stepLine(run.output, "[8] challenge: ").find("home's label reads \"COLLECTION\""), std::string::npos)
        << run.output;
    EXPECT_NE(stepLine(run.output, "[13] challenge: ").find("DAISY ended, 1 levels won"), std::string::npos)
        << run.output;

    // The home button's rotation step: the end, then the next challenge, which waits.
    const std::string notes = stepNotes(run.output, "[14] press btn_home");
    const auto end = notes.find("event Coll_end {\"countLv\":1,\"medal\":0,\"placement\":\"DAISY\",\"round\":0}");
    ASSERT_NE(end, std::string::npos) << run.output;
    EXPECT_NE(notes.find("event Coll_open", end), std::string::npos) << run.output;
    const std::string next = stepLine(run.output, "[16] challenge: ");
    EXPECT_NE(next.find("challenge 1 CITYSCAPE waiting, 0 levels won"), std::string::npos) << run.output;
    EXPECT_NE(next.find("round 1"), std::string::npos) << run.output;
    EXPECT_NE(next.find("home's label reads \"COLLECTION\""), std::string::npos) << run.output;
}

TEST_F(ChallengeScriptTest, TheScreenShowsTheWaitingBoardRefreshesAtItsStartAndOpensTheIntroAndTheRules) {
    const ProcessRun run = runHost("--script challenge --frames 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // From home: the screen with its own events after the button's, on the waiting challenge.
    EXPECT_NE(stepLine(run.output, "[17] press btn_challenge").find("dialogs 0 -> 1"), std::string::npos) << run.output;
    const std::string opened = stepNotes(run.output, "[17] press btn_challenge");
    const auto show = opened.find("event Coll_popup_show {\"from\":\"home\"}");
    ASSERT_NE(show, std::string::npos) << run.output;
    EXPECT_NE(opened.find("event Coll_theme_click {\"placement\":\"CITYSCAPE\"}", show), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(writablePath() + "challenge/screen.svg"));
    EXPECT_NE(stepNotes(run.output, "[20] press tab_0").find("event Coll_theme_click {\"placement\":\"DAISY\"}"),
              std::string::npos)
        << run.output;

    // At its start the board's countdown ends: the screen selects the running challenge again.
    EXPECT_NE(stepNotes(run.output, "[22] wait 2").find("event Coll_theme_click {\"placement\":\"CITYSCAPE\"}"),
              std::string::npos)
        << run.output;
    EXPECT_NE(stepLine(run.output, "[23] challenge: ").find("challenge 1 CITYSCAPE running"), std::string::npos)
        << run.output;

    // The running board opens the intro, its back button closes it; the rules page closes on a touch.
    EXPECT_NE(stepLine(run.output, "[24] press noticeBoard").find("dialogs 1 -> 2"), std::string::npos) << run.output;
    EXPECT_NE(stepNotes(run.output, "[24] press noticeBoard").find("event Coll_popup_show {\"from\":\"home\"}"),
              std::string::npos)
        << run.output;
    EXPECT_NE(stepLine(run.output, "[26] press btn_back").find("dialogs 2 -> 1"), std::string::npos) << run.output;
    EXPECT_NE(stepLine(run.output, "[28] press btn_info").find("dialogs 1 -> 2"), std::string::npos) << run.output;
    EXPECT_NE(stepLine(run.output, "[30] press continue_label").find("dialogs 2 -> 1"), std::string::npos) << run.output;
    EXPECT_NE(stepLine(run.output, "[32] press btn_back").find("dialogs 1 -> 0"), std::string::npos) << run.output;
}

// The line of `notes` that prints event `name`, or empty.
std::string eventLine(const std::string& notes, const std::string& name) {
    const auto at = notes.find("event " + name + " ");
    if (at == std::string::npos) return "";
    return notes.substr(at, notes.find('\n', at) - at);
}

// The output from the line starting with `from` up to the line starting with `to`.
std::string between(const std::string& output, const std::string& from, const std::string& to) {
    const auto start = output.find("\n" + from);
    if (start == std::string::npos) return "";
    const auto end = output.find("\n" + to, start + 1);
    return output.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST_F(ChallengeScriptTest, AWonLevelAtARewardStepPaysTheStepAndFliesThePieceIntoItsCard) {
    const ProcessRun run = runHost("--script challenge --frames 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // The third level won in the run reaches the first step: the reward dialog opens on the
    // level-complete dialog with its piece already stored.
    EXPECT_NE(stepLine(run.output, "[47] clearlevel").find("the ChallengeDoneDialog is open"), std::string::npos)
        << run.output;
    // A level's clearing prints its events with its moves, before its own line.
    const std::string opened = between(run.output, "[46] play", "[47] clearlevel");
    EXPECT_NE(eventLine(opened, "Coll_rewards"), "") << run.output;
    const std::string slice = eventLine(opened, "slice_completed");
    EXPECT_NE(slice.find("\"placement\":\"CITYSCAPE\""), std::string::npos) << run.output;
    EXPECT_NE(slice.find("\"slice\":1"), std::string::npos) << run.output;
    EXPECT_NE(eventLine(stepNotes(run.output, "[48] wait 2"), "Ad_rewarded_session_show").find("coll_giftbox"),
              std::string::npos)
        << run.output;

    // At the claim: the box open with the piece and the step's coins on the slider.
    const std::string claim = fileText("challenge/reward_claim.svg");
    ASSERT_FALSE(claim.empty());
    for (const char* shown : {">X1<", ">60<", ">+60<", "CLAIM x"}) EXPECT_NE(claim.find(shown), std::string::npos) << shown;

    // The plain claim pays the step's 60 coins; the piece lands and the dialog waits for a touch.
    const std::string paid = eventLine(stepNotes(run.output, "[51] wait 6"), "coins_get");
    EXPECT_NE(paid.find("\"amount\":60"), std::string::npos) << run.output;
    EXPECT_NE(paid.find("\"way\":\"free\""), std::string::npos) << run.output;
    const std::string piece = fileText("challenge/reward_piece.svg");
    ASSERT_FALSE(piece.empty());
    EXPECT_NE(piece.find(">TAP TO CONTINUE<"), std::string::npos);
    EXPECT_EQ(piece.find("CLAIM x"), std::string::npos) << "the slider has gone";

    EXPECT_NE(stepLine(run.output, "[53] tap").find("dialogs 2 -> 1"), std::string::npos) << run.output;
    EXPECT_NE(stepNotes(run.output, "[53] tap").find("dialog ChallengeDoneDialog closed"), std::string::npos)
        << run.output;
    EXPECT_NE(stepLine(run.output, "[55] challenge: ").find("CITYSCAPE running, 3 levels won, 1 of 8 steps reached"),
              std::string::npos)
        << run.output;
}

}  // namespace
}  // namespace engine::test
