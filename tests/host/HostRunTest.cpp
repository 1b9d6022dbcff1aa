// The real game-host binary: the built-in scripts with a PNG snapshot after every step, at a
// chosen width, each picture decodable at that width; a snapshot name it cannot write is refused
// before anything runs; the play widgets' script writes its pictures.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/media/Image.h"
#include "host/Script.h"
#include "tests/support/EngineTest.h"

namespace engine::test {
namespace {

class HostRunTest : public EngineTest {
protected:
    // Runs game-host in the writable folder; its exit code, with its output in `output`.
    int runHost(const std::string& arguments, std::string& output) {
        std::string log = writablePath() + "host.log";
        std::string command = "cd '" + writablePath() + "' && '" GAME_HOST_BINARY "' --data '" + writablePath() +
                              "data' " + arguments + " > '" + log + "' 2>&1";
        int status = std::system(command.c_str());
        std::stringstream text;
        text << std::ifstream(log).rdbuf();
        output = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(HostRunTest, BuiltInScriptsWithPngSnapshotsAtAChosenWidth) {
    for (const std::string name : {"default", "kitdialogs", "shelldialogs"}) {
        SCOPED_TRACE(name);
        // The built-in script with a picture after each of its steps.
        std::istringstream lines(host::builtInScriptText(name));
        std::string script;
        std::vector<std::string> pictures;
        for (std::string line; std::getline(lines, line);) {
            script += line + "\n";
            if (line.empty() || line[0] == '#') continue;
            pictures.push_back("shots/" + name + "-" + std::to_string(pictures.size() + 1) + ".png");
            script += "snapshot " + pictures.back() + "\n";
        }
        ASSERT_GT(pictures.size(), 3u);
        std::string file = writablePath() + name + ".script";
        std::ofstream(file) << script;

        std::string output;
        ASSERT_EQ(runHost("--script '" + file + "' --frames 1 --snapshot-width 540", output), 0) << output;
        EXPECT_NE(output.find("script " + file + " done"), std::string::npos) << output;
        for (const std::string& picture : pictures) {
            SCOPED_TRACE(picture);
            EXPECT_NE(output.find("snapshot written to " + picture), std::string::npos);
            RefPtr<Image> image(new Image());
            image->release();
            ASSERT_TRUE(image->initWithImageFile(writablePath() + picture));
            EXPECT_EQ(image->getFileType(), Image::Format::PNG);
            EXPECT_EQ(image->getWidth(), 540);
            // The default frame, 1080 x 2340, at half its size.
            EXPECT_EQ(image->getHeight(), 1170);
        }
    }
}

TEST_F(HostRunTest, TheShellDialogsScriptWritesEachPictureAndPrintsTheEvents) {
    std::string output;
    ASSERT_EQ(runHost("--script shelldialogs --frames 1", output), 0) << output;
    for (const char* name :
         {"exit_game", "exit_level", "no_internet", "privacy", "about", "pause", "setting", "language", "overlay"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(output.find(std::string("snapshot written to shelldialogs/") + name + ".svg"), std::string::npos);
        EXPECT_TRUE(std::filesystem::exists(writablePath() + "shelldialogs/" + name + ".svg"));
    }
    EXPECT_NE(output.find("\n    event No_internet_show\n"), std::string::npos) << output;
    EXPECT_NE(output.find("\n    event About_dialog_show\n"), std::string::npos) << output;
}

TEST_F(HostRunTest, ThePlayWidgetsScriptPicturesTheMascotTheHintButtonTheHeartsAndTheOverlay) {
    std::string output;
    ASSERT_EQ(runHost("--frames 1 --script playwidgets", output), 0) << output;
    EXPECT_NE(output.find("script playwidgets done"), std::string::npos) << output;
    EXPECT_NE(output.find("hint 40: 40 coins, hint button shows \"AD\""), std::string::npos) << output;
    EXPECT_NE(output.find("overlay: loading overlay shown"), std::string::npos) << output;

    struct Picture {
        const char* name;
        std::vector<std::string> shows;
    };
    const Picture pictures[] = {
        {"places", {">loading<", ">game_done<", ">special_repeat_done<",
                    "&quot;popup&quot;"}},
        {"hud", {"game/hint_count_nor.png", "game/icon_heart.png", ">100<", ">5<"}},
        {"hint_ad", {">AD<"}},
        {"hint_flash", {"game/img_hint_light.png", "game/img_hint_splashlight.png"}},
        {"hearts_lost", {">4<"}},
        {"hearts_revived", {">+5<"}},
        {"overlay", {"res/bg_loading.astc", "common/img_dog_bg.png", "LOADING..", ">loading<"}},
    };
    for (const Picture& picture : pictures) {
        SCOPED_TRACE(picture.name);
        std::stringstream svg;
        svg << std::ifstream(writablePath() + "playwidgets/" + picture.name + ".svg").rdbuf();
        ASSERT_FALSE(svg.str().empty());
        for (const std::string& shown : picture.shows) EXPECT_NE(svg.str().find(shown), std::string::npos) << shown;
    }
}

TEST_F(HostRunTest, ASnapshotOfAnotherKindIsRefusedBeforeTheRun) {
    struct Case {
        const char* arguments;
        const char* message;
    };
    const Case cases[] = {
        {"--snapshot final.jpg", "--snapshot takes a file name ending in .svg or .png"},
        {"--snapshot final", "--snapshot takes a file name ending in .svg or .png"},
        {"--snapshot final.png --snapshot-width 0", "--snapshot-width takes a number of pixels"},
        {"--snapshot final.png --snapshot-width 12x", "--snapshot-width takes a number of pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        std::string output;
        EXPECT_EQ(runHost(c.arguments, output), 2);
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
        // Nothing ran: no API server line, no data folder.
        EXPECT_EQ(output.find("api "), std::string::npos) << output;
        EXPECT_FALSE(std::filesystem::exists(writablePath() + "data"));
    }
}

// Live events: the script downloads and unpacks the stand-in's package, prints its events, state
// and files and the active event; a second run over the same data folder reads the list back and
// downloads nothing.
TEST_F(HostRunTest, LiveEventsScriptDownloadsUnpacksAndShowsTheActiveEvent) {
    std::string output;
    ASSERT_EQ(runHost("--script liveevents --frames 1", output), 0) << output;
    const char* expected[] = {
        "  event EVT_download_start {\"evt_id\":1}\n",
        "  event EVT_download_success {\"duration\":0,\"evt_id\":1}\n",
        "  package 1 \"Summer Garden\" st 3 (ready)\n",
        "  file config.json\n",
        "  file pic.png\n",
        "  no EVT_* events\n",
        "  active event 1 \"Summer Garden\"\n",
        "  starts 2026-07-01 10:00, ends 2026-07-15 22:00\n",
        "script liveevents done\n",
    };
    size_t at = 0;
    for (const char* line : expected) {
        const size_t found = output.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing, in order: " << line << output;
        at = found;
    }
    EXPECT_TRUE(std::ifstream(writablePath() + "data/event_cache/1/pic.png").good());
    EXPECT_FALSE(std::ifstream(writablePath() + "data/event_cache/1.zip").good());

    ASSERT_EQ(runHost("--script liveevents --frames 1", output), 0) << output;
    EXPECT_EQ(output.find("EVT_download_start"), std::string::npos) << output;
    EXPECT_NE(output.find("  package 1 \"Summer Garden\" st 3 (ready)\n"), std::string::npos) << output;
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// The "levels" script on the real binary: a packed level, a download, the cache, beyond the list.
// Over a layout, without the start-up scene, whose preload would fetch the first ten levels.
TEST_F(HostRunTest, TheLevelsScriptWalksEachRoadOfALevel) {
    std::string output;
    ASSERT_EQ(runHost("--script levels --layout layout/demo_screen.xml --frames 1", output), 0) << output;
    for (const char* line : {"level 1: id 1001, result 0 (ok), source packed, 3 stages (goals 3 3 3)",
                             "level 5: id 1005, result 0 (ok), source download",
                             "level 5: id 1005, result 0 (ok), source cache",
                             "level 12: id 1012, result 0 (ok), source download",
                             "level 100: list no more levels (result 2)", "script levels done"})
        EXPECT_NE(output.find(line), std::string::npos) << line << "\n" << output;
    // One download per level; the packed level and the cached one ask for nothing.
    size_t downloads = 0;
    for (size_t at = output.find("GET /packages/"); at != std::string::npos; at = output.find("GET /packages/", at + 1))
        ++downloads;
    EXPECT_EQ(downloads, 2u) << output;
    EXPECT_NE(output.find("GET /api/puzzles/default -> 200"), std::string::npos) << output;
}

TEST_F(HostRunTest, ThePlayScriptOpensTheFirstLevelBehindTheOverlay) {
    std::string output;
    ASSERT_EQ(runHost("--script play --snapshot level.svg", output), 0) << output;
    EXPECT_NE(output.find("play: level 1: opened at stage 1 of 3, 10 items on the picture, 3 goal slots"),
              std::string::npos)
        << output;
    // The level scene itself, on fresh data with its tutorial at the find step.
    EXPECT_NE(output.find(", 5 hearts, the tutorial at its step 1 | stack 1, dialogs 0, screen GameScene"),
              std::string::npos)
        << output;
    std::stringstream svg;
    svg << std::ifstream(writablePath() + "level.svg").rdbuf();
    EXPECT_NE(svg.str().find("<svg"), std::string::npos);
    EXPECT_NE(svg.str().find("data-kind=\"GameFooter\""), std::string::npos);
    EXPECT_NE(svg.str().find("data-kind=\"ProgressBar\""), std::string::npos);
    // The picture and its items show the package's own images, named by their entries.
    for (const char* entry : {"bg.webp", "sheet_0.webp"}) {
        const std::string title = "<title>" + std::string(entry) + "</title>";
        EXPECT_NE(svg.str().find(title), std::string::npos) << entry;
        EXPECT_EQ(svg.str().find(title + "</rect>"), std::string::npos) << entry << " is a hatched box";
    }
}

TEST_F(HostRunTest, WithoutTheServerAPackedLevelOpensAndOneBeyondShowsNoConnection) {
    // A port bound but not listening for the whole test: every connection is refused.
    int refused = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(refused, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(refused, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(::getsockname(refused, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string api = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/api/";
    const std::string script = writablePath() + "offline.txt";
    std::ofstream(script) << "setlevel 1\nplay\nsetlevel 50\nplay\n";
    std::string output;
    const int status = runHost("--api " + api + " --script '" + script + "'", output);
    ::close(refused);
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find("play: level 1: opened"), std::string::npos) << output;
    EXPECT_NE(output.find("play: level 50: not opened, NoInternetDialog shown"), std::string::npos) << output;
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// The lines of `output` that hold `text`, in order.
std::vector<std::string> linesWith(const std::string& output, const std::string& text) {
    std::vector<std::string> found;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.find(text) != std::string::npos) found.push_back(line);
    return found;
}

// Each of `expected` appears in `output`, in this order.
void expectInOrder(const std::string& output, const std::vector<std::string>& expected) {
    size_t at = 0;
    for (const std::string& text : expected) {
        const size_t found = output.find(text, at);
        ASSERT_NE(found, std::string::npos) << "missing, in order: " << text << "\n" << output;
        at = found + text.size();
    }
}

// Fresh data: the first level with its tutorial, played by touches to the level end. Its first
// stage has three goals: the tutorial ends with a goal left, so each of its five lessons is left by
// a touch and the stage-clear dialog comes only after.
TEST_F(HostRunTest, ThePlayLevelScriptPlaysTheFirstLevelWithItsTutorialToItsEnd) {
    std::string output;
    ASSERT_EQ(runHost("--script playlevel --frames 1", output), 0) << output;
    expectInOrder(output, {
                              "play: level 1: opened at stage 1 of 3",
                              "3 goal slots, 5 hearts, the tutorial at its step 1",
                              "    event Game_enter",
                              "] find: goal 1 found at",
                              "    event Game_find_item",
                              "] pinch 1.5: zoom ",
                              "] find: goal 2 found at",
                              ", 1 left in stage 1 |",
                              "] miss: touch at ",
                              " for the tutorial at its step 6",
                              "] miss: touch at ",
                              " for the tutorial at its step 7",
                              "] tutorial: the tutorial ended, \"tutorialShown\" stored; steps left by a touch: "
                              "find pinch tap swipe last, by themselves: none",
                              "] find: goal 3 found at",
                              "0 left in stage 1: the stage is done",
                              "    event Game_stage_finish",
                              "    dialog StageZindleDialog shown",
                              "] press btn_free: btn_free pressed at",
                              "    dialog StageZindleDialog closed",
                              "] find: goal 4 found at",
                              "    event Game_stage_finish",
                              "    event Game_finish",
                              "    event Level_clear_1",
                              "    dialog WinDialog shown",
                              "] clearlevel: level 1 won, the current level is 2; the level-complete dialog offers "
                              "btn_next",
                              "script playlevel done",
                          });
    // The stage-clear dialog opens only after the tutorial: no tutorial step runs under it.
    const size_t ended = output.find("] tutorial: the tutorial ended");
    ASSERT_NE(ended, std::string::npos);
    EXPECT_EQ(output.substr(0, ended).find("StageZindleDialog"), std::string::npos) << output;
    // Every goal of the three stages (3, 3 and 3) found once, each reported.
    EXPECT_EQ(linesWith(output, "] find: goal ").size(), 9u) << output;
    EXPECT_EQ(linesWith(output, "    event Game_find_item").size(), 9u) << output;
    EXPECT_EQ(linesWith(output, "    event Game_stage_finish").size(), 3u) << output;
    EXPECT_EQ(linesWith(output, "    dialog StageZindleDialog shown").size(), 2u) << output;
    // No touch went wrong.
    EXPECT_TRUE(linesWith(output, "wrong tap").empty()) << output;
    EXPECT_TRUE(linesWith(output, "Game_failed").empty()) << output;

    // The next run starts the second level, without a tutorial.
    ASSERT_EQ(runHost("--script playlevel --frames 1", output), 0) << output;
    expectInOrder(output, {"play: level 2: opened at stage 1 of", "] tutorial: no tutorial runs",
                           "] clearlevel: level 2 won, the current level is 3"});
    EXPECT_TRUE(linesWith(output, "the tutorial at its step").empty()) << output;
}

// Three wins fill the level task's first cycle: the third level-complete dialog opens the chest,
// whose plain claim pays its coins before the dialog offers the next level; the coin display opens
// the shop, whose free card pays 100 after the video.
TEST_F(HostRunTest, TheChestScriptTakesTheFirstChestAndTheShopsFreeCoins) {
    std::string output;
    ASSERT_EQ(runHost("--script chest --frames 1", output), 0) << output;
    expectInOrder(output, {
                              "] clearlevel: level 1 won",
                              "] press btn_next: ",
                              "level 2: opened at stage 1",
                              "] clearlevel: level 2 won",
                              "] press btn_next: ",
                              "level 3: opened at stage 1",
                              "    event Done_giftbox_show {\"round\":0}",
                              "] clearlevel: level 3 won, the current level is 4; the level-complete dialog's chest is "
                              "open, its slider offers sliderClaimBtn",
                              "    event Done_giftbox_claim {\"round\":0}",
                              "    event coins_get {\"amount\":20,\"way\":\"free\"}",
                              "] clearlevel: level 3 won, the current level is 4; the level-complete dialog offers "
                              "btn_next",
                              "] press coin_hud: ",
                              "    event coins_get {\"amount\":100,\"way\":\"rv\"}",
                              "script chest done",
                          });
    std::vector<int> balances;
    for (const std::string& line : linesWith(output, "] coins: "))
        balances.push_back(std::stoi(line.substr(line.find("] coins: ") + 9)));
    ASSERT_EQ(balances.size(), 3u) << output;
    EXPECT_EQ(balances[1], balances[0] + 20) << "the chest's plain claim";
    EXPECT_EQ(balances[2], balances[1] + 100) << "the shop's free card after the video";
}

// A player who has seen the tutorial: the level scene opens without one.
void markTutorialSeen(const std::string& dataFolder) {
    std::filesystem::create_directories(dataFolder);
    std::ofstream(dataFolder + "/preferences.json") << R"({"tutorialShown": true})";
}

// Wrong taps cost a heart each; the last opens the fail dialog; a video that fails to show leaves
// it open, a watched one revives with one heart; a retry opens the level again (the press waits for it).
TEST_F(HostRunTest, WrongTapsCostHeartsAndTheFailDialogRevivesOnlyByAWatchedVideo) {
    markTutorialSeen(writablePath() + "data");
    const std::string file = writablePath() + "fail.txt";
    std::ofstream(file) << "play\nmiss\nmiss\nmiss\nmiss\nmiss\nwait 1\nads fail\npress btn_ad\nwait 1\n"
                           "press btn_ad\nwait 2\nmiss\nwait 1\npress btn_retry\nwait 4\n";
    std::string output;
    ASSERT_EQ(runHost("--script '" + file + "' --frames 1", output), 0) << output;
    expectInOrder(output, {
                              "[2] miss: wrong tap at ",
                              ", 4 hearts left",
                              "    sound play sfx/wrong.mp3",
                              "    vibration 80 ms at 150",
                              "[5] miss: wrong tap at ",
                              ", 1 heart left",
                              "[6] miss: wrong tap at ",
                              ", 0 hearts left: the last one",
                              "    event Game_failed {",
                              "\"hpUsed\":5",
                              "[7] wait 1: ",
                              "dialogs 1, screen GameScene",
                              "    dialog FailDialog shown",
                              "[9] press btn_ad: btn_ad pressed at",
                              "    event Ad_rewarded_video_click {\"placement\":\"revive\"}",
                              "[10] wait 1: 1.00 s passed | stack 1, dialogs 1, screen GameScene",
                              "    rewarded video 7 (revive) failed to show",
                              "[11] press btn_ad",
                              "[12] wait 2: 2.00 s passed | stack 1, dialogs 0",
                              "    event Game_revive {",
                              "    rewarded video 7 (revive) watched to the end",
                              "    dialog FailDialog closed",
                              // One heart after the revive: the next wrong tap fails again.
                              "[13] miss: wrong tap at ",
                              ", 0 hearts left: the last one",
                              "    event Game_failed",
                              "    dialog FailDialog shown",
                              // The loader the retry starts is waited for as play waits.
                              "[15] press btn_retry: btn_retry pressed at ",
                              "; level 1: opened at stage 1 of 3, ",
                              "    event Game_enter {\"lv\":1,\"pId\":1001,\"retryCount\":1}",
                          });
    // The failed video paid nothing: a single revive.
    EXPECT_EQ(linesWith(output, "    event Game_revive").size(), 1u) << output;
}

// Hints cost 100 coins while they last, then a video; a video that fails to show gives no hint.
// The stage-clear dialog's video choice pays 100 coins once watched, not when it fails.
TEST_F(HostRunTest, HintsArePaidByCoinsThenByWatchedVideosOnly) {
    markTutorialSeen(writablePath() + "data");
    const std::string file = writablePath() + "hints.txt";
    std::ofstream(file) << "play\npress btn_hint\nfind\nwait 1\npress btn_hint\nfind\nfind\nwait 5\n"
                           "ads fail\npress btn_video\nwait 1\npress btn_video\nwait 4\n"
                           "press btn_hint\nfind\nwait 1\nads fail\npress btn_hint\nwait 1\npress btn_hint\nwait 1\nhint 40\n";
    std::string output;
    ASSERT_EQ(runHost("--script '" + file + "' --frames 1", output), 0) << output;
    expectInOrder(output, {
                              "[2] press btn_hint",
                              "    event coins_used {\"amount\":100,\"way\":\"game\"}",
                              "\"way\":\"Coin\"}",
                              "[3] find: goal 1 found",
                              "[5] press btn_hint",
                              "\"way\":\"Coin\"}",
                              "[6] find: goal 2 found at ",
                              "[7] find: goal 3 found at ",
                              "the stage is done",
                              "    dialog StageZindleDialog shown",
                              "[11] wait 1",
                              "    rewarded video 9 (stage_rv) failed to show",
                              "[13] wait 4",
                              "    event coins_get {\"amount\":100,\"way\":\"rv\"}",
                              "    rewarded video 9 (stage_rv) watched to the end",
                              "    dialog StageZindleDialog closed",
                              "[14] press btn_hint",
                              "\"stage\":2,\"way\":\"Coin\"}",
                              "[18] press btn_hint",
                              "    event Ad_rewarded_video_click {\"placement\":\"hint\"}",
                              "[19] wait 1",
                              "    rewarded video 8 (hint) failed to show",
                              "[20] press btn_hint",
                              "[21] wait 1",
                              "\"stage\":2,\"way\":\"RV\"}",
                              "    rewarded video 8 (hint) watched to the end",
                              // The level's own button shows the balance the step sets.
                              "[22] hint 40: 40 coins, hint button shows \"AD\"",
                          });
    EXPECT_TRUE(linesWith(output, "host_hint").empty()) << output;
    // Four hints given, none for the failed video; the stage dialog paid once.
    EXPECT_EQ(linesWith(output, "    event Game_use_hint").size(), 4u) << output;
    EXPECT_EQ(linesWith(output, "    event coins_get").size(), 1u) << output;
    const std::vector<std::string> failedWait = linesWith(output, "[19] wait 1");
    ASSERT_EQ(failedWait.size(), 1u);
    const size_t at = output.find(failedWait[0]);
    EXPECT_EQ(output.substr(at, output.find("[20]", at) - at).find("Game_use_hint"), std::string::npos) << output;
}

// A first stage of three goals leaves the level taking touches after the tutorial's tap step:
// each of its five lessons is left through a touch.
TEST_F(HostRunTest, TheTutorialOverAThreeGoalStageIsLeftByTouchesOnly) {
    const std::string file = writablePath() + "tutorial.txt";
    std::ofstream(file) << "setlevel 2\nplay\ntutorial\nfind\n";
    std::string output;
    ASSERT_EQ(runHost("--script '" + file + "' --frames 1", output), 0) << output;
    expectInOrder(output, {
                              "play: level 2: opened at stage 1 of 2, ",
                              "3 goal slots, 5 hearts, the tutorial at its step 1",
                              "] find: goal ",
                              "] pinch 1.5: zoom 1.00 -> 1.50 (x1.50)",
                              "] find: goal ",
                              ", 1 left in stage 1 |",
                              "] miss: touch at ",
                              " for the tutorial at its step 6",
                              "] miss: touch at ",
                              " for the tutorial at its step 7",
                              "] tutorial: the tutorial ended, \"tutorialShown\" stored; steps left by a touch: find "
                              "pinch tap swipe last, by themselves: none",
                              // The last goal is the player's own find.
                              "[4] find: goal ",
                              "0 left in stage 1: the stage is done",
                          });
    // The tutorial's touches cost nothing.
    EXPECT_TRUE(linesWith(output, "wrong tap").empty()) << output;
}

// The coin display over the stage-clear dialog opens the shop; its free card starts the video, which
// pays 100 coins once watched; a video that fails to show pays nothing.
TEST_F(HostRunTest, TheCoinDisplayOpensTheShopWhoseFreeCardPaysAHundredCoinsAfterTheVideo) {
    markTutorialSeen(writablePath() + "data");
    const std::string file = writablePath() + "shop.txt";
    std::ofstream(file) << "play\nfind\nfind\nfind\nwait 3\ncoins\npress coin_hud\nads fail\npress btn_buy\nwait 3\n"
                           "coins\npress btn_buy\nwait 3\ncoins\n";
    std::string output;
    ASSERT_EQ(runHost("--script '" + file + "' --frames 1", output), 0) << output;
    expectInOrder(output, {
                              "    dialog StageZindleDialog shown",
                              "[6] coins: ",
                              "[7] press coin_hud: coin_hud pressed at ",
                              "    event shop_show {\"route\":",
                              "    dialog ShopDialog shown",
                              "[9] press btn_buy: btn_buy pressed at ",
                              "    event buy_click {",
                              "    event Ad_rewarded_video_click {\"placement\":\"buy100Coins\"}",
                              "    rewarded video 16 (buy100Coins) failed to show",
                              "[11] coins: ",
                              "[12] press btn_buy: btn_buy pressed at ",
                              "[13] wait 3",
                              "    event coins_get {\"amount\":100,\"way\":\"rv\"}",
                              "    rewarded video 16 (buy100Coins) watched to the end",
                              "[14] coins: ",
                          });
    EXPECT_EQ(linesWith(output, "    event coins_get").size(), 1u) << output;
    std::vector<int> coins;
    for (const std::string& line : linesWith(output, "] coins: "))
        coins.push_back(std::atoi(line.c_str() + line.find("] coins: ") + 9));
    ASSERT_EQ(coins.size(), 3u) << output;
    EXPECT_EQ(coins[1], coins[0]) << output;
    EXPECT_EQ(coins[2], coins[0] + 100) << output;
}

// Pinches zoom by about their factor within fit..2.0; a goal that the zoom puts out of sight is
// dragged back under the finger before its tap.
TEST_F(HostRunTest, PinchesZoomByTheirFactorAndAGoalOutOfSightIsDraggedIntoView) {
    markTutorialSeen(writablePath() + "data");
    const std::string file = writablePath() + "zoom.txt";
    std::ofstream(file) << "play\npinch 1.5\npinch 0.5\npinch 3\nfind\nwait 1\nfind\nfind\nwait 5\npress btn_free\n"
                           "wait 5\npinch 3\nfind\nfind\nfind\n";
    std::string output;
    ASSERT_EQ(runHost("--script '" + file + "' --frames 1", output), 0) << output;
    expectInOrder(output, {
                              "[2] pinch 1.5: zoom 1.00 -> 1.50 (x1.50) |",
                              "[3] pinch 0.5: zoom 1.50 -> ",
                              ", at its bound |",
                              "[4] pinch 3: zoom ",
                              " -> 2.00 (",
                              ", at its bound |",
                              "[12] pinch 3: zoom 2.00 -> 2.00 (x1.00), at its bound |",
                              " after a drag, ",
                              "[15] find: goal ",
                              "0 left in stage 2: the stage is done",
                          });
    // Two fingers never tap: the pinches cost nothing.
    EXPECT_TRUE(linesWith(output, "wrong tap").empty()) << output;
    EXPECT_TRUE(linesWith(output, "vibration 80 ms").empty()) << output;
}

// The phone's start-up: a new player's first level opens from the start-up scene and is left for
// home before the script; a player who has seen the tutorial is handed off to home. The lifecycle
// steps reach the application's hooks: the frame loop stops (a level's timers stand still) and the
// sounds pause, then both come back.
TEST_F(HostRunTest, TheStartUpHandsOffAndTheLifecycleStepsReachTheApplication) {
    const std::string file = writablePath() + "lifecycle.txt";
    std::ofstream(file) << "background\nwait 2\nforeground\n";
    std::string output;
    ASSERT_EQ(runHost("--script '" + file + "' --frames 1", output), 0) << output;
    expectInOrder(output, {
                              "frame 1080x2340 px, design 750.0x1625.0",
                              "start-up: the start-up scene handed off to the level loader: level 1: opened at stage 1 "
                              "of 3, ",
                              "the tutorial at its step 1",
                              "start-up: GameScene left for home; the script begins at ",
                              "[1] background: the app is in the background, the frame loop stopped",
                              "    sound pause all",
                              "[2] wait 2: 2.00 s passed",
                              "[3] foreground: the app is in the foreground after ",
                              ", the frame loop runs",
                              "    sound resume all",
                              "script ",
                          });
    // The same folder once the tutorial is seen: home at once, nothing to leave.
    markTutorialSeen(writablePath() + "data");
    ASSERT_EQ(runHost("--script '" + file + "' --frames 1", output), 0) << output;
    EXPECT_TRUE(linesWith(output, "level loader").empty()) << output;
    EXPECT_TRUE(linesWith(output, "left for home").empty()) << output;
    EXPECT_EQ(linesWith(output, "start-up: the start-up scene handed off to ").size(), 1u) << output;
}

// The start-up's road on the real binary: on fresh data the start-up scene opens the first level,
// whose tutorial, pause and goals are played to the level-complete dialog and home with its
// settings and language pages; on the same data again home opens first and the next level is
// played from it and back.
TEST_F(HostRunTest, TheStartUpRoadLeadsANewPlayerThroughTheFirstLevelAndAReturningOneFromHome) {
    auto text = [this](const std::string& picture) {
        std::stringstream svg;
        svg << std::ifstream(writablePath() + "startup/" + picture + ".svg").rdbuf();
        return svg.str();
    };
    std::string output;
    ASSERT_EQ(runHost("--script startup --frames 1", output), 0) << output;
    expectInOrder(output, {
                              "start-up: the start-up scene handed off to the level loader: level 1: opened at stage 1 "
                              "of 3, ",
                              "the tutorial at its step 1",
                              "[1] startlevel: level 1 runs already",
                              "] tutorial: the tutorial ended, \"tutorialShown\" stored",
                              "] press btn_pause: btn_pause pressed at ",
                              "    dialog PauseDialog shown",
                              "] snapshot startup/pause.svg: snapshot written",
                              "    dialog PauseDialog closed",
                              "] clearlevel: level 1 won, the current level is 2; the level-complete dialog offers btn_next",
                              "] press btn_home: btn_home pressed at ",
                              "screen GameScene -> HomeScene",
                              "] snapshot startup/home.svg: snapshot written",
                              "] press btn_setting: btn_setting pressed at ",
                              "] snapshot startup/settings.svg: snapshot written",
                              "] press btn_language: btn_language pressed at ",
                              "] snapshot startup/language.svg: snapshot written",
                              "script startup done",
                          });
    EXPECT_TRUE(linesWith(output, "left for home").empty()) << "the script begins where the hand-off left it";
    EXPECT_NE(text("home").find("LEVEL 2"), std::string::npos) << "the Play button after the first level";
    EXPECT_NE(text("pause").find("Continue"), std::string::npos);
    EXPECT_NE(text("settings").find("Language"), std::string::npos);
    EXPECT_NE(text("language").find("Fran"), std::string::npos) << "the language list";

    ASSERT_EQ(runHost("--script startup --frames 1", output), 0) << output;
    expectInOrder(output, {
                              "start-up: the start-up scene handed off to HomeScene",
                              "[1] startlevel: level 2: opened at stage 1 of ",
                              "] tutorial: no tutorial runs",
                              "] clearlevel: level 2 won, the current level is 3",
                              "screen GameScene -> HomeScene",
                              "] snapshot startup/language.svg: snapshot written",
                              "script startup done",
                          });
    EXPECT_TRUE(linesWith(output, "the tutorial at its step").empty()) << output;
    EXPECT_NE(text("home").find("LEVEL 3"), std::string::npos);
}

TEST_F(HostRunTest, LevelStepsThatCannotActStopTheRunWithTheirReason) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"find\n", "\"find\": no level scene is running"},
        {"press btn_nowhere\n", "\"press btn_nowhere\": no node named btn_nowhere in the top dialog or the running scene"},
        {"play\nclearlevel\n", "\"clearlevel\": the tutorial runs: play it first (tutorial)"},
        {"play\ntutorial\npress btn_nowhere\n", "no node named btn_nowhere"},
        {"play\nhearts 3\n", "\"hearts 3\": the level scene counts its own hearts: a wrong tap (miss) loses one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const std::string file = writablePath() + "steps.txt";
        std::ofstream(file) << c.script;
        std::string output;
        EXPECT_EQ(runHost("--script '" + file + "' --frames 1", output), 1);
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
    }
}

// After the chest's wins home shows the special button: the list with its tabs, a puzzle from its
// first card (open at progress 2), two finds, a miss, a hint, pause and home back to the same list
// rebuilt from its saved state, the puzzle again and to its end, where the done dialog shows.
TEST_F(HostRunTest, TheSpecialScriptGoesFromHomeThroughTheListToAFinishedPuzzle) {
    std::string output;
    ASSERT_EQ(runHost("--script chest --frames 1", output), 0) << output;
    ASSERT_EQ(runHost("--script special --frames 1", output), 0) << output;
    expectInOrder(output, {
                              "] press btn_special: ",
                              "screen HomeScene -> SpecialListScene",
                              "] speciallist: catalogue 101 (Animals) of 101, 102, 103; cards 1 open, 2 open, 3 locked",
                              "] speciallist: catalogue 102 (Gardens) of 101, 102, 103; cards 1 open, 2 open, 3 locked",
                              "] speciallist: catalogue 101 (Animals)",
                              "] openpuzzle 1: card 1 (puzzle 10101): the special play opened, 5 clues, 5 hearts | stack 1",
                              "    event Sp_game_enter {\"cId\":101,\"cindex\":0,\"from\":\"home\",\"pId\":10101",
                              "] find: clue 0 found at ",
                              "] find: clue 1 found at ",
                              "] miss: wrong tap at ",
                              ", 4 hearts left",
                              "    event Sp_game_use_hint {",
                              "] press btn_pause: ",
                              "] press btn_exit: btn_exit pressed at ",
                              "screen SpecialGameScene -> SpecialListScene, stack 1 -> 0",
                              "] speciallist: catalogue 101 (Animals)",
                              "] openpuzzle 1: card 1 (puzzle 10101): the special play opened, 5 clues, 5 hearts",
                              "] find: clue 4 found at ",
                              "0 left: the puzzle is done",
                              "] wait 6: 6.00 s passed | stack 1, dialogs 1, screen SpecialGameScene",
                              "    event Sp_game_finish {",
                              "script special done",
                              "  SpecialDoneDialog (",
                          });
    for (const std::string picture : {"list", "play", "back", "done"})
        EXPECT_GT(std::filesystem::file_size(writablePath() + "special/" + picture + ".svg"), 0u) << picture;
}

}  // namespace
}  // namespace engine::test
