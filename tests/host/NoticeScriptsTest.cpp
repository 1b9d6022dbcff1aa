// The update notice's and the easter egg's built-in scripts on the real game-host binary: the
// notice the stand-in sends only for its script stands on home and closes by its link, the egg
// opens on the tenth tap of the settings page's version label; both pictures are written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/host/HostRunFixture.h"

namespace engine::test {
namespace {

class NoticeScriptsTest : public HostRunTest {};

TEST_F(NoticeScriptsTest, TheUpdateScriptShowsTheNoticeOnHomeAndItsLinkClosesIt) {
    const ProcessRun run = runHost("--script update --frames 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("script update done"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("GET /api/checkUpdate -> 200"), std::string::npos) << run.output;

    const std::string shown = stepLine(run.output, "[2] snapshot update/update.svg");
    EXPECT_NE(shown.find("dialogs 1, screen HomeScene"), std::string::npos) << run.output;
    const std::string svg = fileText("update/update.svg");
    for (const char* text : {"A new version is here", "Update", "Later"}) EXPECT_NE(svg.find(text), std::string::npos) << text;
    // The store button leaves the notice open; the news link closes it.
    EXPECT_NE(stepLine(run.output, "[3] press update_btn_0").find("dialogs 1"), std::string::npos) << run.output;
    EXPECT_NE(stepLine(run.output, "[4] press update_btn_1").find("dialogs 0"), std::string::npos) << run.output;
    EXPECT_EQ(fileText("update/home.svg").find("A new version is here"), std::string::npos);
}

TEST_F(NoticeScriptsTest, OtherScriptsBootToAHomeWithoutANotice) {
    std::ofstream(writablePath() + "look.script") << "snapshot home.svg\n";
    const ProcessRun run = runHost("--script " + shellQuote(writablePath() + "look.script") + " --frames 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("GET /api/checkUpdate -> 200"), std::string::npos) << run.output;
    EXPECT_NE(stepLine(run.output, "[1] snapshot home.svg").find("dialogs 0, screen HomeScene"), std::string::npos)
        << run.output;
}

TEST_F(NoticeScriptsTest, TheEasterEggScriptOpensTheEggOnTheTenthTap) {
    const ProcessRun run = runHost("--script easteregg --frames 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("script easteregg done"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("    event Easter_egg_shown\n"), std::string::npos) << run.output;
    // The settings page alone until the tenth tap; then the egg over it.
    EXPECT_NE(stepLine(run.output, "[11] press version").find("dialogs 1"), std::string::npos) << run.output;
    EXPECT_NE(stepLine(run.output, "[12] press version").find("dialogs 2"), std::string::npos) << run.output;
    const std::string svg = fileText("easteregg/easteregg.svg");
    for (const char* text : {"ZARVICK", "PRODUCT", "BACK"}) EXPECT_NE(svg.find(text), std::string::npos) << text;
    EXPECT_NE(stepLine(run.output, "[14] press btn_back").find("dialogs 1"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace engine::test
