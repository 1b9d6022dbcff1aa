// The hidden cheat mode: the quick tap run that opens the password dialog, the dialog and its
// access code, the switch it turns on, and the V stroke that sees every touch without taking it.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/label/Label.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/EditBox.h"
#include "framework/easteregg/CheatPasswordDialog.h"
#include "framework/easteregg/CheatTool.h"
#include "framework/layout/Align.h"
#include "framework/utils/Digest.h"
#include "framework/widget/FlatButton.h"
#include "framework/widget/TextField.h"
#include "framework/widget/Toast.h"
#include "tests/framework/easteregg/EasterEggFixture.h"
#include "tests/support/EditBoxInput.h"

namespace easteregg_test {
namespace {

using kavren::CheatGuestureDetector;
using kavren::CheatPasswordDialog;
using kavren::CheatTool;
using kavren::EnableGuestureDetector;

// The access code of the default build setting (a release build sets its own digest).
constexpr const char* kDefaultCode = "zk-tools";

// Drives the cheat mode with simulated touches and typed text, and reads the results from the
// scene, the preference store and the current detectors. The tap tests arm a target node through
// detectEnableGuesture and follow the count of the run. The dialog tests skip the taps, open the
// password dialog directly and watch the "cheating" preference that Save turns on. The stroke
// tests hand startMonitor a counting callback and feed it touch paths built by leg and join.
class CheatModeTest : public HiddenTapsTest {
protected:
    // A skip in SetUp keeps the test body from running. It applies to the whole fixture and to
    // CheatStrokeTest, which derives from it, so a build with another code skips the tap and
    // stroke tests too.
    void SetUp() override {
        HiddenTapsTest::SetUp();
        if (!CheatTool::isAccessCode(kDefaultCode)) GTEST_SKIP() << "the build sets another access code";
    }

    // Time passes after each tap, the last one included, so a caller that wants an exact pause
    // before its next touch must subtract `gap` from it.
    void quickTaps(const engine::Vec2& at, int times, float gap = 0.1f) {
        for (int i = 0; i < times; ++i) {
            tap(at);
            tick(gap);
        }
    }
    size_t passwordDialogs() const { return onScene<CheatPasswordDialog>().size(); }
    // Reads the stored value itself, so that a test can check the preference apart from what
    // CheatTool::isEnabled answers.
    static bool cheating() { return engine::PreferenceStore::getInstance()->getBoolForKey("cheating", false); }
    std::vector<std::string> toasts() const {
        std::vector<std::string> texts;
        for (kavren::Toast* toast : onScene<kavren::Toast>())
            if (toast->getLabel()) texts.push_back(toast->getLabel()->getString());
        return texts;
    }

