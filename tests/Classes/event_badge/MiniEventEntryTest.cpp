// The mini-event badge: collecting found items, paying a reached step as a gift box or as coins,
// the next step after a payout, and when the host is called back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/AdManager.h"
#include "Classes/GameProps.h"
#include "Classes/MiniEvent.h"
#include "Classes/MiniEventEntry.h"
#include "Classes/MiniEventManager.h"
#include "Classes/UserData.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "Melvo/Classes/zkui/gift/GiftBox.h"
#include "Melvo/Classes/zkui/gift/GiftSlider.h"
#include "Melvo/Classes/zkui/widget/ProgressBar.h"
#include "engine/audio/AudioEngine.h"
#include "engine/label/Label.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Scene.h"
#include "engine/spine/AnimationState.h"
#include "framework/base/Kavren.h"
#include "framework/layout/Align.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/strings/StringTables.h"
#include "framework/widget/FlatButton.h"
#include "tests/Classes/event_badge/EventSteps.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SentEvents.h"

namespace {

using engine::Node;
using engine::Vec2;

// Stores one entry per coin notification and ignores the property name, so comparing `ways` with a
// one-element list checks the source of a payment and also that it was made a single time.
struct CoinWays : zkui::PropChangeListener {
    void onPropChanged(const std::string&, const std::string& way) override { ways.push_back(way); }
    std::vector<std::string> ways;
};

using event_test::all;
using event_test::step;

// A null spine, a missing skeleton and an empty track all give an empty string, so a caller can
// compare the result without checking for null first.
std::string trackAnimation(kavren::SpineAnimation* spine, int track) {
    if (!spine || !spine->getSkeleton()) return "";
    const engine::spine::TrackEntry* entry = spine->getSkeleton()->getCurrent(track);
    return entry && entry->getAnimation() ? entry->getAnimation()->getName() : "";
}

// Copies the matching events in the order they were sent, so index 0 is the oldest since the last
// stats_test::clearSent(). Tests that expect an exact size depend on that clearing.
std::vector<stats_test::Sent> named(const std::string& name) {
    std::vector<stats_test::Sent> found;
    for (const auto& sent : stats_test::sentTo("firebase"))
        if (sent.name == name) found.push_back(sent);
    return found;
}

// Every test starts with a running scene, a prop store whose coin changes land in `_ways`, and no
// event of its own. A test calls event() before badge(), because the badge cannot be created
// without an active event.
class MiniEventEntryTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        kavren::loadStrings();
        // Level 12 is past the unlock level; InitNeedsAnActiveEvent drops to 9 to get below it.
        UserData::shared()->setCurrentLevel(12, false);
        _coins = setUpDefaultPropStore();
        _coins->addListener(zkui::kPropTypeCoin, &_ways);
        _scene = runScene();
        // Recorded statistics and audio calls are dropped last, so whatever the set-up itself
        // caused is not counted by a test.
        stats_test::clearSent();
        engine::AudioEngine::clearCalls();
    }
    // The store holds the address of `_ways`, a member of this fixture, so the listener has to go
    // before the fixture does. The manager is shared between tests, so its active event is cleared
    // too, and waitIdle() runs before the base class takes the engine down.
    void TearDown() override {
        _coins->removeListener(zkui::kPropTypeCoin, &_ways);
        MiniEventManager::shared()->setActiveEvent(nullptr);
        waitIdle();
        EngineTest::TearDown();
    }

    // A running event with these steps and this many items already found.
    MiniEvent* event(std::vector<MiniEventReward> steps, int found = 0) {
        // The fixture's reference keeps the event alive while the test runs. A further call
        // replaces that reference, so a pointer returned earlier should not be used after it.
        _event = event_test::holdEvent(std::move(steps), found);
        return _event.get();
    }
    // Returns null when the badge refuses to initialise, which is why callers assert on it. The
    // dim setting is made here, ahead of any collect() call that could start a payout.
    MiniEventEntry* badge(bool dim = false) {
        auto* entry = kavren::make<MiniEventEntry>(_scene);
        if (!entry) return nullptr;
        entry->setPosition(800, 1900);
        entry->setDimOnReward(dim);
        return entry;
    }
    // Collects and counts the host's callbacks.
    void collect(MiniEventEntry* entry, int count, float delay = 0.3f) {
        // The callback captures the fixture and adds to `_done`, so a callback that comes twice
        // shows as 2 and one that never comes as 0.
        entry->collectItems(count, delay, Vec2(540, 1300), [this] { ++_done; });
    }
    int coins() const { return _coins->get(zkui::kPropTypeCoin); }
    // Searches from the scene by name, so the box is found wherever it currently hangs. With
    // several boxes of that name the first one found is returned, with none a null pointer.
    zkui::GiftBox* giftBox() const {
        auto found = all<zkui::GiftBox>(_scene, MiniEventEntry::kGiftBoxName);
        return found.empty() ? nullptr : found.front();
    }
    zkui::GiftSlider* slider() const {
        auto found = all<zkui::GiftSlider>(_scene, zkui::GiftBox::kSliderName);
        return found.empty() ? nullptr : found.front();
    }
    kavren::FlatButton* claimButton() const {
        auto found = all<kavren::FlatButton>(_scene, MiniEventEntry::kClaimButtonName);
        return found.empty() ? nullptr : found.front();
    }

    engine::Scene* _scene = nullptr;
    engine::RefPtr<MiniEvent> _event;
    zkui::PropStore* _coins = nullptr;
    CoinWays _ways;
    // Counts host callbacks over the whole test. Tests that run several cases on one fixture set
    // it back to 0 before each case.
    int _done = 0;
};

