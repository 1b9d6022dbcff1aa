/*
 * Plays the dog fixture through SkeletonAnimation and checks loading, track timing, queueing,
 * listeners, skins and attachments. Tests typically add a dog to the running scene with addDog,
 * start animations on its tracks and move time on with tick; the dog's listeners append to fired,
 * which completions() and events() split and count. The expected numbers rest on the fixture's
 * durations: idle lasts 1 s, walk 1.5 s with keys at 0.25 and 0.75, bark 0.6 s with keys at 0 and
 * 0.4. Many limits are checked twice, one frame before the moment and again at it.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/spine/SkeletonAnimation.h"
#include "tests/support/EngineTest.h"

namespace engine::spine {
namespace {

// Writing a time as X - kFrame stops one frame short of X, which pins an expected moment to a
// single frame.
constexpr float kFrame = 1.0f / 60.0f;

struct Fired {
    std::string animation;
    int track = 0;
    std::string event;  // empty for a completion
    int intValue = 0;
    float time = 0;
};

class SkeletonAnimationTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
    }

    // A dog in the running scene whose completions and events are written to `fired`.
    SkeletonAnimation* addDog(const std::string& skeleton = "spine/dog.json",
                              const std::string& atlas = "spine/dog.atlas") {
        auto* dog = SkeletonAnimation::createWithJsonFile(skeleton, atlas, 1);
        // Listeners go on before an animation is started, so a key at time 0 is caught too. The
        // dog holds one completion listener, so a test that sets its own gets no completions in
        // fired.
        dog->setCompleteListener([this](TrackEntry* e) {
            fired.push_back({e->getAnimation()->getName(), e->getTrackIndex(), "", 0, 0});
        });
        dog->setEventListener([this](TrackEntry* e, Event* ev) {
            fired.push_back({e->getAnimation()->getName(), e->getTrackIndex(), ev->getName(), ev->getIntValue(),
                             ev->getTime()});
        });
        scene->addChild(dog);
        return dog;
    }

    // Tells the two kinds apart by the empty event name, so a fixture event with an empty name
    // would count as a completion. The bool adds 0 or 1 to n.
    size_t completions() const {
        size_t n = 0;
        for (const auto& f : fired) n += f.event.empty();
        return n;
    }
    size_t events() const { return fired.size() - completions(); }

    Scene* scene = nullptr;
    std::vector<Fired> fired;
};

TEST_F(SkeletonAnimationTest, LoadsSkeletonAndAtlas) {
    auto* dog = addDog();
    ASSERT_TRUE(dog->isLoaded());
    EXPECT_EQ(dog->getDescription(), "Spine");
    EXPECT_EQ(dog->getContentSize().width, 120);
    EXPECT_EQ(dog->getContentSize().height, 160);
    ASSERT_EQ(dog->getSlots().size(), 3u);
    EXPECT_EQ(dog->findSlot("eyes")->getAttachmentName(), "eyes_open");
    EXPECT_EQ(dog->findSlot("hat")->getAttachment(), nullptr);
    EXPECT_FLOAT_EQ(dog->findAnimation("walk")->getDuration(), 1.5f);
    EXPECT_FLOAT_EQ(dog->findAnimation("bark")->getDuration(), 0.6f);

    const Atlas* atlas = dog->getAtlas();
    ASSERT_EQ(atlas->getPages().size(), 2u);
    EXPECT_EQ(atlas->getPages()[1].name, "dog2.png");
    EXPECT_EQ(atlas->getRegions().size(), 6u);
    ASSERT_NE(atlas->findRegion("hat_blue"), nullptr);
    EXPECT_EQ(atlas->findRegion("hat_blue")->page, 1u);
    auto textures = dog->getPageTextures();
    ASSERT_EQ(textures.size(), 2u);
    EXPECT_EQ(textures[0]->getPixelsWide(), 8);
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("spine/dog2.png"), textures[1]);
}

TEST_F(SkeletonAnimationTest, BinarySkeletonIsReadAsOurJsonWithScale) {
    // A size of 30 by 40 at scale 0.5 is not half of dog.json's 120 by 160: dog.skel has
    // dimensions of its own, and its own animation, sit.
    auto* dog = SkeletonAnimation::createWithBinaryFile("spine/dog.skel", "spine/dog.atlas", 0.5f);
    ASSERT_TRUE(dog->isLoaded());
    EXPECT_EQ(dog->getContentSize().width, 30);
    EXPECT_EQ(dog->getContentSize().height, 40);
    EXPECT_FLOAT_EQ(dog->findAnimation("sit")->getDuration(), 0.3f);
    EXPECT_TRUE(dog->setSkin("spotted"));  // the list form of skins
    EXPECT_EQ(dog->findSlot("body")->getAttachment()->getPath(), "body_spotted");
}

struct TimingCase {
    const char* animation;
    bool loop;
    float seconds;
    size_t completions;
    size_t events;
    // Frame length handed to tick; a step as long as the whole run puts the loop ends and keys
    // into one frame.
    float step = kFrame;
};

// gtest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of
// TimingCase; without it a failed case is shown as raw bytes.
void PrintTo(const TimingCase& c, std::ostream* os) {
    *os << c.animation << (c.loop ? " looping" : " once") << " for " << c.seconds << " s";
}

class SkeletonTiming : public SkeletonAnimationTest, public ::testing::WithParamInterface<TimingCase> {};

// The counts follow from the fixture times. For example, walk looping for 3 s ends at 1.5 and 3.0,
// giving 2 completions, and passes keys at 0.25, 0.75, 1.75 and 2.25, giving 4 events.
TEST_P(SkeletonTiming, CompletesAtEachEndAndFiresEventsOnTime) {
    const auto& c = GetParam();
    auto* dog = addDog();
    ASSERT_NE(dog->setAnimation(0, c.animation, c.loop), nullptr);
    tick(c.seconds, c.step);
    EXPECT_EQ(completions(), c.completions);
    EXPECT_EQ(events(), c.events);
}

// Several neighbouring rows sit one frame apart around a limit. The last two rows take the whole
// run as one frame: idle over 3.5 s must still report its ends at 1, 2 and 3, and a single bark
// over 2 s both its keys and its one end.
INSTANTIATE_TEST_SUITE_P(Cases, SkeletonTiming, ::testing::Values(
    TimingCase{"idle", false, 1.0f - kFrame, 0, 0},
    TimingCase{"idle", false, 1.0f, 1, 0},
    TimingCase{"idle", false, 3.0f, 1, 0},       // a single play completes once
    TimingCase{"idle", true, 3.0f - kFrame, 2, 0},
    TimingCase{"idle", true, 3.0f, 3, 0},        // a loop completes every duration
    TimingCase{"bark", false, kFrame, 0, 1},     // a key at 0 fires on the first frame
    TimingCase{"bark", false, 0.4f - kFrame, 0, 1},
    TimingCase{"bark", false, 0.4f, 0, 2},
    TimingCase{"bark", true, 1.3f, 2, 5},        // keys at 0, 0.4 | 0.6, 1.0 | 1.2
    TimingCase{"walk", true, 3.0f, 2, 4},
    TimingCase{"idle", true, 3.5f, 3, 0, 3.5f},  // one frame over several loops
    TimingCase{"bark", false, 2.0f, 1, 2, 2.0f}));

TEST_F(SkeletonAnimationTest, CompletionCarriesTheEntryAndLeftoverTime) {
    auto* dog = addDog();
    TrackEntry* entry = dog->setAnimation(2, "idle", true);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getTrackIndex(), 2);
    EXPECT_TRUE(entry->getLoop());
    EXPECT_FLOAT_EQ(entry->getAnimationEnd(), 1.0f);
    // Frames that straddle the loop ends: 0.3 s each.
    tick(2.1f, 0.3f);
    // Seven frames end at 0.3, 0.6, 0.9, 1.2, 1.5, 1.8 and 2.1, so the loop ends at 1.0 and 2.0
    // fall inside the fourth and the seventh.
    ASSERT_EQ(completions(), 2u);
    EXPECT_EQ(fired[0].animation, "idle");
    EXPECT_EQ(fired[0].track, 2);
    EXPECT_EQ(dog->getCurrent(2), entry);
    EXPECT_NEAR(entry->getTrackTime(), 2.1f, 1e-4);
}

TEST_F(SkeletonAnimationTest, EventsCarryNameIntValueAndTime) {
    auto* dog = addDog();
    dog->setAnimation(0, "walk", false);
    // bark takes over at walk's end, 1.5 s, so the 2 s run covers its first 0.5 s: past the key at
    // 0.4 but short of its end at 0.6.
    dog->addAnimation(0, "bark", false, 0);
    tick(2.0f, kFrame);
    ASSERT_EQ(events(), 4u);
    std::vector<Fired> got;
    for (const auto& f : fired)
        if (!f.event.empty()) got.push_back(f);
    struct Want { const char* animation; const char* event; int intValue; float time; };
    // Times are measured within the animation, so bark's second key reads 0.4 although it fires
    // 1.9 s into the run.
    const Want want[] = {{"walk", "step", 7, 0.25f}, {"walk", "step", 8, 0.75f},
                         {"bark", "bark", 1, 0.0f}, {"bark", "bark", 3, 0.4f}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(got[i].animation, want[i].animation) << i;
        EXPECT_EQ(got[i].event, want[i].event) << i;
        EXPECT_EQ(got[i].intValue, want[i].intValue) << i;
        EXPECT_FLOAT_EQ(got[i].time, want[i].time) << i;
    }
}

TEST_F(SkeletonAnimationTest, EventDefaultsFillWhatTheKeyLeavesOut) {
    auto* dog = addDog();
    std::vector<std::string> strings;
    dog->setEventListener([&](TrackEntry*, Event* ev) { strings.push_back(ev->getStringValue()); });
    dog->setAnimation(0, "walk", false);
    tick(1.0f, kFrame);
    EXPECT_EQ(strings, (std::vector<std::string>{"paw", "paw"}));
}

struct QueueCase {
    const char* name;
    float mix;
    float delay;
    float handover;  // seconds after the start at which the queued entry takes the track
};
void PrintTo(const QueueCase& c, std::ostream* os) { *os << c.name; }

class SkeletonQueue : public SkeletonAnimationTest, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(SkeletonQueue, QueuedAnimationTakesOverAtItsTime) {
    const auto& c = GetParam();
    auto* dog = addDog();
    dog->setMix("bark", "idle", c.mix);
    dog->setAnimation(0, "bark", false);
    TrackEntry* next = dog->addAnimation(0, "idle", true, c.delay);
    ASSERT_NE(next, nullptr);
    EXPECT_FLOAT_EQ(next->getMixDuration(), c.mix);
    tick(c.handover - kFrame, kFrame);
    ASSERT_NE(dog->getCurrent(0), nullptr);
    EXPECT_EQ(dog->getCurrent(0)->getAnimation()->getName(), "bark");
    tick(kFrame, kFrame);
    EXPECT_EQ(dog->getCurrent(0), next);
    // Time past the handover goes on in the new entry: it completes one duration later.
    size_t before = completions();
    // The earlier count may already hold bark's own completion, so the comparison is with it and
    // not with 0. Where idle takes over early, bark's end at 0.6 falls inside this stretch and
    // must add nothing.
    tick(1.0f - kFrame, kFrame);
    EXPECT_EQ(completions(), before);
    tick(kFrame, kFrame);
    EXPECT_EQ(completions(), before + 1);
    EXPECT_EQ(fired.back().animation, "idle");
}

// The handover follows from bark's 0.6 s. A delay of 0 gives the end minus the mix, so a mix of
// 0.2 hands over at 0.4; a delay of -0.1 gives 0.5; a positive delay counts from bark's start, so
// 0.3 gives 0.3.
INSTANTIATE_TEST_SUITE_P(Cases, SkeletonQueue, ::testing::Values(
    QueueCase{"AtTheEnd", 0, 0, 0.6f},
    QueueCase{"EarlierByTheMix", 0.2f, 0, 0.4f},
    QueueCase{"NegativeDelayCountsBackFromTheEnd", 0, -0.1f, 0.5f},
    QueueCase{"PositiveDelayFromTheStart", 0, 0.3f, 0.3f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkeletonAnimationTest, QueuedAfterALoopStartsAtTheEndOfTheCurrentLoop) {
    auto* dog = addDog();
    dog->setAnimation(0, "idle", true);
    tick(1.5f, kFrame);
    // At 1.5 s idle is halfway through its second loop, so without a delay bark waits for the loop
    // end at 2.0, another 0.5 s.
    TrackEntry* next = dog->addAnimation(0, "bark", false);
    tick(0.5f - kFrame, kFrame);
    EXPECT_NE(dog->getCurrent(0), next);
    tick(kFrame, kFrame);
    EXPECT_EQ(dog->getCurrent(0), next);
}

TEST_F(SkeletonAnimationTest, TimePastTheHandoverGoesOnInTheNextEntry) {
    auto* dog = addDog();
    dog->setAnimation(0, "walk", false);
    TrackEntry* bark = dog->addAnimation(0, "bark", false);
    tick(1.6f, 0.4f);  // walk ends at 1.5, inside the fourth frame
    ASSERT_EQ(dog->getCurrent(0), bark);
    EXPECT_NEAR(bark->getTrackTime(), 0.1f, 1e-4);
}

TEST_F(SkeletonAnimationTest, DelayOnAnEmptyTrackHoldsTheStart) {
    auto* dog = addDog();
    TrackEntry* entry = dog->addAnimation(1, "bark", false, 0.5f);
    // With nothing before it the entry becomes current at once, yet its time stands at 0 while the
    // delay runs. bark's key at 0 serves as the marker: it fires in the frame that reaches 0.5 s.
    ASSERT_EQ(dog->getCurrent(1), entry);
    tick(0.5f - kFrame, kFrame);
    EXPECT_EQ(events(), 0u);
    EXPECT_FLOAT_EQ(entry->getTrackTime(), 0);
    tick(kFrame, kFrame);
    EXPECT_EQ(events(), 1u);
}

TEST_F(SkeletonAnimationTest, SetAnimationReplacesAndClearsTheQueue) {
    auto* dog = addDog();
    dog->setAnimation(0, "bark", false);
    dog->addAnimation(0, "walk", false);
    // No tick comes between these calls, so bark has not fired its key at 0 when idle replaces it,
    // and the queued walk goes as well.
    TrackEntry* idle = dog->setAnimation(0, "idle", false);
    tick(1.0f, kFrame);
    EXPECT_EQ(dog->getCurrent(0), idle);
    ASSERT_EQ(fired.size(), 1u);  // no bark keys, only the idle completion
    EXPECT_EQ(fired[0].animation, "idle");

    dog->clearTrack(0);
    EXPECT_EQ(dog->getCurrent(0), nullptr);
    dog->setAnimation(0, "idle", true);
    // Tracks 0 and 3 leave a gap between them; clearTracks has to empty both, or the loops would
    // add completions over the next 2 s.
    dog->setAnimation(3, "idle", true);
    dog->clearTracks();
    tick(2.0f, kFrame);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(SkeletonAnimationTest, TracksRunSideBySide) {
    auto* dog = addDog();
    dog->setAnimation(0, "idle", true);
    dog->setAnimation(1, "bark", false);
    tick(1.0f, kFrame);
    std::vector<std::pair<std::string, int>> done;
    for (const auto& f : fired)
        if (f.event.empty()) done.emplace_back(f.animation, f.track);
    // The order is by time of completion, not by track: bark ends at 0.6 on track 1 before idle
    // ends at 1.0 on track 0.
    EXPECT_EQ(done, (std::vector<std::pair<std::string, int>>{{"bark", 1}, {"idle", 0}}));
}

TEST_F(SkeletonAnimationTest, UnknownAnimationGivesNullAndALogLine) {
    auto* dog = addDog();
    LogCapture log;
    EXPECT_EQ(dog->setAnimation(0, "fly", false), nullptr);
    EXPECT_EQ(dog->addAnimation(0, "fly", false, 0), nullptr);
    EXPECT_EQ(log.count("no animation 'fly'"), 2u);
    EXPECT_EQ(dog->getCurrent(0), nullptr);
    EXPECT_EQ(dog->setAnimation(-1, "idle", false), nullptr);
}

struct StillCase {
    const char* name;
    void (*prepare)(Scene* scene, SkeletonAnimation* dog);
};
void PrintTo(const StillCase& c, std::ostream* os) { *os << c.name; }

class SkeletonStill : public SkeletonAnimationTest, public ::testing::WithParamInterface<StillCase> {};

TEST_P(SkeletonStill, TracksDoNotMove) {
    auto* dog = addDog();
    // NotInTheScene takes the dog away from its parent; this reference keeps it alive for the
    // checks on entry.
    RefPtr<SkeletonAnimation> keep(dog);
    TrackEntry* entry = dog->setAnimation(0, "idle", true);
    // Must run after setAnimation, because EntryTimeScaleZero dereferences the current entry of
    // track 0.
    GetParam().prepare(scene, dog);
    tick(2.0f, kFrame);
    EXPECT_EQ(completions(), 0u);
    EXPECT_FLOAT_EQ(entry->getTrackTime(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SkeletonStill, ::testing::Values(
    StillCase{"NotInTheScene", [](Scene* s, SkeletonAnimation* d) { d->removeFromParentAndCleanup(false); }},
    StillCase{"Paused", [](Scene*, SkeletonAnimation* d) { d->pause(); }},
    StillCase{"TimeScaleZero", [](Scene*, SkeletonAnimation* d) { d->setTimeScale(0); }},
    StillCase{"EntryTimeScaleZero", [](Scene*, SkeletonAnimation* d) { d->getCurrent(0)->setTimeScale(0); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkeletonAnimationTest, ReaddedAfterCleanupPlaysAgain) {
    auto* dog = addDog();
    RefPtr<SkeletonAnimation> keep(dog);
    dog->setAnimation(0, "idle", true);
    dog->removeFromParent();  // cleanup stops the update, as a pool's node is handed back
    scene->addChild(dog);
    // idle is not set again after the return to the scene: a completion after 1 s shows that the
    // track outlived the cleanup and that the update was taken up anew.
    tick(1.0f, kFrame);
    EXPECT_EQ(completions(), 1u);
}

TEST_F(SkeletonAnimationTest, TimeScalesMultiply) {
    auto* dog = addDog();
    dog->setTimeScale(2);
    dog->setAnimation(0, "idle", true)->setTimeScale(1.5f);
    // The dog's 2 times the entry's 1.5 makes 3 s of track time in 1 s, hence three ends of idle.
    tick(1.0f, kFrame);
    EXPECT_EQ(completions(), 3u);
}

TEST_F(SkeletonAnimationTest, OneCompletionListenerAtATime) {
    auto* dog = addDog();
    int first = 0, second = 0;
    dog->setCompleteListener([&](TrackEntry*) { ++first; });
    dog->setCompleteListener([&](TrackEntry*) { ++second; });
    dog->setAnimation(0, "idle", false);
    tick(1.0f, kFrame);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(SkeletonAnimationTest, ListenerMayReplaceItselfAndRestartTheTrack) {
    auto* dog = addDog();
    std::vector<std::string> order;
    TrackEntry* once = dog->setAnimation(1, "bark", false);
    dog->setCompleteListener([&, dog, once](TrackEntry* e) {
        order.push_back(e == once ? "bark" : "other");
        // The game's single-play pattern: a new animation and a new listener from inside.
        TrackEntry* next = dog->setAnimation(1, "idle", false);
        // next is captured by value since it is a local of the outer callback, which has returned
        // by the time idle completes; order belongs to the test body and may be held by reference.
        dog->setCompleteListener([&, next](TrackEntry* e2) { order.push_back(e2 == next ? "idle" : "other"); });
        order.push_back("replaced");  // this listener's captures still in use
    });
    tick(2.0f, kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"bark", "replaced", "idle"}));
}

TEST_F(SkeletonAnimationTest, CompletionListenerThatRemovesTheNodeIsSafe) {
    auto* dog = addDog();
    int calls = 0;
    // No RefPtr is held, so leaving the scene gives up the node while its own callback is still
    // running.
    dog->setCompleteListener([&, dog](TrackEntry*) {
        ++calls;
        dog->removeFromParent();
    });
    dog->setAnimation(0, "idle", true);
    tick(0.5f, kFrame);
    long alive = Ref::liveObjects();
    tick(0.5f, kFrame);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(Ref::liveObjects(), alive - 1);  // the node itself is gone
    tick(2.0f, kFrame);
    EXPECT_EQ(calls, 1);
}

TEST_F(SkeletonAnimationTest, EventListenerThatRemovesTheNodeMidFrameIsSafe) {
    auto* dog = addDog();
    int calls = 0;
    dog->setEventListener([&, dog](TrackEntry*, Event*) {
        ++calls;
        // The first key removes the dog, and the four later keys of the same frame still reach
        // this listener, so the node has to last until they are delivered. The check on the parent
        // limits the removal to the first call.
        if (dog->getParent()) dog->removeFromParent();
    });
    dog->setAnimation(0, "bark", true);
    tick(1.3f, 1.3f);  // one frame that passes five keys
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SkeletonAnimationTest, SkinsSwapAttachmentsByName) {
    auto* dog = addDog();
    Slot* body = dog->findSlot("body");
    EXPECT_EQ(body->getAttachment()->getPath(), "body");
    EXPECT_TRUE(dog->setSkin("spotted"));
    EXPECT_EQ(dog->getSkinName(), "spotted");
    EXPECT_EQ(body->getAttachment()->getPath(), "body_spotted");
    // Slots the skin does not cover keep the default skin's attachments.
    EXPECT_EQ(dog->findSlot("eyes")->getAttachment()->getName(), "eyes_open");

    LogCapture log;
    EXPECT_FALSE(dog->setSkin("striped"));
    EXPECT_TRUE(log.contains("no skin 'striped'"));
    EXPECT_EQ(body->getAttachment()->getPath(), "body_spotted");
    EXPECT_TRUE(dog->setSkin("default"));
    EXPECT_EQ(body->getAttachment()->getPath(), "body");
}

struct AttachmentCase {
    const char* slot;
    const char* attachment;
    bool accepted;
    const char* shown;  // attachment name in the slot afterwards; "" for none
};
void PrintTo(const AttachmentCase& c, std::ostream* os) { *os << c.slot << " " << (*c.attachment ? c.attachment : "(none)"); }

class SkeletonAttachment : public SkeletonAnimationTest, public ::testing::WithParamInterface<AttachmentCase> {};

TEST_P(SkeletonAttachment, SetsOrRefuses) {
    const auto& c = GetParam();
    auto* dog = addDog();
    EXPECT_EQ(dog->setAttachment(c.slot, c.attachment), c.accepted);
    // Looks at eyes whichever slot the case names. For tail, which is not among the dog's slots,
    // this checks that a refused call leaves eyes alone.
    Slot* slot = dog->findSlot("eyes");
    Attachment* shown = slot->getAttachment();
    EXPECT_EQ(shown ? shown->getName() : std::string(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, SkeletonAttachment, ::testing::Values(
    AttachmentCase{"eyes", "eyes_closed", true, "eyes_closed"},
    AttachmentCase{"eyes", "", true, ""},                    // turned off
    AttachmentCase{"eyes", "hat_red", false, "eyes_open"},   // another slot's attachment
    AttachmentCase{"tail", "eyes_closed", false, "eyes_open"}));

TEST_F(SkeletonAnimationTest, SlotAttachmentsOfTheDefaultSkinTakeColours) {
    auto* dog = addDog();
    auto hats = dog->findAttachmentsForSlot("hat");
    ASSERT_EQ(hats.size(), 2u);
    EXPECT_EQ(hats[1]->getName(), "hat_blue");
    EXPECT_EQ(hats[1]->getColor(), Color4F(0, 0, 1, 1));
    EXPECT_EQ(hats[0]->getColor(), Color4F(1, 1, 1, 1));
    // The colours are set while the hat slot is still empty. They show once hat_blue is put in, so
    // the list and the slot must refer to the same attachment and not to copies.
    for (auto* hat : hats) hat->setColor(Color4F(0.5f, 0.25f, 1, 1));
    ASSERT_TRUE(dog->setAttachment("hat", "hat_blue"));
    EXPECT_EQ(dog->findSlot("hat")->getAttachment()->getColor(), Color4F(0.5f, 0.25f, 1, 1));
    EXPECT_TRUE(dog->findAttachmentsForSlot("tail").empty());

    dog->findSlot("hat")->setColor(Color4F(1, 0, 0, 0.5f));
    EXPECT_EQ(dog->findSlot("hat")->getColor(), Color4F(1, 0, 0, 0.5f));
}

TEST_F(SkeletonAnimationTest, ForceReleaseTextureDropsThePagesFromTheCache) {
    auto* dog = addDog();
    auto* cache = TextureCache::getInstance();
    ASSERT_NE(cache->getTextureForKey("spine/dog.png"), nullptr);
    dog->forceReleaseTexture();
    EXPECT_EQ(cache->getTextureForKey("spine/dog.png"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("spine/dog2.png"), nullptr);
    EXPECT_EQ(dog->getPageTextures().size(), 2u);  // still held by the node
}

struct MissingCase {
    const char* name;
    const char* skeleton;
    const char* atlas;
    const char* logged;
};
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class SkeletonMissing : public SkeletonAnimationTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(SkeletonMissing, NodeShowsNothingAndLogsOnce) {
    const auto& c = GetParam();
    LogCapture log;
    auto* dog = addDog(c.skeleton, c.atlas);
    ASSERT_NE(dog, nullptr);
    // Counted right after loading, before setAnimation on the unloaded node can log anything. A
    // single line also means that a failed skeleton must not bring an atlas message with it.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains(c.logged));
    EXPECT_FALSE(dog->isLoaded());
    EXPECT_EQ(dog->getContentSize().width, 0);
    EXPECT_TRUE(dog->getSlots().empty());
    EXPECT_TRUE(dog->getPageTextures().empty());
    EXPECT_EQ(dog->setAnimation(0, "idle", true), nullptr);
    // On a loaded dog the same call is accepted and empties the slot.
    EXPECT_FALSE(dog->setAttachment("eyes", ""));
    tick(1.0f, kFrame);
    EXPECT_TRUE(fired.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, SkeletonMissing, ::testing::Values(
    MissingCase{"Skeleton", "spine/nothing.json", "spine/dog.atlas", "cannot load skeleton 'spine/nothing.json'"},
    MissingCase{"BrokenSkeleton", "spine/broken.json", "spine/dog.atlas", "cannot load skeleton"},
    MissingCase{"Atlas", "spine/dog.json", "spine/nothing.atlas", "cannot load atlas 'spine/nothing.atlas'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::spine
