// The level-task panel of the result dialogs, played as the player would: the bar first shows the
// count before this level and then animates; a full cycle opens the chest with the slider, whose
// plain or video claim is taken once, claims the cycle before the coins fly, pays them with its
// way and brings the next cycle's chest with a reset bar; a cycle not full is done at once.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/AdManager.h"
#include "Classes/GameProps.h"
#include "Classes/Sounds.h"
#include "Classes/TaskManager.h"
#include "Classes/UserData.h"
#include "Classes/WinChest.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "Melvo/Classes/zkui/gift/GiftSlider.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/ProgressTimer.h"
#include "engine/sprite/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "framework/base/Kavren.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/widget/FlatButton.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SentEvents.h"

namespace {

using nlohmann::json;

// Plays the result dialogs' chest panel against the real task, coin and event code, with time
// moved on by hand through tick. A test first writes the claimed and finished counts, then makes
// the panel, since the bar text and the chest are read from those counts. It then opens the box,
// taps the slider and reads back what was sent, played and paid. The helpers count audio calls and
// collect event parameters from logs that SetUp clears, so their numbers belong to one test.
int played(Sounds::EffectType type) {
    int n = 0;
    for (const auto& call : engine::AudioEngine::getCalls()) n += call.path == Sounds::effectPath(type);
    return n;
}

// An event sent without parameters still adds a null json, so the size of the result is the number
// of times the event was sent, in sending order.
std::vector<json> sent(const std::string& name) {
    std::vector<json> found;
    for (const auto& event : stats_test::sentTo("firebase"))
        if (event.name == name) found.push_back(event.params ? *event.params : json());
    return found;
}

// A track with nothing playing has no entry, so the entry is checked before its animation is read
// and a missing animation shows up as a failed comparison, not a crash.
std::string animationOn(zkui::GiftBox* box, int track) {
    auto* entry = box->getBoxAnimation()->getSkeleton()->getCurrent(track);
    return entry ? entry->getAnimation()->getName() : "";
}

// Keeps one way for each coin change, so comparing the whole vector with a single element checks
// both the way and that the coins came in one payment.
struct CoinWays : zkui::PropChangeListener {
    void onPropChanged(const std::string&, const std::string& way) override { ways.push_back(way); }
    std::vector<std::string> ways;
};

class WinChestTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        UserData::shared()->setCurrentLevel(0, false);
        // The tasks live in a singleton that outlasts a test. Dropping them before initialize
        // keeps the counts of the previous test out of this one.
        TaskManager::shared()->gameTask = nullptr;
        TaskManager::shared()->specialTask = nullptr;
        TaskManager::shared()->initialize();
        coins = setUpDefaultPropStore();
        coins->addListener(zkui::kPropTypeCoin, &coinWays);
        // The logs are cleared last, so nothing the set-up itself sends or plays is counted by a
        // test.
        stats_test::clearSent();
        engine::AudioEngine::clearCalls();
    }
    void TearDown() override {
        // The listener is a member of the fixture while the store holds its address, so it has to
        // be taken off before the fixture is destroyed. Doing it before waitIdle also means late
        // coin changes are no longer recorded.
        coins->removeListener(zkui::kPropTypeCoin, &coinWays);
        waitIdle();
        TaskManager::shared()->gameTask = nullptr;
        TaskManager::shared()->specialTask = nullptr;
        EngineTest::TearDown();
    }

    // Read from the manager at each call and not kept, so a check after a claim looks at the task
    // the manager holds at that moment.
    GameTask* task() { return TaskManager::shared()->gameTask.get(); }
    // Claimed counts whole cycles and finished counts levels in the current one. The cases here
    // show a length of 3 with nothing claimed and 5 after one, two or three claims, so (0, 3) and
    // (2, 5) are full while (0, 2) is not. The fields are written directly and no panel is told,
    // so this comes before makePanel.
    void setTask(int claimed, int finished) {
        task()->claimed = claimed;
        task()->finished = finished;
    }
    WinChest* makePanel() {
        auto* chest = kavren::make<WinChest>(scene);
        chest->setPosition(375, 600);
        chest->setDoneCallback([this] { ++done; });
        return chest;
    }
    // The slider is looked up under the box's dim layer, not under the panel. Null means either
    // that there is no box or that no slider is shown.
    zkui::GiftSlider* sliderOf(WinChest* chest) {
        return chest->getBox() ? kavren::findChildById<zkui::GiftSlider>(chest->getBox()->getDimLayer(),
                                                                         zkui::GiftBox::kSliderName)
                               : nullptr;
    }
    std::string barText(WinChest* chest) { return chest->getTaskBar()->getLabel()->getString(); }
    float barFill(WinChest* chest) { return chest->getTaskBar()->getBarTimer()->getPercentage(); }

    engine::Scene* scene = nullptr;
    zkui::PropStore* coins = nullptr;
    CoinWays coinWays;
    // A count and not a flag, so a callback that came twice would be noticed.
    int done = 0;
};