    CheatPasswordDialog* openPasswordDialog() {
        auto* dialog = kavren::show<CheatPasswordDialog>();
        tick(1);
        return dialog;
    }
    // Ends with the return key but does not tap Save; a test that wants the code checked taps the
    // button itself.
    void type(CheatPasswordDialog* dialog, const std::string& text) {
        engine::ui::EditBox* box = dialog->getField()->getEditBox();
        engine::test::openEditBox(box);
        engine::test::typeText(box, text);
        engine::test::pressReturn(box);
    }
    static kavren::FlatButton* button(CheatPasswordDialog* dialog, const char* id) {
        return kavren::findChildById<kavren::FlatButton>(dialog->getContent(), id);
    }
};

// --- the access code ---

TEST_F(CheatModeTest, OnlyTheEightCharacterCodeIsAccepted) {
    struct Case {
        std::string text;
        bool accepted;
    };
    // The refused texts are near misses: one character short, one too many, other case, empty, a
    // wrong last letter. The last one passes its length, 9, to keep a trailing zero byte; built
    // from the bare literal, the string would stop at that byte and equal the accepted code.
    const Case cases[] = {
        {kDefaultCode, true},         {"zk-tool", false},  {"zk-toolsx", false}, {"ZK-TOOLS", false},
        {"", false},                  {"zk-tooln", false}, {std::string("zk-tools\0", 9), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CheatTool::isAccessCode(c.text), c.accepted);
    }
}

// Known digests tie the helper to the standard algorithm and to lower-case hex output. The
// comparison is tried on equal texts, on texts that differ in the last character and on a text
// that is the beginning of a longer one, where the lengths alone must make it false.
TEST_F(CheatModeTest, TheDigestHelperGivesTheStandardSha256) {
    EXPECT_EQ(kavren::computeSHA256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(kavren::computeSHA256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_TRUE(kavren::equalInConstantTime("abc", "abc"));
    EXPECT_FALSE(kavren::equalInConstantTime("abc", "abd"));
    EXPECT_FALSE(kavren::equalInConstantTime("abc", "abcd"));
}

// --- the tap run ---

TEST_F(CheatModeTest, ElevenQuickTapsOpenThePasswordDialog) {
    engine::Node* node = target();
    CheatTool::detectEnableGuesture(node);
    // Ten taps give a count of 9, one short of opening; the eleventh brings it to 10 and the
    // dialog appears.
    quickTaps(node->getPosition(), 10);
    EXPECT_EQ(passwordDialogs(), 0u);
    EXPECT_EQ(EnableGuestureDetector::current()->getCount(), 9);  // the first tap never counts
    quickTaps(node->getPosition(), 1);
    ASSERT_EQ(passwordDialogs(), 1u);
    EXPECT_EQ(onScene<CheatPasswordDialog>()[0]->getLocalZOrder(), kavren::kDialogZOrder);
    EXPECT_EQ(EnableGuestureDetector::current()->getCount(), 10);  // not reset
}

TEST_F(CheatModeTest, APauseOfAThirdOfASecondOrATapBesideRestartsTheRun) {
    struct Case {
        const char* name;
        float pause;             // before the breaking touch
        engine::Vec2 breakAt;    // from the node's centre
        int countAfterBreak;
    };
    // Six taps leave the count at 5, so a seventh that continues the run makes it 6 and one that
    // breaks it makes it 0. The tap beside lands 60 above the centre of a node 20 high, after a
    // pause of just 0.1 s, so its place and not its timing ends the run.
    const Case cases[] = {
        {"pause over 0.3 s", 0.32f, {0, 0}, 0},
        {"pause under 0.3 s", 0.27f, {0, 0}, 6},
        {"tap beside", 0.1f, {0, 60}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* node = target();
        CheatTool::detectEnableGuesture(node);
        quickTaps(node->getPosition(), 6, 0.05f);
        // quickTaps has already let 0.05 s pass after the sixth tap. For the first case 0.27 s
        // more makes the full 0.32 s.
        tick(c.pause - 0.05f);
        tap(node->getPosition() + c.breakAt);
        EXPECT_EQ(EnableGuestureDetector::current()->getCount(), c.countAfterBreak);
        // The detector goes with its node. This also clears the way for the next case, since a
        // detector that is still armed would be kept in place of a new one.
        node->removeFromParent();
        EXPECT_EQ(EnableGuestureDetector::current(), nullptr);
    }
}

TEST_F(CheatModeTest, TheRunIsNotArmedWhileTheModeIsOnOrTwice) {
    engine::Node* node = target();
    engine::PreferenceStore::getInstance()->setBoolForKey("cheating", true);
    EXPECT_TRUE(CheatTool::isEnabled());
    CheatTool::detectEnableGuesture(node);
    EXPECT_EQ(EnableGuestureDetector::current(), nullptr);
    // Twelve taps are one more than an armed run needs, so the missing dialog shows that nothing
    // was listening for them.
    quickTaps(node->getPosition(), 12);
    EXPECT_EQ(passwordDialogs(), 0u);

    engine::PreferenceStore::getInstance()->setBoolForKey("cheating", false);
    CheatTool::detectEnableGuesture(node);
    EnableGuestureDetector* armed = EnableGuestureDetector::current();
    ASSERT_NE(armed, nullptr);
    // Asking again with another node leaves the first detector in place, which the comparison of
    // the two pointers proves.
    CheatTool::detectEnableGuesture(target(engine::Size(40, 20), engine::Vec2(100, 100)));
    EXPECT_EQ(EnableGuestureDetector::current(), armed);
}

TEST_F(CheatModeTest, TheTapsStillReachWhatLiesBelow) {
    std::vector<std::string> heard;
    listenBelow(heard);
    engine::Node* node = target();
    CheatTool::detectEnableGuesture(node);
    quickTaps(node->getPosition(), 2);
    EXPECT_EQ(EnableGuestureDetector::current()->getCount(), 1);
    // Both taps arrive whole at a listener under the node, while the count of 1 shows that the
    // detector saw them as well.
    EXPECT_EQ(heard, (std::vector<std::string>{"began", "ended", "began", "ended"}));
}

// --- the password dialog ---

TEST_F(CheatModeTest, ThePasswordDialogsLayout) {
    CheatPasswordDialog* dialog = openPasswordDialog();
    ASSERT_NE(dialog, nullptr);
    engine::Node* box = dialog->getContent();
    const engine::Size visible = kavren::getVisibleSize();
    EXPECT_EQ(box->getContentSize(), engine::Size(662, 350));
    const engine::Rect frame = box->getBoundingBox();
    EXPECT_NEAR(frame.getMidX(), visible.width / 2, 0.01);
    // The content stands 200 above the middle of the visible area.
    EXPECT_NEAR(frame.getMidY(), visible.height / 2 + 200, 0.01);

    engine::Label* label = nullptr;
    // The label is looked up by type among the direct children; if there were several, the last
    // would be used.
    for (engine::Node* child : box->getChildren())
        if (auto* l = dynamic_cast<engine::Label*>(child)) label = l;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Password:");
    const engine::Rect labelFrame = label->getBoundingBox();
    EXPECT_NEAR(labelFrame.getMinX(), 32, 0.01);
    // Boxes are in the content's space, where y grows upwards, so 60 below the top edge of a box
    // 350 high is 290.
    EXPECT_NEAR(labelFrame.getMaxY(), 350 - 60, 0.01);

    kavren::TextField* field = dialog->getField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getContentSize(), engine::Size(600, 60));
    EXPECT_EQ(field->getEditBox()->getInputFlag(), engine::ui::EditBox::InputFlag::PASSWORD);
    const engine::Rect fieldFrame = field->getBoundingBox();
    EXPECT_NEAR(fieldFrame.getMinX(), labelFrame.getMinX(), 0.01);
    EXPECT_NEAR(fieldFrame.getMaxY(), labelFrame.getMinY(), 0.01);

    kavren::FlatButton* cancel = button(dialog, CheatPasswordDialog::kCancelId);
    kavren::FlatButton* save = button(dialog, CheatPasswordDialog::kSaveId);
    ASSERT_NE(cancel, nullptr);
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(cancel->getText(), "CANCEL");
    EXPECT_EQ(save->getText(), "SAVE");
    for (kavren::FlatButton* b : {cancel, save}) {
        EXPECT_EQ(b->getContentSize(), engine::Size(200, 88));
        EXPECT_EQ(b->getBackgroundColor(), engine::Color4B(21, 101, 192, 255));
        EXPECT_EQ(b->getClickBackgroundColor(), engine::Color4B(30, 136, 229, 255));
        EXPECT_NEAR(b->getBoundingBox().getMinY(), 64, 0.01);
    }
    // The buttons mirror each other: 65 + 200 on the left and 200 + 65 on the right leave a gap of
    // 132 in the width of 662.
    EXPECT_NEAR(cancel->getBoundingBox().getMinX(), 65, 0.01);
    EXPECT_NEAR(save->getBoundingBox().getMaxX(), 662 - 65, 0.01);
}

TEST_F(CheatModeTest, SaveWithTheCodeTurnsTheModeOnAndToasts) {
    CheatPasswordDialog* dialog = openPasswordDialog();
    type(dialog, kDefaultCode);
    tapNode(button(dialog, CheatPasswordDialog::kSaveId));
    EXPECT_TRUE(cheating());
    EXPECT_TRUE(CheatTool::isEnabled());
    EXPECT_TRUE(dialog->isDismissing());
    EXPECT_EQ(toasts(), std::vector<std::string>{"Restart to enjoy!"});
    // The switch is kept in the preference store, as after a restart.
    engine::PreferenceStore::destroyInstance();
    // With the instance destroyed, the answer has to come from a new one that loaded the stored
    // value, not from memory.
    EXPECT_TRUE(CheatTool::isEnabled());
}

TEST_F(CheatModeTest, AWrongCodeLeavesTheDialogAsItIs) {
    CheatPasswordDialog* dialog = openPasswordDialog();
    // The same dialog takes the attempts one after another, which also shows that it stays usable
    // after a refusal.
    for (const char* wrong : {"zk-tool", "zk-toolss", "zk-tooLs", ""}) {
        SCOPED_TRACE(wrong);
        // Clears what the attempt before left, so that the field holds just the text under test.
        dialog->getField()->setString("");
        type(dialog, wrong);
        tapNode(button(dialog, CheatPasswordDialog::kSaveId));
        tick(1);  // past the button's click mute
        EXPECT_FALSE(cheating());
        EXPECT_FALSE(dialog->isDismissing());
        EXPECT_TRUE(toasts().empty());
    }
    tapNode(button(dialog, CheatPasswordDialog::kCancelId));
    EXPECT_TRUE(dialog->isDismissing());
    EXPECT_FALSE(cheating());
}

// --- the V stroke ---

struct StrokeCase {
    // Also becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores.
    const char* name;
    std::vector<engine::Vec2> moves;  // from the start, in order; the last one is where it ends
    bool called;
};

// GoogleTest finds this overload by the argument's namespace, so it has to stay beside StrokeCase;
// failures then show the name of the case.
void PrintTo(const StrokeCase& c, std::ostream* os) { *os << c.name; }

// Counts from 1, so `from` itself is left out and joined legs do not repeat the corner: six steps
// of (10, -10) from the origin run from (10, -10) to (60, -60), and the next leg starts at (70,
// -50).
std::vector<engine::Vec2> leg(engine::Vec2 from, engine::Vec2 step, int steps) {
    std::vector<engine::Vec2> points;
    for (int i = 1; i <= steps; ++i) points.push_back(from + step * static_cast<float>(i));
    return points;
}
std::vector<engine::Vec2> join(std::vector<engine::Vec2> a, const std::vector<engine::Vec2>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Points are offsets from the start, with y growing upwards. In v_60 the first rising move is (70,
// -50) and the end (120, 0), a second leg of 50 by 50, which is accepted. In turn_40 the first
// rising move is (40, -50), too near the start sideways; in turn_30 it is (70, -30), too little
// below it. The leftward and down cases step back by a single unit in the middle of a leg.
const StrokeCase kStrokeCases[] = {
    // Right-down 60 x 60, then right-up 60 x 60: the turn is taken at the first rising move.
    {"v_60", join(leg({0, 0}, {10, -10}, 6), leg({60, -60}, {10, 10}, 6)), true},
    {"v_wide", join(leg({0, 0}, {20, -10}, 6), leg({120, -60}, {10, 10}, 6)), true},
    {"turn_40_right_of_the_start", join(leg({0, 0}, {10, -20}, 3), leg({30, -60}, {10, 10}, 8)), false},
    {"turn_30_below_the_start", join(leg({0, 0}, {15, -10}, 4), leg({60, -40}, {10, 10}, 8)), false},
    {"second_leg_40_up", join(leg({0, 0}, {10, -10}, 6), leg({60, -60}, {10, 8}, 5)), false},
    {"second_leg_too_flat", join(leg({0, 0}, {10, -10}, 6), leg({60, -60}, {8, 15}, 5)), false},
    {"leftward_in_first_leg", join(join(leg({0, 0}, {10, -10}, 3), leg({30, -30}, {-1, -10}, 1)),
                                   join(leg({29, -40}, {10, -10}, 3), leg({59, -70}, {10, 10}, 7))),
     false},
    {"leftward_in_second_leg", join(join(leg({0, 0}, {10, -10}, 6), leg({60, -60}, {10, 10}, 3)),
                                    join(leg({90, -30}, {-1, 10}, 1), leg({89, -20}, {10, 10}, 5))),
     false},
    {"down_in_second_leg", join(join(leg({0, 0}, {10, -10}, 6), leg({60, -60}, {10, 10}, 3)),
                                join(leg({90, -30}, {5, -1}, 1), leg({95, -31}, {10, 10}, 6))),
     false},
    {"up_first", join(leg({0, 0}, {10, 10}, 6), leg({60, 60}, {10, -10}, 6)), false},
    {"only_down", leg({0, 0}, {10, -10}, 12), false},
    {"no_move", {}, false},
};

class CheatStrokeTest : public CheatModeTest, public ::testing::WithParamInterface<StrokeCase> {};

TEST_P(CheatStrokeTest, OnlyAVCallsTheCallback) {
    const StrokeCase& c = GetParam();
    int calls = 0;
    // The callback holds a reference to the local counter, so the whole stroke has to be played
    // before this test returns.
    CheatTool::startMonitor([&calls] { ++calls; });
    const engine::Vec2 start(200, 800);
    touchBegin(start);
    for (const engine::Vec2& p : c.moves) touchMove(start + p);
    // With no moves the touch ends where it began; back() must not be called on an empty vector.
    touchEnd(c.moves.empty() ? start : start + c.moves.back());
    EXPECT_EQ(calls, c.called ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Strokes, CheatStrokeTest, ::testing::ValuesIn(kStrokeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The monitor is started before the dialog is shown, yet it still gets the touches that the dialog
// swallows.
TEST_F(CheatModeTest, TheStrokeListenerSeesTouchesFirstAndNeverTakesThem) {
    std::vector<std::string> heard;
    listenBelow(heard);
    int calls = 0;
    CheatTool::startMonitor([&calls] { ++calls; });
    // A dialog that swallows every touch stands over everything else.
    kavren::show<CheatPasswordDialog>();
    tick(1);
    touchBegin({200, 800});
    for (const engine::Vec2& p : join(leg({0, 0}, {10, -10}, 6), leg({60, -60}, {10, 10}, 6)))
        touchMove(engine::Vec2(200, 800) + p);
    // The path ends at offset (120, 0), which from (200, 800) is (320, 800).
    touchEnd({320, 800});
    EXPECT_EQ(calls, 1);
    // The end of the touch does not reset the state; it still reads as the second leg.
    EXPECT_EQ(CheatGuestureDetector::current()->getState(), CheatGuestureDetector::kSecondLeg);
    EXPECT_TRUE(heard.empty());  // the dialog took it, after the stroke listener saw it

    onScene<CheatPasswordDialog>()[0]->removeFromParent();
    // With the dialog gone the same spot is heard below, so the silence before was the dialog's
    // doing and not the stroke listener's.
    tap({200, 800});
    EXPECT_EQ(heard, (std::vector<std::string>{"began", "ended"}));
}

// A second start sends its analytics event again but keeps the existing detector and its callback.
// Code that calls startMonitor twice must not expect the later callback to run.
TEST_F(CheatModeTest, EveryStartReportsButTheFirstCallbackStays) {
    int first = 0, second = 0;
    CheatTool::startMonitor([&first] { ++first; });
    CheatGuestureDetector* detector = CheatGuestureDetector::current();
    CheatTool::startMonitor([&second] { ++second; });
    EXPECT_EQ(CheatGuestureDetector::current(), detector);
    EXPECT_EQ(eventCount("Cheat_enabled"), 2u);
    touchBegin({200, 800});
    for (const engine::Vec2& p : join(leg({0, 0}, {10, -10}, 6), leg({60, -60}, {10, 10}, 6)))
        touchMove(engine::Vec2(200, 800) + p);
    touchEnd({320, 800});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

}  // namespace
}  // namespace easteregg_test
