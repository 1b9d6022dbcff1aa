// What the level scene makes of touches: taps, drags, pinches and pans; the order in which a tap
// is tested; a find and its flight; wrong taps; hints and the idle timers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Classes/Daisy.h"
#include "Classes/EventGameController.h"
#include "Classes/GameFooter.h"
#include "Classes/GameProps.h"
#include "Classes/HintButton.h"
#include "Classes/MiniEvent.h"
#include "tests/Classes/MiniEventStandIn.h"
#include "Classes/Sounds.h"
#include "Classes/ZindleHpWidget.h"
#include "Melvo/Classes/zkui/data/DataStores.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "bridge/Melvo.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/JavaCalls.h"
#include "engine/sprite/ParticleSystem.h"
#include "engine/sprite/Sprite.h"
#include "framework/spine/SpineAnimation.h"
#include "tests/Classes/play/GameSceneFixture.h"

namespace scene_test {
namespace {

using engine::Vec2;

// 0.04 and 0.05 inch in design units: 480 dots an inch, 1.44 pixels a unit.
constexpr float kUnitsPerInch = 480 / 1.44f;

// Counts recorded Play calls whose path is that of the given effect. The recorder keeps everything
// since its last clearing, so a test that expects an exact count first calls
// AudioEngine::clearCalls().
int playCount(Sounds::EffectType type) {
    int n = 0;
    for (const auto& call : engine::AudioEngine::getCalls())
        n += call.kind == engine::AudioEngine::CallKind::Play && call.path == Sounds::effectPath(type);
    return n;
}

// Turns the recorded vibrateOneShot calls back into (milliseconds, amplitude) pairs, in call
// order. Nothing here clears that record, so a later check in the same test sees the earlier
// vibrations too.
std::vector<std::pair<int64_t, int>> vibrations() {
    std::vector<std::pair<int64_t, int>> out;
    for (const auto& call : engine::JavaCalls::getCalls(melvo::kMelvoClass, "vibrateOneShot"))
        out.emplace_back(engine::java_detail::fromJava<int64_t>(call.args[0]),
                         engine::java_detail::fromJava<int>(call.args[1]));
    return out;
}

// One event of a scripted gesture, sent to touchBegin, touchMove or touchEnd according to its
// kind.
struct Step {
    enum Kind { kBegin, kMove, kEnd } kind;
    int finger;
    // Absolute within the gesture, not relative to the previous step: {5, 0} followed by {60, 0}
    // ends 60 from the centre, not 65.
    Vec2 offset;  // from the gesture's centre
};

// A row of the gesture table: the steps to replay and what they must leave behind, starting from
// zoom 1, the base position and 5 hearts.
struct Gesture {
    const char* name;
    std::vector<Step> steps;
    int heartsLost;
    // NAN leaves the move unchecked. The zooming rows use it, because zooming about a point
    // between the fingers shifts the picture as well.
    float dx;    // the picture's move across
    float zoom;  // afterwards
};

// Replays every row on one scene, so the loop has to undo what the previous row did to zoom,
// position and hearts.
TEST_F(GameSceneTest, GesturesTapDragPinchOrPan) {
    GameScene* scene = start();
    ASSERT_NE(scene, nullptr);
    PictureWidget* picture = scene->getPicture();
    engine::Sprite* content = picture->getContentSprite();
    ASSERT_EQ(picture->getMinScale(), 0.625f);
    // In design units these are 0.04 * 333.3 = 13.3 and 0.05 * 333.3 = 16.7. The limit between a
    // tap and a drag must lie between the two.
    const float still = 0.04f * kUnitsPerInch, moved = 0.05f * kUnitsPerInch;
    using S = Step;
    // Zoom takes half of the change in finger distance. Fingers going from 200 to 250 apart give a
    // ratio of 1.25, hence 1 + 0.25 / 2 = 1.125. From 20 to 310 the result would be 8.25 and is
    // cut to 2; from 600 to 1 it would be about 0.5 and is held at 0.625. In the pan row the
    // distance goes from 200 to about 201, which counts as no zoom, and the picture follows the
    // finger by 20.
    const Gesture gestures[] = {
        {"a still finger taps", {{S::kBegin, 0, {0, 0}}, {S::kEnd, 0, {0, 0}}}, 1, 0, 1},
        {"0.04 inch still taps at the lift point, the picture moved",
         {{S::kBegin, 0, {0, 0}}, {S::kMove, 0, {still, 0}}, {S::kEnd, 0, {still, 0}}}, 1, still, 1},
        {"0.05 inch drags",
         {{S::kBegin, 0, {0, 0}}, {S::kMove, 0, {moved, 0}}, {S::kEnd, 0, {moved, 0}}}, 0, moved, 1},
        {"a drag moves the picture from its first move",
         {{S::kBegin, 0, {0, 0}}, {S::kMove, 0, {5, 0}}, {S::kMove, 0, {60, 0}}, {S::kEnd, 0, {60, 0}}}, 0, 60, 1},
        {"two still fingers, the first lifted last",
         {{S::kBegin, 0, {0, 0}}, {S::kBegin, 1, {100, 0}}, {S::kEnd, 1, {100, 0}}, {S::kEnd, 0, {0, 0}}}, 0, 0, 1},
        {"two still fingers, the second lifted last",
         {{S::kBegin, 0, {0, 0}}, {S::kBegin, 1, {100, 0}}, {S::kEnd, 0, {0, 0}}, {S::kEnd, 1, {100, 0}}}, 0, 0, 1},
        {"fingers apart zoom in",
         {{S::kBegin, 0, {-100, 0}}, {S::kBegin, 1, {100, 0}}, {S::kMove, 1, {150, 0}}, {S::kEnd, 1, {150, 0}},
          {S::kEnd, 0, {-100, 0}}}, 0, NAN, 1.125f},
        {"zoom in stops at 2",
         {{S::kBegin, 0, {-10, 0}}, {S::kBegin, 1, {10, 0}}, {S::kMove, 1, {300, 0}}, {S::kEnd, 1, {300, 0}},
          {S::kEnd, 0, {-10, 0}}}, 0, NAN, 2.0f},
        {"zoom out stops at the fit zoom",
         {{S::kBegin, 0, {-300, 0}}, {S::kBegin, 1, {300, 0}}, {S::kMove, 1, {-299, 0}}, {S::kEnd, 1, {-299, 0}},
          {S::kEnd, 0, {-300, 0}}}, 0, NAN, 0.625f},
        {"near-equal distances pan",
         {{S::kBegin, 0, {0, -100}}, {S::kBegin, 1, {0, 100}}, {S::kMove, 0, {20, -100}}, {S::kEnd, 0, {20, -100}},
          {S::kEnd, 1, {0, 100}}}, 0, 20, 1},
        {"three fingers do nothing",
         {{S::kBegin, 0, {0, 0}}, {S::kBegin, 1, {100, 0}}, {S::kBegin, 2, {-100, 0}}, {S::kMove, 0, {40, 0}},
          {S::kMove, 2, {-300, 0}}, {S::kEnd, 0, {40, 0}}, {S::kEnd, 1, {100, 0}}, {S::kEnd, 2, {-300, 0}}}, 0, 0, 1},
    };
    for (const Gesture& g : gestures) {
        // The rows leave the picture moved or zoomed, and the expected values hold just for a
        // start at zoom 1.
        content->setScale(1);
        content->setPosition(picture->getBasePosition());
        // Refilled for each row, so that 5 minus the hearts left is the cost of this gesture
        // alone.
        _data->setHp(5);
        const Vec2 start = content->getPosition();
        // Looked up once per row, after the reset. All steps use this one centre, even when the
        // picture moves under the fingers.
        const Vec2 centre = emptySpot(scene);
        for (const Step& s : g.steps) {
            const Vec2 p = centre + s.offset;
            if (s.kind == Step::kBegin) touchBegin(p, s.finger);
            if (s.kind == Step::kMove) touchMove(p, s.finger);
            if (s.kind == Step::kEnd) touchEnd(p, s.finger);
        }
        EXPECT_EQ(5 - _data->getHp(), g.heartsLost) << g.name;
        EXPECT_FLOAT_EQ(content->getScaleX(), g.zoom) << g.name;
        // A comparison with NAN would always fail, so rows without an expected move skip it.
        if (!std::isnan(g.dx)) {
            EXPECT_NEAR(content->getPositionX() - start.x, g.dx, 1e-3) << g.name;
        }
        tick(1.0f);  // the wrong-tap marker's run ends
    }
}

// The picture point under the fingers' midpoint must stay under it while the zoom changes.
TEST_F(GameSceneTest, PinchZoomsAboutTheFingersMidpoint) {
    GameScene* scene = start();
    ASSERT_NE(scene, nullptr);
    engine::Sprite* content = scene->getPicture()->getContentSprite();
    const Vec2 c = emptySpot(scene);
    touchBegin(c + Vec2(-100, -60), 0);
    touchBegin(c + Vec2(100, 60), 1);
    // The midpoint after the move: halfway between (-100, -60) and (150, 90) is (25, 15).
    const Vec2 mid = c + Vec2(25, 15);
    // Expressed in the picture's own coordinates, which do not depend on its zoom. If the same
    // screen point gives the same value after the pinch, the picture was scaled about that point.
    const Vec2 underBefore = content->convertToNodeSpace(mid);
    touchMove(c + Vec2(150, 90), 1);
    // Both offsets grow in proportion, 200 x 120 to 250 x 150, so the distance ratio is 1.25 and
    // half of the gain is 0.125.
    EXPECT_FLOAT_EQ(content->getScaleX(), 1.125f);
    const Vec2 underAfter = content->convertToNodeSpace(mid);
    // About the fingers' midpoint, not the picture's corner (which would move it by a ninth).
    EXPECT_NEAR(underAfter.x, underBefore.x, underBefore.x * 0.02f);
    // Two percent leaves room for small differences but is far below the ninth that scaling about
    // the corner would give.
    EXPECT_NEAR(underAfter.y, underBefore.y, underBefore.y * 0.02f);
    touchEnd(c + Vec2(150, 90), 1);
    touchEnd(c + Vec2(-100, -60), 0);
}

// Two limits of the zoom arithmetic: a starting distance of zero, and a smallest zoom that is
// larger than the largest one.
TEST_F(GameSceneTest, PinchFromOnePointIsSkippedAndAPictureAboveTheLargestZoomStaysAtItsFit) {
    GameScene* scene = start();
    ASSERT_NE(scene, nullptr);
    engine::Sprite* content = scene->getPicture()->getContentSprite();
    const Vec2 c = emptySpot(scene);
    const Vec2 position = content->getPosition();
    touchBegin(c, 0);
    // Both fingers are at the same point, so the distance to divide by is 0. The next move must
    // change neither zoom nor position, yet has to record the new distance of 50 for the move
    // after it.
    touchBegin(c, 1);
    touchMove(c + Vec2(50, 0), 1);
    EXPECT_FLOAT_EQ(content->getScaleX(), 1) << "no ratio from coinciding fingers";
    EXPECT_EQ(content->getPosition(), position);
    touchMove(c + Vec2(100, 0), 1);
    // 100 apart now, 50 before: twice the distance, half of it taken.
    EXPECT_FLOAT_EQ(content->getScaleX(), 1.5f) << "the next move has a ratio";
    // A division by the zero distance would show up here as a NaN position, even if the zoom
    // looked right.
    EXPECT_FALSE(std::isnan(content->getPositionX()) || std::isnan(content->getPositionY()));
    touchEnd(c + Vec2(100, 0), 1);
    touchEnd(c, 0);

    // 300 x 400 in 750 x 1310: the fit zoom is 2.5, above the largest zoom 2.
    _data = loadLevel(json::array({item(1, 100, 100)}), json::array({json::array({1})}), 300, 400);
    GameScene* small = enter(_data.get());
    ASSERT_NE(small, nullptr);
    content = small->getPicture()->getContentSprite();
    // Makes sure that the limits really are crossed, 2.5 against 2; otherwise the loop below would
    // test an ordinary zoom.
    ASSERT_GT(small->getPicture()->getMinScale(), small->getPicture()->getMaxScale());
    const Vec2 spot = onScreen(small, {150, 300});
    // From 100 apart, the fingers go to 350 and then to 70, so the zoom is pushed once up and once
    // down. Both times it must stay at the fit zoom.
    for (float spread : {300.0f, 20.0f}) {
        touchBegin(spot + Vec2(-50, 0), 0);
        touchBegin(spot + Vec2(50, 0), 1);
        touchMove(spot + Vec2(spread, 0), 1);
        EXPECT_FLOAT_EQ(content->getScaleX(), small->getPicture()->getMinScale()) << spread;
        touchEnd(spot + Vec2(spread, 0), 1);
        touchEnd(spot + Vec2(-50, 0), 0);
    }
}

// Walks down the order in which a tap is tested. Each tap is placed so that one particular test
// should take it, and the hearts tell whether it fell through to the wrong tap.
TEST_F(GameSceneTest, TapIsTestedForEventItemGoalEdgeLetterboxDogThenWrong) {
    auto event = holdEvent();
    // Goal 1 near the left edge of the screen, goal 2 under an event item.
    GameScene* scene = start(json::array({item(1, 235, 600), item(2, 500, 600), item(3, 700, 600), item(4, 900, 600)}),
                             defaultStages());
    ASSERT_NE(scene, nullptr);
    EventGameController* controller = scene->getEventController();
    ASSERT_NE(controller, nullptr);
    // The code below takes front(), which needs at least one item.
    ASSERT_FALSE(controller->getItems().empty());
    // The first event item over goal 2, the others in a corner no tap below reaches.
    for (const auto& eventItem : controller->getItems()) eventItem->setPosition(1150, 1260);
    // Uses the goal's own position, so that a single tap hits both and the order of the tests
    // decides.
    controller->getItems().front()->setPosition(itemNode(scene, 2)->getPosition());
    // The event's intro ends the stage start.
    tick(EventGameController::kEnterSeconds);

    // The event item wins over the goal under it.
    tap(itemOnScreen(scene, 2));
    // The event's count went up while goal 2 is still to be found: one tap is spent on one target.
    EXPECT_EQ(controller->getFoundCount(), 1);
    EXPECT_TRUE(_data->isCurrentGoal(2));
    EXPECT_EQ(_data->getHp(), 5);
    // Then the goal: found even at the screen's edge.
    ASSERT_LT(itemOnScreen(scene, 1).x, GameScene::kEdgeMargin);
    // This goal lies inside the edge margin, so finding it proves that goals are tested before the
    // edge is.
    tap(itemOnScreen(scene, 1));
    EXPECT_FALSE(_data->isCurrentGoal(1));
    EXPECT_EQ(_data->getFoundCountInStage(), 1);
    // The edge costs nothing.
    tap({12, 1300});
    // The screen is 750 wide, so this tap is 5 from the right edge; the one before was 12 from the
    // left.
    tap({745, 1300});
    EXPECT_EQ(_data->getHp(), 5);
    // The letterbox: zoomed out to fit, the picture leaves a band above it.
    scene->getPicture()->scaleContent(scene->getPicture()->getMinScale());
    scene->getPicture()->getContentSprite()->setPosition(0, 0);
    // A precondition of the next tap: at y 1550 it must miss the picture, or it would be an
    // ordinary wrong tap.
    ASSERT_LT(scene->getPicture()->getContentBoundingBox().getMaxY(), 1500);
    tap({375, 1550});
    EXPECT_EQ(_data->getHp(), 5);
    // The dog, put over the picture.
    scene->getPicture()->getContentSprite()->setPosition(scene->getPicture()->getBasePosition());
    scene->getPicture()->scaleContent(1);
    Daisy* dog = scene->getFooter()->getDaisy();
    // setPosition works in the parent's space, so the screen point has to be converted first.
    dog->setPosition(dog->getParent()->convertToNodeSpace({375, 800}));
    // Confirms that the dog can be hit at this point. Without it, an unchanged heart count could
    // have another cause.
    ASSERT_TRUE(dog->canClickDog({375, 800}));
    tap({375, 800});
    EXPECT_EQ(_data->getHp(), 5);
    // Anything else on the picture is a wrong tap.
    tap(emptySpot(scene));
    // The first heart lost in this test, which shows that none of the taps above reached the last
    // case.
    EXPECT_EQ(_data->getHp(), 4);
    // Below the picture (the footer) the scene takes no touch.
    tap({375, 200});
    EXPECT_EQ(_data->getHp(), 4);
}

// Follows one find from tap to landing, then uses up the stage's other goals to see what its last
// find does to the clocks.
TEST_F(GameSceneTest, AFindFliesToItsSlotInTimeAndAStageEndingFindStopsTheClocks) {
    GameScene* scene = start();
    ASSERT_NE(scene, nullptr);
    stats_test::clearSent();
    engine::AudioEngine::clearCalls();
    const Vec2 slot = scene->getFooter()->getDestPosition(2);
    // The node leaves the scene when it lands. This reference keeps it alive, so that its parent
    // can still be read afterwards.
    engine::RefPtr<engine::Node> flying(itemNode(scene, 2));
    tap(itemOnScreen(scene, 2));
    EXPECT_EQ(vibrations(), (std::vector<std::pair<int64_t, int>>{{50, 100}}));
    EXPECT_EQ(playCount(Sounds::kSfxGameCorrect), 1);
    auto found = events("Game_find_item");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ((*found[0].params)["itemIndex"], 2);
    EXPECT_EQ((*found[0].params)["spotCount"], 1);
    EXPECT_EQ(flying->getParent(), scene) << "the item flies in the scene";
    EXPECT_EQ(scene->getHintIdleTime(), 0);

    // Read after the tap, when the item already belongs to the scene, so it can be compared with
    // the positions of the scene's children.
    const Vec2 from = flying->getPosition();
    // Particle systems at z 100 where the item stood (true) or elsewhere.
    auto particles = [scene, from](bool atStart) {
        // The last comparison is between two booleans: with atStart true it counts systems
        // standing at from, with false those standing anywhere else.
        int n = 0;
        for (engine::Node* child : scene->getChildren())
            n += dynamic_cast<engine::ParticleSystem*>(child) != nullptr && child->getLocalZOrder() == 100 &&
                 (child->getPosition() == from) == atStart;
        return n;
    };
    EXPECT_EQ(particles(true), 0);
    tick(0.25f);
    EXPECT_EQ(particles(true), 2) << "the two blasts where the item stood";
    EXPECT_EQ(particles(false), 0);
    tick(0.5f);
    EXPECT_EQ(particles(false), 1) << "the light trail on its way to the slot";
    // Brings the flight to kFlySeconds - 0.02, since 0.25 + 0.5 have already passed. The 0.03 tick
    // after it then crosses the landing by 0.01.
    tick(GameScene::kFlySeconds - 0.77f);
    EXPECT_EQ(flying->getParent(), scene);
    EXPECT_NE(flying->getPosition(), slot);
    tick(0.03f);
    EXPECT_EQ(flying->getParent(), nullptr) << "landed and gone";
    bool light = false;
    for (engine::Node* child : scene->getChildren())
        light |= dynamic_cast<kavren::SpineAnimation*>(child) != nullptr && child->getPosition() == slot;
    EXPECT_TRUE(light) << "the light-collect effect at the slot";
    // Goals are still open in this stage, so this find must not stop the clock.
    EXPECT_TRUE(scene->isTimerRunning());

    // No vibration with the setting off.
    Settings::set(Settings::kVibrateOn, false);
    tap(itemOnScreen(scene, 1));
    // Still the single vibration of the first find, as the list is never emptied in this test.
    EXPECT_EQ(vibrations().size(), 1u);

    // The find that ends the stage.
    tap(itemOnScreen(scene, 3));
    EXPECT_FALSE(scene->isTimerRunning());
    EXPECT_NE(scene->getChildByName(GameScene::kShallowName), nullptr);
    EXPECT_TRUE(scene->isTouchEnabled()) << "a stage end, not the level's";
    // Sampled right after the last find. The clock must show the same value until the win timer
    // fires.
    const float clock = _data->getStageDuration();
    // Stops 0.02 short of the win delay; the 0.04 tick below then passes it by 0.02.
    tick(GameScene::kWinDelay - 0.02f);
    EXPECT_FLOAT_EQ(_data->getStageDuration(), clock);
    EXPECT_TRUE(scene->isScheduled(GameScene::kWinTimer));
    tick(0.04f);
    EXPECT_FALSE(scene->isScheduled(GameScene::kWinTimer)) << "\"win\" has fired";
}

// With one stage of one goal, the first find ends the whole level. Unlike at a stage end, touches
// are then switched off as well.
TEST_F(GameSceneTest, TheFindThatEndsTheLevelRefusesTouches) {
    GameScene* scene = start(json::array({item(1, 300, 600)}), json::array({json::array({1})}));
    ASSERT_NE(scene, nullptr);
    tap(itemOnScreen(scene, 1));
    EXPECT_FALSE(scene->isTouchEnabled());
    EXPECT_TRUE(scene->isScheduled(GameScene::kWinTimer));
}

TEST_F(GameSceneTest, WrongTapsShowOneMarkerSoundVibrateAndCostAHeart) {
    GameScene* scene = start();
    ASSERT_NE(scene, nullptr);
    engine::AudioEngine::clearCalls();
    // Lets the idle time grow first, so that the 0 checked after the tap is a real reset.
    tick(3.0f);
    tap(emptySpot(scene));
    EXPECT_EQ(scene->getHintIdleTime(), 0);
    // The marker has no name to search by. It is recognised among the root's children by its
    // anchor at the bottom centre.
    engine::Sprite* marker = nullptr;
    for (engine::Node* child : scene->getRoot()->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && sprite->getAnchorPoint() == Vec2(0.5f, 0))
            marker = sprite;
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getPosition(), scene->getRoot()->convertToNodeSpace(emptySpot(scene)));
    EXPECT_TRUE(marker->isVisible());
    EXPECT_EQ(playCount(Sounds::kSfxWrong), 1);
    EXPECT_EQ(vibrations(), (std::vector<std::pair<int64_t, int>>{{Sounds::kVibrateMilliseconds, Sounds::kVibrateAmplitude}}));
    EXPECT_EQ(_data->getHp(), 4);
    EXPECT_EQ(_data->getStageHpUsed(), 1);
    tick(1.0f);
    EXPECT_FALSE(marker->isVisible()) << "hidden after its run";
    EXPECT_EQ(scene->getHpWidget()->getCountLabel()->getString(), "4");