TEST_F(WinChestTest, ThePanelHoldsTheStreamerTheGreyChestAndTheBar) {
    setTask(1, 2);
    WinChest* chest = makePanel();
    zkui::GiftBox* box = chest->getBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getParent(), chest);
    EXPECT_EQ(box->getPosition(), engine::Vec2(193, 0));
    EXPECT_EQ(box->getLocalZOrder(), 2);
    EXPECT_EQ(box->openStyle, 1);
    EXPECT_EQ(box->getBoxAnimation()->getSkeletonFile(), WinChest::kChestSkeleton);
    EXPECT_FLOAT_EQ(box->getBoxAnimation()->getScale(), 0.5f);
    EXPECT_EQ(animationOn(box, 10), "color_violet");

    zkui::ProgressBar* bar = chest->getTaskBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getContentSize(), engine::Size(386, 48));
    EXPECT_EQ(bar->getLocalZOrder(), 1);
    EXPECT_NE(bar->getParticle(), nullptr);
    EXPECT_TRUE(bar->isCascadeOpacityEnabled());

    engine::Sprite* streamer = nullptr;
    // The streamer is found by elimination: the child that is a sprite but not the progress bar.
    // The bar is ruled out by its own cast, as it may pass for a sprite too.
    for (engine::Node* child : chest->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && !dynamic_cast<zkui::ProgressBar*>(child))
            streamer = sprite;
    ASSERT_NE(streamer, nullptr);
    EXPECT_EQ(streamer->getColor(), engine::Color3B(0xE4, 0x32, 0x40));
    EXPECT_EQ(streamer->getPosition(), engine::Vec2(0, -37));
    ASSERT_EQ(streamer->getChildren().size(), 1u);
    auto* label = dynamic_cast<engine::Label*>(streamer->getChildren().front());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "REWARDS");
    // The content size leaves out the label's own scale, so the two are multiplied to get the
    // drawn width. A long translation has to shrink to 126; the extra 0.01 is for float rounding.
    EXPECT_LE(label->getContentSize().width * label->getScaleX(), 126.01f);
}

// With {0, 2} the cycle has 3 levels: the text starts at 1/3, the count before this level, and
// ends at 2/3 with the bar at 66.67. With {0, 0} there is no earlier count to show, so the text
// stays at 0/3 and no sound is played.
struct BarCase {
    int claimed, finished;
    const char* before;  // the text as the panel is made
    const char* after;   // once animated
    float fillAfter;
    int sounds;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of BarCase.
void PrintTo(const BarCase& c, std::ostream* os) { *os << c.claimed << "_" << c.finished; }

class WinChestBarTest : public WinChestTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(WinChestBarTest, TheTextShowsTheCountBeforeThisLevelThenTheBarAnimates) {
    const BarCase& c = GetParam();
    setTask(c.claimed, c.finished);
    WinChest* chest = makePanel();
    EXPECT_EQ(barText(chest), c.before);
    EXPECT_FLOAT_EQ(barFill(chest), 0) << "only the text shows the old count";