TEST_F(MiniEventEntryTest, InitNeedsAnActiveEvent) {
    EXPECT_EQ(kavren::create<MiniEventEntry>(), nullptr) << "no event";
    UserData::shared()->setCurrentLevel(9, false);
    // Lets the manager choose an event again for the lowered level; the level change by itself is
    // not relied on to do that.
    MiniEventManager::shared()->checkState();
    EXPECT_EQ(kavren::create<MiniEventEntry>(), nullptr) << "below the unlock level the rotation has none";
    // The level is still 9 here, so an event set directly is enough: the badge asks for an active
    // event and not for the level.
    event({step(10, 0, 50)});
    EXPECT_NE(kavren::create<MiniEventEntry>(), nullptr);
}

// A step is given as its total item count, a gift box flag and its coins. The totals run over the
// whole event, while the bar shows the distance from the previous step to the current one.
TEST_F(MiniEventEntryTest, TheBadgeShowsTheCurrentStepAndItsReward) {
    struct Case {
        const char* name;
        std::vector<MiniEventReward> steps;
        int found;
        int goal, progress;
        bool giftBox;
        const char* colour;
    } cases[] = {
        {"a coin step", {step(10, 0, 50)}, 4, 10, 4, false, ""},
        {"a gift box, the first of the event", {step(10, 1, 50)}, 4, 10, 4, true, "color_orange"},
        {"the second gift box, measured from the step before",
         {step(5, 1, 50), step(15, 1, 80)},
         0,
         10,
         2,
         true,
         "color_pink"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MiniEvent* e = event(c.steps, c.found);
        if (c.steps.size() > 1) {
            // The items are added first, so the step is reached when it is claimed. With steps at
            // 5 and 15 and 7 items found, the bar's goal is 15 - 5 = 10 and its progress 7 - 5 =
            // 2.
            e->addFoundCount(7);
            e->onRewardClaimed();
        }
        MiniEventEntry* entry = badge();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->getName(), MiniEventEntry::kName);
        EXPECT_EQ(entry->getContentSize(), engine::Size(104, 104));
        ASSERT_NE(entry->getProgressBar(), nullptr);
        EXPECT_EQ(entry->getProgressBar()->getMaxValue(), c.goal);
        EXPECT_EQ(entry->getProgressBar()->getTargetValue(), c.progress);
        Node* holder = kavren::findChildById(entry, MiniEventEntry::kRewardNodeId);
        ASSERT_NE(holder, nullptr);
        // The coin sprite is looked up and used in every case, so it has to exist on a gift box
        // step as well, where it is merely hidden.
        EXPECT_EQ(kavren::findChildById(holder, MiniEventEntry::kCoinSpriteId)->isVisible(), !c.giftBox);
        auto* box = kavren::findChildById<zkui::GiftBox>(holder, MiniEventEntry::kGiftBoxName);
        EXPECT_EQ(box != nullptr, c.giftBox);
        // The colour runs on track 11 of the box's animation. It depends on how many gift box
        // steps came before: orange for the first one, pink for the second.
        if (box) {
            EXPECT_EQ(trackAnimation(box->getBoxAnimation(), 11), c.colour);
        }
        entry->removeFromParent();
    }
}

