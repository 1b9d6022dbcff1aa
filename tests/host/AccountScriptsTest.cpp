// The account script on the real game-host binary: a player on level 1 signs in with a provider
// while the API stand-in holds that account's copy from another device; the copy's level, cards
// and special record reach the phone, home reads the server's level, and the API log shows the
// sync's requests in their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/EngineTest.h"
#include "tests/support/HostProcess.h"

namespace engine::test {
namespace {

// Runs the game host as a child process and judges it only by its exit code and printed output.
// Its data folder lies under the test's writable path.
class AccountScriptsTest : public EngineTest {
protected:
    // The arguments are appended as they stand so that one string can hold several options; a
    // caller must quote any path in it.
    ProcessRun runHost(const std::string& arguments) {
        return runInFolder(writablePath(), shellQuote(GAME_HOST_BINARY) + " --data " +
                                                shellQuote(writablePath() + "data") + " " + arguments);
    }
    // Gives the text from the first match up to the end of that line. It returns "" when nothing
    // matches, so the searches made on the result then fail. A last line without a newline is
    // handled too, as substr cuts an oversized length to what is left.
    static std::string stepLine(const std::string& output, const std::string& start) {
        const auto at = output.find(start);
        if (at == std::string::npos) return "";
        return output.substr(at, output.find('\n', at) - at);
    }
    // The "api: " lines, in the order printed.
    static std::vector<std::string> apiLines(const std::string& output) {
        std::vector<std::string> lines;
        std::istringstream in(output);
        // rfind with position 0 tests only the start of the line, and substr(5) drops the five
        // characters of "api: ".
        for (std::string line; std::getline(in, line);)
            if (line.rfind("api: ", 0) == 0) lines.push_back(line.substr(5));
        return lines;
    }
};

TEST_F(AccountScriptsTest, TheCloudCopyScriptBringsTheServersProgressHomeAfterAProviderSignIn) {
    const ProcessRun run = runHost("--script cloudcopy --frames 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("script cloudcopy done"), std::string::npos) << run.output;
    const std::string signIn = stepLine(run.output, "[1] signin google");
    EXPECT_NE(signIn.find("signed in; level 1 -> 31"), std::string::npos) << run.output;
    EXPECT_NE(signIn.find("challenge 12 cards 3+2 pieces"), std::string::npos) << signIn;
    EXPECT_NE(signIn.find("special puzzle 7 done"), std::string::npos) << signIn;
    EXPECT_NE(signIn.find("home reads LEVEL 31"), std::string::npos) << signIn;

    const std::vector<std::string> log = apiLines(run.output);
    // A line that is not in the log gets the index log.size(), which is greater than any real one.
    // The two comparisons with end therefore matter: they show that the last request of each chain
    // is there, and through the "less than" steps the earlier ones as well.
    auto at = [&log](const std::string& line) {
        return static_cast<long>(std::find(log.begin(), log.end(), line) - log.begin());
    };
    const long end = static_cast<long>(log.size());
    const long bind = at("POST /api/user/bindGoogle -> 200");
    const long getCopy = at("GET /api/accountData/v2 -> 200");
    const long putCopy = at("POST /api/accountData/v2 -> 200");
    const long getRecords = at("GET /api/accountData/achievement -> 200");
    const long putRecords = at("POST /api/accountData/achievement -> 200");
    EXPECT_LT(at("POST /api/user/register -> 200"), bind) << run.output;
    EXPECT_LT(bind, getCopy) << run.output;
    EXPECT_LT(getCopy, putCopy) << run.output;
    EXPECT_LT(putCopy, end) << run.output;
    EXPECT_LT(getCopy, getRecords) << run.output;
    EXPECT_LT(getRecords, putRecords) << run.output;
    EXPECT_LT(putRecords, end) << run.output;
}

TEST_F(AccountScriptsTest, OtherScriptsSignInWithoutTheOtherDevicesCopy) {
    {
        // The inner block closes the stream, so the script is fully written before the child
        // process reads it.
        std::ofstream script(writablePath() + "signin.script");
        script << "signin facebook\n";
    }
    const ProcessRun run = runHost("--script " + shellQuote(writablePath() + "signin.script") + " --frames 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string signIn = stepLine(run.output, "[1] signin facebook");
    EXPECT_NE(signIn.find("signed in; level 1 -> 1"), std::string::npos) << run.output;
    EXPECT_NE(signIn.find("home reads LEVEL 1"), std::string::npos) << signIn;
    EXPECT_NE(run.output.find("POST /api/user/bindFacebook -> 200"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace engine::test
