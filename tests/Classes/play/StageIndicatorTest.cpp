// The stage dots and the stage-clear dialog, as the level scene uses them at a stage clear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/AdManager.h"
#include "Classes/GameData.h"
#include "Classes/GameProps.h"
#include "Classes/StageIndicator.h"
#include "Classes/StageZindleDialog.h"
#include "Classes/UserData.h"
#include "Melvo/Classes/zkui/data/PropChangeListener.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "engine/audio/AudioEngine.h"
#include "engine/label/Label.h"
#include "engine/sprite/DrawNode.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/spine/SpineAnimation.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PuzzleContent.h"

namespace {

using nlohmann::json;

// Sets up a play state at a chosen stage, binds a StageIndicator to it, and reads back the dots,
// lines, marker and sounds. The dialog tests build on the same fixture: they move the play state
// to its next stage, open a StageZindleDialog and follow one choice through to the coins paid, the
// result reported and the dialog's removal. Buttons, reward-video events and ticks drive the flow.
// Coins, the stage number and ad state live in shared objects outside the fixture, so the order of
// setup matters.
class StageTest : public engine::test::EngineTest {
protected:
    // `stage` counts from 0, while the marker shows it from 1. It reaches the play state only
    // through UserData, so it is set before loadStage() and loadGoals(). The content has nine
    // items, enough for three stages of three.
    void level(const json& stages, int stage) {
        _puzzle = play_content::puzzleWithContent({{"stages", stages}}, play_content::itemMaps(9));
        _data = engine::adoptRef(new GameData(_puzzle.get()));
        UserData::shared()->setCurrentStage(stage);
        _data->loadStage();
        _data->loadGoals();
    }
    StageIndicator* indicator(bool animated) {
        engine::Scene* scene = runScene();
        auto* row = kavren::make<StageIndicator>(scene);
        row->bindData(_data.get(), animated);
        return row;
    }
    // Looks at direct children only, so sprites inside the marker are not counted. Keeps what
    // follows the last slash; a path without one is kept whole, because npos + 1 wraps to 0.
    static std::vector<std::string> dots(StageIndicator* row) {
        std::vector<std::string> out;
        for (engine::Node* child : row->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
                const std::string& path = sprite->getTexture()->getPath();
                out.push_back(path.substr(path.rfind('/') + 1));
            }
        return out;
    }
    // The marker's number; "" when it shows none.
    static std::string number(engine::Node* marker) {
        for (engine::Node* child : marker->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) return label->getString();
        return "";
    }
    // Counts since the last clearCalls(), so a sound played twice shows up as 2 and not merely as
    // played.
    static int played(const std::string& path) {
        int n = 0;
        for (const auto& call : engine::AudioEngine::getCalls()) n += call.path == path;
        return n;
    }

    engine::RefPtr<Puzzle> _puzzle;
    engine::RefPtr<GameData> _data;
};

TEST_F(StageTest, RowShowsDoneDotsTheGreenLineAndTheNumberedMarker) {
    level({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, 1);
    StageIndicator* row = indicator(false);
    // Three 36-unit cells and two gaps of 62.5 make 108 + 125 = 233. The middle dot is therefore
    // centred at half the width, 116.5.
    EXPECT_EQ(row->getContentSize(), engine::Size(233, 36));
    // With stage index 1, only stage 0 is done; the current stage's dot is still grey beneath the
    // marker.
    EXPECT_EQ(dots(row), (std::vector<std::string>{"stage_done.png", "stage_grey.png", "stage_grey.png"}));
    // 36-unit cells 62.5 apart.
    EXPECT_FLOAT_EQ(row->dotPosition(1, 3).x, 116.5f);
    engine::DrawNode* lines = nullptr;
    for (engine::Node* child : row->getChildren())
        if (auto* d = dynamic_cast<engine::DrawNode*>(child)) lines = d;
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->getPrimitives().size(), 2u);
    engine::Node* marker = row->getMarker();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getPosition(), engine::Vec2(116.5f, 18));
    EXPECT_FLOAT_EQ(marker->getScale(), 0.5f);
    EXPECT_EQ(number(marker), "2");
}

TEST_F(StageTest, OneStageShowsOneCentredDotWithTheMarkerAndNoLine) {
    level({{1, 2, 3}}, 0);
    StageIndicator* row = indicator(false);
    EXPECT_EQ(dots(row), (std::vector<std::string>{"stage_grey.png"}));
    // A single dot sits at half of the 233-unit row, the same spot as the middle dot of three.
    EXPECT_EQ(row->getMarker()->getPosition(), engine::Vec2(116.5f, 18));
    for (engine::Node* child : row->getChildren()) EXPECT_EQ(dynamic_cast<engine::DrawNode*>(child), nullptr);
}

