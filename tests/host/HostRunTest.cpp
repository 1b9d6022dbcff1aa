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
    for (const char* name : {"exit_game", "exit_level", "no_internet", "privacy", "about", "overlay"}) {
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
TEST_F(HostRunTest, TheLevelsScriptWalksEachRoadOfALevel) {
    std::string output;
    ASSERT_EQ(runHost("--script levels --frames 1", output), 0) << output;
    for (const char* line : {"level 1: id 1001, result 0 (ok), source packed, 3 stages (goals 2 3 3)",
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
    EXPECT_NE(output.find("play: level 1: opened at stage 1 of 3, 9 items on the picture, 2 goal slots"),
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
