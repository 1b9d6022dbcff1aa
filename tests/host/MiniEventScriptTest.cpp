// The mini event's built-in script on the real game-host binary: with the tutorial done, the
// first level of the event opens the guide at the start gate; its info button opens the rules
// page, continue closes it and the guide's OK lets the stage begin; after the event's intro the
// stage's items show and the first one tapped flies into the counter. The pictures are written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/base/Json.h"
#include "tests/host/HostRunFixture.h"
#include "tests/support/EngineTest.h"
#include "tests/support/HostProcess.h"

namespace engine::test {
namespace {

class MiniEventScriptTest : public HostRunTest {
protected:
    // What the run printed for step `index`: its line and the notes after it.
    static std::string stepBlock(const std::string& output, int index) {
        const auto at = output.find("\n[" + std::to_string(index) + "] ");
        if (at == std::string::npos) return "";
        const auto next = output.find("\n[", at + 1);
        const auto end = output.find("\nscript ", at + 1);
        return output.substr(at + 1, std::min(next, end) - at - 1);
    }
};

TEST_F(MiniEventScriptTest, TheStartGateOpensTheGuideWhoseRulesPageAndOkClose) {
    const ProcessRun run = runHost("--script minievent --frames 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("script minievent done"), std::string::npos) << run.output;

    EXPECT_NE(stepBlock(run.output, 3).find("the rotation has not begun"), std::string::npos) << run.output;
    const std::string entry = stepBlock(run.output, 4);
    EXPECT_NE(entry.find("level 11: opened"), std::string::npos) << entry;
    for (const char* note : {"event Evt_open", "event Evt_popup_show {\"from\":\"game\"}", "dialog MiniEventGuideDialog shown",
                             "\"evt_state\":1"})
        EXPECT_NE(entry.find(note), std::string::npos) << note << " in " << entry;
    EXPECT_NE(stepBlock(run.output, 7).find("event 0 running (round 0), step 1/5 coins 0/10, guide shown"),
              std::string::npos)
        << run.output;

    const std::string info = stepBlock(run.output, 8);
    EXPECT_NE(info.find("dialogs 1 -> 2"), std::string::npos) << info;
    EXPECT_NE(info.find("dialog MiniEventInfoDialog shown"), std::string::npos) << info;
    EXPECT_NE(stepBlock(run.output, 11).find("dialogs 2 -> 1"), std::string::npos) << run.output;
    const std::string ok = stepBlock(run.output, 12);
    EXPECT_NE(ok.find("dialogs 1 -> 0"), std::string::npos) << ok;
    EXPECT_NE(ok.find("screen GameScene"), std::string::npos) << ok;

    const std::string guide = fileText("minievent/guide.svg");
    for (const char* text : {"Mini Event", "0/10", "50", "OK", "event items"})
        EXPECT_NE(guide.find(text), std::string::npos) << text;
    const std::string rules = fileText("minievent/rules.svg");
    for (const char* text : {"How to Play", "Play levels", "Tap to continue"}) EXPECT_NE(rules.find(text), std::string::npos) << text;

    // After the stage's start and the event's intro: the stage's items on the whole picture, then
    // the first one tapped flies into the counter beside the dog.
    const std::string tapped = stepBlock(run.output, 16);
    EXPECT_NE(tapped.find("vibration 50 ms at 100"), std::string::npos) << tapped;
    const auto of = tapped.find("event item found at ");
    ASSERT_NE(of, std::string::npos) << run.output;
    const auto countAt = tapped.find(" 1 of ", of);
    ASSERT_NE(countAt, std::string::npos) << tapped;
    const int placed = std::atoi(tapped.c_str() + countAt + 6);
    EXPECT_GE(placed, 1);
    EXPECT_LE(placed, 3);
    auto itemsIn = [](const std::string& svg) {
        int n = 0;
        for (auto at = svg.find("data-name=\"event_item\""); at != std::string::npos;
             at = svg.find("data-name=\"event_item\"", at + 1))
            ++n;
        return n;
    };
    const std::string items = fileText("minievent/items.svg");
    EXPECT_EQ(itemsIn(items), placed);
    EXPECT_EQ(itemsIn(fileText("minievent/found.svg")), placed - 1);

    // The guide's flag and the rotation were saved (the script ends in the second event).
    EXPECT_EQ(kavren::parseMsgPackFile(writablePath() + "data/event/data").value("s", false), true);
    EXPECT_EQ(kavren::parseMsgPackFile(writablePath() + "data/event/info").value("r", -1), 1);
}

}  // namespace
}  // namespace engine::test