TEST_F(MiniEventEntryTest, CollectingAddsAtMostThreeItemsAndFliesEachIntoTheBadge) {
    struct Case {
        // `count` is what the host asks for, `added` what the event may gain: 5 is cut to 3, and
        // both 0 and -2 add nothing.
        int count;
        int added;
    } cases[] = {{5, 3}, {2, 2}, {1, 1}, {0, 0}, {-2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        MiniEvent* e = event({step(100, 0, 50)}, 10);
        MiniEventEntry* entry = badge();
        ASSERT_NE(entry, nullptr);
        _done = 0;
        collect(entry, c.count);
        // Checked before any tick, so the new total is already in the event while the items have
        // yet to fly. Leaving the dialog during the flight cannot lose them.
        EXPECT_EQ(e->getCollected(), 10 + c.added) << "saved before the flight";
        auto flying = all<Node>(_scene, MiniEventEntry::kFlyingItemName);
        EXPECT_EQ(flying.size(), static_cast<size_t>(c.added));
        for (Node* item : flying) {
            // The items hang on the scene and not on the badge, so their path and their drawing
            // order do not depend on the badge's own layer.
            EXPECT_EQ(item->getParent(), _scene);
            EXPECT_EQ(item->getLocalZOrder(), MiniEventEntry::kItemZOrder);
        }
        // For three items the first wait ends at 0.3 + 0.2 + 1.69 = 2.19 s, just before the last
        // landing at 2.201 s, and the next 0.05 s goes past it. The remaining 2.6 s leave room for
        // the bar and the callback.
        if (c.added > 0) {
            // The last item starts 0.1 s after the one before and lands 1.701 s after its start.
            tick(0.3f + 0.1f * (c.added - 1) + 1.69f);
            EXPECT_FALSE(all<Node>(_scene, MiniEventEntry::kFlyingItemName).empty()) << "still flying";
            tick(0.05f);
            EXPECT_TRUE(all<Node>(_scene, MiniEventEntry::kFlyingItemName).empty()) << "landed and gone";
            tick(2.6f);
        } else {
            // Nothing flies, so a wait slightly longer than the 0.3 s delay is enough for the
            // callback.
            tick(0.35f);
        }
        EXPECT_EQ(entry->getProgressBar()->getTargetValue(), 10 + c.added) << "the bar moves to progress + n";
        EXPECT_EQ(_done, 1) << "no step reached: straight back to the host";
        EXPECT_TRUE(named("Evt_rewards").empty());
        entry->removeFromParent();
        // Time for anything the removed badge left running to finish before the next case puts a
        // new badge on the scene.
        tick(1);
    }
}

TEST_F(MiniEventEntryTest, WithoutAStepTheHostIsCalledBackAfterTheFlight) {
    event({step(100, 0, 50)});
    MiniEventEntry* entry = badge();
    ASSERT_NE(entry, nullptr);
    collect(entry, 2, 0.3f);
    // The callback for two items is due at 0.3 + 2.567 = 2.867 s. The checks at 2.85 s and 2.90 s
    // enclose it, so a change to the flight's length shows up here.
    tick(0.3f + 2.55f);
    EXPECT_EQ(_done, 0);
    tick(0.05f);
    EXPECT_EQ(_done, 1) << "delay + 2.567 s";

    MiniEventEntry* second = badge();
    // The event now holds 2 of 100 items, so still no step is reached. The callback must fall
    // between 0.29 s and 0.34 s, which means the flight time is skipped when nothing is added.
    collect(second, 0, 0.3f);
    tick(0.29f);
    EXPECT_EQ(_done, 1);
    tick(0.05f);
    EXPECT_EQ(_done, 2) << "no items: after the delay alone";
}

TEST_F(MiniEventEntryTest, NoItemsStillPayAPendingStepAndOneStepIsPaidPerCall) {
    // Three items reach the steps at 2 and at 3 but not the one at 50, so two payouts are pending
    // from the start.
    MiniEvent* e = event({step(2, 0, 50), step(3, 0, 70), step(50, 0, 90)}, 3);
    ASSERT_TRUE(e->hasReward());
    MiniEventEntry* entry = badge();
    ASSERT_NE(entry, nullptr);
    collect(entry, 0);
    tick(0.31f);
    // The claim is recorded when the payout starts, before the button is tapped. The tap only
    // brings the coins and, later, the callback.
    EXPECT_EQ(e->getClaimedSteps(), 1) << "the reached first step is paid";
    EXPECT_TRUE(e->hasReward()) << "the second is reached too but waits for the next call";
    ASSERT_NE(claimButton(), nullptr);
    tick(1);
    tapNode(claimButton());
    tick(5);
    EXPECT_EQ(_done, 1);
    // Five seconds after the tap the count is still 1: finishing one payout does not start the
    // next, although the second step is reached as well.
    EXPECT_EQ(e->getClaimedSteps(), 1);

    entry->removeFromParent();
    MiniEventEntry* next = badge();
    collect(next, 0);
    tick(0.31f);
    EXPECT_EQ(e->getClaimedSteps(), 2);
    const auto rounds = named("Evt_rewards");
    ASSERT_EQ(rounds.size(), 2u);
    // The default of 0 matches no expected round, so a missing "round" value fails the check as a
    // wrong one would.
    EXPECT_EQ(rounds[0].params->value("round", 0), 1) << "the 1-based step being paid";
    EXPECT_EQ(rounds[1].params->value("round", 0), 2);
}

TEST_F(MiniEventEntryTest, AGiftBoxStepPaysTheSlidersAmountAfterAVideoOrThePlainOne) {
    struct Case {
        const char* name;
        bool video;
        int paid;
        const char* way;
    } cases[] = {{"video at rate 3", true, 150, zkui::kPropChangeWayRV},
                 {"plain", false, 50, zkui::kPropChangeWayFree}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The checks below expect exactly one event of each name and one coin change, so records
        // from the previous case have to go first.
        stats_test::clearSent();
        _ways.ways.clear();
        _done = 0;
        // One item reaches the first step, which is claimed by hand; two more make 3 and reach the
        // gift box step. That separates the two counters: the payout is round 2 of all steps but
        // round 1 of the gift boxes.
        MiniEvent* e = event({step(1, 0, 10), step(3, 1, 50), step(40, 0, 60)}, 1);
        e->onRewardClaimed();
        e->addFoundCount(2);
        MiniEventEntry* entry = badge();
        ASSERT_NE(entry, nullptr);
        collect(entry, 0);
        tick(0.31f);
        EXPECT_EQ(e->getClaimedSteps(), 2) << "stored before any animation";
        ASSERT_EQ(named("Evt_rewards").size(), 1u);
        EXPECT_EQ(named("Evt_rewards")[0].params->value("round", 0), 2);
        const auto shown = named("Evt_rewards_giftbox_show");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].params->value("round", 0), 1) << "the event's first gift box";
        const auto offered = named("Ad_rewarded_session_show");
        ASSERT_EQ(offered.size(), 1u);
        EXPECT_EQ(offered[0].params->value("placement", ""), "Evt_giftbox");

        zkui::GiftBox* box = giftBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->adPlacement, MiniEventEntry::kAdPlacement);
        ASSERT_NE(box->getDimLayer(), nullptr);
        EXPECT_EQ(box->getDimLayer()->getOpacity(), 0) << "the box's own layer is made transparent";
        tick(1.6f);
        zkui::GiftSlider* s = slider();
        ASSERT_NE(s, nullptr);
        // Read once the payout is showing but nothing has been chosen, so the difference measured
        // later is exactly this choice's payment.
        const int before = coins();
        if (c.video) {
            // The rate has to be set before the main button is tapped. Rate 3 turns the step's 50
            // coins into 150.
            s->onSlideEvent(3);
            tapNode(s->getMainButton());
            const auto clicks = named("Ad_rewarded_video_click");
            ASSERT_EQ(clicks.size(), 1u);
            EXPECT_EQ(clicks[0].params->value("round", 0), 1);
            EXPECT_EQ(AdManager::shared()->getPlacement(), MiniEventEntry::kAdPlacement);
            // No video plays in the test, so these two calls stand for its start and its reward.
            // The payout waits for the reward, not for the tap.
            AdManager::shared()->onRewardAdStarted();
            AdManager::shared()->notifyRewardReceived();
        } else {
            // Without a video the step's own 50 coins are paid and the change is recorded as free.
            tapNode(s->getPlainButton());
        }
        tick(0.6f);
        auto* count = kavren::findChildById<engine::Label>(entry->getPayoutLayer(), MiniEventEntry::kCountLabelName);
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->getString(), std::to_string(c.paid)) << "counted up from the step's coins";
        tick(4);
        EXPECT_EQ(coins(), before + c.paid);
        EXPECT_EQ(_ways.ways, std::vector<std::string>{c.way});
        EXPECT_EQ(_done, 1);
        EXPECT_TRUE(all<zkui::GiftSlider>(_scene).empty()) << "the box and its layer are dismissed";
        entry->removeFromParent();
        tick(1);
    }
}

