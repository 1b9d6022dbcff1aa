/*
 * Checks the animation that pays out coins: they burst from a point near the middle of the screen,
 * fly to the coin display, and the amount is credited to the store on the way. Each test installs
 * its own store as the default one, starts a scene, calls rewardCoin() and moves time with tick()
 * to look at one moment of the flight. The credit and the completion callback are separate steps:
 * the credit comes at about 0.7 seconds and survives a change of scene, while the callback comes
 * at the end and only if the animation is still there. A fake coin display records what it is
 * told, and the audio engine's call list shows which sounds were played.
 */
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "Melvo/Classes/zkui/data/DataStores.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "Melvo/Classes/zkui/reward/CoinHudProtocol.h"
#include "Melvo/Classes/zkui/reward/RewardAnimation.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "framework/layout/Align.h"
#include "framework/widget/ShallowTouches.h"
#include "tests/support/EngineTest.h"

namespace {

using zkui::RewardAnimation;

// A coin display standing in for the game's: records what the flying coins tell it.
class FakeCoinHud : public engine::Node, public zkui::CoinHudProtocol {
public:
    static FakeCoinHud* make(engine::Node* parent, const engine::Vec2& icon) {
        auto* hud = new FakeCoinHud();
        hud->init();
        hud->autorelease();
        // The name is how findCurrent() comes across the display, so it is set before the node
        // joins the scene.
        hud->setName(zkui::kCoinHudName);
        hud->icon = icon;
        // The parent retains the node; without that, the autorelease above would leave it without
        // an owner.
        parent->addChild(hud);
        return hud;
    }
    engine::Vec2 getCoinIconWorldPosition() override { return icon; }
    void showCoinCollect(int amount, int count, float delay) override { told.emplace_back(amount, count, delay); }

    engine::Vec2 icon;
    std::vector<std::tuple<int, int, float>> told;
};

class RewardAnimationTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Credits go to whatever store is installed here, so each test starts from an empty one of
        // its own.
        zkui::DataStores::getDefault()->setPropStore(&store);
        engine::AudioEngine::clearCalls();
    }
    void TearDown() override {
        // The store is a member of the test and dies with it, so the default must stop pointing to
        // it first.
        zkui::DataStores::getDefault()->setPropStore(nullptr);
        EngineTest::TearDown();
    }
    int coins() const { return store.get(zkui::kPropTypeCoin); }
    static std::vector<engine::Sprite*> coinSprites(engine::Node* animation) {
        std::vector<engine::Sprite*> found;
        // The animation has other children besides the coins, such as touch blockers and a
        // background, so both the type and the coin z-order are tested.
        for (engine::Node* child : animation->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child);
                sprite && child->getLocalZOrder() == RewardAnimation::kCoinZOrder)
                found.push_back(sprite);
        return found;
    }
    static std::vector<std::string> playedPaths() {
        std::vector<std::string> paths;
        for (const auto& call : engine::AudioEngine::getCalls())
            if (call.kind == engine::AudioEngine::CallKind::Play) paths.push_back(call.path);
        return paths;
    }
    // The burst starts 50 above the middle of the visible area.
    static engine::Vec2 startPoint() {
        const engine::Size visible = kavren::getVisibleSize();
        return {visible.width / 2, visible.height / 2 + 50};
    }

    zkui::PropStore store;
};

