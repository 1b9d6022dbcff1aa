// The special offer's built-in scripts on the real game-host binary, on a data folder after the
// chest script (the special mode unlocked): three more wins fill the special task and the third
// level-complete dialog offers the special puzzle; Skip counts the offer against its catalogue,
// claims the task and leads on to the next level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/EngineTest.h"
#include "tests/support/HostProcess.h"

namespace engine::test {
namespace {

class SpecialOfferScriptsTest : public EngineTest {
protected:
    ProcessRun runHost(const std::string& data, const std::string& arguments) {
        return runInFolder(writablePath(), shellQuote(GAME_HOST_BINARY) + " --data " + shellQuote(writablePath() + data) +
                                                " " + arguments);
    }
    // A data folder as the chest script leaves it, copied to `name`.
    void afterChest(const std::string& name) {
        const ProcessRun chest = runHost("chest", "--script chest --frames 1");
        ASSERT_EQ(chest.exitCode, 0) << chest.output;
        std::filesystem::copy(writablePath() + "chest", writablePath() + name, std::filesystem::copy_options::recursive);
    }
    static std::string stepLine(const std::string& output, const std::string& start) {
        const auto at = output.find(start);
        if (at == std::string::npos) return "";
        return output.substr(at, output.find('\n', at) - at);
    }
};

TEST_F(SpecialOfferScriptsTest, SkippingTheOfferCountsItClaimsTheTaskAndLeadsToTheNextLevel) {
    afterChest("skip");
    const ProcessRun run = runHost("skip", "--script offerskip --frames 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("script offerskip done"), std::string::npos) << run.output;
    EXPECT_NE(stepLine(run.output, "[6] tasks").find("special task 2/3 (claimed 0, ready)"), std::string::npos)
        << run.output;
    EXPECT_NE(stepLine(run.output, "[7] clearlevel").find("level 6 won, the current level is 7; the SpecialPlayDialog is open"),
              std::string::npos)
        << run.output;
    EXPECT_NE(stepLine(run.output, "[9] tasks").find("special task 3/3 (claimed 0, ready)"), std::string::npos)
        << run.output;
    EXPECT_NE(stepLine(run.output, "[10] press btn_skip").find("dialogs 2 -> 1"), std::string::npos) << run.output;
    const std::string after = stepLine(run.output, "[13] tasks");
    EXPECT_NE(after.find("special task 0/6 (claimed 1"), std::string::npos) << run.output;
    EXPECT_NE(after.find("101: 1/"), std::string::npos) << after;
    EXPECT_NE(after.find("102: 0/"), std::string::npos) << after;
    EXPECT_NE(stepLine(run.output, "[14] press btn_next").find("level 7: opened"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(writablePath() + "offer/skip.svg"));
}

}  // namespace
}  // namespace engine::test