TEST_F(MiniEventEntryTest, ThePayoutDimsOnlyForAHostThatAsksForIt) {
    for (bool giftBox : {false, true})
        for (bool dim : {false, true}) {
            SCOPED_TRACE(std::string(giftBox ? "gift box" : "coins") + (dim ? ", dimmed" : ", transparent"));
            event({step(1, giftBox ? 1 : 0, 50), step(10, 0, 10)}, 1);
            MiniEventEntry* entry = badge(dim);
            ASSERT_NE(entry, nullptr);
            // With no delay and no items the payout layer exists after a single short tick, early
            // enough to see that it starts out fully transparent in all four combinations.
            collect(entry, 0, 0);
            tick(0.01f);
            engine::LayerColor* layer = entry->getPayoutLayer();
            ASSERT_NE(layer, nullptr);
            EXPECT_EQ(layer->getParent(), _scene);
            EXPECT_EQ(layer->getLocalZOrder(), MiniEventEntry::kLayerZOrder);
            EXPECT_EQ(layer->getOpacity(), 0);
            // Half a second is enough for the fade to reach its full value, so opacity 0 for the
            // other hosts means that no dimming takes place.
            tick(0.5f);
            EXPECT_EQ(layer->getOpacity(), dim ? MiniEventEntry::kDimOpacity : 0);
            // The payout is dropped halfway without a tap, and the scene is emptied so that the
            // next combination finds no older layer or badge.
            _scene->removeAllChildren();
            tick(1);
        }
}

