// The host's scripts: the default script walks a layout scene through the transition, opens and
// dismisses a dialog and goes back, printing a line per step; file scripts with taps, keys and
// snapshots; bad scripts fail at parse time with their line, and a step that cannot be done stops
// the run without changing the scene stack.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/ZindleTransitionLayer.h"
#include "engine/label/Label.h"
#include "engine/platform/Clock.h"
#include "framework/base/Kavren.h"
#include "framework/dialog/DialogBase.h"
#include "framework/scene/SceneStack.h"
#include "framework/strings/StringTables.h"
#include "host/LayoutDialog.h"
#include "host/LayoutScene.h"
#include "host/Script.h"
#include "tests/support/EngineTest.h"

namespace engine::test {
namespace {

// Serves both as the path the steps open and as the value getLayout() must return for the scene or
// dialog built from it.
constexpr const char* kDemo = "layout/demo_screen.xml";

// What the world held right after a step, read from the framework itself, not from the report.
struct Seen {
    std::string verb;
    // Counts the saved scenes and not the running one, so it is 0 on the start screen, 1 after a
    // push and 0 again after going back.
    size_t stack = 0;
    int dialogs = 0;
    std::string layout;  // of the running LayoutScene, "<other>" for any other scene
    std::string printed;
};

// Runs scripts inside the test process on a real scene, so a test can look at the framework's
// state directly. Output, seen states and error belong to the latest run only, while the scene,
// the stack and open dialogs carry over from one run to the next within a test. Several tests use
// this to prepare a state with one script and check the next.
class ScriptTest : public EngineTest {
protected:
    void SetUp() override {
        // The base class sets up the engine first, because startWith needs a director to run the
        // scene.
        EngineTest::SetUp();
        startWith(nullptr);
    }
    void TearDown() override {
        // The stack is global and outlives the fixture. Scenes left on it would reach the next
        // test, and several tests expect it to hold 0 entries at the start. It is emptied before
        // the base class tears the engine down.
        kavren::SceneStack::globalStack.popToRoot();
        EngineTest::TearDown();
    }

    // The start scene, empty or showing a layout, made the running one.
    void startWith(host::LayoutScene* scene) {
        // Null asks for an empty scene, whose getLayout() is "". That empty string is what the
        // tests expect after going back to the default start screen.
        if (!scene) scene = host::LayoutScene::createEmpty();
        ASSERT_NE(scene, nullptr);
        director()->runWithScene(scene);
        tick(0);
    }

    static host::Script parse(const std::string& text) {
        host::Script script;
        std::string error;
        // EXPECT is used because ASSERT cannot return from a function with a return value. A bad
        // text therefore marks the test as failed, but the caller still gets a script and goes on.
        EXPECT_TRUE(host::parseScript("test", text, script, error)) << error;
        return script;
    }

