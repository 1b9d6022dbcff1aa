// The real game-host binary: the built-in scripts with a PNG snapshot after every step, at a
// chosen width, each picture decodable at that width; a snapshot name it cannot write is refused
// before anything runs.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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
    for (const std::string name : {"default", "kitdialogs"}) {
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

}  // namespace
}  // namespace engine::test
