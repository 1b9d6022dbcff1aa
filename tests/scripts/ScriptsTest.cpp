// The scripts as a user calls them from a shell: scripts/run resolves the caller's relative files
// against the caller's folder, scripts/test fails when a pattern matches no test, and the
// headers and the README name every fuzz target and benchmark there is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/EngineTest.h"
#include "tests/support/HostProcess.h"

namespace engine::test {
namespace {

const std::string kRoot = GAME_SOURCE_DIR;

// A file that cannot be opened gives an empty text rather than an error, so the searches in the
// tests below then fail with npos.
std::string readText(const std::string& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

// Takes from the engine fixture a writable folder for each test, which serves as the caller's
// folder or as the parent of it.
class ScriptsTest : public EngineTest {};

TEST_F(ScriptsTest, RunResolvesTheCallersRelativeFilesInTheCallersFolder) {
    // writablePath() already ends with a slash, so the name is appended directly.
    const std::string caller = writablePath() + "caller";
    std::filesystem::create_directories(caller + "/screens");
    std::ofstream(caller + "/screens/mine.xml") << R"(<Container id="root" size="100,100"/>)";
    std::ofstream(caller + "/steps.script") << "push layout/demo_screen.xml\nsnapshot shots/step.svg\nback\n";
    // The variable assignment stands before bash and so applies to this one command. Both paths
    // are quoted because the whole text goes through a shell, while the file arguments stay
    // relative, which is what the test is about.
    ProcessRun run = runInFolder(caller, "GAME_HOST=" + shellQuote(GAME_HOST_BINARY) + " bash " +
                                             shellQuote(kRoot + "/scripts/run") +
                                             " --data my-data --script steps.script --layout screens/mine.xml"
                                             " --snapshot out/final.svg --frames 1");
    // Stops here on failure, with the script's output as the message, as the files checked below
    // would be missing for the same reason.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("layout screens/mine.xml built"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("script steps.script done"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::is_directory(caller + "/my-data"));
    EXPECT_TRUE(std::filesystem::is_regular_file(caller + "/shots/step.svg"));
    EXPECT_TRUE(std::filesystem::is_regular_file(caller + "/out/final.svg"));
    // These two look for the opposite mistake: a relative name resolved against the source tree
    // would leave its output there.
    EXPECT_FALSE(std::filesystem::exists(kRoot + "/my-data"));
    EXPECT_FALSE(std::filesystem::exists(kRoot + "/out/final.svg"));
}

TEST_F(ScriptsTest, RunKeepsAssetAndBuiltInScriptNames) {
    // A folder of the caller's own with nothing in it: the names are the host's.
    ProcessRun run = runInFolder(writablePath(), "GAME_HOST=" + shellQuote(GAME_HOST_BINARY) + " bash " +
                                                     shellQuote(kRoot + "/scripts/run") +
                                                     " --data d --layout layout/demo_screen.xml --script default"
                                                     " --frames 1");
    // The folder holds neither a layout/demo_screen.xml nor a file called default, so a script
    // that turned each name into a path in the caller's folder would point at nothing.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("layout layout/demo_screen.xml built"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("script default done"), std::string::npos) << run.output;
    EXPECT_EQ(countLinesStartingWith(run.output, "[E]"), 0) << run.output;
}

TEST_F(ScriptsTest, TestFailsWhenThePatternMatchesNoTest) {
    ProcessRun run = runInFolder(writablePath(), "GAME_TEST_NO_BUILD=1 bash " + shellQuote(kRoot + "/scripts/test") +
                                                     " -R '^NoTestIsNamedLikeThis$'");
    // A non-zero exit alone could come from any other failure, such as a missing script, so the
    // message is checked as well.
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("No tests were found"), std::string::npos) << run.output;
}

TEST_F(ScriptsTest, TheFuzzHeaderAndTheReadmeNameEveryFuzzTarget) {
    const std::string fuzz = readText(kRoot + "/scripts/fuzz");
    // Only the text before the "set" line counts as the header, so a target named further down in
    // the script's code does not satisfy the check.
    const std::string header = fuzz.substr(0, fuzz.find("set -euo pipefail"));
    const std::string readme = readText(kRoot + "/README.md");
    int targets = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kRoot + "/fuzz/corpus")) {
        if (!entry.is_directory()) continue;
        const std::string name = entry.path().filename().string();
        ++targets;
        EXPECT_NE(header.find(name), std::string::npos) << name;
        // The backticks make this a match of the whole name: a target "url" is not found inside a
        // longer quoted name.
        EXPECT_NE(readme.find("`" + name + "`"), std::string::npos) << name;
        EXPECT_NE(readText(kRoot + "/fuzz/README.md").find("| " + name + " |"), std::string::npos) << name;
    }
    // With an empty corpus folder the loop would check nothing and the test would pass, hence the
    // count.
    EXPECT_GT(targets, 0);
    EXPECT_NE(readme.find("scripts/fuzz url 60"), std::string::npos);
}

TEST_F(ScriptsTest, TheReadmeNamesEveryBenchmarkAndHowToRunOne) {
    const std::string readme = readText(kRoot + "/README.md");
    int benchmarks = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kRoot + "/bench")) {
        if (entry.path().extension() != ".cpp") continue;
        ++benchmarks;
        // The stem drops the extension, so bench_layout.cpp has to appear in the README as
        // bench_layout between backticks.
        EXPECT_NE(readme.find("`" + entry.path().stem().string() + "`"), std::string::npos) << entry.path();
    }
    EXPECT_GT(benchmarks, 0);
    EXPECT_NE(readme.find("./build/default/bench/bench_layout"), std::string::npos);
}

}  // namespace
}  // namespace engine::test