TEST_F(MiniEventEntryTest, ACoinStepPaysOnceAtTheFirstTapAndItsLayerGoesLater) {
    // One item is already there and the collected one makes 2, which reaches the first step. The
    // payout therefore begins after the flight, at about 2.87 s.
    MiniEvent* e = event({step(2, 0, 50), step(10, 0, 10)}, 1);
    MiniEventEntry* entry = badge();
    ASSERT_NE(entry, nullptr);
    collect(entry, 1);
    tick(0.3f + 2.6f);
    EXPECT_EQ(e->getClaimedSteps(), 1);
    tick(0.85f);
    kavren::FlatButton* button = claimButton();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    auto labels = all<engine::Label>(button);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->getString(), "TAP TO CLAIM");
    // The layer leaves the scene during this test. Holding a reference lets its parent still be
    // asked for afterwards.
    engine::RefPtr<engine::LayerColor> layer(entry->getPayoutLayer());
    ASSERT_NE(layer, nullptr);
    const int before = coins();

    tapNode(button);
    // The second tap comes before any tick. The button is switched off by the first one, so a
    // quick double tap cannot pay twice.
    tapNode(button);
    EXPECT_FALSE(button->isEnabled());
    tick(1.35f);
    EXPECT_EQ(layer->getParent(), _scene) << "the layer stays 1.367 s";
    tick(0.05f);
    EXPECT_EQ(layer->getParent(), nullptr);
    tick(3);
    EXPECT_EQ(coins(), before + 50);
    EXPECT_EQ(_ways.ways, std::vector<std::string>{zkui::kPropChangeWayFree}) << "paid once";
    EXPECT_EQ(_done, 1);
}

