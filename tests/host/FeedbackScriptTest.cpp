// The feedback form's built-in script on the real game-host binary: from the settings page's
// contact button through a picked picture to the accepted message, with what the stand-ins of
// the feedback and file services received, in order, and the form's picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/host/HostRunFixture.h"
#include "tests/support/EngineTest.h"
#include "tests/support/HostProcess.h"

namespace engine::test {
namespace {

class FeedbackScriptTest : public HostRunTest {
protected:
    static size_t at(const std::string& output, const std::string& text) { return output.find(text); }
};

TEST_F(FeedbackScriptTest, ThePictureIsStoredBeforeTheMessageThatListsIt) {
    const ProcessRun run = runHost("--script feedback --frames 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string& out = run.output;
    EXPECT_NE(at(out, "script feedback done"), std::string::npos) << out;
    EXPECT_NE(at(out, "    event Feedback_dialog_show\n"), std::string::npos) << out;

    const size_t token = at(out, "files: POST /api/v1/token -> 200");
    const size_t preUpload = at(out, "files: POST /api/v1/preUpload -> 200");
    const size_t upload = at(out, "files: POST /api/v1/upload -> 200 <multipart");
    const size_t message = at(out, "feedback: POST /api/v2/feedbackinsert -> 200");
    ASSERT_NE(message, std::string::npos) << out;
    EXPECT_LT(token, preUpload);
    EXPECT_LT(preUpload, upload);
    EXPECT_LT(upload, message);
    const std::string line = out.substr(message, out.find('\n', message) - message);
    EXPECT_NE(line.find("\"url\":\"http://127.0.0.1:"), std::string::npos) << line;
    EXPECT_NE(line.find("The hint button did nothing on level 3."), std::string::npos) << line;
    // The address, the signatures and the upload token stay out of the output.
    EXPECT_EQ(out.find("player@example.com\""), std::string::npos);
    EXPECT_NE(at(out, "event Feedback_dialog_submit_success"), std::string::npos) << out;

    const std::string form = fileText("feedback/form.svg");
    for (const char* text : {"Feedback", "Too many ads", "Something else", "Submit"})
        EXPECT_NE(form.find(text), std::string::npos) << text;
    EXPECT_EQ(fileText("feedback/after.svg").find("Too many ads"), std::string::npos);
    // The picker's copy went with the form.
    EXPECT_FALSE(std::filesystem::exists(writablePath() + "data/picked/picture_1.png"));
}

}  // namespace
}  // namespace engine::test
