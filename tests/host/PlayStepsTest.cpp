// The play widgets' script steps: the loading overlay, the hint button with its coin balance and
// flash, the hearts counter and its losses and returns; bad lines fail at parse time; and the
// layout of the built-in "playwidgets" script holds the dog of every place.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/Daisy.h"
#include "Classes/HintButton.h"
#include "Classes/ZindleHpWidget.h"
#include "Classes/ZindleTransitionLayer.h"
#include "framework/base/Kavren.h"
#include "framework/scene/SceneStack.h"
#include "host/LayoutScene.h"
#include "host/PlaySteps.h"
#include "host/Script.h"
#include "tests/host/StepsFixture.h"

namespace engine::test {
namespace {

using PlayStepsTest = StepsTest;

// Runs the step twice in one script, so the count of one also proves that a second overlay line
// reuses or replaces the first instead of stacking another.
TEST_F(PlayStepsTest, TheOverlayStepShowsOneLoadingOverlay) {
    ASSERT_TRUE(run("overlay\noverlay\n")) << _error;
    ZindleTransitionLayer* overlay = findTransitionLayer();
    ASSERT_NE(overlay, nullptr);
    int overlays = 0;
    // Each cast that succeeds adds true, which counts as 1, so the sum is the number of overlays
    // directly under the scene. Looking up a single overlay would not notice a duplicate.
    for (Node* child : kavren::getCurrentScene()->getChildren()) overlays += dynamic_cast<ZindleTransitionLayer*>(child) != nullptr;
    EXPECT_EQ(overlays, 1);
    EXPECT_NE(_out.str().find("[1] overlay: loading overlay shown"), std::string::npos) << _out.str();
    // "dismiss" takes the overlay, the dialog on top.
    ASSERT_TRUE(run("dismiss\n")) << _error;
    EXPECT_EQ(findTransitionLayer(), nullptr);
}

TEST_F(PlayStepsTest, TheHintStepsSetTheBalanceShowTheButtonOnceAndFlashIt) {
    ASSERT_TRUE(run("hint 250\nhint 40\n")) << _error;
    auto* button = onScene<HintButton>(host::kHostHintName);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getPriceLabel()->getString(), "AD");
    EXPECT_NE(_out.str().find("250 coins, hint button shows \"100\""), std::string::npos) << _out.str();
    EXPECT_NE(_out.str().find("40 coins, hint button shows \"AD\""), std::string::npos) << _out.str();
    // The count taken before the flash is the baseline: the flash adds two children, and they must
    // be gone again after the 7 second wait. A flash that left its parts behind would make the
    // button grow with each use.
    const size_t parts = button->getChildrenCount();
    ASSERT_TRUE(run("hint flash\n")) << _error;
    EXPECT_EQ(button->getChildrenCount(), parts + 2);
    ASSERT_TRUE(run("wait 7\n")) << _error;
    EXPECT_EQ(button->getChildrenCount(), parts);
}

TEST_F(PlayStepsTest, TheHeartsStepsShowLoseAndReviveHearts) {
    // The number after lose is the count that remains, not the count taken away: from 5 hearts,
    // "lose 4" must read 4, where a subtraction would give 1. The short wait lets the change reach
    // the label before it is read.
    ASSERT_TRUE(run("hearts 5\nhearts lose 4\nwait 0.5\n")) << _error;
    auto* hearts = onScene<ZindleHpWidget>(host::kHostHeartsName);
    ASSERT_NE(hearts, nullptr);
    EXPECT_EQ(hearts->getCountLabel()->getString(), "4");
    // The last line sets the count outright, so 2 must replace the revived 5. The widget pointer
    // found earlier is used again here, which relies on all these steps changing one widget and
    // not building a new one.
    ASSERT_TRUE(run("hearts revive 5\nwait 0.5\nhearts 2\n")) << _error;
    EXPECT_EQ(hearts->getCountLabel()->getString(), "2");
}

// Both lines are well formed, as the tests above run the same verbs with success. They fail only
// because no earlier step has shown the widget they act on.
TEST_F(PlayStepsTest, ActingOnAWidgetThatIsNotShownStopsTheRun) {
    EXPECT_FALSE(run("hint flash\n"));
    EXPECT_NE(_error.find("there is no hint button to flash"), std::string::npos) << _error;
    EXPECT_FALSE(run("hearts lose 3\n"));
    EXPECT_NE(_error.find("there is no hearts counter"), std::string::npos) << _error;
}

TEST_F(PlayStepsTest, BadPlayLinesFailAtParseTime) {
    struct Case {
        const char* line;
        const char* why;
    };
    // The cases cover a missing number, a negative one, a word, one too large for a 32-bit
    // integer, a third digit for hearts, an unknown action and a surplus argument. All faults of
    // one verb share one message, so the message is matched by what the verb expects.
    const Case cases[] = {
        {"overlay now", "overlay takes no arguments"},
        {"hint", "hint takes a coin balance"},
        {"hint -5", "hint takes a coin balance"},
        {"hint lots", "hint takes a coin balance"},
        {"hint 99999999999", "hint takes a coin balance"},
        {"hearts", "hearts takes a number of hearts"},
        {"hearts 100", "hearts takes a number of hearts"},
        {"hearts lose", "hearts takes a number of hearts"},
        {"hearts gain 3", "hearts takes a number of hearts"},
        {"hearts revive 3 4", "hearts takes a number of hearts"},
    };
    for (const Case& c : cases) {
        // Script and error are fresh for each case, so a message left from the case before cannot
        // satisfy the check.
        host::Script script;
        std::string error;
        EXPECT_FALSE(host::parseScript("test", c.line, script, error)) << c.line;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.line << ": " << error;
    }
}

TEST_F(PlayStepsTest, ThePlayWidgetsLayoutMakesTheDogOfEveryPlace) {
    host::Script script;
    std::string error;
    ASSERT_TRUE(host::loadScript(host::kPlayWidgetsScript, script, error)) << error;
    ASSERT_FALSE(script.steps.empty());
    // Ties the layout pushed below to the one the built-in script opens; without this the test
    // could go on checking a layout the script no longer uses.
    EXPECT_EQ(script.steps[0].text, std::string("push ") + host::kPlayWidgetsLayout);
    ASSERT_TRUE(run(std::string("push ") + host::kPlayWidgetsLayout + "\n")) << _error;
    std::vector<Daisy::Place> places;
    // Only direct children of the layout's root are searched, so a dog nested deeper in the layout
    // would count as missing.
    for (Node* child : kavren::getCurrentScene()->getChildren().at(0)->getChildren())
        if (auto* dog = dynamic_cast<Daisy*>(child)) places.push_back(dog->getPlace());
    // Walks the enum by number, so a place added between these two ends is demanded from the
    // layout at once, while one added after the last is not covered until the bound moves.
    for (int p = Daisy::kPlaceLoading; p <= Daisy::kPlaceSpecialRepeatPlay; ++p) {
        if (p == Daisy::kPlaceTutorial) continue;  // no layout text names it
        EXPECT_NE(std::find(places.begin(), places.end(), static_cast<Daisy::Place>(p)), places.end()) << "place " << p;
    }
}

}  // namespace
}  // namespace engine::test
