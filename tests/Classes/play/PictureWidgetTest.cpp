// The level picture on a real package: fit and fill, the clamp, taps on goals, linked items, the
// hint and the finish animation, driven as the level scene drives it.
#include <gtest/gtest.h>

#include <cmath>

#include "Classes/GameData.h"
#include "Classes/PictureWidget.h"
#include "Classes/PuzzleData.h"
#include "engine/audio/AudioEngine.h"
#include "framework/base/Kavren.h"
#include "tests/Classes/levels/LevelFixture.h"

namespace {

using nlohmann::json;

// Builds a puzzle from JSON, opens it as a PictureWidget in a running scene, and compares scales,
// positions, hit results and child nodes before and after ticks. Most tests start at build(),
// which fills the fixture's puzzle and play state and hands the widget a raw pointer to that
// state. A second build() in one test replaces both, so the earlier widget is left alone from then
// on. Goals are looked up in the play state, while the sprites showing them are children of the
// content sprite, tagged with the item id. Timed moves advance only through tick(), so expected
// values belong to the summed tick times.
class PictureWidgetTest : public levels_test::LevelTest {
protected:
    // A picture of `w` x `h` with the items given, in a widget of `view` whose lower-left corner
    // is the scene's origin.
    PictureWidget* build(float w, float h, const json& items, const json& stages, const json& links = json::array(),
                         engine::Size view = {600, 600}) {
        // `stages` is a list of stages, each a list of item ids: {{1, 2, 3, 4}} is one stage with
        // four goals. `links` pairs an item id with the ids that leave together with it, as in [1,
        // [12, 13]]. Item ids that appear in no stage are drawn but are not goals.
        json description = {{"id", 7},
                            {"background", {{"width", w}, {"height", h}}},
                            {"sheets", 1},
                            {"items", items},
                            {"stages", stages},
                            {"links", links}};
        // The puzzle comes first because the play state is made from a raw pointer to it; the
        // widget in turn gets a raw pointer to the play state.
        _puzzle = cachedPuzzle(description);
        _data = playState(_puzzle.get());
        engine::Scene* scene = runScene();
        auto* picture = kavren::make<PictureWidget>(scene, view, _data.get());
        // A 600 x 600 view is placed at (300, 300). With its corner on the origin, the limits
        // checked below can be read straight from the view and picture sizes.
        picture->setPosition(view.width / 2, view.height / 2);
        return picture;
    }
    // The world point of a picture point.
    static engine::Vec2 world(PictureWidget* picture, const engine::Vec2& p) {
        // Goes through the content sprite, so the present zoom and pan are included. A tap written
        // in picture units stays on the same item whatever the scale, but the point must be
        // computed again after the picture moves.
        return picture->getContentSprite()->convertToWorldSpace(p);
    }
    // Items are square and `p` is the centre: size 200 at (300, 300) covers 200 to 400 on both
    // axes. `z` decides the child order that overlapping taps depend on.
    static json item(int id, float x, float y, float size, int z = 0) {
        return {{"id", id}, {"size", {size, size}}, {"p", {x, y}}, {"z", z}};
    }