TEST_F(MiniEventEntryTest, AfterAPayoutTheNextStepPopsInAndAfterTheLastNothingDoes) {
    struct Case {
        const char* name;
        std::vector<MiniEventReward> steps;
        bool next;
        bool nextGiftBox;
    } cases[] = {
        {"a coin step follows", {step(2, 0, 50), step(6, 0, 10)}, true, false},
        {"a gift box follows", {step(2, 0, 50), step(6, 1, 10)}, true, true},
        {"the last step", {step(2, 0, 50)}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _done = 0;
        // The steps are copied into the event, so the case table keeps its own. Two items reach
        // the first step exactly.
        event(c.steps, 2);
        MiniEventEntry* entry = badge();
        ASSERT_NE(entry, nullptr);
        collect(entry, 0, 0);
        tick(1);
        ASSERT_NE(claimButton(), nullptr);
        tapNode(claimButton());
        tick(5);
        EXPECT_EQ(_done, 1);
        Node* holder = kavren::findChildById(entry->getLayout(), MiniEventEntry::kRewardNodeId);
        EXPECT_EQ(holder != nullptr, c.next);
        if (holder) {
            EXPECT_EQ(holder->getScale(), 1.0f) << "popped in";
            EXPECT_EQ(kavren::findChildById<zkui::GiftBox>(holder, MiniEventEntry::kGiftBoxName) != nullptr,
                      c.nextGiftBox);
            // The second step lies at 6 and the first at 2, which gives a goal of 4. Both found
            // items belong to the paid step, so progress starts again at 0.
            EXPECT_EQ(entry->getProgressBar()->getMaxValue(), 4) << "the new step's goal";
            EXPECT_EQ(entry->getProgressBar()->getTargetValue(), 0);
        } else {
            EXPECT_EQ(entry->getProgressBar()->getTargetValue(), 2) << "the bar stays as it was";
        }
        _scene->removeAllChildren();
        tick(1);
    }
}

TEST_F(MiniEventEntryTest, AHostGoneBeforeTheCoinsLandIsNeverCalledBack) {
    MiniEvent* e = event({step(2, 0, 50), step(10, 0, 10)}, 2);
    // This reference keeps the badge alive after it leaves the scene, so its layout can still be
    // inspected at the end.
    engine::RefPtr<MiniEventEntry> entry(badge());
    ASSERT_NE(entry, nullptr);
    collect(entry.get(), 0, 0);
    tick(1);
    ASSERT_NE(claimButton(), nullptr);
    tapNode(claimButton());
    // Removed right after the tap, while the coins are on their way. The step was already recorded
    // as claimed, so that part stands, but the callback and the next step must not follow.
    entry->removeFromParent();
    tick(5);
    EXPECT_EQ(_done, 0);
    EXPECT_EQ(e->getClaimedSteps(), 1) << "the step stays paid";
    EXPECT_EQ(kavren::findChildById(entry->getLayout(), MiniEventEntry::kRewardNodeId), nullptr)
        << "no next step on a badge that has gone";

    // Freed meanwhile: the payout holds it, nothing touches freed memory.
    event({step(2, 0, 50), step(10, 0, 10)}, 2);
    MiniEventEntry* other = badge();
    collect(other, 0, 0);
    tick(1);
    kavren::FlatButton* button = claimButton();
    ASSERT_NE(button, nullptr);
    tapNode(button);
    // The test holds no reference this time, so `other` must not be used below this line. What
    // keeps the badge alive from here on is up to the payout.
    other->removeFromParent();
    tick(5);
    EXPECT_EQ(_done, 0);
}

}  // namespace
