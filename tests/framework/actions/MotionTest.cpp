// Motion effects and re-parenting: frame animations from the cache, moving nodes across layers
// and into a scrolled view without moving them on screen, Bezier with rotation, flutter and
// shakes, file names and the colour conversion.
#include <climits>
#include <string>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Log.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/ui/ScrollView.h"
#include "framework/effects/BezierToWithRotation.h"
#include "framework/effects/Motion.h"
#include "tests/support/EngineTest.h"

namespace kavren {
namespace {

using engine::Node;
using engine::Vec2;

// Checks the motion helpers by their visible result: which frames an animation holds, where a node
// is on screen, and how far a swing or shake has got at a given moment. Tests that need time start
// a scene themselves and advance it with tick; others work on loose nodes or drive an action by
// hand. Re-parenting tests note the world position before the call and compare it afterwards, so
// they hold for whatever scale, rotation or scroll lies between. Refusal tests also look at the
// log and at the unchanged tree. File names and the colour conversion are plain functions and use
// no fixture.
class MotionTest : public engine::test::EngineTest {
protected:
    Node* addNode(Node* parent, const Vec2& position = Vec2::ZERO) {
        Node* node = Node::create();
        node->setPosition(position);
        parent->addChild(node);
        return node;
    }
    // Frames named `format` filled with each number, all of one texture.
    std::vector<engine::SpriteFrame*> addFrames(const char* format, std::initializer_list<int> numbers) {
        engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage("layout/box100x50.png");
        std::vector<engine::SpriteFrame*> frames;
        for (int i : numbers) {
            // The number is also the x of the rectangle, so frames with different numbers cover
            // different parts of the texture.
            auto* frame = engine::SpriteFrame::create(texture, engine::Rect(static_cast<float>(i), 0, 10, 10));
            char name[64];
            std::snprintf(name, sizeof name, format, i);
            engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
            frames.push_back(frame);
        }
        return frames;
    }
    // A position is given in the parent's space, so the parent does the conversion. The node must
    // have a parent.
    static Vec2 worldPosition(Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }
};

// Compares each component by itself, for results of float steps or matrix conversions where exact
// equality would be too strict.
void expectNear(const Vec2& actual, const Vec2& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// --- createAnimation ---

TEST_F(MotionTest, AnimationTakesTheNumberedFramesInOrder) {
    // "%02d" pads to two digits, so these are "coin_01.png" to "coin_03.png".
    std::vector<engine::SpriteFrame*> frames = addFrames("coin_%02d.png", {1, 2, 3});
    engine::FrameAnimation* animation = createAnimation("coin_%02d.png", 1, 3, 0.05f);
    ASSERT_EQ(animation->getFrames().size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(animation->getFrames().at(i), frames[i]);
    EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.05f);
}

TEST_F(MotionTest, FramesMissingFromTheCacheAreSkippedAndLogged) {
    std::vector<engine::SpriteFrame*> frames = addFrames("gem%d.png", {1, 3});
    engine::LogCapture log;
    // Numbers 2 and 4 are missing. The frames that exist close up, so number 3 lands at index 1,
    // and one log entry gives the count with the first missing name.
    engine::FrameAnimation* animation = createAnimation("gem%d.png", 1, 4, 0.1f);
    ASSERT_EQ(animation->getFrames().size(), 2u);
    EXPECT_EQ(animation->getFrames().at(0), frames[0]);
    EXPECT_EQ(animation->getFrames().at(1), frames[1]);
    EXPECT_TRUE(log.contains("2 frames missing"));
    EXPECT_TRUE(log.contains("gem2.png"));
}

TEST_F(MotionTest, AnimationsWithoutFrames) {
    // Frames 1 and 2 exist, so the empty results below come from the format or the range and not
    // from an empty cache.
    addFrames("gem%d.png", {1, 2});
    struct Case {
        const char* format;
        int first, last;
        // A range that ends before it starts is simply empty and logs nothing. Formats must have
        // one plain int conversion of modest width: an int passed to "%s" or "%ld", or a second
        // conversion without an argument, would be undefined behaviour. The two huge ranges hold
        // 2^31 and 2^32 numbers, more than an int can count.
        const char* logged;  // null: quietly
    } cases[] = {
        {"gem%d.png", 2, 1, nullptr},
        {"gem%s.png", 1, 2, "unusable"},
        {"gem%d%d.png", 1, 2, "unusable"},
        {"gem%ld.png", 1, 2, "unusable"},
        {"gem%999d.png", 1, 2, "unusable"},
        {"gem%d.png", 0, INT_MAX, "refused"},
        {"gem%d.png", INT_MIN, INT_MAX, "refused"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        // The result is an animation without frames, never null in these cases, so it is used
        // directly.
        EXPECT_TRUE(createAnimation(c.format, c.first, c.last, 0.1f)->getFrames().empty()) << c.format;
        if (c.logged) EXPECT_TRUE(log.contains(c.logged)) << c.format;
        else EXPECT_TRUE(log.lines().empty()) << c.format;
    }
}

// --- resetParent ---

TEST_F(MotionTest, ResetParentKeepsTheScreenPositionAndTheActions) {
    engine::Scene* scene = runScene();
    Node* from = addNode(scene, {100, 50});
    // Scale on the old parent and rotation on the new one make a plain copy of the position, or a
    // mere difference of the two origins, give a wrong place.
    from->setScale(2);
    Node* to = addNode(scene, {-20, 30});
    to->setRotation(90);
    Node* node = addNode(from, {10, 10});
    node->setLocalZOrder(4);
    node->runAction(engine::MoveBy::create(1, {0, 10}));
    // Has to be read before the call, while the old parent still defines it.
    Vec2 before = worldPosition(node);

    resetParent(node, to);

    EXPECT_EQ(node->getParent(), to);
    EXPECT_EQ(node->getLocalZOrder(), 4);
    expectNear(worldPosition(node), before);
    tick(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);  // the move ran to its end in the new parent
    // The remaining move counts in the new parent's axes: the converted starting point plus (0,
    // 10), though that parent is turned by 90 degrees.
    expectNear(node->getPosition(), to->convertToNodeSpace(before) + Vec2(0, 10));
}

TEST_F(MotionTest, ResetParentOfAnOrphanOnlyAddsIt) {
    Node* parent = Node::create();
    parent->setPosition(50, 50);
    Node* node = Node::create();
    node->setPosition(5, 6);
    // Without an old parent there is no place on screen to keep, so (5, 6) stays as it is and now
    // counts from the new parent.
    resetParent(node, parent);
    EXPECT_EQ(node->getParent(), parent);
    EXPECT_EQ(node->getPosition(), Vec2(5, 6));
}

TEST_F(MotionTest, ResetParentIntoAScrolledViewKeepsThePlaceOnScreen) {
    engine::Scene* scene = runScene();
    // The content is 1600 high in a view of 400, which leaves 1200 to scroll. The three values
    // cover both ends and a point between them.
    for (float percent : {0.0f, 40.0f, 100.0f}) {
        auto* view = engine::ui::ScrollView::create();
        view->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
        view->setContentSize({300, 400});
        view->setInnerContainerSize({300, 1600});
        view->setPosition(30, 100);
        scene->addChild(view);
        view->jumpToPercentVertical(percent);
        Node* layer = addNode(scene, {7, 9});
        Node* item = addNode(layer, {120, 260});
        Vec2 before = worldPosition(item);

        resetParent(item, view);

        // The view puts the item in its inner container, which moves with the scrolling.
        // Converting to the view's own space would leave the item off by the scrolled distance.
        EXPECT_EQ(item->getParent(), view->getInnerContainer()) << percent;
        expectNear(worldPosition(item), before);
    }
}

TEST_F(MotionTest, ResetParentRefusesNoNodeAndItsOwnSubtree) {
    engine::Scene* scene = runScene();
    Node* node = addNode(scene, {3, 3});
    Node* child = addNode(node);
    engine::LogCapture log;
    // Moving a node under its own child, or under itself, would make a loop in the tree.
    resetParent(node, child);
    resetParent(node, node);
    resetParent(nullptr, scene);
    resetParent(node, nullptr);
    // Four refused calls, one log entry each, and the tree below is as it was before.
    EXPECT_EQ(log.count("resetParent"), 4u);
    EXPECT_EQ(node->getParent(), scene);
    EXPECT_EQ(child->getParent(), node);
}

// --- baseFileName ---

TEST(BaseFileName, NameAfterTheLastSlashWhenItHasAnExtension) {
    struct Case {
        const char* path;
        const char* name;
    } cases[] = {
        {"dir/photo.jpg", "photo.jpg"},
        {"/data/user/0/cache/a/b.log.txt", "b.log.txt"},
        {"dir/", ""},
        {"photo.jpg", ""},
        {"dir/photo", ""},
        {"", ""},
        {"dir.v2/photo", "photo"},  // the extension is taken from the last dot of the whole path
    };
    for (const Case& c : cases) EXPECT_EQ(baseFileName(c.path), c.name) << c.path;
}

// --- BezierToWithRotation ---

TEST_F(MotionTest, BezierWithRotationFollowsThePathAndItsTangent) {
    engine::Scene* scene = runScene();
    Node* node = addNode(scene, {0, 0});
    // The half-way point follows from the cubic weights 1, 3, 3, 1 over 8: x = (0 + 0 + 300 + 100)
    // / 8 = 50 and y = (0 + 300 + 300 + 0) / 8 = 75. Rotation is clockwise in degrees, with 0
    // pointing right.
    node->runAction(BezierToWithRotation::create(1, {{0, 100}, {100, 100}, {100, 0}}));
    tick(0);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));  // t = 0: the start
    EXPECT_NEAR(node->getRotation(), -90, 1e-3);  // heading straight up
    tick(0.5f);
    expectNear(node->getPosition(), {50, 75});
    EXPECT_NEAR(node->getRotation(), 0, 1e-2);  // level at the top of the arc
    tick(0.5f);
    expectNear(node->getPosition(), {100, 0});
    EXPECT_NEAR(node->getRotation(), 90, 1e-3);  // heading straight down
}

TEST_F(MotionTest, BezierRotationIgnoresLeftAndRightAndKeepsItWithoutTangent) {
    struct Case {
        Vec2 control1;
        // The angle is minus the arctangent of dy / dx. (100, 100) and (-100, -100) share the
        // ratio 1 and both give -45; (-100, 100) has the ratio -1 and gives 45.
        float rotation;
    } cases[] = {
        {{100, 100}, -45},   // up and right
        {{-100, -100}, -45}, // down and left: the one-argument arctangent
        {{-100, 100}, 45},
        {{0, 0}, 33},        // control point on the start: no tangent, rotation kept
    };
    for (const Case& c : cases) {
        Node* node = Node::create();
        // A value none of the computed cases yields, so a kept rotation can be recognised.
        node->setRotation(33);
        BezierToWithRotation* action = BezierToWithRotation::create(1, {c.control1, {50, 50}, {80, 0}});
        // Driven by hand without a scene. startWithTarget has to come first, as update works on
        // the target and start position it takes.
        action->startWithTarget(node);
        action->update(0);
        EXPECT_NEAR(node->getRotation(), c.rotation, 1e-3) << c.control1.x;
    }
}

TEST_F(MotionTest, BezierWithRotationCopiesAndRefusals) {
    engine::BezierConfig config{{1, 2}, {3, 4}, {5, 6}};
    BezierToWithRotation* copy = BezierToWithRotation::create(0.7f, config)->clone();
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.7f);
    EXPECT_EQ(copy->getConfig().controlPoint2, Vec2(3, 4));
    EXPECT_EQ(copy->getConfig().endPosition, Vec2(5, 6));
    // A negative duration gives null, so callers have to check before running the action.
    EXPECT_EQ(BezierToWithRotation::create(-1, config), nullptr);
}

// --- flutter and shake ---

TEST_F(MotionTest, FlutterAndShakeSwingBackAndForthForLong) {
    engine::Scene* scene = runScene();
    Node* flutter = addNode(scene, {10, 10});
    Node* shake = addNode(scene);
    engine::ActionInterval* flutterAct = flutterAction(0.5f, {0, 8});
    engine::ActionInterval* shakeAct = shakeAction(0.25f, 15);
    ASSERT_TRUE(flutterAct && shakeAct);
    // The swing is a counted Repeat with a very large count, not an endless action type.
    EXPECT_EQ(dynamic_cast<engine::Repeat*>(flutterAct)->getTimes(), kEndlessRepeats);
    EXPECT_EQ(dynamic_cast<engine::Repeat*>(shakeAct)->getTimes(), kEndlessRepeats);
    flutter->runAction(flutterAct);
    shake->runAction(shakeAct);
    // Flutter takes 0.5 s each way: 4 of its 8 points at 0.25 s, all 8 at 0.5 s. Shake takes 0.25
    // s each way, so it is at its full 15 degrees and then back at 0.
    tick(0.25f);
    EXPECT_NEAR(flutter->getPositionY(), 14, 1e-3);
    EXPECT_NEAR(shake->getRotation(), 15, 1e-3);
    tick(0.25f);
    EXPECT_NEAR(flutter->getPositionY(), 18, 1e-3);
    EXPECT_NEAR(shake->getRotation(), 0, 1e-3);
    // The clock reaches 101 s, a whole number of 1 s flutter swings, so y is back at 10. The
    // tolerance is wider because small float errors add up over so many rounds.
    tick(100.5f);
    EXPECT_NEAR(flutter->getPositionY(), 10, 1e-2);
    EXPECT_EQ(flutter->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(shake->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(flutterAction(-1, {1, 1}), nullptr);
}

TEST_F(MotionTest, ShakeScreenWaitsShakesAndComesBack) {
    engine::Scene* scene = runScene();
    // Wait 0.2 s, then shake twice by 5 points. A shake is at -5 after 0.03 s, at +5 after 0.09 s
    // and back after 0.12 s, so the checks fall at 0.23, 0.29 and 0.35 s.
    shakeScreen(0.2f, 2, {5, 0});
    tick(0.19f, 0.01f);
    EXPECT_EQ(scene->getPosition(), Vec2(0, 0));  // still waiting
    tick(0.04f, 0.01f);
    expectNear(scene->getPosition(), {-5, 0});
    tick(0.06f, 0.01f);
    expectNear(scene->getPosition(), {5, 0});
    tick(0.06f, 0.01f);  // back at 0.12 s, then into the second shake
    expectNear(scene->getPosition(), {-5, 0});
    tick(1);
    expectNear(scene->getPosition(), {0, 0});
    // The tag is free again once the shakes are over.
    EXPECT_EQ(scene->getActionByTag(kShakeScreenTag), nullptr);
}

TEST_F(MotionTest, SecondShakeRestartsFromTheMiddle) {
    engine::Scene* scene = runScene();
    shakeScreen(0, 5, {5, 0});
    tick(0.03f, 0.01f);
    expectNear(scene->getPosition(), {-5, 0});
    shakeScreen(0.1f, 1, {0, 3});
    // Read before any tick: the new call itself puts the scene back in the middle. Otherwise the
    // -5 of the interrupted shake would stay as a lasting offset.
    EXPECT_EQ(scene->getPosition(), Vec2(0, 0));
    tick(0.1f, 0.01f);
    expectNear(scene->getPosition(), {0, 0});
    tick(0.03f, 0.01f);
    // x stays 0 while y shakes, so the first shake no longer acts beside the second.
    expectNear(scene->getPosition(), {0, -3});
    tick(1);
    expectNear(scene->getPosition(), {0, 0});
    EXPECT_EQ(scene->getNumberOfRunningActions(), 0u);
}

TEST_F(MotionTest, ShakeScreenWithoutSceneOrShakes) {
    shakeScreen(0, 3, {5, 5});  // no running scene: nothing to do
    engine::Scene* scene = runScene();
    // A count of zero leaves the scene where it is.
    shakeScreen(0, 0, {5, 5});
    tick(0.5f);
    EXPECT_EQ(scene->getPosition(), Vec2(0, 0));
}

// --- rgb2lab ---

TEST(Rgb2Lab, StandardColours) {
    struct Case {
        engine::Color4F rgb;
        // Lightness and the two colour axes, which the result carries in its r, g and b channels.
        // Half grey gives 53.39 because the sRGB curve is undone first; taken as linear it would
        // be about 76.07. For 0.02 the linear part applies: 0.02 / 12.92 * 903.3 = 1.40.
        float l, a, b;
    } cases[] = {
        {{1, 1, 1, 1}, 100, 0, 0},
        {{0, 0, 0, 0.25f}, 0, 0, 0},
        {{1, 0, 0, 1}, 53.23f, 80.11f, 67.22f},
        {{0, 1, 0, 1}, 87.73f, -86.18f, 83.18f},
        {{0, 0, 1, 1}, 32.30f, 79.19f, -107.86f},
        {{0.5f, 0.5f, 0.5f, 1}, 53.39f, 0, 0},
        {{0.02f, 0.02f, 0.02f, 1}, 1.40f, 0, 0},  // below the linear knee
    };
    for (const Case& c : cases) {
        engine::Color4F lab = rgb2lab(c.rgb);
        // The table is rounded to two decimals, hence the tolerance of 0.02.
        EXPECT_NEAR(lab.r, c.l, 0.02f) << c.rgb.r << "," << c.rgb.g << "," << c.rgb.b;
        EXPECT_NEAR(lab.g, c.a, 0.02f) << c.rgb.r << "," << c.rgb.g << "," << c.rgb.b;
        EXPECT_NEAR(lab.b, c.b, 0.02f) << c.rgb.r << "," << c.rgb.g << "," << c.rgb.b;
        // Alpha takes no part in the conversion and is passed through exactly, as the 0.25 of the
        // black row shows.
        EXPECT_EQ(lab.a, c.rgb.a);
    }
}

}  // namespace
}  // namespace kavren