    // Runs `script`, keeping every printed line and what was seen after each step.
    bool run(const host::Script& script, const host::ScriptSettings& settings = {}) {
        // Old output and states are cleared so that indexes and searches in a test concern this
        // run alone.
        _out.str("");
        _seen.clear();
        // A new runner each time makes step numbers start at 1 again, so the first step of a
        // second script is printed as "[1]".
        host::ScriptRunner runner(_out, settings);
        // The callback has to be in place before run() starts. It is called only for steps that
        // succeeded, so the size of _seen tells how far a failing script got.
        runner.onStepDone = [this](const host::StepReport& report) {
            // The cast gives null for another kind of scene and also when no scene is running, as
            // after the game has ended. Both cases are recorded as "<other>".
            auto* scene = dynamic_cast<host::LayoutScene*>(director()->getRunningScene());
            _seen.push_back({report.step->verb, kavren::SceneStack::globalStack.size(),
                             kavren::DialogBase::getShowingCount(), scene ? scene->getLayout() : "<other>",
                             report.printed});
        };
        bool ok = runner.run(script);
        // Taken before the runner goes out of scope, and on success as well, so an error from an
        // earlier run does not linger.
        _error = runner.error();
        return ok;
    }
    std::vector<std::string> printedLines() const {
        std::vector<std::string> lines;
        std::istringstream in(_out.str());
        // A final newline adds no empty entry, so the number of lines is exactly what was printed:
        // a header, the steps with their notes, and the closing line.
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    host::LayoutScene* runningLayoutScene() const {
        return dynamic_cast<host::LayoutScene*>(director()->getRunningScene());
    }

    std::ostringstream _out;
    std::vector<Seen> _seen;
    std::string _error;
};

TEST_F(ScriptTest, EveryStepAfterTheGameHasEndedFailsWithoutRunning) {
    ASSERT_TRUE(run(parse("kitdialog exit\n"))) << _error;
    engine::Node* quit = kavren::findChildById(director()->getRunningScene(), "btn_quit");
    ASSERT_NE(quit, nullptr);
    const engine::Rect box = quit->getBoundingBox();
    // The bounding box is given in the parent's coordinates, so the parent converts its centre to
    // world space. Converting with the button itself would add the button's own offset twice and
    // the tap would miss.
    const engine::Vec2 at = quit->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
    const std::string tap = "tap " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n";

    // The tap itself counts as a finished step even though it ends the game. The next step is
    // refused before it runs, so exactly one state is recorded and dismiss is never reached.
    EXPECT_FALSE(run(parse(tap + "wait 1\ndismiss\n")));
    EXPECT_TRUE(director()->isEnded());
    EXPECT_NE(_error.find("step 2 (line 2) \"wait 1\": the game has ended"), std::string::npos) << _error;
    ASSERT_EQ(_seen.size(), 1u);
    EXPECT_NE(_seen[0].printed.find("screen (none)"), std::string::npos) << _seen[0].printed;
}

TEST_F(ScriptTest, TheDefaultScriptPushesShowsDismissesAndGoesBack) {
    host::Script script;
    std::string error;
    ASSERT_TRUE(host::loadScript(host::kDefaultScript, script, error)) << error;
    ASSERT_TRUE(run(script)) << _error;

    struct Expected {
        const char* text;
        const char* outcome;
        size_t stack;
        int dialogs;
        std::string layout;
    };
    // The states are those right after each step. The push saves the start scene, which makes the
    // stack 1; back takes it off again and the layout is "" because the start scene was an empty
    // one.
    const Expected expected[] = {
        {"push layout/demo_screen.xml", "scene pushed through trans/trans_loading", 1, 0, kDemo},
        {"dialog", "dialog shown", 1, 1, kDemo},
        {"dismiss", "dialog dismissed", 1, 0, kDemo},
        {"back", "scene popped", 0, 0, ""},
    };
    // The sizes are asserted and not merely expected, since the loop below indexes both lists and
    // must not run past their ends.
    ASSERT_EQ(_seen.size(), std::size(expected));
    std::vector<std::string> lines = printedLines();
    // Two more lines than steps: the header before them and the closing line after them. This is
    // also why step i is found at lines[i + 1] below.
    ASSERT_EQ(lines.size(), std::size(expected) + 2);
    EXPECT_EQ(lines.front(), "script default: 4 steps");
    EXPECT_EQ(lines.back(), "script default done");
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].text);
        const Seen& seen = _seen[i];
        EXPECT_EQ(seen.stack, expected[i].stack);
        EXPECT_EQ(seen.dialogs, expected[i].dialogs);
        EXPECT_EQ(seen.layout, expected[i].layout);
        EXPECT_EQ(lines[i + 1], seen.printed);
        std::string head = "[" + std::to_string(i + 1) + "] " + expected[i].text + ": " + expected[i].outcome;
        // Finding the text at position 0 makes this a test for how the line starts; for the second
        // step it must start with "[2] dialog: dialog shown". What follows, such as the counts, is
        // checked separately.
        EXPECT_EQ(seen.printed.rfind(head, 0), 0u) << seen.printed;
        std::string counts = "| stack " + std::to_string(seen.stack) + ", dialogs " + std::to_string(seen.dialogs);
        EXPECT_NE(seen.printed.find(counts), std::string::npos) << seen.printed;
    }
    // The pushed scene was really built from the layout; going back left no dialog behind.
    EXPECT_NE(runningLayoutScene(), nullptr);
    EXPECT_EQ(kavren::DialogBase::getShowingCount(), 0);
}

