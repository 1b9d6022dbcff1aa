// The shared effects: the light burst that goes back to its pool, the Play-button sweep with its
// pulse and pause, and the coin count-up for the multipliers the dialogs use.
#include <ostream>
#include <string>
#include <vector>

#include "Classes/SharedEffects.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/Scale9Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/label/LabelFactory.h"
#include "framework/spine/KavrenCache.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/spine/ZarvickSpine.h"
#include "framework/widget/FlatButton.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Vec2;

// Gives each test a running scene, which the effects need for their actions and timers to advance
// with tick().
class SharedEffectsTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _scene = runScene();
    }
    engine::Scene* _scene = nullptr;
};

// The node is removed and pooled by itself once its animation ends, so code that uses it must not
// keep the pointer beyond that.
TEST_F(SharedEffectsTest, TheLightBurstPlaysOnceAndGoesBackToItsPool) {
    kavren::SpineAnimation* light = makeLightCollectSpine();
    ASSERT_NE(light, nullptr);
    // The animation plays on track 1, so asking for track 0 would not find it.
    auto* entry = light->getSkeleton()->getCurrent(1);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getAnimation()->getName(), "light_collect");
    EXPECT_FALSE(entry->getLoop());
    EXPECT_FLOAT_EQ(light->getScale(), 1);
    EXPECT_EQ(light->getPosition(), Vec2(0, 0));

    // The burst comes without a parent, at the origin and at scale 1; placing it is the caller's
    // part.
    _scene->addChild(light);
    light->setPosition(200, 300);
    // The 0.1 s margin carries the tick past the last frame, so the return to the pool has
    // happened.
    tick(entry->getAnimationEnd() + 0.1f);
    EXPECT_EQ(light->getParent(), nullptr);
    const auto pool = KavrenCache::getCache(KavrenCache::kSpineAnimation)->getPool("spine/light_collect.json");
    ASSERT_EQ(pool.size(), 1u);
    EXPECT_EQ(pool[0], light);
    // The next request takes the pooled node instead of building another one.
    EXPECT_EQ(makeLightCollectSpine(), light);
}

TEST_F(SharedEffectsTest, TwoBurstsAtOnceComeFromTwoPooledNodes) {
    kavren::SpineAnimation* first = makeLightCollectSpine();
    _scene->addChild(first);
    // The first burst is still playing and not back in the pool, so the second must get a node of
    // its own; sharing one would cut the first short.
    kavren::SpineAnimation* second = makeLightCollectSpine();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    _scene->addChild(second);
    tick(1.0f);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), nullptr);
}

class ButtonSweepTest : public SharedEffectsTest {
protected:
    void SetUp() override {
        SharedEffectsTest::SetUp();
        _button = kavren::make<kavren::FlatButton>(_scene, std::string("demo/icon_play.png"));
        ASSERT_NE(_button, nullptr);
        // The sizes and positions expected below follow from this: the mask covers 300 x 110 and
        // its centre is (150, 55).
        _button->setContentSize({300, 110});
        _button->setPosition(375, 600);
    }
    // Looks the sweep up by name on each call; it is null as long as no sweep has been added.
    engine::ClippingNode* sweep() const {
        return dynamic_cast<engine::ClippingNode*>(_button->getChildByName(kavren::FlatButton::kFlashLightName));
    }
    kavren::FlatButton* _button = nullptr;
};

