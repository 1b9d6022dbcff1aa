// The challenge rotation's built-in script on the real game-host binary: from the unlock level
// home counts a challenge's 72 hours down, the clock step carries it past them, the first level
// shows the challenge's intro, and the home button of a won level ends the run and hands out the
// next one, which waits its interval; the challenge screen from home follows the waiting board to
// its start and opens the intro and the rules page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/EngineTest.h"
#include "tests/support/HostProcess.h"

namespace engine::test {
namespace {

class ChallengeScriptTest : public EngineTest {
protected:
    ProcessRun runHost(const std::string& arguments) {
        std::filesystem::create_directories(writablePath() + "data");
        std::ofstream(writablePath() + "data/preferences.json") << R"({"tutorialShown": true})";
        return runInFolder(writablePath(), shellQuote(GAME_HOST_BINARY) + " --data " +
                                                shellQuote(writablePath() + "data") + " " + arguments);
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

}  // namespace
}  // namespace engine::test