TEST_F(ScriptTest, GoingBackRebuildsTheStartScreenFromItsSavedLayout) {
    // The scene gets a parameter for its greeting, so the test can tell whether the parameters
    // were saved along with the layout path.
    auto* home = kavren::create<host::LayoutScene>(std::string(kDemo), std::string(R"({"greeting": "Hello Mia"})"),
                                                   static_cast<std::string*>(nullptr));
    startWith(home);
    std::string other = writablePath() + "other.xml";
    std::ofstream(other) << R"(<Container size="200,200"><Sprite id="pic" src="layout/box100x50.png"/></Container>)";

    ASSERT_TRUE(run(parse("push " + other + "\nback\n"))) << _error;
    ASSERT_EQ(_seen.size(), 2u);
    EXPECT_EQ(_seen[0].layout, other);
    host::LayoutScene* back = runningLayoutScene();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getLayout(), kDemo);
    auto* greeting = kavren::findChildById<engine::Label>(back->getLayoutRoot(), "greeting");
    ASSERT_NE(greeting, nullptr);
    // The scene is built anew on the way back, and the greeting shows that it was built with its
    // parameters. Saving the path alone would bring back the layout without "Hello Mia".
    EXPECT_EQ(greeting->getString(), "Hello Mia");
}

TEST_F(ScriptTest, AStartScreenThatNoLongerBuildsComesBackAsAFreshHomeScene) {
    std::string gone = writablePath() + "gone.xml";
    std::ofstream(gone) << R"(<Container size="200,200"/>)";
    startWith(kavren::create<host::LayoutScene>(gone, std::string(), static_cast<std::string*>(nullptr)));
    ASSERT_TRUE(run(parse(std::string("push ") + kDemo + "\n"))) << _error;
    // The file must exist while its scene is built and saved by the push, and must be gone before
    // back tries to rebuild it. That order is why the steps are split over two runs.
    std::filesystem::remove(gone);
    ASSERT_TRUE(run(parse("back\n"))) << _error;
    ASSERT_EQ(_seen.size(), 1u);
    // The saved entry is used up although it could not be built, so a further back would not
    // stumble over it again. The empty layout shows the default home scene of settings that name
    // no home layout.
    EXPECT_EQ(_seen[0].stack, 0u);
    EXPECT_EQ(_seen[0].layout, "");
}

TEST_F(ScriptTest, BackWithNothingSavedOpensAFreshHomeScene) {
    host::ScriptSettings settings;
    // With a home layout set, the fresh scene shows that layout, so it can be told apart from the
    // empty start scene, which would also have a stack of 0.
    settings.homeLayout = kDemo;
    ASSERT_TRUE(run(parse("back\n"), settings)) << _error;
    ASSERT_EQ(_seen.size(), 1u);
    EXPECT_NE(_seen[0].printed.find("nothing saved, a fresh home scene opened"), std::string::npos);
    EXPECT_EQ(_seen[0].stack, 0u);
    EXPECT_EQ(_seen[0].layout, kDemo);
}

TEST_F(ScriptTest, TapsAndKeysReachTheDialog) {
    Size visible = director()->getVisibleSize();
    struct Case {
        std::string input;
        int dialogsAfter;
    };
    // The first tap is worked out from the visible size, so it hits the centered card at any
    // resolution. Keys 6 and 7 close the dialog, while key 9 must leave it open just as a tap on
    // the card does.
    const Case cases[] = {
        {"tap " + std::to_string(visible.width / 2) + " " + std::to_string(visible.height / 2), 1},  // on the card
        {"tap 20 20", 0},                                                                            // outside
        {"key 6", 0},
        {"key 7", 0},
        {"key 9", 1},
    };
    // Pushed once for all the cases; each case then opens a dialog of its own on the same screen.
    ASSERT_TRUE(run(parse(std::string("push ") + kDemo + "\n"))) << _error;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        ASSERT_TRUE(run(parse("dialog\n" + c.input + "\n"))) << _error;
        ASSERT_EQ(_seen.size(), 2u);
        EXPECT_EQ(_seen[0].dialogs, 1);
        EXPECT_EQ(_seen[1].dialogs, c.dialogsAfter);
        bool changed = c.dialogsAfter == 0;
        // The arrow form is printed only if the number of dialogs changed, so its absence is
        // checked for the inputs that leave the dialog open.
        EXPECT_EQ(_seen[1].printed.find("dialogs 1 -> 0") != std::string::npos, changed) << _seen[1].printed;
        // A dialog that survived its input is closed here. Otherwise the next case would begin
        // with one open and count 2 after its own dialog step.
        if (c.dialogsAfter == 1) {
            ASSERT_TRUE(run(parse("dismiss\n"))) << _error;
        }
        EXPECT_EQ(kavren::DialogBase::getShowingCount(), 0);
    }
}

