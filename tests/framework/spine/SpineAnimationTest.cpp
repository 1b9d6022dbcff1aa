/*
 * Checks the node that wraps a Spine skeleton: loading, passing calls on to the skeleton,
 * completion callbacks and random playback. Random playback runs in a loop: an animation plays
 * once, its completion arms a timer on the skeleton, and the timer starts the next animation. The
 * completion step occupies the same place as the user's callback, so setting a callback ends the
 * loop. Time advances only through tick, which lets the tests measure pauses exactly to a frame.
 */
#include "framework/spine/SpineAnimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Scheduler.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/Kavren.h"
#include "tests/support/EngineTest.h"

namespace {

using kavren::SpineAnimation;
using kavren::ZarvickSpine;

// spine/box/box.json: animations "idle" 1.0 s, "shake" 0.5 s, "open" 0.8 s; skins "default" and
// "gold"; slots "box", "lid", "light". box.skel holds the same skeleton.
constexpr const char* kBoxJson = "spine/box/box.json";
constexpr float kFrame = 1.0f / 60.0f;

class SpineAnimationTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        // A fixed seed makes whatever is drawn from std::rand the same in each run.
        std::srand(7);
    }

    SpineAnimation* makeBox() {
        auto* box = kavren::make<SpineAnimation>(scene, kBoxJson);
        EXPECT_NE(box, nullptr);
        return box;
    }

    struct Pause {
        double seconds;
        std::string next;  // the animation the pause started
    };
    // Frames of 1/60 s until `count` pauses were seen: each from the completion that armed the
    // "random_play" timer to the next animation's start.
    std::vector<Pause> measurePauses(SpineAnimation* box, int track, size_t count, double limit = 600) {
        std::vector<Pause> pauses;
        ZarvickSpine* skeleton = box->getSkeleton();
        bool armed = false;
        double t = 0, armedAt = 0;
        while (pauses.size() < count && t < limit) {
            tick(kFrame);
            t += kFrame;
            bool now = skeleton->isScheduled(ZarvickSpine::kRandomPlayKey);
            if (now && !armed) armedAt = t;
            // The timer is gone and was there a frame ago, so it has just fired and the track
            // already holds the animation it started.
            if (!now && armed) {
                auto* entry = skeleton->getCurrent(track);
                pauses.push_back({t - armedAt, entry ? entry->getAnimation()->getName() : ""});
            }
            armed = now;
        }
        return pauses;
    }

    engine::Scene* scene = nullptr;
};

TEST_F(SpineAnimationTest, InitPicksTheLoaderByExtensionAndDerivesTheAtlas) {
    struct Case {
        const char* skeleton;
        const char* atlas;
        bool made;
        const char* atlasUsed;
        // Separate from made: a missing .json still gives a node with a derived atlas name, but
        // its skeleton is not loaded. An extension without a loader gives no node.
        bool loaded;
    };
    const Case cases[] = {
        {"spine/box/box.json", "", true, "spine/box/box.atlas", true},
        {"spine/box/box.skel", "", true, "spine/box/box.atlas", true},
        {"spine/box/box.json", "spine/box/box.atlas", true, "spine/box/box.atlas", true},
        {"spine/box/box.json", "spine/light_collect.atlas", true, "spine/light_collect.atlas", true},
        {"spine/missing.json", "", true, "spine/missing.atlas", false},  // shows nothing
        {"spine/box/box.png", "", false, "", false},
        {"spine/box/box", "", false, "", false},
        {"", "", false, "", false},
    };
    for (const auto& c : cases) {
        // Names the table row in failure messages, which would otherwise point to the same line
        // for all rows.
        SCOPED_TRACE(std::string(c.skeleton) + " + '" + c.atlas + "'");
        auto* node = kavren::make<SpineAnimation>(scene, c.skeleton, c.atlas);
        ASSERT_EQ(node != nullptr, c.made);
        if (!node) continue;
        ASSERT_NE(node->getSkeleton(), nullptr);
        EXPECT_EQ(node->getAtlasFile(), c.atlasUsed);
        EXPECT_EQ(node->getSkeleton()->getAtlasFile(), c.atlasUsed);
        EXPECT_EQ(node->getSkeleton()->isLoaded(), c.loaded);
        ASSERT_EQ(node->getChildrenCount(), 1u);
        EXPECT_EQ(node->getChildren().at(0), node->getSkeleton());
        EXPECT_EQ(node->getSkeleton()->getPosition(), engine::Vec2::ZERO);
        EXPECT_FLOAT_EQ(node->getSkeleton()->getScale(), 1.0f);
    }
}