TEST_F(StageTest, MarkerFliesInWithItsSoundsAndLandsHome) {
    level({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, 2);
    // Cleared before the row is bound, because binding with animation starts the sequence whose
    // sounds are counted.
    engine::AudioEngine::clearCalls();
    StageIndicator* row = indicator(true);
    engine::Node* marker = row->getMarker();
    EXPECT_FLOAT_EQ(marker->getScale(), 0);
    tick(0.17f);
    EXPECT_EQ(played("sfx/next_stage_prompt.mp3"), 1);
    EXPECT_EQ(played("sfx/next_stage_show.mp3"), 0);
    // At 1.17 s the marker has arrived over the last dot; its scale is checked only 0.4 s later,
    // when it has settled at the resting 0.5.
    tick(1.0f);
    EXPECT_EQ(played("sfx/next_stage_show.mp3"), 1);
    EXPECT_NEAR(marker->getPositionX(), row->dotPosition(2, 3).x, 1e-3);
    tick(0.4f);
    EXPECT_NEAR(marker->getScale(), 0.5f, 1e-4);
}

TEST_F(StageTest, ClearedStageTurnsTheMarkerIntoADoneDot) {
    level({{1, 2, 3}, {4, 5, 6}}, 0);
    StageIndicator* row = indicator(false);
    engine::Node* marker = row->getMarker();
    row->runStageClearAnim();
    tick(0.45f);
    // The marker grows from its resting 0.5 to full size while its look changes.
    EXPECT_NEAR(marker->getScale(), 1.0f, 1e-4);
    std::vector<std::string> looks;
    for (engine::Node* child : marker->getChildren()) {
        // The effect may still be attached at this moment, so it is skipped; what remains must be
        // exactly one sprite, the done dot.
        if (dynamic_cast<kavren::SpineAnimation*>(child)) continue;
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        ASSERT_NE(sprite, nullptr) << "the number is gone";
        looks.push_back(sprite->getTexture()->getPath());
    }
    ASSERT_EQ(looks.size(), 1u);
    EXPECT_NE(looks[0].find("stage_done.png"), std::string::npos);

    // Held, so that a new marker cannot come back at the old one's address.
    const engine::RefPtr<engine::Node> old(marker);
    // The play state advances first, since showNextStage() takes the new stage from it: index 1
    // gives the number 2.
    _data->setNextStage();
    row->showNextStage(_data.get());
    EXPECT_EQ(old->getParent(), nullptr);
    engine::Node* next = row->getMarker();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, old.get());
    EXPECT_EQ(next->getParent(), row);
    EXPECT_EQ(number(next), "2");
}

// The ways coin changes arrive by.
struct CoinWays : zkui::PropChangeListener {
    // The listener is added for coins alone, so only the way is kept. One entry per change lets a
    // test detect a double payment as well as a wrong source.
    void onPropChanged(const std::string&, const std::string& way) override { ways.push_back(way); }
    std::vector<std::string> ways;
};

// Opens the dialog after the first of three stages and waits until it can be used. Each test then
// makes its choice and compares the balance with the one at opening.
class StageDialogTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        _coins = setUpDefaultPropStore();
        // The store keeps the address of a fixture member, so TearDown() has to take the listener
        // out again before the fixture goes away.
        _coins->addListener(zkui::kPropTypeCoin, &_ways);
        level({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, 0);
        _data->setNextStage();  // the scene advances before the dialog
        engine::Scene* scene = runScene();
        _dialog = kavren::create<StageZindleDialog>(_data.get(), nullptr);
        ASSERT_NE(_dialog, nullptr);
        // Closing takes the dialog out of the scene, and tests still ask it for its parent
        // afterwards.
        _held = _dialog;
        _dialog->setCallback([this](int result) { _results.push_back(result); });
        scene->addChild(_dialog, kavren::kDialogZOrder);
        // Payments are checked as a difference from this, so the default balance can change
        // without breaking the tests.
        _start = _coins->get(zkui::kPropTypeCoin);
        tick(1.8f);  // both buttons are in
    }
    void TearDown() override {
        _coins->removeListener(zkui::kPropTypeCoin, &_ways);
        StageTest::TearDown();
    }
    // Plays the ad callbacks by hand in the order of a real run: started, completed, closed for an
    // earned reward; started, failed otherwise. No video is shown, and the dialog reacts through
    // AdManager.
    void videoEnds(bool earned) {
        AdManager* ads = AdManager::shared();
        ads->onRewardAdStarted();
        if (earned) ads->onRewardAdCompleted();
        if (earned)
            ads->onRewardAdClosed();
        else
            ads->onRewardAdFailed();
    }

    zkui::PropStore* _coins = nullptr;
    StageZindleDialog* _dialog = nullptr;
    engine::RefPtr<StageZindleDialog> _held;  // read after it has closed
    std::vector<int> _results;
    int _start = 0;
    CoinWays _ways;
};