TEST_F(RewardAnimationTest, CoinCountFollowsTheAmount) {
    struct Case {
        int amount, coins;
    };
    // A single coin stays one sprite. The other positive rows fit a fifth of the amount, rounded
    // up and kept between 15 and 25: 70 gives 14 and is raised to 15, 76 gives 15.2 and so 16, 121
    // gives 24.2 and so 25, and 1000 stops at 25.
    const Case cases[] = {{1, 1}, {2, 15}, {70, 15}, {76, 16}, {120, 24}, {121, 25}, {1000, 25}, {0, 0}, {-5, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(RewardAnimation::coinCount(c.amount), c.coins) << c.amount;
        // For these amounts rewardCoin() returns null, so there are no sprites to count.
        if (c.amount < 1) continue;
        runScene();
        RewardAnimation* animation = RewardAnimation::rewardCoin(c.amount, zkui::kPropChangeWayFree);
        ASSERT_NE(animation, nullptr);
        EXPECT_EQ(coinSprites(animation).size(), static_cast<size_t>(c.coins)) << c.amount;
        director()->reset();
    }
}

TEST_F(RewardAnimationTest, CoinsBurstAroundTheStartFromTheSharedGenerator) {
    runScene();
    engine::Random::seed(1234);
    // The first coin stays on the start point and uses up no random numbers.
    std::vector<engine::Vec2> expected{startPoint()};
    for (int i = 1; i < 15; ++i) {
        // The two draws are separate statements because their order matters, and C++ does not fix
        // the order in which function arguments are evaluated.
        const int g = engine::randomInt(25, 120);
        const int h = engine::randomInt(25, 120);
        // The low two bits of the index spread the coins over the four corners: 1 goes left and
        // down, 2 right and up, 3 right and down, 4 left and up.
        expected.push_back(startPoint() + engine::Vec2((i & 2) ? g : -g, (i & 1) ? -h : h));
    }
    // The same seed again makes the animation draw the very numbers used for the expected points.
    // Any extra draw, or one in another order, would shift all the later positions.
    engine::Random::seed(1234);
    auto coinsShown = coinSprites(RewardAnimation::rewardCoin(40, zkui::kPropChangeWayFree));
    ASSERT_EQ(coinsShown.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(coinsShown[i]->getPosition(), expected[i]) << i;
        EXPECT_EQ(coinsShown[i]->getScale(), 0.0f) << i;
    }
}

TEST_F(RewardAnimationTest, FlightCreditsOnceCallsBackOnceAndRemovesItself) {
    engine::Scene* scene = runScene();
    int completed = 0;
    RewardAnimation* animation =
        RewardAnimation::rewardCoin(70, zkui::kPropChangeWayRV, [&] { ++completed; });
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->getParent(), scene);
    EXPECT_EQ(animation->getLocalZOrder(), 500);
    EXPECT_EQ(playedPaths(), std::vector<std::string>{"sfx/coin_show.mp3"});

    // The credit is pinned between 0.69 and 0.72 seconds: nothing is in the store here, although
    // the collect sound has already played, and all 70 are there after the next tick.
    tick(0.69f);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(playedPaths(), (std::vector<std::string>{"sfx/coin_show.mp3", "sfx/coin_collect.mp3"}));
    tick(0.03f);
    EXPECT_EQ(coins(), 70);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(animation->getParent(), scene);

    // Seventy gives 15 coins, so the flight ends at 15 * 0.03 + 0.87 = 1.32 seconds. Of that 0.72
    // has passed, and 0.05 is added as a margin.
    tick(15 * 0.03f + 0.87f - 0.72f + 0.05f);  // past the end of the flight
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Three more seconds show that neither the credit nor the callback comes a second time.
    tick(3);
    EXPECT_EQ(coins(), 70);
    EXPECT_EQ(completed, 1);
}

TEST_F(RewardAnimationTest, SceneReplacedMidFlightStillCreditsExactlyOnce) {
    struct Case {
        float replaceAt;
    };
    // At 0.1 and 0.6 the coins are not yet credited, and at 0.8 they are. The first two moments
    // catch a lost credit, the last a doubled one.
    for (const Case c : {Case{0.1f}, Case{0.6f}, Case{0.8f}}) {
        runScene();
        // The store outlives each round, so the 120 from the round before is taken out to start
        // again from zero.
        store.add(zkui::kPropTypeCoin, -coins(), zkui::kPropChangeWayTest);
        int completed = 0;
        RewardAnimation::rewardCoin(120, zkui::kPropChangeWayFree, [&] { ++completed; });
        tick(c.replaceAt);
        director()->replaceScene(engine::Scene::create());
        tick(3);
        EXPECT_EQ(coins(), 120) << c.replaceAt;
        // The node left with its scene before its end, so its callback never came.
        EXPECT_EQ(completed, 0) << c.replaceAt;
        director()->reset();
    }
}

TEST_F(RewardAnimationTest, CoinsLandOnTheCoinDisplayAndTellIt) {
    engine::Scene* scene = runScene();
    // The display has to be on the scene before the reward starts, since the animation looks for
    // it and tells it straight away, before any tick.
    FakeCoinHud* hud = FakeCoinHud::make(scene, {100, 2000});
    EXPECT_EQ(zkui::CoinHudProtocol::findCurrent(), hud);
    RewardAnimation* animation = RewardAnimation::rewardCoin(76, zkui::kPropChangeWayFree);
    ASSERT_EQ(hud->told.size(), 1u);
    // The display hears the whole amount, the number of coins that 76 gives, and a delay of 0.87
    // seconds.
    EXPECT_EQ(hud->told[0], std::make_tuple(76, 16, 0.87f));
    engine::Sprite* first = coinSprites(animation).front();
    tick(0.85f);  // the first coin's flight ends at 0.83 s
    EXPECT_NEAR(first->getPositionX(), 100, 0.01);
    EXPECT_NEAR(first->getPositionY(), 2000, 0.01);
    EXPECT_NEAR(first->getScale(), 0.22, 0.001);
    // A fifth of the full opacity of 255 is left, which is 51.
    EXPECT_NEAR(first->getOpacity(), 51, 3);  // four fifths into its fade
}