TEST_F(ScriptTest, ASnapshotStepPicturesTheScreenAfterThePreviousSteps) {
    // The test makes no "shots" folder itself, so the snapshot step has to create the folders on
    // the way to the file.
    std::string picture = writablePath() + "shots/step3.svg";
    ASSERT_TRUE(run(parse(std::string("push ") + kDemo + "\ndialog\nsnapshot " + picture + "\n"))) << _error;
    std::ifstream file(picture);
    ASSERT_TRUE(file.good());
    std::stringstream svg;
    svg << file.rdbuf();
    EXPECT_NE(svg.str().find(">A test dialog</text>"), std::string::npos);
    // The button's text belongs to the scene under the dialog, so finding both texts proves the
    // picture holds the whole screen and not just the top layer.
    EXPECT_NE(svg.str().find(">Play</text>"), std::string::npos);
}

TEST_F(ScriptTest, ADialogFromALayoutFileShowsThatLayout) {
    ASSERT_TRUE(run(parse(std::string("dialog ") + kDemo + R"( {"greeting": "Hi"})" + "\n"))) << _error;
    host::LayoutDialog* found = nullptr;
    for (Node* child : director()->getRunningScene()->getChildren())
        if (auto* d = dynamic_cast<host::LayoutDialog*>(child)) found = d;
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->getLayout(), kDemo);
    auto* greeting = kavren::findChildById<engine::Label>(found->getContent(), "greeting");
    ASSERT_NE(greeting, nullptr);
    EXPECT_EQ(greeting->getString(), "Hi");
}

TEST_F(ScriptTest, TheKitDialogsScriptPicturesEachKitDialog) {
    host::Script script;
    std::string error;
    ASSERT_TRUE(host::loadScript(host::kKitDialogsScript, script, error)) << error;
    const std::filesystem::path before = std::filesystem::current_path();
    // The built-in script writes its pictures to relative paths, so the process moves to the
    // writable folder for the run.
    std::filesystem::current_path(writablePath());
    const bool ran = run(script);
    // The old folder is restored before the result is asserted. A failing ASSERT returns at once
    // and would leave every later test in this process working in the wrong folder.
    std::filesystem::current_path(before);
    ASSERT_TRUE(ran) << _error;
    for (const char* name : {"confirm", "bonus", "exit", "ad_tracking"}) {
        SCOPED_TRACE(name);
        std::ifstream file(writablePath() + "kitdialogs/" + name + ".svg");
        ASSERT_TRUE(file.good());
    }
    std::stringstream svg;
    // The temporary stream lives until the end of the statement, long enough to be copied. A
    // missing file leaves the text empty, and the search below then fails.
    svg << std::ifstream(writablePath() + "kitdialogs/bonus.svg").rdbuf();
    EXPECT_NE(svg.str().find(">+100</text>"), std::string::npos);
    EXPECT_EQ(kavren::DialogBase::getShowingCount(), 0);
}