TEST_F(SpineAnimationTest, PassesAnimationsSkinsAndAttachmentsToTheSkeleton) {
    auto* box = makeBox();
    auto* entry = box->setAnimation(2, "open", true);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(box->getSkeleton()->getCurrent(2), entry);
    EXPECT_TRUE(entry->getLoop());
    // An animation the skeleton does not have gives null instead of an entry.
    EXPECT_EQ(box->setAnimation(0, "fly", false), nullptr);

    box->setSkin("gold");
    EXPECT_EQ(box->getSkeleton()->getSkinName(), "gold");
    ASSERT_NE(box->getSkeleton()->findSlot("box")->getAttachment(), nullptr);
    // The slot stays the same; the skin changes which image its attachment points to.
    EXPECT_EQ(box->getSkeleton()->findSlot("box")->getAttachment()->getPath(), "box_gold");

    box->setAttachment("lid", "lid_open");
    EXPECT_EQ(box->getSkeleton()->findSlot("lid")->getAttachmentName(), "lid_open");
    box->setAttachment("light", "");
    EXPECT_EQ(box->getSkeleton()->findSlot("light")->getAttachment(), nullptr);
}

TEST_F(SpineAnimationTest, ColourGoesToTheSkeletonAndTheNode) {
    auto* box = makeBox();
    box->setColor(engine::Color3B(10, 200, 30));
    EXPECT_EQ(box->getColor(), engine::Color3B(10, 200, 30));
    EXPECT_EQ(box->getSkeleton()->getColor(), engine::Color3B(10, 200, 30));
}

TEST_F(SpineAnimationTest, ForceReleaseTextureDropsThePagesFromTheCache) {
    auto* box = makeBox();
    auto* cache = engine::TextureCache::getInstance();
    std::string key = engine::FileUtils::getInstance()->fullPathForFilename("spine/box/box.png");
    // Without this check the test would also pass if the page had never been cached under this
    // key.
    ASSERT_NE(cache->getTextureForKey(key), nullptr);
    box->forceReleaseTexture();
    EXPECT_EQ(cache->getTextureForKey(key), nullptr);
}

TEST_F(SpineAnimationTest, CompleteCallbackNamesEachAnimationOnAnyTrack) {
    auto* box = makeBox();
    std::vector<std::string> done;
    box->setOnCompleteCallback([&](const std::string& name) { done.push_back(name); });
    box->setAnimation(0, "shake", false);  // 0.5 s
    box->setAnimation(3, "open", false);   // 0.8 s
    // Both animations end within this second, at 0.5 s and 0.8 s, so one callback reports tracks 0
    // and 3.
    tick(1.0f);
    EXPECT_EQ(done, (std::vector<std::string>{"shake", "open"}));
    box->setOnCompleteCallback(nullptr);  // an empty callback is simply not called
    box->setAnimation(0, "shake", false);
    tick(1.0f);
    EXPECT_EQ(done.size(), 2u);
}

TEST_F(SpineAnimationTest, RandomPlaybackWithEqualDelaysAlwaysPausesThatLong) {
    auto* box = makeBox();
    // The upper bound is normally excluded, which would leave no value between 3 and 3; equal
    // bounds give that delay itself.
    box->randomAnimation(0, {"shake", "open"}, 3, 3);
    ASSERT_NE(box->getSkeleton()->getCurrent(0), nullptr) << "the first animation starts at once";
    // It must not loop, as the pause belongs between one completion and the next start.
    EXPECT_FALSE(box->getSkeleton()->getCurrent(0)->getLoop());
    auto pauses = measurePauses(box, 0, 8);
    ASSERT_EQ(pauses.size(), 8u);
    std::set<std::string> played;
    for (const auto& p : pauses) {
        EXPECT_NEAR(p.seconds, 3.0, 1.5 * kFrame);
        played.insert(p.next);
    }
    EXPECT_EQ(played, (std::set<std::string>{"shake", "open"}));
}

TEST_F(SpineAnimationTest, RandomPlaybackPausesWholeSecondsFromMinBelowMax) {
    auto* box = makeBox();
    box->randomAnimation(0, {"shake"}, 2, 5);
    // Even if each pause took 4 s and each "shake" 0.5 s, 40 rounds would need 180 s, well below
    // the limit of 600.
    auto pauses = measurePauses(box, 0, 40);
    ASSERT_EQ(pauses.size(), 40u);
    std::set<long> seen;
    for (const auto& p : pauses) {
        // Rounding first and then comparing shows that pauses are whole seconds. With bounds 2 and
        // 5 the possible values are 2, 3 and 4, and 40 samples must contain them all.
        long whole = std::lround(p.seconds);
        EXPECT_NEAR(p.seconds, static_cast<double>(whole), 1.5 * kFrame);
        EXPECT_GE(whole, 2);
        EXPECT_LE(whole, 4);
        seen.insert(whole);
        EXPECT_EQ(p.next, "shake");
    }
    EXPECT_EQ(seen, (std::set<long>{2, 3, 4}));
}

TEST_F(SpineAnimationTest, RandomPlaybackIgnoresCompletionsOnOtherTracks) {
    auto* box = makeBox();
    box->randomAnimation(1, {"shake"}, 3, 3);
    // Played after random playback began, this does not end it; only a new complete callback does.
    // If its completions counted, the 3 s pauses on track 1 would be disturbed.
    box->setAnimation(0, "idle", true);  // completes every second on track 0
    auto pauses = measurePauses(box, 1, 4);
    ASSERT_EQ(pauses.size(), 4u);
    for (const auto& p : pauses) EXPECT_NEAR(p.seconds, 3.0, 1.5 * kFrame);
    EXPECT_EQ(box->getSkeleton()->getCurrent(0)->getAnimation()->getName(), "idle");
}

