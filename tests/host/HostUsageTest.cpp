// The real game-host binary as a new user meets it: arguments refused with their reason before
// anything runs, a help text that names everything, scripts that notice the end of the game, the
// local API stand-in's accounts kept in the data folder, warnings for parameters that vanish, a
// line while a request goes unanswered, and a normal run without error lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Melvo/Classes/zkui/dialog/KitDialogs.h"
#include "framework/base/Json.h"
#include "framework/base/Kavren.h"
#include "framework/dialog/DialogBase.h"
#include "host/ApiServer.h"
#include "host/Options.h"
#include "host/Script.h"
#include "tests/support/EngineTest.h"
#include "tests/support/HostProcess.h"
#include "tests/support/LocalServer.h"

namespace engine::test {
namespace {

// Each test starts the real binary through runHost and judges it from outside: by its exit code,
// its printed output and the files it leaves in the writable folder. The codes checked here are 0
// for a run that went well, 1 for a script or snapshot that failed, and 2 for arguments refused at
// start.
class HostUsageTest : public EngineTest {
protected:
    // game-host in the writable folder with its data in "data" unless the arguments name another.
    ProcessRun runHost(const std::string& arguments) {
        // The fixed --data comes first and the caller's arguments follow, so a test that passes
        // its own --data counts on the later one winning. The arguments go into the command line
        // unquoted, so a value with spaces, braces or nothing in it must bring its own shell
        // quotes. Relative names in them resolve against the writable folder.
        return runInFolder(writablePath(), shellQuote(GAME_HOST_BINARY) + " --data " +
                                               shellQuote(writablePath() + "data") + " " + arguments);
    }
    std::string writeFile(const std::string& name, const std::string& text) {
        std::string path = writablePath() + name;
        // The stream is a temporary that is destroyed at the end of the statement, so the text is
        // flushed and closed before a host process can read it. An existing file of that name is
        // overwritten.
        std::ofstream(path) << text;
        return path;
    }
    // The id the host printed for its account, 0 when none.
    static int signedInAccount(const std::string& output) {
        // The match points into output, which must therefore outlive it. Only the first such line
        // counts: "account 4242 signed in" gives 4242. Since 0 also means no line was found,
        // callers check for a non-zero id before comparing two runs.
        std::smatch match;
        static const std::regex line("account (\\d+) signed in");
        return std::regex_search(output, match, line) ? std::stoi(match[1]) : 0;
    }
    // Where the exit dialog's quit button is on the host's default frame, found as the player sees it.
    Vec2 quitButtonOnTheDefaultFrame() {
        // The size has to equal the one the host uses when it gets no --frame, and it is set
        // before the scene and dialog are built. If the two sizes differ, the tap computed here
        // can miss the button in the host process.
        setFrameSize(1080, 2340);
        runScene();
        kavren::DialogBase* dialog = zkui::showKitDialog("exit");
        EXPECT_NE(dialog, nullptr);
        // The EXPECT macros only record a failure, and gtest's ASSERT macros cannot be used in a
        // function that returns a value. The explicit return keeps a null dialog from being
        // dereferenced below.
        if (!dialog) return {};
        tick(4);
        Node* quit = kavren::findChildById(dialog->getContent(), "btn_quit");
        EXPECT_NE(quit, nullptr);
        if (!quit) return {};
        // The conversion goes through the parent because the box is taken as being in the parent's
        // coordinates. Calling it on the button itself would count the button's own offset twice.
        const Rect box = quit->getBoundingBox();
        return quit->getParent()->convertToWorldSpace(Vec2(box.getMidX(), box.getMidY()));
    }
};

TEST_F(HostUsageTest, BadArgumentsAreRefusedWithTheirReasonBeforeAnythingRuns) {
    struct Case {
        const char* arguments;
        const char* reason;
    };
    // The reason is matched as a substring, so one row spells out the full range and the others
    // give only its start. 1000001 is one past the limit, and the twenty nines exceed 64 bits, so
    // overflow must be refused and not wrapped. In "1x10000" both pixel sides are accepted, but
    // the design is always 750 wide there: the scale is 750, and 10000 * 750 = 7500000 breaks the
    // design limit.
    const Case cases[] = {
        {"--frames -1", "--frames takes a whole number of frames from 0 to 1000000"},
        {"--frames 12x", "--frames takes a whole number"},
        {"--frames 1.5", "--frames takes a whole number"},
        {"--frames 1000001", "--frames takes a whole number"},
        {"--frames 99999999999999999999", "--frames takes a whole number"},
        {"--frames", "--frames needs a value"},
        {"--frame 1080", "--frame takes WIDTHxHEIGHT in pixels, digits only"},
        {"--frame 1080x", "--frame takes WIDTHxHEIGHT"},
        {"--frame 1080.5x2340", "--frame takes WIDTHxHEIGHT"},
        {"--frame +1080x2340", "--frame takes WIDTHxHEIGHT"},
        {"--frame 0x2340", "--frame takes WIDTHxHEIGHT"},
        {"--frame 10001x2340", "--frame takes WIDTHxHEIGHT"},
        {"--frame 1x10000", "--frame 1x10000 gives a design of 750x7500000; each design side must be at most 10000"},
        {"--frame 10000x1", "each design side must be at most 10000"},
        {"--api http://api.example.com/api/", "--api http://api.example.com/api/ would be refused by the game's client: "
                                              "plain http is accepted only for loopback hosts"},
        {"--api ftp://127.0.0.1/api/", "would be refused by the game's client: only https and http are accepted"},
        {"--api 127.0.0.1:8080", "would be refused by the game's client: not an absolute URL"},
        {"--snapshot final.jpg", "--snapshot takes a file name ending in .svg or .png"},
        {"--data ''", "--data needs a value that is not empty"},
        {"--params '{}'", "--params needs --layout"},
        {"--colour red", "unknown argument --colour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        ProcessRun run = runHost(c.arguments);
        // Code 2 keeps a refused command line apart from code 1, which the script tests below
        // expect when a game did start and something then failed.
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("game-host: "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
        // Nothing ran: no API server announced, no data folder made.
        EXPECT_EQ(countLinesStartingWith(run.output, "api "), 0) << run.output;
        // All rows share one writable folder, so a data folder made by one row would also fail the
        // rows after it. Look at the first failing trace for the cause.
        EXPECT_FALSE(std::filesystem::exists(writablePath() + "data"));
    }
}

TEST_F(HostUsageTest, FoldersThatCannotBeMadeAreRefusedAtStart) {
    // A regular file stands where a folder is needed, which makes creation fail whatever the
    // user's permissions are. The host runs in the writable folder, so the bare name "a-file"
    // reaches it.
    std::ofstream(writablePath() + "a-file") << "not a folder";
    struct Case {
        std::string arguments;
        const char* reason;
    };
    // The rows cover the file as a parent of the wanted folder, as the wanted folder itself, and
    // as a parent of the snapshot's folder. In the last one the message names the folder part,
    // a-file/shots, and not the picture.
    const Case cases[] = {
        {"--data a-file/data", "--data folder a-file/data cannot be made"},
        {"--data a-file", "--data folder a-file cannot be made"},
        {"--snapshot a-file/shots/final.png", "--snapshot folder a-file/shots cannot be made"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        ProcessRun run = runHost(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
        EXPECT_EQ(countLinesStartingWith(run.output, "api "), 0) << run.output;
    }
}

TEST_F(HostUsageTest, AcceptedArgumentsRunAndTheSnapshotFolderIsMadeAtStart) {
    // Zero frames is the lowest accepted count, and the snapshot must still be written. A width of
    // 750 pixels equals the design width, so the scale is 1 and the design comes out as
    // 750.0x1334.0. Neither deep nor deep/er is made by the test.
    ProcessRun run = runHost("--frames 0 --frame 750x1334 --snapshot deep/er/final.svg");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("frame 750x1334 px, design 750.0x1334.0"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("after 0 frames:"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(writablePath() + "deep/er/final.svg"));
}

TEST_F(HostUsageTest, HelpNamesEveryOptionScriptStepKeyCodeAndWhereSnapshotsGo) {
    ProcessRun run = runHost("--help");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string& help = run.output;
    // The names come from the host's own tables, so an option, step or key added there without a
    // help entry fails here. For options the pattern runs to the line break, so name and value
    // must stand together at the end of a line.
    for (const host::OptionKind& option : host::optionKinds())
        EXPECT_NE(help.find(std::string("  ") + option.name + " " + option.value + "\n"), std::string::npos)
            << option.name;
    EXPECT_NE(help.find("  --help"), std::string::npos);
    for (const std::string& script : host::builtInScriptNames()) EXPECT_NE(help.find("  " + script), std::string::npos);
    for (const host::StepKind& step : host::stepKinds())
        EXPECT_NE(help.find("  " + std::string(step.verb)), std::string::npos) << step.verb;
    for (const host::KeyCodeName& key : host::keyCodes())
        EXPECT_NE(help.find(std::to_string(key.code) + " = " + key.name), std::string::npos) << key.name;
    // The loop above only proves that the help agrees with the table. This literal also fixes the
    // number itself, so renumbering the key in the table is noticed.
    EXPECT_NE(help.find("6 = back"), std::string::npos);
    for (const std::string& dialog : zkui::kitDialogNames()) EXPECT_NE(help.find(" " + dialog), std::string::npos);
    EXPECT_NE(help.find("snapshots (--snapshot and the snapshot step) are written to the named file"),
              std::string::npos);
    EXPECT_NE(help.find("kitdialogs/NAME.svg"), std::string::npos);
    // Nothing ran.
    EXPECT_EQ(countLinesStartingWith(help, "api "), 0);
}

TEST_F(HostUsageTest, StepsAfterTheGameHasEndedFailAndAnEndOnTheLastStepSucceeds) {
    Vec2 quit = quitButtonOnTheDefaultFrame();
    // std::to_string writes six decimals, for example 540.000000, so the tap step has to accept
    // fractional coordinates. The line break is part of the string because the scripts below are
    // joined from whole lines.
    const std::string tapQuit = "tap " + std::to_string(quit.x) + " " + std::to_string(quit.y) + "\n";

    std::string ending = writeFile("ending.script", "kitdialog exit\n" + tapQuit);
    ProcessRun ends = runHost("--script ending.script");
    EXPECT_EQ(ends.exitCode, 0) << ends.output;
    // The tap is the last step, so nothing is left that could need the game, and the end counts as
    // success.
    EXPECT_NE(ends.output.find("script ending.script done: the game has ended"), std::string::npos) << ends.output;
    EXPECT_NE(ends.output.find("the game has ended\n"), std::string::npos) << ends.output;

    // Steps 1 and 2 end the game, so step 3 is the first that finds it gone and must be the one
    // reported. The fourth line gives the run something it must not get to.
    writeFile("after.script", "kitdialog exit\n" + tapQuit + "wait 1\nkitdialog confirm\n");
    ProcessRun after = runHost("--script after.script");
    EXPECT_EQ(after.exitCode, 1) << after.output;
    EXPECT_NE(after.output.find("game-host: script after.script step 3 (line 3) \"wait 1\": the game has ended"),
              std::string::npos)
        << after.output;
    // A step's own output line starts with its number in brackets. Its absence shows that the wait
    // was never carried out, not merely that the run failed afterwards.
    EXPECT_EQ(after.output.find("[3] wait 1"), std::string::npos) << after.output;

    // Asked for a picture of a game that has ended: none is written, and that is a failure.
    ProcessRun noPicture = runHost("--script ending.script --snapshot final.svg");
    EXPECT_EQ(noPicture.exitCode, 1) << noPicture.output;
    EXPECT_NE(noPicture.output.find("no snapshot written to final.svg: the game has ended"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(writablePath() + "final.svg"));
}

TEST_F(HostUsageTest, TheStartUpSignInRefreshesTheSpecialCataloguesAndCachesTheirLists) {
    ProcessRun run = runHost("--frames 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json packed = kavren::parseMsgPackFile("special/catalogs");
    // The lookups of "c" below need an object: nlohmann::json throws when a const value of another
    // type is indexed by key. Stopping here gives a plain test failure instead.
    ASSERT_TRUE(packed.is_object());
    std::vector<std::string> expected = {"api: POST /api/user/register -> 200", "api: GET /api/category/special -> 200"};
    for (const nlohmann::json& catalog : packed["c"])
        expected.push_back("api: GET /api/category/special/" + std::to_string(catalog["id"].get<int>()) + "/puzzles -> 200");
    // Each search starts at the previous hit, which is what proves the order: a line printed too
    // early is not found again. The ASSERT must stop the loop on a miss, because npos as a
    // starting point would make every later line look missing too.
    size_t at = 0;
    for (const std::string& line : expected) {
        at = run.output.find(line, at);
        ASSERT_NE(at, std::string::npos) << "missing in order: " << line << "\n" << run.output;
    }
    const std::string meta = writablePath() + "data/special_puzzle_cache/meta/";
    const nlohmann::json catalogs = kavren::parseMsgPackFile(meta + "catalogs");
    ASSERT_TRUE(catalogs.is_object()) << meta;
    EXPECT_GT(catalogs["t"].get<int64_t>(), 0);
    EXPECT_EQ(catalogs["c"].size(), packed["c"].size());
    for (const nlohmann::json& catalog : packed["c"]) {
        const nlohmann::json list = kavren::parseMsgPackFile(meta + "puzzle_" + std::to_string(catalog["id"].get<int>()));
        ASSERT_TRUE(list.is_object()) << catalog["id"];
        // The expected length is the packed count plus the new puzzles, capped at one page: a sum
        // of 12 stays 12, a sum of 45 becomes 30. The explicit size_t is needed because std::min
        // cannot deduce one type from a size_t and an int.
        EXPECT_EQ(list["puzzles"].size(), std::min<size_t>(host::ApiServer::kNewSpecialPuzzles + catalog["attr"]["puzzlesCount"].get<size_t>(), 30))
            << "one page of 30 from progress 0: " << catalog["id"];
        EXPECT_GT(list["ts"].get<int64_t>(), 0) << "a reload from the progress records the time";
    }
}

TEST_F(HostUsageTest, TheLocalStandInKeepsItsAccountsInTheDataFolder) {
    ProcessRun first = runHost("--frames 1");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const int account = signedInAccount(first.output);
    ASSERT_NE(account, 0) << first.output;
    EXPECT_NE(first.output.find("api: POST /api/user/register -> 200"), std::string::npos) << first.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(writablePath() + "data/" + host::ApiServer::kAccountsFile));

    ProcessRun again = runHost("--frames 1");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(signedInAccount(again.output), account) << again.output;
    EXPECT_EQ(again.output.find("/api/user/register"), std::string::npos) << again.output;
    EXPECT_EQ(again.output.find("-> 403"), std::string::npos) << again.output;
    EXPECT_EQ(again.output.find("rejected"), std::string::npos) << again.output;

    ProcessRun fresh = runHost("--frames 1 --data fresh-data");
    ASSERT_EQ(fresh.exitCode, 0) << fresh.output;
    // Only a non-zero id is asked for. Two separate data folders may give out the same number, so
    // the register request on the next line is what proves a new account.
    EXPECT_NE(signedInAccount(fresh.output), 0);
    EXPECT_NE(fresh.output.find("api: POST /api/user/register -> 200"), std::string::npos) << fresh.output;

    // A broken accounts file counts as none: the stand-in starts empty and the game signs in anew.
    std::filesystem::create_directories(writablePath() + "broken-data");
    // The byte 0xc1 is never used in MessagePack, so parsing fails at once. The space after it
    // matters: a hex escape in C++ takes in every hex digit that follows. The folder is made first
    // because an ofstream does not create one.
    std::ofstream(writablePath() + "broken-data/" + host::ApiServer::kAccountsFile) << "\xc1 not msgpack";
    ProcessRun broken = runHost("--frames 1 --data broken-data");
    ASSERT_EQ(broken.exitCode, 0) << broken.output;
    EXPECT_NE(signedInAccount(broken.output), 0) << broken.output;
}

TEST_F(HostUsageTest, ARejectedSessionTokenIsPrintedAsSuch) {
    // A server that knows no session: every request with a token is refused, registering works.
    LocalServer server;
    ASSERT_TRUE(server.start());
    server.route("POST", "/api/.*", [](const SeenRequest& request) {
        return request.header("X-ZKB-SESSION-TOKEN").empty() ? Reply::json("{}") : Reply::json("{}", 403);
    });
    // This path also matches the pattern routed above, so the test depends on the route added
    // later being the one that answers. With the general route the reply would be {} and there
    // would be no id 4242.
    server.route("POST", "/api/user/register", Reply::json(R"({"id": 4242, "token": "fresh-token"})"));
    const std::string api = " --api " + server.url("/api/");
    ProcessRun first = runHost("--frames 1" + api);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(signedInAccount(first.output), 4242) << first.output;

    // The account file now holds "fresh-token"; this server refuses whatever carries it, and the
    // host checks a kept token at start.
    server.route("GET", "/api/.*", [](const SeenRequest& request) {
        return request.header("X-ZKB-SESSION-TOKEN").empty() ? Reply::json("{}") : Reply::json("{}", 403);
    });
    ProcessRun second = runHost("--frames 1" + api);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    // Joining the two strings requires the lines to follow each other directly. The id is 4242
    // both times because the register route gives the same answer to every caller.
    const std::string rejected = "account 4242: the server rejected its session token; signing in anew\n";
    EXPECT_NE(second.output.find(rejected + "account 4242 signed in"), std::string::npos) << second.output;
}

TEST_F(HostUsageTest, NumberAndBooleanParametersUsedInsideTextAreWarnedAbout) {
    writeFile("card.xml",
              R"(<Container id="root" size="100,100"><Label id="title" text="${title} x${count}"/>)"
              R"(<Label id="flag" text="on: ${shown}"/><Label id="whole" text="$count"/></Container>)");
    // The single quotes are for the shell, which then leaves the JSON's double quotes alone.
    ProcessRun run = runHost(R"(--frames 0 --layout card.xml --params '{"title": "Cards", "count": 3, "shown": true}')");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("the parameter \"count\" is a number, but the layout uses it as ${count}"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("the parameter \"shown\" is a boolean, but the layout uses it as ${shown}"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("\"title\" is"), std::string::npos) << run.output;
    // Exactly two lines means one each for count and shown. The text parameter title adds none,
    // and neither does "$count", where the parameter is the whole attribute.
    EXPECT_EQ(countLinesStartingWith(run.output, "[W] layout "), 2) << run.output;
}

TEST_F(HostUsageTest, ARequestUnansweredForThreeSecondsPrintsOneWaitingLine) {
    LocalServer server;
    ASSERT_TRUE(server.start());
    auto gate = server.makeGate();
    server.route("POST", "/api/.*", Reply::json("{}"));
    server.route("POST", "/api/user/register", [gate](const SeenRequest&) {
        gate->wait();
        return Reply::json(R"({"id": 77, "token": "late-token"})");
    });
    // runHost returns only when the process has ended, so it runs on its own thread while this one
    // watches the log. Nothing may return from the test before the gate opens: the future's
    // destructor waits for the host, whose request would still be held.
    auto run = std::async(std::launch::async, [&] { return runHost("--frames 1 --api " + server.url("/api/")); });
    const std::string log = writablePath() + "process.log";
    const std::string waiting = "waiting for the answer to POST " + server.url("/api/user/register");
    bool seen = false;
    // 3000 rounds of 10 ms allow at least 30 seconds, well over the three the line needs, and the
    // loop ends as soon as the line shows up.
    for (int i = 0; i < 3000 && !seen; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The log is reopened and read whole in each round. Streaming from a missing or empty file
        // sets the fail bit on text, so a fresh stringstream keeps an early round from spoiling
        // the later ones.
        std::stringstream text;
        text << std::ifstream(log).rdbuf();
        seen = text.str().find(waiting) != std::string::npos;
    }
    // The gate opens whether or not the line was seen, so a failing test still lets the host
    // finish and has its output to print.
    gate->open();
    ProcessRun done = run.get();
    EXPECT_TRUE(seen) << done.output;
    EXPECT_EQ(done.exitCode, 0) << done.output;
    EXPECT_EQ(countLinesStartingWith(done.output, waiting), 1) << done.output;
    EXPECT_EQ(signedInAccount(done.output), 77) << done.output;
}

TEST_F(HostUsageTest, NormalRunsPrintNoErrorLineAndEachMissingJavaMethodOnce) {
    // The three runs share one data folder, so the second and third start with what the first one
    // left there.
    for (const char* arguments : {"", "--script default", "--script kitdialogs"}) {
        SCOPED_TRACE(arguments);
        ProcessRun run = runHost(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(countLinesStartingWith(run.output, "[E]"), 0) << run.output;
        EXPECT_EQ(countLinesStartingWith(run.output, "game-host:"), 0) << run.output;
        // A method the host does not answer is named once, as a warning.
        std::istringstream lines(run.output);
        std::vector<std::string> missing;
        for (std::string line; std::getline(lines, line);) {
            if (line.find("no static method") == std::string::npos) continue;
            // rfind with position 0 can match only at the very start of the line, so this is a
            // prefix test.
            EXPECT_EQ(line.rfind("[W] ", 0), 0u) << line;
            // Whole lines are compared, so different missing methods may each appear once, while a
            // repeat of the same line fails.
            EXPECT_EQ(std::count(missing.begin(), missing.end(), line), 0) << line;
            missing.push_back(line);
        }
        // The analytics SDK's calls are answered silently, as on a phone.
        EXPECT_EQ(run.output.find("Thinking"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("Firebase"), std::string::npos) << run.output;
    }
}

}  // namespace
}  // namespace engine::test