TEST_F(ScriptTest, TheShellDialogsScriptPicturesEachShellDialog) {
    kavren::loadStrings();
    host::Script script;
    std::string error;
    ASSERT_TRUE(host::loadScript(host::kShellDialogsScript, script, error)) << error;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(writablePath());
    const bool ran = run(script);
    std::filesystem::current_path(before);
    ASSERT_TRUE(ran) << _error;
    for (const char* name : {"exit_game", "exit_level", "no_internet", "privacy", "about", "pause", "setting", "language"}) {
        SCOPED_TRACE(name);
        std::stringstream svg;
        svg << std::ifstream(writablePath() + "shelldialogs/" + name + ".svg").rdbuf();
        EXPECT_NE(svg.str().find("<svg"), std::string::npos);
    }
    std::stringstream svg;
    svg << std::ifstream(writablePath() + "shelldialogs/exit_level.svg").rdbuf();
    EXPECT_NE(svg.str().find(">Leave Level?</text>"), std::string::npos);
    // Every shell dialog was dismissed; what still shows is the overlay the script ends with.
    std::stringstream overlay;
    overlay << std::ifstream(writablePath() + "shelldialogs/overlay.svg").rdbuf();
    EXPECT_NE(overlay.str().find("res/bg_loading.astc"), std::string::npos);
    // The loading overlay counts as a showing dialog, which is why 1 is right here while the kit
    // dialogs script ends with 0.
    EXPECT_EQ(kavren::DialogBase::getShowingCount(), 1);
    EXPECT_NE(findTransitionLayer(), nullptr);
    const std::string out = _out.str();
    EXPECT_NE(out.find("shell dialog no_internet shown"), std::string::npos) << out;
    // The newlines on both sides make this match a complete line, so the event must be printed as
    // a note without further data.
    EXPECT_NE(out.find("\n    event No_internet_show\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\n    event About_dialog_show\n"), std::string::npos) << out;
}

TEST_F(ScriptTest, StepsPrintTheirSoundsAndDialogResults) {
    ASSERT_TRUE(run(parse("push layout/demo_screen.xml\nshelldialog exit_level\n"))) << _error;
    // The dialog just opened is the last child of the scene, as the newest one is added at the
    // end.
    auto* dialog = dynamic_cast<kavren::DialogBase*>(director()->getRunningScene()->getChildren().back());
    ASSERT_NE(dialog, nullptr);
    engine::Node* exit = kavren::findChildById(dialog->getContent(), "btn_exit");
    ASSERT_NE(exit, nullptr);
    // Here the point is given in the button's own space, half its content size, so the button does
    // the conversion and not its parent.
    const engine::Vec2 at = exit->convertToWorldSpace(engine::Vec2(exit->getContentSize().width / 2,
                                                                   exit->getContentSize().height / 2));
    // The button clicks (its sound) and the dialog reports 1; then the exit-game dialog closes
    // by an outside touch with 0.
    ASSERT_TRUE(run(parse("tap " + std::to_string(at.x) + " " + std::to_string(at.y) +
                          "\nshelldialog exit_game\ntap 2 2\n")))
        << _error;
    const std::vector<std::string> lines = printedLines();
    // Collects the notes of each line that begins with the given text: the lines directly below it
    // that are indented by four spaces, up to the first that is not. Step lines start with a
    // bracket and so end the collection.
    auto after = [&lines](const std::string& start) {
        std::vector<std::string> notes;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].rfind(start, 0) != 0) continue;
            for (size_t k = i + 1; k < lines.size() && lines[k].rfind("    ", 0) == 0; ++k) notes.push_back(lines[k]);
        }
        return notes;
    };
    // Whole lists are compared, so the order counts, with the click before the result, and any
    // additional note fails the test. The outside touch in step 3 must give a result without a
    // click sound.
    EXPECT_EQ(after("[1] tap"), (std::vector<std::string>{"    sound play sfx/click.mp3", "    exit_level result 1"}))
        << _out.str();
    EXPECT_EQ(after("[3] tap"), (std::vector<std::string>{"    exit_game result 0"})) << _out.str();
}

TEST_F(ScriptTest, GoodLinesParseIntoTheirArguments) {
    host::Script script = parse(
        "# a comment\n"
        "\n"
        "  push layout/a.xml {\"k\": \"v w\"}  \n"
        "dialog\n"
        "wait 1.5\n"
        "tap 10 20.5\n"
        "key 6\n"
        "snapshot out/x.svg\n"
        "clock -3\n");
    ASSERT_EQ(script.steps.size(), 7u);
    const host::ScriptStep& push = script.steps[0];
    EXPECT_EQ(push.line, 3);
    EXPECT_EQ(push.verb, "push");
    EXPECT_EQ(push.path, "layout/a.xml");
    // The parameters are the rest of the line after the path, with the space inside the JSON
    // string kept and those at the end of the line cut off.
    EXPECT_EQ(push.params, "{\"k\": \"v w\"}");
    EXPECT_EQ(script.steps[1].path, "");
    EXPECT_FLOAT_EQ(script.steps[2].seconds, 1.5f);
    EXPECT_FLOAT_EQ(script.steps[3].x, 10);
    EXPECT_FLOAT_EQ(script.steps[3].y, 20.5f);
    EXPECT_EQ(script.steps[4].key, 6);
    EXPECT_EQ(script.steps[5].path, "out/x.svg");
    // The clock accepts a negative number, which moves it back, unlike wait, where the error cases
    // below refuse -1.
    EXPECT_EQ(script.steps[6].number, -3);
}

