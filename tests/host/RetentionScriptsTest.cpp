// The deep-link and rate scripts on the real game-host binary: the link the app was opened with
// pays its coins once home is on screen, and again (or after a restart) only shows the claimed
// notice without a request; the rate dialog after the first win takes four stars and a comment.
// Also the parsing of their steps.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "host/RetentionSteps.h"
#include "host/Script.h"
#include "tests/host/HostRunFixture.h"

namespace engine::test {
namespace {

class RetentionScriptsTest : public HostRunTest {};

TEST_F(RetentionScriptsTest, TheLinkBeforeHomePaysItsCoinsOnceAndAgainShowsTheNotice) {
    const ProcessRun run = runHost("--script deeplink --frames 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("script deeplink done"), std::string::npos) << run.output;
    const std::string requests = stepLine(run.output, "[1] requests");
    // Both requests are matched as one string, which fixes their order as well as their presence:
    // the GET comes first and the POST directly after it.
    EXPECT_NE(requests.find("GET /api/bonus/consume/<token>/multiple, POST /api/bonus/consume/<token>"),
              std::string::npos)
        << run.output;
    EXPECT_NE(requests.find("dialogs 1, screen HomeScene"), std::string::npos) << run.output;
    EXPECT_NE(fileText("deeplink/bonus.svg").find("+150"), std::string::npos);
    // The balance is still 200 while the bonus is on show and 350 by step 6. The difference is the
    // 150 the picture announces, so the coins were paid once and not at the moment the dialog
    // opened.
    EXPECT_NE(stepLine(run.output, "[3] coins").find("200 coins"), std::string::npos) << run.output;
    EXPECT_NE(stepLine(run.output, "[6] coins").find("350 coins"), std::string::npos) << run.output;
    // Opening the link again in the same run must be settled on the device: the step reports no
    // request and a ConfirmDialog on top.
    EXPECT_NE(stepLine(run.output, "[7] link").find("no request; top dialog ConfirmDialog"), std::string::npos)
        << run.output;
    EXPECT_NE(fileText("deeplink/claimed.svg").find("This bonus has already"), std::string::npos);
    // The API log names no token.
    EXPECT_EQ(countLinesStartingWith(run.output, "api: GET /api/bonus/consume/<token>/multiple -> 200"), 1);
    EXPECT_EQ(run.output.find("consume/COINS150"), std::string::npos) << run.output;

    // A restart on the same data: the spent token is refused without asking the server.
    std::ofstream(writablePath() + "again.script") << "link " << host::kDeeplinkUrl << "\nrequests\n";
    // The second process starts on the writable folder the first one left, so what it knows about
    // the spent token can only come from saved data. Clearing the folder between the two runs
    // would make the link payable again and break the checks below.
    const ProcessRun again = runHost("--script " + shellQuote(writablePath() + "again.script") + " --frames 1");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_NE(stepLine(again.output, "[1] link").find("no request; top dialog ConfirmDialog"), std::string::npos)
        << again.output;
    // Searches the whole output and not just the step's line, so a request sent during startup
    // would be caught too.
    EXPECT_EQ(again.output.find("/api/bonus/consume/"), std::string::npos) << again.output;
}

TEST_F(RetentionScriptsTest, TheRateScriptTakesFourStarsAndAComment) {
    const ProcessRun run = runHost("--script rate --frames 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("script rate done"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("    event Rate_show\n"), std::string::npos) << run.output;
    // The four leading spaces and the closing newline pin the complete note, so an extra field in
    // the event would fail the test.
    EXPECT_NE(run.output.find("    event Rate_submit {\"stars\":4}\n"), std::string::npos) << run.output;
    // The log gives the comment's length and not its words. The 33 bytes are those of "More levels
    // with animals, please!", the text looked for in the comment picture below, so changing that
    // text in the script means changing this number.
    EXPECT_NE(run.output.find("api: feedback: 4 stars, a comment of 33 bytes\n"), std::string::npos) << run.output;
    // The feedback service's one message, in place.
    EXPECT_NE(stepLine(run.output, "[13] feedbacklog").find("requests received:"), std::string::npos) << run.output;
    EXPECT_NE(fileText("rate/greet.svg").find("Enjoying the game?"), std::string::npos);
    const std::string comment = fileText("rate/comment.svg");
    EXPECT_NE(comment.find("Almost perfect!"), std::string::npos);
    EXPECT_NE(comment.find("More levels with animals, please!"), std::string::npos);
    EXPECT_NE(fileText("rate/thanks.svg").find("Thank you!"), std::string::npos);
    // OK closes just one dialog. Another one was open beneath it and stays, hence 2 to 1 and not 1
    // to 0.
    EXPECT_NE(stepLine(run.output, "[16] press btn_ok").find("dialogs 2 -> 1"), std::string::npos) << run.output;
}

// A plain TEST without a fixture, since parsing only fills a Script and needs neither the host
// binary nor a running scene.
TEST(RetentionStepsTest, StepsParseTheirArgumentsOrSayWhatIsWrong) {
    host::Script script;
    std::string error;
    ASSERT_TRUE(host::parseScript("s",
                                  "link https://zindle.example/b/T?x=1\n"
                                  "config rate_interval 1, 5\n"
                                  "awaitanswers\n"
                                  "requests\n",
                                  script, error))
        << error;
    ASSERT_EQ(script.steps.size(), 4u);
    EXPECT_EQ(script.steps[0].path, "https://zindle.example/b/T?x=1");
    EXPECT_EQ(script.steps[1].path, "rate_interval");
    // The value is the rest of the line after the key, with its inner space kept; splitting at
    // each space would leave only "1,".
    EXPECT_EQ(script.steps[1].params, "1, 5");

    struct Bad {
        const char* text;
        const char* complaint;
    };
    // Each verb is tried with too few or too many arguments. The script filled above is passed in
    // again, but only the result and the message are checked here.
    for (const Bad& bad : {Bad{"link", "link takes one URL"}, Bad{"link a b", "link takes one URL"},
                           Bad{"config rate_interval", "config takes a key and its value"},
                           Bad{"config", "config takes a key and its value"},
                           Bad{"awaitanswers now", "awaitanswers takes no arguments"},
                           Bad{"requests all", "requests takes no arguments"}}) {
        SCOPED_TRACE(bad.text);
        EXPECT_FALSE(host::parseScript("s", bad.text, script, error));
        EXPECT_NE(error.find(bad.complaint), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine::test