    chest->showProgressAnimationDelayed(0.5f);
    // 0.45 s is just short of the 0.5 s delay. The next tick brings the total to 0.95 s, when the
    // animation has run to its end.
    tick(0.45f);
    if (c.finished >= 1) {
        EXPECT_EQ(barText(chest), c.before) << "until the delay";
    }
    EXPECT_EQ(played(Sounds::kSfxGameDoneProgress), 0);
    tick(0.5f);
    EXPECT_EQ(barText(chest), c.after);
    // The expected fills are rounded to two decimals, such as 33.33 for a third of 100, hence the
    // tolerance.
    EXPECT_NEAR(barFill(chest), c.fillAfter, 0.01f);
    EXPECT_EQ(played(Sounds::kSfxGameDoneProgress), c.sounds);
}

INSTANTIATE_TEST_SUITE_P(Counts, WinChestBarTest,
                         ::testing::Values(BarCase{0, 0, "0/3", "0/3", 0, 0}, BarCase{0, 1, "0/3", "1/3", 33.33f, 1},
                                           BarCase{0, 2, "1/3", "2/3", 66.67f, 1},
                                           BarCase{0, 3, "2/3", "3/3", 100, 1}, BarCase{3, 4, "3/5", "4/5", 80, 1}),
                         [](const auto& info) {
                             // Gives names such as claimed_0_finished_1. GoogleTest needs them
                             // unique and made of letters, digits and underscores, so two cases
                             // may not share both counts.
                             return "claimed_" + std::to_string(info.param.claimed) + "_finished_" +
                                    std::to_string(info.param.finished);
                         });

TEST_F(WinChestTest, ACycleNotFullIsDoneAtOnceWithoutTheSlider) {
    setTask(0, 2);
    WinChest* chest = makePanel();
    chest->openBoxIfNeed();
    EXPECT_EQ(done, 1);
    // Done was already reported before any time passed. These three seconds show that no chest
    // opens late and that done is not reported again.
    tick(3);
    EXPECT_EQ(chest->getBox()->getDimLayer(), nullptr);
    EXPECT_EQ(sliderOf(chest), nullptr);
    EXPECT_TRUE(sent("Done_giftbox_show").empty());
    EXPECT_EQ(task()->claimed, 0);
    EXPECT_EQ(task()->finished, 2);
    EXPECT_EQ(done, 1);
}

TEST_F(WinChestTest, TheFirstFullCycleOpensWithTheSliderAndThePlainClaimPaysTwentyOnce) {
    UserData::shared()->setCurrentLevel(3, false);
    setTask(0, 3);
    WinChest* chest = makePanel();
    chest->showProgressAnimationDelayed(0);
    zkui::GiftBox* first = chest->getBox();
    // The claimed chest is taken out of the panel later on, and the test still asks it for its
    // parent and dim layer after that. This reference keeps it alive until then.
    engine::RefPtr<zkui::GiftBox> heldFirst(first);
    const int balance = coins->get(zkui::kPropTypeCoin);

    chest->openBoxIfNeed();
    EXPECT_EQ(done, 0);
    EXPECT_EQ(first->adPlacement, WinChest::kAdPlacement);
    // The round is the claimed count before this chest is claimed. The parentheses around the json
    // keep the preprocessor from splitting the macro's arguments at the comma inside the braces.
    EXPECT_EQ(sent("Done_giftbox_show"), std::vector<json>{(json{{"round", 0}})});
    const auto shown = sent("Ad_rewarded_session_show");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["placement"], AdManager::shared()->getUnitName(WinChest::kAdPlacement));
    EXPECT_EQ(played(Sounds::kSfxChestOpen), 1);
    // The two ticks bracket the light sound: not yet at 0.65 s after opening, played once by 0.75
    // s.
    tick(0.65f);
    EXPECT_EQ(played(Sounds::kSfxLightShow), 0);
    tick(0.1f);
    EXPECT_EQ(played(Sounds::kSfxLightShow), 1);
    tick(1.0f);
    ASSERT_NE(first->getDimLayer(), nullptr);
    EXPECT_EQ(first->getDimLayer()->getOpacity(), 216);
    EXPECT_FLOAT_EQ(first->getBoxAnimation()->getScale(), 1.0f) << "0.5, up to 0.8, back to 1.0";
    zkui::GiftSlider* slider = sliderOf(chest);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->getAmount(), 20);
    EXPECT_EQ(slider->getPlacement(), WinChest::kAdPlacement);
    EXPECT_EQ(slider->getAnimation()->getSkeletonFile(), WinChest::kSliderSkeleton);
    ASSERT_NE(chest->getCountLabel(), nullptr);
    EXPECT_EQ(chest->getCountLabel()->getString(), "20");

    tapNode(slider->getPlainButton());
    // Kept short on purpose: the claim is already recorded and its event sent, while the balance
    // is still the old one.
    tick(0.05f);
    EXPECT_EQ(sent("Done_giftbox_claim"), std::vector<json>{(json{{"round", 0}})});
    EXPECT_TRUE(sent("Done_giftbox_claim_xN").empty());
    // Claimed before the coins fly.
    EXPECT_EQ(task()->claimed, 1);
    EXPECT_EQ(task()->finished, 0);
    EXPECT_EQ(coins->get(zkui::kPropTypeCoin), balance);
    EXPECT_TRUE(TaskManager::shared()->isSpecialUnlocked());
    // Whatever calls back again, the chest is claimed once.
    first->rewardCallback(20);
    tapNode(slider->getPlainButton());
    tick(0.05f);
    EXPECT_EQ(sent("Done_giftbox_claim").size(), 1u);
    EXPECT_EQ(task()->claimed, 1);

    // About 1.4 s after the first tap the 20 coins are in the store, but the old chest has still
    // to be replaced, so done stays at 0.
    tick(1.3f);
    EXPECT_EQ(coins->get(zkui::kPropTypeCoin), balance + 20);
    EXPECT_EQ(coinWays.ways, std::vector<std::string>{zkui::kPropChangeWayFree});
    EXPECT_EQ(done, 0) << "while the coins fly";
    tick(1.5f);
    EXPECT_EQ(first->getParent(), nullptr) << "the claimed chest is dismissed";
    EXPECT_EQ(first->getDimLayer()->getParent(), nullptr);
    zkui::GiftBox* next = chest->getBox();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, first);
    EXPECT_EQ(next->getParent(), chest);
    EXPECT_EQ(animationOn(next, 12), "box_come_1");
    EXPECT_EQ(played(Sounds::kSfxChestNextRound), 1);
    // With one cycle claimed the next one needs 5 levels, where the first needed 3.
    EXPECT_EQ(barText(chest), "0/5");
    EXPECT_FLOAT_EQ(barFill(chest), 0);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(coins->get(zkui::kPropTypeCoin), balance + 20);
}

