/*
 * Checks a progress bar made of a text and a fill: values set at once, values animated after a
 * delay, and a particle that follows the head of the fill. The fixture puts one bar into a running
 * scene and reads the text from the label and the fill from the timer, because the two can change
 * apart. The animated tests set a value, start the progress and then tick to moments just before
 * and after a change is due.
 */
#include <string>

#include <gtest/gtest.h>

#include "Melvo/Classes/zkui/widget/ProgressBar.h"
#include "engine/label/Label.h"
#include "engine/sprite/ParticleSystem.h"
#include "engine/sprite/ProgressTimer.h"
#include "framework/base/Kavren.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::test::EngineTest;
using zkui::ProgressBar;

const char* const kBar = "zkui/widget/bar.png";
const char* const kBackground = "zkui/widget/bar_bg.png";

class ProgressBarTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _scene = runScene();
        _bar = kavren::make<ProgressBar>(_scene, kBar, kBackground, engine::Rect(5, 5, 5, 5));
        ASSERT_NE(_bar, nullptr);
    }
    std::string text() const { return _bar->getLabel()->getString(); }
    float percent() const { return _bar->getBarTimer()->getPercentage(); }

    engine::Scene* _scene = nullptr;
    ProgressBar* _bar = nullptr;
};

TEST_F(ProgressBarTest, StartsAsAnEmptyBarOfTheBarImageSize) {
    EXPECT_EQ(_bar->getContentSize(), engine::Size(200, 20));
    EXPECT_EQ(_bar->getBarTimer()->getPosition(), engine::Vec2(100, 10));
    EXPECT_EQ(_bar->getLabel()->getPosition(), engine::Vec2(100, 10));
    EXPECT_EQ(text(), "0/0");
    EXPECT_FLOAT_EQ(percent(), 0);
    // The stored maximum is already 10 although the text reads 0/0, so the first text does not
    // come from this number.
    EXPECT_EQ(_bar->getMaxValue(), 10);
}

struct TextCase {
    int format, value, max;
    const char* text;
    float percent;
};
// GoogleTest finds this function by the namespace of TextCase, so the two must stay together.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << "format " << c.format << " " << c.value << " of " << c.max;
}

// Joins the fixture to a parameter source, so each TextCase runs on a fresh bar from SetUp.
class ProgressBarTextTest : public ProgressBarTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ProgressBarTextTest, ShowsValueClampedToTheMaximum) {
    const TextCase& c = GetParam();
    _bar->setTextFormat(c.format);
    _bar->setValue(c.value, c.max);
    EXPECT_EQ(text(), c.text);
    EXPECT_FLOAT_EQ(percent(), c.percent);
    EXPECT_TRUE(_bar->getLabel()->isVisible());
}

// 15 of 10 is cut to 10, giving 10/10 or 100%. 1 of 3 reads 33% while the fill keeps the unrounded
// 33.33. A maximum of 0 gives 0/0 or 0% with an empty fill, so it must not be used as a divisor.
INSTANTIATE_TEST_SUITE_P(Formats, ProgressBarTextTest,
                         ::testing::Values(TextCase{1, 3, 10, "3/10", 30}, TextCase{1, 15, 10, "10/10", 100},
                                           TextCase{2, 15, 10, "100%", 100}, TextCase{2, 1, 3, "33%", 100.0f / 3},
                                           TextCase{2, 5, 0, "0%", 0}, TextCase{1, 5, 0, "0/0", 0}));

TEST_F(ProgressBarTest, FormatNoneHidesTheTextAndAnUnknownFormatKeepsIt) {
    _bar->setValue(4, 10);
    // Format 7 is not known. The value 6 set after it must leave the text at 4/10, and the second
    // setValue is what shows this.
    _bar->setTextFormat(7);
    _bar->setValue(6, 10);
    EXPECT_EQ(text(), "4/10");
    _bar->setTextFormat(0);
    EXPECT_FALSE(_bar->getLabel()->isVisible());
}

TEST_F(ProgressBarTest, TextOnlyKeepsTheFillAndMaxValueRefreshesBoth) {
    _bar->setValue(2, 10);
    _bar->setValueTextOnly(8, 10);
    EXPECT_EQ(text(), "8/10");
    EXPECT_FLOAT_EQ(percent(), 20);
    // The text-only call left the fill at 2 of 10, or 20, yet it did store the 8: the new maximum
    // recomputes both parts from it, and 8 of 16 fills 50.
    _bar->setMaxValue(16);
    EXPECT_EQ(text(), "8/16");
    EXPECT_FLOAT_EQ(percent(), 50);
    _bar->setCurValue(4);
    EXPECT_EQ(text(), "4/16");
    EXPECT_FLOAT_EQ(percent(), 25);
}

