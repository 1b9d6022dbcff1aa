/*
 * Checks how Animate turns elapsed time into the frame a sprite shows, using three walk frames cut
 * from one sheet and a separate still frame. Tests run an Animate on the sprite, move time on with
 * tick and ask shownFrame which walk frame is up; -1 means none of them, as while still is shown.
 * Expected times come from frame count, delay and loops.
 */
#include "engine/actions/Animate.h"

#include "engine/media/FrameAnimation.h"
#include "engine/sprite/Sprite.h"
#include "tests/engine/sprite/SpriteTestSupport.h"

namespace engine::test {
namespace {

class AnimateTest : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        Texture2D* sheet = makeTexture("walk.png", 100, 40);
        ASSERT_NE(sheet, nullptr);
        // The walk frames start at x 0, 30 and 60, each 30 by 40. still uses the 10 pixels left
        // from 90, and its different size lets tests see that the content size follows the frame.
        for (int i = 0; i < 3; ++i) frames.pushBack(SpriteFrame::create(sheet, Rect(i * 30.0f, 0, 30, 40)));
        still = addFrame("still.png", sheet, Rect(90, 0, 10, 10), Size(10, 10));
        sprite = Sprite::createWithSpriteFrameName("still.png");
        scene->addChild(sprite);
    }

    // Index of the walk frame the sprite shows, -1 for none of them.
    int shownFrame() const {
        for (size_t i = 0; i < frames.size(); ++i)
            if (sprite->isFrameDisplayed(frames.at(i))) return static_cast<int>(i);
        return -1;
    }

    Vector<SpriteFrame*> frames;
    SpriteFrame* still = nullptr;
    Sprite* sprite = nullptr;
};

TEST_F(AnimateTest, DurationIsFramesTimesDelayTimesLoops) {
    struct Case {
        float delay;
        unsigned loops;
        float duration;
    };
    // Loops of 0 count as one run: 3 frames at 0.05 give 0.15. A delay of 0 gives 0 whatever the
    // loops.
    const Case cases[] = {{0.1f, 1, 0.3f}, {0.1f, 3, 0.9f}, {0.05f, 0, 0.15f}, {0, 2, 0}};
    for (const auto& c : cases) {
        Animate* animate = Animate::create(FrameAnimation::create(frames, c.delay, c.loops));
        ASSERT_NE(animate, nullptr);
        EXPECT_FLOAT_EQ(animate->getDuration(), c.duration) << c.delay << " x " << c.loops;
    }
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

TEST_F(AnimateTest, WalksTheFramesAtTheRightTicks) {
    sprite->runAction(Animate::create(FrameAnimation::create(frames, 0.1f, 2)));
    struct Step {
        float at;
        int frame;
    };
    // Each frame shows from its start: 0, 0.1, 0.2, then the second run from 0.3.
    const Step steps[] = {{1 / 60.0f, 0}, {0.0833f, 0}, {0.1f, 1}, {0.1833f, 1}, {0.2f, 2},
                          {0.2833f, 2}, {0.3f, 0}, {0.4f, 1}, {0.55f, 2}, {0.6f, 2}};
    float now = 0;
    for (const auto& s : steps) {
        // Steps hold absolute times, so the tick is the difference. For example, 0.55 is 0.25 into
        // the second run, which is frame 2, and at 0.6 that frame stays.
        tick(s.at - now);
        now = s.at;
        EXPECT_EQ(shownFrame(), s.frame) << "at " << s.at;
    }
    EXPECT_EQ(sprite->getContentSize(), Size(30, 40));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, RestoresTheOriginalFrameWhenAsked) {
    for (bool stopEarly : {false, true}) {
        SCOPED_TRACE(stopEarly ? "stopped early" : "played to the end");
        // Puts still back before each pass, as it is the frame the action has to bring back.
        sprite->setSpriteFrame(still);
        Animate* animate = Animate::create(FrameAnimation::create(frames, 0.1f));
        animate->setRestoreOriginalFrame(true);
        sprite->runAction(animate);
        tick(0.15f);
        EXPECT_EQ(shownFrame(), 1);
        if (stopEarly) sprite->stopAllActions();
        else tick(0.15f);
        EXPECT_TRUE(sprite->isFrameDisplayed(still));
        EXPECT_EQ(sprite->getContentSize(), Size(10, 10));
    }
}

TEST_F(AnimateTest, WithoutDelayEndsAtOnceOnTheLastFrame) {
    sprite->runAction(Animate::create(FrameAnimation::create(frames, 0)));
    tick(1 / 60.0f);
    EXPECT_EQ(shownFrame(), 2);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, ReverseAndCloneKeepTheAnimation) {
    Animate* animate = Animate::create(FrameAnimation::create(frames, 0.1f));
    animate->setRestoreOriginalFrame(true);
    Animate* copy = animate->clone();
    EXPECT_EQ(copy->getAnimation(), animate->getAnimation());
    EXPECT_TRUE(copy->getRestoreOriginalFrame());

    // The reversed order is 2, 1, 0, so frame 1 is up after about 0.117 s.
    sprite->runAction(animate->reverse());
    tick(1 / 60.0f);
    EXPECT_EQ(shownFrame(), 2);
    tick(0.1f);
    EXPECT_EQ(shownFrame(), 1);
}

}  // namespace
}  // namespace engine::test
