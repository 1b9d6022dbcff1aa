// The level-play script steps away from a level: bad lines fail at parse time with what each step
// takes; on a scene that is not a level each step that needs one stops the run with a clear
// message; press finds a node by name in the top dialog before the scene, refuses a hidden one,
// and its tap reaches the node; ads fail turns the next rewarded video into a failure (through
// the ad natives, as the phone reports it) and the one after is watched again.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Classes/AdManager.h"
#include "engine/base/Director.h"
#include "framework/ads/AdListener.h"
#include "framework/base/Kavren.h"
#include "framework/dialog/DialogBase.h"
#include "framework/scene/SceneStack.h"
#include "framework/widget/FlatButton.h"
#include "host/AdStandIn.h"
#include "host/LayoutScene.h"
#include "host/LevelPlaySteps.h"
#include "host/Script.h"
#include "tests/host/StepsFixture.h"

namespace engine::test {
namespace {

using LevelPlayStepsTest = StepsTest;

TEST_F(LevelPlayStepsTest, BadLevelPlayLinesFailAtParseTime) {
    struct Case {
        const char* line;
        const char* why;
    };
    const Case cases[] = {
        {"find 2", "find takes no arguments"},
        {"miss here", "miss takes no arguments"},
        {"pinch", "pinch takes one zoom factor from 0.25 to 4"},
        {"pinch wide", "pinch takes one zoom factor"},
        {"pinch 0.2", "pinch takes one zoom factor"},
        {"pinch 4.5", "pinch takes one zoom factor"},
        {"pinch 1.5x", "pinch takes one zoom factor"},
        {"pinch nan", "pinch takes one zoom factor"},
        {"press", "press takes one node name"},
        {"press btn_a btn_b", "press takes one node name"},
        {"ads", "ads takes the word fail"},
        {"ads watch", "ads takes the word fail"},
        {"tutorial now", "tutorial takes no arguments"},
        {"clearlevel 3", "clearlevel takes no arguments"},
        {"coins 100", "coins takes no arguments"},
        {"eventitem 1", "eventitem takes no arguments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        host::Script script;
        std::string error;
        EXPECT_FALSE(host::parseScript("test", c.line, script, error));
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
    host::Script script;
    std::string error;
    ASSERT_TRUE(host::parseScript("test", "pinch 1.5\npinch 0.25\npress btn_hint\nads fail\n", script, error)) << error;
    EXPECT_FLOAT_EQ(script.steps[0].factor, 1.5f);
    EXPECT_FLOAT_EQ(script.steps[1].factor, 0.25f);
    EXPECT_EQ(script.steps[2].path, "btn_hint");
}

TEST_F(LevelPlayStepsTest, StepsThatNeedALevelSceneStopTheRunWithoutOne) {
    for (const char* line : {"find", "miss", "pinch 1.5", "tutorial", "clearlevel", "eventitem"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(run(std::string("wait 0.1\n") + line + "\nwait 0.1\n"));
        EXPECT_NE(_error.find(std::string("step 2 (line 2) \"") + line + "\": no level scene is running"),
                  std::string::npos)
            << _error;
        EXPECT_EQ(_out.str().find("[3]"), std::string::npos) << _out.str();
    }
}

TEST_F(LevelPlayStepsTest, PressTapsTheNamedNodeOfTheTopDialogFirst) {
    int sceneClicks = 0, dialogClicks = 0;
    auto* button = kavren::make<kavren::FlatButton>(kavren::getCurrentScene(), "game/btn_pause");
    ASSERT_NE(button, nullptr);
    button->setName("btn_go");
    button->setPosition(200, 300);
    button->setCallBack([&] { ++sceneClicks; });
    ASSERT_TRUE(run("press btn_go\n")) << _error;
    EXPECT_EQ(sceneClicks, 1);
    EXPECT_NE(_out.str().find("[1] press btn_go: btn_go pressed at (200, 300)"), std::string::npos) << _out.str();

    // A dialog over the scene holding a node of the same name: its node is the one pressed.
    ASSERT_TRUE(run("dialog\n")) << _error;
    kavren::DialogBase* dialog = host::topDialog();
    ASSERT_NE(dialog, nullptr);
    auto* inDialog = kavren::make<kavren::FlatButton>(dialog, "game/btn_pause");
    ASSERT_NE(inDialog, nullptr);
    inDialog->setName("btn_go");
    inDialog->setPosition(400, 600);
    inDialog->setCallBack([&] { ++dialogClicks; });
    ASSERT_TRUE(run("press btn_go\n")) << _error;
    EXPECT_EQ(dialogClicks, 1);
    EXPECT_EQ(sceneClicks, 1);

    inDialog->setVisible(false);
    EXPECT_FALSE(run("press btn_go\n"));
    EXPECT_NE(_error.find("the node btn_go is hidden"), std::string::npos) << _error;
    EXPECT_FALSE(run("press btn_nowhere\n"));
    EXPECT_NE(_error.find("no node named btn_nowhere in the top dialog or the running scene"), std::string::npos)
        << _error;
}

// Hears the outcomes of rewarded videos as a screen does.
struct RewardEar : kavren::exp::AdListener {
    std::vector<std::string> heard;
    void onRewardReceived(int placement) override { heard.push_back("reward " + std::to_string(placement)); }
    void onRewardFailed(int placement) override { heard.push_back("failed " + std::to_string(placement)); }
};

TEST_F(LevelPlayStepsTest, RewardedVideosAreWatchedToTheEndUnlessAdsFailComesFirst) {
    host::installAdAnswers();
    RewardEar ear;
    AdManager::shared()->addAdListener(&ear);
    ASSERT_TRUE(AdManager::shared()->isReady(8));
    AdManager::shared()->showRewarded(8, nullptr);
    EXPECT_TRUE(ear.heard.empty());  // the phone answers in later frames
    tick(0.1f);
    ASSERT_TRUE(run("ads fail\n")) << _error;
    // What the ad side did comes under the next step's line.
    EXPECT_NE(_out.str().find("[1] ads fail: the next rewarded video fails"), std::string::npos) << _out.str();
    EXPECT_NE(_out.str().find("\n    rewarded video 8 (hint) watched to the end\n"), std::string::npos) << _out.str();
    AdManager::shared()->showRewarded(7, nullptr);
    tick(0.1f);
    AdManager::shared()->showRewarded(9, nullptr);
    tick(0.1f);
    AdManager::shared()->removeAdListener(&ear);
    EXPECT_EQ(ear.heard, (std::vector<std::string>{"reward 8", "failed 7", "reward 9"}));
    EXPECT_EQ(host::takeAdNotes(),
              (std::vector<std::string>{"rewarded video 7 (revive) failed to show",
                                        "rewarded video 9 (stage_rv) watched to the end"}));
    // Interstitials are never loaded.
    EXPECT_FALSE(AdManager::shared()->isReady(3));
}

}  // namespace
}  // namespace engine::test