TEST_F(RewardAnimationTest, WithoutCoinDisplayCoinsLeaveAboveTheScreen) {
    runScene();
    EXPECT_EQ(zkui::CoinHudProtocol::findCurrent(), nullptr);
    engine::Sprite* first = coinSprites(RewardAnimation::rewardCoin(5, zkui::kPropChangeWayFree)).front();
    tick(0.85f);
    const engine::Size visible = kavren::getVisibleSize();
    EXPECT_NEAR(first->getPositionX(), visible.width / 2, 0.01);
    // The coins rise straight up from the middle and end 50 beyond the top edge, out of sight.
    EXPECT_NEAR(first->getPositionY(), visible.height + 50, 0.01);
    tick(1);
    // The credit does not depend on a display being there.
    EXPECT_EQ(coins(), 5);
}

// The name alone is not enough: the node must also implement the protocol, or the lookup gives
// null.
TEST_F(RewardAnimationTest, NamedNodeThatIsNoCoinDisplayIsNotOne) {
    engine::Scene* scene = runScene();
    engine::Node* impostor = engine::Node::create();
    impostor->setName(zkui::kCoinHudName);
    scene->addChild(impostor);
    EXPECT_EQ(zkui::CoinHudProtocol::findCurrent(), nullptr);
}

TEST_F(RewardAnimationTest, NothingToShowCallsBackAtOnce) {
    struct Case {
        const char* name;
        bool withScene;
        int amount;
    };
    // Each row makes rewardCoin() return null, yet the callback still runs once, inside the call
    // itself, so code waiting for it can go on.
    const Case cases[] = {{"zero amount", true, 0}, {"negative amount", true, -3}, {"no scene", false, 50}};
    for (const Case& c : cases) {
        engine::Scene* scene = c.withScene ? runScene() : nullptr;
        int completed = 0;
        EXPECT_EQ(RewardAnimation::rewardCoin(c.amount, zkui::kPropChangeWayFree, [&] { ++completed; }), nullptr)
            << c.name;
        EXPECT_EQ(completed, 1) << c.name;
        if (scene) {
            EXPECT_EQ(scene->getChildrenCount(), 0u) << c.name;
        }
        // Letting time pass shows that no credit or sound is waiting to come later, not even for
        // the 50 coins asked for without a scene.
        tick(2);
        EXPECT_EQ(coins(), 0) << c.name;
        EXPECT_TRUE(playedPaths().empty()) << c.name;
        director()->reset();
    }
}

TEST_F(RewardAnimationTest, TouchesAreBlockedWhileCoinsFly) {
    engine::Scene* scene = runScene();
    RewardAnimation* animation = RewardAnimation::rewardCoin(3, zkui::kPropChangeWayFree);
    int shields = 0;
    for (engine::Node* child : animation->getChildren())
        if (dynamic_cast<kavren::ShallowTouches*>(child)) ++shields;
    EXPECT_EQ(shields, 2);
    // The amount 3 gives 15 coins and an end at 1.32 seconds, so 1.35 is just past it. The
    // blockers are children of the animation and leave the scene with it.
    tick(15 * 0.03f + 0.9f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(RewardAnimationTest, BackgroundFadesInUnderTheCoins) {
    runScene();
    RewardAnimation* animation = RewardAnimation::rewardCoin(3, zkui::kPropChangeWayFree);
    // The alpha of 180 is the value the fade ends on, not the one it starts with: the layer begins
    // at 0 and reaches 180 within a quarter of a second.
    animation->setBackgroundColor(engine::Color4B(0, 0, 0, 180));
    engine::LayerColor* background = animation->getBackgroundLayer();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getLocalZOrder(), -1);
    EXPECT_EQ(background->getOpacity(), 0);
    tick(0.25f);
    EXPECT_EQ(background->getOpacity(), 180);
}

TEST_F(RewardAnimationTest, ReplacedCallbackIsTheOneThatRuns) {
    runScene();
    int first = 0, second = 0;
    RewardAnimation* animation = RewardAnimation::rewardCoin(3, zkui::kPropChangeWayFree, [&] { ++first; });
    // The callback is looked up when the flight ends, so the one set last replaces the one given
    // to rewardCoin(), and only that one runs.
    animation->setCompletedCallback([&] { ++second; });
    tick(2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

}  // namespace