TEST_F(ButtonSweepTest, TheSweepIsAClippingNodeAt1000WithTwoBeams) {
    runBtnFlashAndScaleAnim(_button, 0.5f);
    engine::ClippingNode* clip = sweep();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getLocalZOrder(), 1000);
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.5f);
    EXPECT_FALSE(clip->isInverted());
    EXPECT_TRUE(clip->isCascadeOpacityEnabled());
    auto* mask = dynamic_cast<engine::Scale9Sprite*>(clip->getStencil());
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->getResourceName(), "home/img_splashlight_mask.png");
    EXPECT_EQ(mask->getContentSize(), engine::Size(300, 110));
    EXPECT_EQ(mask->getPosition(), Vec2(150, 55));
    EXPECT_EQ(mask->getCapInsets(), engine::Rect(52, 34, 2, 2));

    ASSERT_EQ(clip->getChildrenCount(), 2u);
    struct Beam {
        uint8_t opacity;
        engine::BlendFunc blend;
    };
    // The two beams share image, size and place and differ in opacity and blending, in the order
    // of the clip's children.
    const Beam beams[] = {{140, engine::BlendFunc::ALPHA_PREMULTIPLIED}, {65, engine::BlendFunc::ADDITIVE}};
    for (size_t i = 0; i < 2; ++i) {
        auto* beam = dynamic_cast<engine::Scale9Sprite*>(clip->getChildren().at(i));
        ASSERT_NE(beam, nullptr);
        EXPECT_EQ(beam->getResourceName(), "home/img_splashlight.png");
        EXPECT_EQ(beam->getCapInsets(), engine::Rect(101, 4, 1, 1));
        EXPECT_EQ(beam->getContentSize(), engine::Size(96, 400));
        EXPECT_FLOAT_EQ(beam->getRotation(), 30);
        EXPECT_FLOAT_EQ(beam->getScale(), 2);
        EXPECT_EQ(beam->getOpacity(), beams[i].opacity);
        EXPECT_EQ(beam->getBlendFunc(), beams[i].blend);
        // The beams wait left of the button at half its height, outside the mask and thus unseen.
        EXPECT_EQ(beam->getPosition(), Vec2(-200, 55));
    }
}

TEST_F(ButtonSweepTest, OneCyclePulsesSweepsTheBeamsAndRestsThreeSeconds) {
    const float delay = 0.5f;
    runBtnFlashAndScaleAnim(_button, delay);
    engine::Node* beam = sweep()->getChildren().at(0);
    engine::Node* glow = sweep()->getChildren().at(1);

    tick(delay);
    EXPECT_NEAR(_button->getScale(), 1, 1e-4);
    // The pulse: each step ends at its scale.
    const std::vector<std::pair<float, float>> pulse = {{0.16f, 1.2f}, {0.16f, 0.98f}, {0.08f, 1.0f},
                                                        {0.16f, 1.18f}, {0.16f, 0.98f}, {0.08f, 1.0f}};
    for (const auto& [seconds, scale] : pulse) {
        // Checked before each step: the beams must not move until the pulse is over.
        EXPECT_EQ(beam->getPosition(), Vec2(-200, 55));
        tick(seconds);
        EXPECT_NEAR(_button->getScale(), scale, 1e-3);
    }
    // The beams cross the button while it rests, eased: halfway in half the time.
    tick(0.75f);
    // 250 lies midway between the start at -200 and the end at 700, so the whole crossing takes
    // 1.5 s.
    EXPECT_NEAR(beam->getPositionX(), 250, 1);
    EXPECT_NEAR(glow->getPositionX(), 250, 1);
    EXPECT_NEAR(_button->getScale(), 1, 1e-4);
    tick(0.7f);
    EXPECT_GT(beam->getPositionX(), 650);
    // 0.75 + 0.7 + 0.1 = 1.55 s after the pulse the crossing is over and the beams are back at the
    // start for the next cycle.
    tick(0.1f);
    EXPECT_EQ(beam->getPosition(), Vec2(-200, 55));
    EXPECT_EQ(glow->getPosition(), Vec2(-200, 55));
    // The rest ends 3 s after the pulse; then the next pulse starts.
    tick(3.0f - 1.55f - 0.05f);
    EXPECT_NEAR(_button->getScale(), 1, 1e-4);
    tick(0.13f);
    EXPECT_GT(_button->getScale(), 1.05f);
}

TEST_F(ButtonSweepTest, NothingHappensWithoutAButton) {
    runBtnFlashAndScaleAnim(nullptr, 0);
    tick(1);
    EXPECT_EQ(sweep(), nullptr);
}