    // Taken while the marker exists but is hidden. A second marker would raise the count.
    const size_t children = scene->getRoot()->getChildrenCount();
    const Vec2 elsewhere = emptySpot(scene) + Vec2(-100, 100);
    tap(elsewhere);
    EXPECT_EQ(scene->getRoot()->getChildrenCount(), children) << "the marker is reused";
    EXPECT_EQ(marker->getPosition(), scene->getRoot()->convertToNodeSpace(elsewhere));
    EXPECT_EQ(marker->getOpacity(), 0) << "restarted from transparent";
    EXPECT_EQ(_data->getHp(), 3);

    // Two more taps bring the hearts from 3 to 1, so that the tap after the loop takes the last
    // one.
    for (int i = 0; i < 2; ++i) {
        tick(0.5f);
        tap(emptySpot(scene));
    }
    tick(0.5f);
    // Cleared just before the last tap, so the Game_failed event counted below belongs to it.
    stats_test::clearSent();
    tap(emptySpot(scene));
    EXPECT_EQ(_data->getHp(), 0);
    EXPECT_EQ(_data->getLevelHpUsed(), 5);
    EXPECT_EQ(events("Game_failed").size(), 1u) << "the last heart leads to the fail flow";
}

// Pays for a hint in both ways, by coins and by a rewarded video, and then checks what the two
// ways have in common.
TEST_F(GameSceneTest, HintsCostCoinsOrAVideoAndASecondClickReCentresForFree) {
    zkui::PropStore* props = setUpDefaultPropStore();
    // The coins are set through props, so the default store has to hand out this very object.
    ASSERT_EQ(zkui::DataStores::getDefault()->getPropStore(), props);
    // The two balances lie on either side of the price: 100 coins are just enough and leave 0,
    // while 99 stay untouched and lead to the video.
    struct Case {
        int coins;
        bool paid;
    } cases[] = {{100, true}, {99, false}};
    for (const Case& c : cases) {
        GameScene* scene = start();
        ASSERT_NE(scene, nullptr);
        props->sync(zkui::kPropTypeCoin, c.coins);
        stats_test::clearSent();
        engine::AudioEngine::clearCalls();
        // This counter belongs to the user and runs on from case to case, so it is checked as a
        // difference. The stage and level counters are checked against 1.
        const int used = UserData::shared()->getHintUsed();
        scene->onHintClick();
        EXPECT_EQ(props->get(zkui::kPropTypeCoin), c.paid ? 0 : c.coins) << c.coins;
        EXPECT_EQ(scene->getPicture()->isHintShowing(), c.paid) << c.coins;
        EXPECT_EQ(events("Game_use_hint").size(), c.paid ? 1u : 0u) << c.coins;
        if (!c.paid) {
            EXPECT_EQ(AdManager::shared()->getPlacement(), GameScene::kHintPlacement);
            // Another placement's reward is not this scene's; the hint's is.
            scene->onRewardReceived(GameScene::kRevivePlacement);
            // A reward for the revive placement must not give the hint away; the next call brings
            // the matching one.
            EXPECT_FALSE(scene->getPicture()->isHintShowing());
            scene->onRewardReceived(GameScene::kHintPlacement);
        }
        EXPECT_TRUE(scene->getPicture()->isHintShowing());
        auto hints = events("Game_use_hint");
        ASSERT_EQ(hints.size(), 1u);
        EXPECT_EQ((*hints[0].params)["way"], c.paid ? "Coin" : "RV");
        EXPECT_EQ((*hints[0].params)["hintUsed"], 1);
        EXPECT_EQ(_data->getStageHintUsed(), 1);
        EXPECT_EQ(_data->getLevelHintUsed(), 1);
        EXPECT_EQ(UserData::shared()->getHintUsed(), used + 1);
        EXPECT_EQ(playCount(Sounds::kSfxMagnifyUse), 1);
        EXPECT_TRUE(scene->getFooter()->getDaisy()->isHintReactionRunning());

        // A second click while the hint shows.
        props->sync(zkui::kPropTypeCoin, 500);
        // With 500 coins the click could be paid for, so the unchanged balance shows that it was
        // free.
        scene->onHintClick();
        EXPECT_EQ(props->get(zkui::kPropTypeCoin), 500);
        EXPECT_EQ(events("Game_use_hint").size(), 1u);
        EXPECT_EQ(_data->getLevelHintUsed(), 1);
    }
}

TEST_F(GameSceneTest, IdleTimersPlayTheDogOncePerFindAndFlashTheHintEveryThirtySeconds) {
    GameScene* scene = start();
    ASSERT_NE(scene, nullptr);
    Daisy* dog = scene->getFooter()->getDaisy();
    // Returns the name of the animation on the dog's track, or an empty string if the track has no
    // entry or the entry no animation.
    auto playing = [dog] {
        auto* entry = dog->getSkeleton()->getSkeleton()->getCurrent(Daisy::kTrack);
        return entry && entry->getAnimation() ? entry->getAnimation()->getName() : std::string();
    };
    const std::string think = Daisy::animationName(Daisy::kAnimIdleThink);
    // 2 s of stage start have passed.
    tick(12.0f);
    EXPECT_NE(playing(), think);
    // Together with the start's 2 s and the 12 s above this makes 15.1 s, just past the dog's 15 s
    // limit.
    tick(1.1f);
    EXPECT_EQ(playing(), think);
    // Once the animation has played, this clock stands still. Its value is kept to show that 20
    // more seconds do not move it.
    const float idle = scene->getDogIdleTime();
    EXPECT_GT(idle, GameScene::kDogIdleSeconds);
    tick(20.0f);
    EXPECT_FLOAT_EQ(scene->getDogIdleTime(), idle) << "played once until the next find";

    // The hint flash came 30 s after the start without a hit (now 35.1 s), and comes every 30 s.
    EXPECT_NEAR(scene->getHintIdleTime(), 5.1f, 0.05f);
    // 5.1 + 24 = 29.1, just short of the next flash. One more second gives 30.1, and the clock has
    // started again at about 0.1.
    tick(24.0f);
    EXPECT_NEAR(scene->getHintIdleTime(), 29.1f, 0.05f);
    tick(1.0f);
    EXPECT_LT(scene->getHintIdleTime(), 0.2f);

    tap(itemOnScreen(scene, 1));
    // A find sets the dog's clock back to 0 and lets it run again, so the animation can play a
    // second time.
    EXPECT_EQ(scene->getDogIdleTime(), 0);
    tick(15.1f);
    EXPECT_EQ(playing(), think) << "again after a find and 15 s";
}

}  // namespace
}  // namespace scene_test