struct BadLine {
    const char* text;
    const char* complaint;
};
// GoogleTest finds this by argument lookup in the struct's namespace and uses it to show the
// parameter. Without it a failing case would be listed as the raw bytes of two pointers.
void PrintTo(const BadLine& c, std::ostream* os) { *os << c.text; }

class ScriptParseErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptParseErrorTest, NamesTheLineAndWhatIsWrong) {
    const BadLine& bad = GetParam();
    host::Script script;
    // A marker to show that a failed parse leaves the caller's script alone, even though a valid
    // line was read before the bad one.
    script.name = "kept";
    std::string error;
    EXPECT_FALSE(host::parseScript("s", std::string("# first\nwait 1\n") + bad.text + "\n", script, error));
    EXPECT_NE(error.find("script s line 3"), std::string::npos) << error;
    EXPECT_NE(error.find(bad.complaint), std::string::npos) << error;
    EXPECT_EQ(script.name, "kept");
}

// Besides missing and surplus arguments, the cases mark the limits: levels start at 1, digits
// followed by a letter are no number, hours must be whole and within a range, and a setting takes
// the words true or false but not 1.
INSTANTIATE_TEST_SUITE_P(Cases, ScriptParseErrorTest,
                         ::testing::Values(BadLine{"jump 3", "unknown step \"jump\""},
                                           BadLine{"push", "push needs a layout file"},
                                           BadLine{"push layout/a.xml [1, 2]", "must be a JSON object"},
                                           BadLine{"dialog layout/a.xml {oops", "must be a JSON object"},
                                           BadLine{"wait", "wait takes one number"},
                                           BadLine{"wait -1", "wait takes one number"},
                                           BadLine{"wait soon", "wait takes one number"},
                                           BadLine{"wait 1 2", "wait takes one number"},
                                           BadLine{"tap 10", "tap takes two numbers"},
                                           BadLine{"tap x 10", "tap takes two numbers"},
                                           BadLine{"key", "key takes one key code"},
                                           BadLine{"key -6", "key takes one key code"},
                                           BadLine{"back now", "back takes no arguments"},
                                           BadLine{"background 5", "background takes no arguments"},
                                           BadLine{"foreground now", "foreground takes no arguments"},
                                           BadLine{"setlevel", "setlevel takes one level number"},
                                           BadLine{"setlevel 0", "setlevel takes one level number"},
                                           BadLine{"setlevel 3x", "setlevel takes one level number"},
                                           BadLine{"level 3", "level takes no arguments"},
                                           BadLine{"dismiss all", "dismiss takes no arguments"},
                                           BadLine{"snapshot", "snapshot takes one file name"},
                                           BadLine{"snapshot a.svg b.svg", "snapshot takes one file name"},
                                           BadLine{"kitdialog", "kitdialog takes one kit dialog name"},
                                           BadLine{"kitdialog shop", "kitdialog takes one kit dialog name"},
                                           BadLine{"kitdialog exit now", "kitdialog takes one kit dialog name"},
                                           BadLine{"shelldialog", "shelldialog takes one shell dialog name"},
                                           BadLine{"shelldialog paused", "shelldialog takes one shell dialog name"},
                                           BadLine{"shelldialog about now", "shelldialog takes one shell dialog name"},
                                           BadLine{"clock", "clock takes one whole number of hours"},
                                           BadLine{"clock 1.5", "clock takes one whole number of hours"},
                                           BadLine{"clock soon", "clock takes one whole number of hours"},
                                           BadLine{"clock 99999999", "clock takes one whole number of hours"},
                                           BadLine{"challenge 0", "challenge takes no arguments"},
                                           BadLine{"setting tutorialShown", "setting takes a preference key and true or false"},
                                           BadLine{"setting tutorialShown 1", "setting takes a preference key and true or false"},
                                           BadLine{"setting", "setting takes a preference key and true or false"},
                                           BadLine{"minievent now", "minievent takes no arguments"}));