struct CountCase {
    int multiplier;
    int ticks;  // as the dialogs see it
};
// GoogleTest finds this by argument type, so it must stay in the namespace of CountCase. It makes
// the parameter readable in test output.
void PrintTo(const CountCase& c, std::ostream* os) { *os << "x" << c.multiplier << " in " << c.ticks << " ticks"; }

// The base is already a test fixture, so the parameter is added through the interface class;
// TestWithParam would bring in a second Test base.
class CoinCountUpTest : public SharedEffectsTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CoinCountUpTest, TheLabelCountsUpInTicksOfAThirtiethAndEndsOnTheTarget) {
    const int base = 10;
    const CountCase c = GetParam();
    const int target = base * c.multiplier;
    engine::Label* label = kavren::makeLabel(_scene, "10", 30, engine::Color4B::WHITE);
    increaseCoinsTo(label, base, c.multiplier);
    for (int k = 1; k < c.ticks; ++k) {
        tick(1.0f / 30, 1.0f / 30);
        // The step is divided first and multiplied after, so it is a whole number. For multiplier
        // 3 it is 20 / 6 = 3, which shows 13, 16, 19, 22 and 25; the sixth tick then sets 30
        // directly, making up for the lost remainder.
        EXPECT_EQ(label->getString(), std::to_string(base + (target - base) / c.ticks * k)) << "tick " << k;
        EXPECT_TRUE(label->isScheduled("coinIncreaseAni"));
    }
    tick(1.0f / 30, 1.0f / 30);
    EXPECT_EQ(label->getString(), std::to_string(target));
    EXPECT_FALSE(label->isScheduled("coinIncreaseAni"));
    // More time must not count past the target.
    tick(0.5f);
    EXPECT_EQ(label->getString(), std::to_string(target));
}

INSTANTIATE_TEST_SUITE_P(Multipliers, CoinCountUpTest,
                         ::testing::Values(CountCase{1, 5}, CountCase{2, 6}, CountCase{3, 6}, CountCase{10, 12}));

TEST_F(SharedEffectsTest, ACountUpOfLessThanOneTickShowsTheTargetAtOnceAndEnds) {
    engine::Label* label = kavren::makeLabel(_scene, "10", 30, engine::Color4B::WHITE);
    // The target is 10 * -20 = -200. The count must not divide by a tick number of zero or run on;
    // the first tick shows the target and ends it.
    increaseCoinsTo(label, 10, -20);
    tick(1.0f / 30, 1.0f / 30);
    EXPECT_EQ(label->getString(), "-200");
    EXPECT_FALSE(label->isScheduled("coinIncreaseAni"));
}

TEST_F(SharedEffectsTest, EachCountUpKeepsItsOwnTicksAndALargeRewardDoesNotOverflow) {
    engine::Label* first = kavren::makeLabel(_scene, "", 30, engine::Color4B::WHITE);
    engine::Label* second = kavren::makeLabel(_scene, "", 30, engine::Color4B::WHITE);
    increaseCoinsTo(first, 10, 2);
    tick(3.0f / 30, 1.0f / 30);
    increaseCoinsTo(second, 1000000000, 3);
    // The first label has now had its six ticks and the second three, so a counter shared by both
    // would spoil one of them.
    tick(3.0f / 30, 1.0f / 30);
    EXPECT_EQ(first->getString(), "20");
    // 2000000000 / 6 = 333333333, three times that on top of the base gives 1999999999. The target
    // of 3000000000 is above the 32-bit limit of 2147483647, so the count needs a wider type.
    EXPECT_EQ(second->getString(), std::to_string(1000000000 + 2000000000LL / 6 * 3));
    tick(3.0f / 30, 1.0f / 30);
    EXPECT_EQ(second->getString(), "3000000000");
    // A null label must be accepted and ignored.
    increaseCoinsTo(nullptr, 10, 2);
}

}  // namespace