TEST_F(ProgressBarTest, CountingUpRunsOverTheDurationAfterTheDelay) {
    _bar->setValue(0, 10);
    _bar->progressTo(10, 0.5f, true);
    tick(0.45f);
    EXPECT_EQ(text(), "0/10");
    EXPECT_FLOAT_EQ(percent(), 0);
    tick(0.2f);  // 0.15 s into the count
    EXPECT_GT(_bar->getShownValue(), 0);
    EXPECT_LT(_bar->getShownValue(), 10);
    EXPECT_GT(percent(), 0);
    EXPECT_LT(percent(), 100);
    // This reaches 0.85 s, which is 0.35 s after the delay ended, and by then the count must be
    // complete.
    tick(0.2f);
    EXPECT_EQ(text(), "10/10");
    EXPECT_FLOAT_EQ(percent(), 100);
}

TEST_F(ProgressBarTest, WithoutCountingTheTextJumpsWhenTheDelayEnds) {
    _bar->setValue(2, 10);
    _bar->progressTo(8, 0.5f, false);
    tick(0.45f);
    EXPECT_EQ(text(), "2/10");
    // At 0.55 s the delay has just ended. The text is already at its target, while the fill is
    // still moving from 20 to 80 and gets there by 0.85 s.
    tick(0.1f);
    EXPECT_EQ(text(), "8/10");
    EXPECT_LT(percent(), 80);
    tick(0.3f);
    EXPECT_FLOAT_EQ(percent(), 80);
}

TEST_F(ProgressBarTest, ZeroDurationJumpsToTheTarget) {
    _bar->setValue(0, 10);
    _bar->progressToWithDuration(7, 0, 0.2f, true);
    tick(0.25f);
    EXPECT_EQ(text(), "7/10");
    EXPECT_FLOAT_EQ(percent(), 70);
}

TEST_F(ProgressBarTest, ParticleRidesTheHeadAndHidesAfterAFullBar) {
    _bar->setValue(0, 10);
    _bar->setParticle("framework/elements/spark.plist");
    engine::ParticleSystem* particle = _bar->getParticle();
    ASSERT_NE(particle, nullptr);
    EXPECT_EQ(particle->getParent(), _bar);
    EXPECT_FALSE(particle->isVisible());
    // The particle sits at the head of the fill, at half the bar's height. At value 0 the head is
    // at x 0 and the particle stays hidden.
    EXPECT_EQ(particle->getPosition(), engine::Vec2(0, 10));

    _bar->progressTo(10, 0, false);
    tick(0.15f);
    EXPECT_TRUE(particle->isVisible());
    EXPECT_GT(particle->getPosition().x, 0);
    // At 0.35 s the fill is complete and the particle is still visible at the right end, x 200. It
    // is gone at 0.45 s, so hiding comes after arrival and not together with it.
    tick(0.2f);
    EXPECT_EQ(particle->getPosition(), engine::Vec2(200, 10));
    EXPECT_TRUE(particle->isVisible());
    tick(0.1f);
    EXPECT_FALSE(particle->isVisible());
}

TEST_F(ProgressBarTest, ANewParticleReplacesTheOldOne) {
    _bar->setValue(5, 10);
    _bar->setParticle("framework/elements/spark.plist");
    _bar->setParticle("framework/elements/spark.plist");
    int particles = 0;
    // The children are counted because getParticle shows just one particle and would not reveal an
    // old one left on the bar.
    for (engine::Node* child : _bar->getChildren()) particles += dynamic_cast<engine::ParticleSystem*>(child) ? 1 : 0;
    EXPECT_EQ(particles, 1);
    ASSERT_NE(_bar->getParticle(), nullptr);
    EXPECT_EQ(_bar->getParticle()->getParent(), _bar);
    EXPECT_TRUE(_bar->getParticle()->isVisible());
    // 5 of 10 puts the head at half of 200. A particle set on a partly filled bar shows at once,
    // with no progress started.
    EXPECT_EQ(_bar->getParticle()->getPosition(), engine::Vec2(100, 10));
}

}  // namespace