TEST_F(StageDialogTest, ShowsTheGiftRibbonWithinItsWidth) {
    engine::Label* title = nullptr;
    // Searches the whole subtree, since the title may sit at any depth. std::function is used
    // because the lambda calls itself by name.
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
        for (engine::Node* child : node->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getString() == "DAISY\u2019S GIFT")
                title = label;
            walk(child);
        }
    };
    walk(_dialog->getInnerContent());
    ASSERT_NE(title, nullptr);
    // Content size ignores the label's own scale, so the drawn width is the product. A text 400
    // wide would need a scale of about 0.85; a short one must not be enlarged beyond 1.
    EXPECT_LE(title->getContentSize().width * title->getScale(), 340.5f);
    EXPECT_LE(title->getScale(), 1.0f);
}

TEST_F(StageDialogTest, FreeButtonPaysTenCoinsAndClosesWithResultZero) {
    ASSERT_TRUE(_dialog->getFreeButton()->isVisible());
    tapNode(_dialog->getFreeButton());
    // Hidden at once, with no tick in between, so the other reward cannot be picked while this one
    // is being paid.
    EXPECT_FALSE(_dialog->getVideoButton()->isVisible());
    tick(3.0f);
    EXPECT_EQ(_coins->get(zkui::kPropTypeCoin), _start + 10);
    EXPECT_EQ(_results, (std::vector<int>{0}));
    EXPECT_EQ(_ways.ways, (std::vector<std::string>{"free"}));
    EXPECT_EQ(_dialog->getParent(), nullptr) << "closed after paying";
}

TEST_F(StageDialogTest, VideoRewardCountsUpAndPaysAHundredWithResultOne) {
    tapNode(_dialog->getVideoButton());
    EXPECT_TRUE(_dialog->isBusy());
    EXPECT_EQ(AdManager::shared()->getPlacement(), 9);
    videoEnds(true);
    // The count has reached its final value before the payment is checked, which needs the further
    // 3 s.
    tick(0.4f);
    auto* count = kavren::findChildById<engine::Label>(_dialog->getInnerContent(), "countLabel");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "100");
    tick(3.0f);
    EXPECT_EQ(_coins->get(zkui::kPropTypeCoin), _start + 100);
    EXPECT_EQ(_results, (std::vector<int>{1}));
    EXPECT_EQ(_ways.ways, (std::vector<std::string>{"rv"}));
}

TEST_F(StageDialogTest, FailedVideoBringsTheButtonsBackAndFreeStillPays) {
    tapNode(_dialog->getVideoButton());
    videoEnds(false);
    // The buttons are back as soon as the failure is reported, without a tick, and the dialog is
    // no longer busy.
    EXPECT_TRUE(_dialog->getFreeButton()->isVisible());
    EXPECT_TRUE(_dialog->getVideoButton()->isVisible());
    EXPECT_FALSE(_dialog->isBusy());
    tick(0.6f);  // past the button's click guard
    tapNode(_dialog->getFreeButton());
    tick(3.0f);
    EXPECT_EQ(_coins->get(zkui::kPropTypeCoin), _start + 10);
    // Only the free choice reports a result; the failed video adds neither a result nor coins.
    EXPECT_EQ(_results, (std::vector<int>{0}));
}

TEST_F(StageDialogTest, SecondChoiceAndSecondPaymentPayNothing) {
    // The first choice decides. The other button, a direct showReward() and a completed video
    // follow before any time passes, and none may add to the 10 coins or report a second result.
    tapNode(_dialog->getFreeButton());
    tapNode(_dialog->getVideoButton());
    _dialog->showReward(100);
    videoEnds(true);
    tick(3.0f);
    EXPECT_EQ(_coins->get(zkui::kPropTypeCoin), _start + 10);
    EXPECT_EQ(_results, (std::vector<int>{0}));
}

}  // namespace