TEST_F(SpineAnimationTest, RandomPlaybackWithAnEmptyListChangesNothing) {
    auto* box = makeBox();
    std::vector<std::string> done;
    box->setOnCompleteCallback([&](const std::string& name) { done.push_back(name); });
    // An empty list must return before the callback is replaced, or the completion of "shake"
    // below would not reach done.
    box->randomAnimation(0, {}, 2, 5);
    box->randomAnimation(0, {}, 0, 0);
    EXPECT_EQ(box->getSkeleton()->getCurrent(0), nullptr);
    box->setAnimation(0, "shake", false);
    // A pause wrongly armed at 0.5 s would have shown up in this time.
    tick(4.0f);
    EXPECT_EQ(done, std::vector<std::string>{"shake"}) << "the earlier callback is still in place";
    EXPECT_FALSE(box->getSkeleton()->isScheduled(ZarvickSpine::kRandomPlayKey));
}

TEST_F(SpineAnimationTest, CompleteCallbackEndsRandomPlayback) {
    auto* box = makeBox();
    box->randomAnimation(0, {"shake"}, 1, 1);
    std::vector<std::string> done;
    // Set before "shake" ends at 0.5 s, so that completion goes to the callback and no pause is
    // armed.
    box->setOnCompleteCallback([&](const std::string& name) { done.push_back(name); });
    tick(0.6f);
    EXPECT_EQ(done, std::vector<std::string>{"shake"});
    EXPECT_FALSE(box->getSkeleton()->isScheduled(ZarvickSpine::kRandomPlayKey));
    auto* last = box->getSkeleton()->getCurrent(0);
    tick(5.0f);
    // The finished entry remains current, so an unchanged pointer proves that nothing was started.
    EXPECT_EQ(box->getSkeleton()->getCurrent(0), last) << "nothing new was played";
    EXPECT_EQ(done.size(), 1u);
}

TEST_F(SpineAnimationTest, APauseAlreadyArmedPlaysOnceMoreAfterTheCallbackReplacesIt) {
    auto* box = makeBox();
    box->randomAnimation(0, {"shake"}, 1, 1);
    tick(0.6f);  // "shake" completed: a pause of 1 s is armed
    ASSERT_TRUE(box->getSkeleton()->isScheduled(ZarvickSpine::kRandomPlayKey));
    std::vector<std::string> done;
    box->setOnCompleteCallback([&](const std::string& name) { done.push_back(name); });
    // The armed timer does not depend on the callback and still starts "shake" once. The following
    // 0.6 s cover its 0.5 s, and that completion goes to the callback instead of arming another
    // pause. The first completion came before the callback was set, so done holds one name.
    tick(1.1f);
    EXPECT_FALSE(box->getSkeleton()->isScheduled(ZarvickSpine::kRandomPlayKey));
    tick(0.6f);
    EXPECT_EQ(done, std::vector<std::string>{"shake"});
    EXPECT_FALSE(box->getSkeleton()->isScheduled(ZarvickSpine::kRandomPlayKey)) << "no further pause";
}

TEST_F(SpineAnimationTest, AnArmedPauseEndsWithTheNode) {
    auto* box = makeBox();
    box->randomAnimation(0, {"shake"}, 2, 2);
    tick(0.6f);
    // After the node is destroyed this pointer serves only as the key for asking the scheduler; it
    // must not be dereferenced, which is why the director's scheduler is asked and not the
    // skeleton.
    ZarvickSpine* skeleton = box->getSkeleton();
    ASSERT_TRUE(skeleton->isScheduled(ZarvickSpine::kRandomPlayKey));
    box->removeFromParent();  // the scene held the only reference
    tick(0.0f);
    EXPECT_FALSE(director()->getScheduler()->isScheduled(ZarvickSpine::kRandomPlayKey, skeleton));
    tick(3.0f);  // the timer must not fire on a destroyed node
}

TEST_F(SpineAnimationTest, RandomPlaybackWaitsWhileOffTheScene) {
    auto* box = makeBox();
    // Keeps the node alive once the scene lets go of it.
    engine::RefPtr<SpineAnimation> keep(box);
    box->randomAnimation(0, {"shake"}, 1, 1);
    tick(0.6f);
    ASSERT_TRUE(box->getSkeleton()->isScheduled(ZarvickSpine::kRandomPlayKey));
    // Without cleanup the timer is kept but stands still while the node is off the scene, so 3 s
    // pass without the 1 s pause running out.
    box->removeFromParentAndCleanup(false);
    auto* before = box->getSkeleton()->getCurrent(0);
    tick(3.0f);
    EXPECT_EQ(box->getSkeleton()->getCurrent(0), before);
}

}  // namespace