TEST_F(ScriptTest, AStepThatCannotBeDoneStopsTheRunAndChangesNothing) {
    // A plain file stands where the snapshot case needs a folder, so creating the path fails
    // whatever rights the test runs with.
    std::string blocker = writablePath() + "a_file";
    std::ofstream(blocker) << "x";
    struct Case {
        std::string first;
        const char* complaint;
    };
    const Case cases[] = {
        {"dismiss", "no dialog is showing"},
        {"push layout/nope.xml", "layout file layout/nope.xml not found"},
        {"dialog layout/nope.xml", "layout file layout/nope.xml not found"},
        {"snapshot " + blocker + "/x.svg", "cannot write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        Scene* before = director()->getRunningScene();
        // The second step would work if it were reached, so an empty stack and no recorded state
        // prove that the run stopped at the first one.
        EXPECT_FALSE(run(parse(c.first + "\npush " + kDemo + "\n")));
        EXPECT_NE(_error.find("step 1 (line 1) \"" + c.first + "\": " + c.complaint), std::string::npos) << _error;
        EXPECT_TRUE(_seen.empty());
        EXPECT_EQ(_out.str().find("[1]"), std::string::npos);
        EXPECT_EQ(kavren::SceneStack::globalStack.size(), 0u);
        EXPECT_EQ(kavren::DialogBase::getShowingCount(), 0);
        // A scene change may take effect only after some frames. Letting a second pass before
        // comparing pointers catches a transition that was started in spite of the error.
        tick(1);
        EXPECT_EQ(director()->getRunningScene(), before);
    }
}

TEST_F(ScriptTest, TheClockStepMovesTheSystemClockEitherWay) {
    const double before = engine::Clock::systemSeconds();
    ASSERT_TRUE(run(parse("clock 5\nclock -2\n"))) << _error;
    const double moved = engine::Clock::systemSeconds() - before;
    // Five hours ahead and two back leave the clock 3 hours, or 10800 seconds, ahead. That is
    // undone before any check of the result, so the shift does not reach later tests even if the
    // assertion on the lines returns early.
    engine::Clock::setEpoch(engine::Clock::systemSeconds() - 3 * 3600);
    // One second of tolerance covers the real time that passes between the two readings.
    EXPECT_NEAR(moved, 3 * 3600, 1.0);
    const auto lines = printedLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NE(lines[1].find("[1] clock 5: the system clock moved 5 h ahead"), std::string::npos) << _out.str();
    EXPECT_NE(lines[2].find("[2] clock -2: the system clock moved 2 h back"), std::string::npos) << _out.str();
}

TEST_F(ScriptTest, ScriptsLoadByBuiltInNameOrFilePath) {
    std::string path = writablePath() + "mine.txt";
    std::ofstream(path) << "wait 0.5\n";
    host::Script script;
    std::string error;
    ASSERT_TRUE(host::loadScript(path, script, error)) << error;
    EXPECT_EQ(script.name, path);
    ASSERT_EQ(script.steps.size(), 1u);
    EXPECT_EQ(script.steps[0].verb, "wait");

    // The second name is a folder that exists, so finding something at the path is not enough: it
    // must be a file that can be read as a script.
    for (const std::string& missing : {std::string("no_such_script"), writablePath()}) {
        SCOPED_TRACE(missing);
        EXPECT_FALSE(host::loadScript(missing, script, error));
        // The list of built-in names is compared in full and in order, so adding or renaming a
        // built-in script means changing this text too.
        EXPECT_NE(error.find("no built-in script or script file named " + missing +
                             " (built-in: challenge, chest, cloudcopy, default, easteregg, kitdialogs, levels, liveevents, minievent, offer, offerskip, play, playlevel, playwidgets, shelldialogs, special, startup, update)"),
                  std::string::npos)
            << error;
    }

    std::ostringstream out;
    // An unknown name fails before anything is printed, so the output stays empty without even the
    // header line.
    EXPECT_FALSE(host::runScript("no_such_script", {}, out, error));
    EXPECT_TRUE(out.str().empty());
    ASSERT_TRUE(host::runScript(path, {}, out, error)) << error;
    EXPECT_NE(out.str().find("[1] wait 0.5: 0.50 s passed"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace engine::test