    // Held for the whole test, since the objects built from these receive plain pointers.
    engine::RefPtr<Puzzle> _puzzle;
    engine::RefPtr<GameData> _data;
};

TEST_F(PictureWidgetTest, FillsTheWidgetCentredAndCanZoomOutToFit) {
    PictureWidget* picture = build(400, 800, json::array({item(1, 100, 100, 20)}), {{1}});
    ASSERT_NE(picture, nullptr);
    // A 400 x 800 picture in a 600 x 600 widget: 600 / 800 = 0.75 shows it whole, 600 / 400 = 1.5
    // covers the widget. The larger ratio is the starting scale, the smaller the lowest one.
    EXPECT_FLOAT_EQ(picture->getMinScale(), 0.75f);
    EXPECT_FLOAT_EQ(picture->getBaseScale(), 1.5f);
    EXPECT_FLOAT_EQ(picture->getContentSprite()->getScale(), 1.5f);
    // At 1.5 the picture is 600 x 1200, so centring gives x = 0 and y = (600 - 1200) / 2 = -300.
    EXPECT_EQ(picture->getBasePosition(), engine::Vec2(0, -300));
    EXPECT_EQ(picture->getContentSprite()->getPosition(), engine::Vec2(0, -300));
    ASSERT_NE(picture->getContentSprite()->getChildByTag(1), nullptr);
    EXPECT_EQ(picture->getContentSprite()->getChildByTag(1)->getPosition(), engine::Vec2(100, 100));
}

TEST_F(PictureWidgetTest, ClampIsFlushLeftAcrossAndFreeBetweenBottomAndTopUpDown) {
    PictureWidget* portrait = build(400, 800, json::array({item(1, 100, 100, 20)}), {{1}});
    // A scaled side longer than the widget may start anywhere from 600 minus that side up to 0. A
    // shorter side is treated differently by axis: x is forced to 0, while y may run from 0 to 600
    // minus the scaled height.
    struct Case {
        engine::Vec2 asked;
        float scale;
        engine::Vec2 expected;
    } portraitCases[] = {
        {{150, 0}, 0.75f, {0, 0}},       // narrower than the widget: sticks to the left edge
        {{-150, 0}, 0.75f, {0, 0}},
        {{50, 50}, 1.5f, {0, 0}},        // wider: no gap on the left, none at the bottom
        {{-10, -900}, 2.0f, {-10, -900}},  // 800 x 1600: x within [-200, 0], y within [-1000, 0]
        {{-300, -1200}, 2.0f, {-200, -1000}},
    };
    for (const Case& c : portraitCases)
        EXPECT_EQ(portrait->getValidPosition(c.asked, c.scale), c.expected) << c.asked.x << "," << c.asked.y;

    // At 0.75 this picture measures 600 x 300, so x has no play at all and y may lie within [0,
    // 300].
    PictureWidget* landscape = build(800, 400, json::array({item(1, 100, 100, 20)}), {{1}});
    Case landscapeCases[] = {
        {{0, 120}, 0.75f, {0, 120}},      // shorter than the widget: anywhere between bottom and top
        {{0, -40}, 0.75f, {0, 0}},
        {{0, 400}, 0.75f, {0, 300}},
        {{-500, 0}, 0.75f, {0, 0}},
    };
    for (const Case& c : landscapeCases)
        EXPECT_EQ(landscape->getValidPosition(c.asked, c.scale), c.expected) << c.asked.x << "," << c.asked.y;

    // The same limits must hold when the picture is really moved: 200 lies within them and is
    // kept, while the second call would leave at the top and to the right and ends at (0, 300).
    landscape->scaleContent(0.75f);
    landscape->getContentSprite()->setPosition(0, 0);
    landscape->moveContent({0, 200});
    EXPECT_EQ(landscape->getContentSprite()->getPosition(), engine::Vec2(0, 200));
    landscape->moveContent({30, 500});
    EXPECT_EQ(landscape->getContentSprite()->getPosition(), engine::Vec2(0, 300));
}

TEST_F(PictureWidgetTest, TapFindsOnlyCurrentGoalsInSmallItemsWideBoxes) {
    // 4 lies on top of 1 but is pending (the fourth goal); 2 and 3 overlap, 2 lower in z.
    PictureWidget* picture = build(400, 800,
                                   json::array({item(1, 100, 100, 20, 0), item(2, 300, 300, 200, 1),
                                                item(3, 320, 320, 200, 2), item(4, 100, 100, 20, 5)}),
                                   {{1, 2, 3, 4}});
    // Small items answer within a box of at least 100 x 100 around their centre, measured in
    // picture units: item 1 reaches from 50 to 150, so 145 hits and 151 misses. Item 2 covers 200
    // to 400 and item 3 covers 220 to 420, so (310, 310) lies in both and (415, 415) only in 3.
    struct Case {
        engine::Vec2 at;  // picture units
        int found;        // 0: nothing
    } cases[] = {
        {{145, 100}, 1},  // 45 right of a 20 x 20 item: inside its 100 x 100 box
        {{151, 100}, 0},
        {{100, 54}, 1},
        {{310, 310}, 2},  // both overlap here: the earlier in child order wins
        {{415, 415}, 3},
        {{600, 600}, 0},
    };
    for (const Case& c : cases) {
        // A miss returns null, which the next line maps to 0. That works as a marker here because
        // no item in this test has id 0.
        engine::Node* hit = picture->findCurrentGoalAt(world(picture, c.at));
        EXPECT_EQ(hit ? hit->getTag() : 0, c.found) << c.at.x << "," << c.at.y;
    }
    // An item already larger than 100 keeps its own size; only the small ones are widened.
    EXPECT_EQ(PictureWidget::getItemBoundingBox(picture->getContentSprite()->getChildByTag(2)),
              engine::Rect(200, 200, 200, 200));
}

TEST_F(PictureWidgetTest, ItemTaggedZeroNeverAnswersATap) {
    PictureWidget* picture = build(400, 800, json::array({item(0, 100, 100, 40), item(1, 300, 300, 40)}), {{0, 1}});
    // Makes sure 0 really is a goal, so the null below comes from the tag and not from a pending
    // or unknown item.
    ASSERT_TRUE(_data->isCurrentGoal(0));
    EXPECT_EQ(picture->findCurrentGoalAt(world(picture, {100, 100})), nullptr);
    EXPECT_NE(picture->findCurrentGoalAt(world(picture, {300, 300})), nullptr);
}

TEST_F(PictureWidgetTest, FoundItemTakesItsLinkedItemsAlong) {
    PictureWidget* picture = build(400, 800,
                                   json::array({item(1, 100, 100, 20), item(2, 200, 200, 20), item(12, 50, 50, 10),
                                                item(13, 60, 60, 10)}),
                                   {{1, 2}}, json::array({json::array({1, json::array({12, 13})})}));
    engine::Sprite* content = picture->getContentSprite();
    ASSERT_NE(content->getChildByTag(12), nullptr);
    engine::Node* found = picture->findCurrentGoalAt(world(picture, {100, 100}));
    ASSERT_NE(found, nullptr);
    // Takes away 12 and 13 but not the node passed in, which the caller still has to remove or
    // animate.
    picture->removeGoal(found);
    EXPECT_EQ(content->getChildByTag(12), nullptr);
    EXPECT_EQ(content->getChildByTag(13), nullptr);
    EXPECT_NE(content->getChildByTag(1), nullptr) << "the item itself is the caller's";
    // Item 2 has no links, so removing it must not touch other items.
    picture->removeGoal(content->getChildByTag(2));
    EXPECT_NE(content->getChildByTag(1), nullptr);
}

TEST_F(PictureWidgetTest, HintZoomsOntoTheFirstGoalAndItsCircleEndsOnlyWithIt) {
    PictureWidget* picture = build(400, 800, json::array({item(1, 200, 400, 20), item(2, 300, 300, 20)}), {{1, 2}});
    picture->showHint();
    ASSERT_TRUE(picture->isHintShowing());
    // Holds a reference because the circle is removed from its parent at the end and is still
    // asked for its parent after that.
    engine::RefPtr<engine::Sprite> circle(picture->getHintCircle());
    EXPECT_EQ(picture->getHintTarget()->getTag(), 1);
    EXPECT_EQ(circle->getOpacity(), 0);
    EXPECT_EQ(circle->getPosition(), engine::Vec2(200, 400));
    EXPECT_EQ(circle->getLocalZOrder(), 99999);
    // The zoom takes 0.8 s and the circle becomes opaque after it, hence the separate 0.25 s tick
    // before its opacity is read.
    tick(0.8f);
    EXPECT_NEAR(picture->getContentSprite()->getScale(), 1.2f, 1e-4);
    // (300, 300) - (200, 400) x 1.2, clamped at zoom 1.2: x within [120, 0], y within [-360, 0].
    EXPECT_NEAR(picture->getContentSprite()->getPositionX(), 0, 1e-3);
    EXPECT_NEAR(picture->getContentSprite()->getPositionY(), -180, 1e-3);
    tick(0.25f);
    EXPECT_EQ(circle->getOpacity(), 255);

    picture->showHint();  // a second one changes nothing
    EXPECT_EQ(picture->getHintCircle(), circle.get());

    picture->removeGoal(picture->getContentSprite()->getChildByTag(2));
    // Longer than the 0.25 s fade, so a fade wrongly started by item 2 would be over by the check.
    tick(1.0f);
    EXPECT_TRUE(picture->isHintShowing()) << "another find leaves the circle";

    picture->removeGoal(picture->getContentSprite()->getChildByTag(1));
    // The hint counts as gone at once, although its sprite stays in the tree until the fade has
    // run.
    EXPECT_FALSE(picture->isHintShowing());
    EXPECT_NE(circle->getParent(), nullptr);
    tick(0.26f);
    EXPECT_EQ(circle->getParent(), nullptr) << "faded out in 0.25 s and removed";
}

TEST_F(PictureWidgetTest, PanAndZoomComeBackToTheStartAndTheHintIsFoundAgain) {
    PictureWidget* picture = build(400, 800, json::array({item(1, 200, 400, 20)}), {{1}});
    picture->showHint();
    tick(0.8f);
    // Leaves the hint's view in both scale and position. moveToHint() must return to the fixed
    // zoom of 1.2, not to a multiple of the present scale.
    picture->scaleContent(0.9f);
    picture->moveContent({0, 500});
    picture->moveToHint();
    tick(0.8f);
    EXPECT_NEAR(picture->getContentSprite()->getScale(), 1.2f, 1e-4);
    EXPECT_NEAR(picture->getContentSprite()->getPositionY(), -180, 1e-3);
    // Returns to the base scale 1.5 and base position, and does not end the hint.
    picture->restoreScaleAndPosition(0.3f);
    tick(0.3f);
    EXPECT_NEAR(picture->getContentSprite()->getScale(), 1.5f, 1e-4);
    EXPECT_NEAR(picture->getContentSprite()->getPositionY(), -300, 1e-3);
    EXPECT_TRUE(picture->isHintShowing());
}

TEST_F(PictureWidgetTest, HintWithoutAGoalOrItsItemChangesNothing) {
    PictureWidget* picture = build(400, 800, json::array({item(1, 200, 400, 20)}), {{1}});
    // Finds the only goal of the only stage, so there is nothing left to point at.
    _data->onFound(1);
    picture->showHint();
    EXPECT_FALSE(picture->isHintShowing());

    PictureWidget* missing = build(400, 800, json::array({item(1, 200, 400, 20)}), {{1}});
    // The opposite case: the goal is still open in the play state, but its sprite is gone. The
    // hint must neither start nor zoom.
    missing->getContentSprite()->getChildByTag(1)->removeFromParent();
    missing->showHint();
    EXPECT_FALSE(missing->isHintShowing());
    EXPECT_FLOAT_EQ(missing->getContentSprite()->getScale(), 1.5f);
}

TEST_F(PictureWidgetTest, CentringJumpsWithoutADuration) {
    PictureWidget* picture = build(400, 800, json::array({item(1, 200, 400, 20)}), {{1}});
    // The item at (200, 400) lies at (300, 600) when scaled by 1.5; putting it at the widget's
    // centre (300, 300) gives (0, -300).
    picture->moveToCenter(picture->getTutorialHiddenItem(), 0);
    EXPECT_EQ(picture->getContentSprite()->getPosition(), engine::Vec2(0, -300));
    // That target equals the base position, so the picture is moved off it first; the timed move
    // then has a distance to cover.
    picture->getContentSprite()->setPosition(0, 0);
    picture->moveToCenter(picture->getTutorialHiddenItem(), 0.5f);
    EXPECT_EQ(picture->getContentSprite()->getPosition(), engine::Vec2(0, 0));
    tick(0.5f);
    EXPECT_NEAR(picture->getContentSprite()->getPositionY(), -300, 1e-3);
}

TEST_F(PictureWidgetTest, FinishAnimationFramesThePictureAndCarriesItAway) {
    PictureWidget* picture = build(400, 800, json::array({item(1, 200, 400, 20)}), {{1}});
    engine::Scene* scene = director()->getRunningScene();
    auto* layer = engine::Node::create();
    scene->addChild(layer, 10);
    engine::AudioEngine::clearCalls();
    engine::Sprite* content = picture->getContentSprite();
    // Must be read before the animation starts, since the widget gives up its content sprite in
    // that call.
    const engine::Rect before = picture->getContentBoundingBox();

    picture->showFinishAnimation(layer);
    EXPECT_EQ(picture->getContentSprite(), nullptr) << "the picture leaves the widget";
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    engine::Node* container = layer->getChildren().at(0);
    // The content drops to scale 1 and the new container carries the zoom instead. The corner
    // check proves that the two together still draw the picture where it was.
    EXPECT_FLOAT_EQ(content->getScale(), 1.0f);
    const engine::Vec2 corner = content->convertToWorldSpace({0, 0});
    EXPECT_NEAR(corner.x, before.origin.x, 1e-3) << "nothing moves visibly";
    EXPECT_NEAR(corner.y, before.origin.y, 1e-3);

    auto played = [](const std::string& path) {
        int n = 0;
        for (const auto& call : engine::AudioEngine::getCalls()) n += call.path == path;
        return n;
    };
    // Ticks stop just before and just after each event: 0.43 s is silent, 0.44 s has the sound,
    // and 0.57 s is just past the change of parent.
    tick(0.43f);
    EXPECT_EQ(played("sfx/game_done.mp3"), 0);
    tick(0.01f);
    EXPECT_EQ(played("sfx/game_done.mp3"), 1);
    EXPECT_EQ(container->getParent(), layer);
    tick(0.13f);
    EXPECT_EQ(container->getParent(), scene) << "lifted above the dialogs at 0.567 s";
    EXPECT_EQ(container->getLocalZOrder(), 501);
    tick(0.9f);  // 1.47 s: settled at 630 units wide
    // The picture is 400 wide, so 630 units on screen mean a container scale of 1.575.
    EXPECT_NEAR(container->getScale(), 630.0f / 400, 1e-3);
    EXPECT_EQ(played("sfx/sweep_light.mp3"), 0);
    // The total is now 1.51 s, so the sweep sound starts only once the picture has settled.
    tick(0.04f);
    EXPECT_EQ(played("sfx/sweep_light.mp3"), 1);
    tick(1.78f);  // 3.29 s
    EXPECT_TRUE(container->isVisible());
    tick(0.02f);
    EXPECT_FALSE(container->isVisible());
}

}  // namespace