TEST_F(WinChestTest, ALaterCycleAfterTheVideoPaysTheMultipliedAmountWithWayRv) {
    setTask(2, 5);
    WinChest* chest = makePanel();
    const int balance = coins->get(zkui::kPropTypeCoin);
    chest->openBoxIfNeed();
    EXPECT_EQ(sent("Done_giftbox_show"), std::vector<json>{(json{{"round", 2}})});
    tick(2.0f);
    zkui::GiftSlider* slider = sliderOf(chest);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->getAmount(), 30);
    // The multiplier is set through the slide event itself, so the amount does not depend on where
    // the moving slider happens to be. The later 90 is 30 times this 3.
    slider->onSlideEvent(3);
    ASSERT_EQ(slider->getMultiplier(), 3);

    // A failed video leaves the slider and claims nothing.
    tapNode(slider->getMainButton());
    tick(0.6f);
    const auto clicks = sent("Ad_rewarded_video_click");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0]["round"], 2);
    // The test plays the part of the ad here: it reports the start and then the outcome, in that
    // order.
    AdManager::shared()->onRewardAdStarted();
    AdManager::shared()->notifyRewardFailed();
    tick(0.6f);
    EXPECT_TRUE(sent("Done_giftbox_claim_xN").empty());
    EXPECT_EQ(task()->claimed, 2);
    // It has to be the very same slider, not a new one, because the second try taps it through the
    // same pointer.
    ASSERT_EQ(sliderOf(chest), slider);

    tapNode(slider->getMainButton());
    tick(0.6f);
    ASSERT_EQ(sent("Ad_rewarded_video_click").size(), 2u);
    AdManager::shared()->onRewardAdStarted();
    AdManager::shared()->notifyRewardReceived();
    tick(0.05f);
    // The round is still 2 although claimed already reads 3: it names the cycle that was paid, not
    // the next one. N is the multiplier.
    EXPECT_EQ(sent("Done_giftbox_claim_xN"), std::vector<json>{(json{{"round", 2}, {"N", 3}})});
    EXPECT_TRUE(sent("Done_giftbox_claim").empty());
    EXPECT_EQ(task()->claimed, 3);
    EXPECT_EQ(task()->finished, 0);
    EXPECT_EQ(coins->get(zkui::kPropTypeCoin), balance);
    tick(0.4f);
    EXPECT_EQ(chest->getCountLabel()->getString(), "90") << "counted up from 30";
    tick(1.0f);
    EXPECT_EQ(coins->get(zkui::kPropTypeCoin), balance + 90);
    EXPECT_EQ(coinWays.ways, std::vector<std::string>{zkui::kPropChangeWayRV});
    tick(2.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(barText(chest), "0/5");
    EXPECT_EQ(TaskManager::shared()->levelTask()->claimed, 3);
}

TEST_F(WinChestTest, ThePanelLeavingWithItsChestOpenTakesTheChestAlong) {
    setTask(0, 3);
    WinChest* chest = makePanel();
    chest->openBoxIfNeed();
    tick(2.0f);
    // The dim layer hangs on the scene, not on the panel, so removing the panel would not take it
    // along by itself. The reference lets the test ask for its parent after it has gone.
    engine::RefPtr<engine::LayerColor> dim(chest->getBox()->getDimLayer());
    ASSERT_EQ(dim->getParent(), scene);
    chest->removeFromParent();
    tick(0.1f);
    EXPECT_EQ(dim->getParent(), nullptr);
    EXPECT_EQ(task()->claimed, 0) << "nothing claimed";
}

}  // namespace
