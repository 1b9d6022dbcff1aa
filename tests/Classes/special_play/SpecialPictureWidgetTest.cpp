// The special picture on a real package, driven as the special play scene drives it: the start
// zoom and place, the zoom floor, taps in clue order whatever the z order, decoration that neither
// blocks nor answers, the hint and its circle, the found wipe, and the postcard's two hold times.
#include <gtest/gtest.h>

#include <string>

#include "Classes/SpecialPictureWidget.h"
#include "Classes/SpecialPuzzleData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/ParticleSystem.h"
#include "framework/base/Kavren.h"
#include "tests/Classes/special_play/SpecialPlayFixture.h"

namespace special_play_test {
namespace {

using engine::Size;
using engine::Vec2;

// Loads small generated packages through play(), builds the widget on each in the running scene,
// then steps time with tick() and compares places, scales and moments with worked-out numbers.
// Test points are given in picture units and pass through world(), so lookups follow the current
// pan and zoom. A clue's tag is its index in the list given to play(), which is how the tests tell
// clues apart after some have gone. Each play() unloads the package before it, so a test that goes
// on to a second play removes its old widget first.
class SpecialPictureWidgetTest : public SpecialPlayTest {
protected:
    // The widget's lower-left corner at the scene's origin.
    SpecialPictureWidget* picture(SpecialGameData* data, Size view = {600, 600}) {
        // The running scene is reused, so a test can build several widgets in turn; a new scene is
        // run only for the first.
        engine::Scene* scene = director()->getRunningScene() ? director()->getRunningScene() : runScene();
        auto* widget = kavren::make<SpecialPictureWidget>(scene, view, data);
        // The set-up can fail and give null, which AMissingOrEmptyBackgroundFailsTheSetUp relies
        // on, so the place is set only on a real widget.
        if (widget) widget->setPosition(view.width / 2, view.height / 2);
        return widget;
    }
    // Converts from picture units through the content sprite, so the result already includes its
    // present scale and offset.
    static Vec2 world(SpecialPictureWidget* widget, const Vec2& p) {
        return widget->getContentSprite()->convertToWorldSpace(p);
    }
    // Answers with the tag of the clue under a picture point, or -1 when the widget finds none
    // there; -1 cannot be a clue index.
    static int tagAt(SpecialPictureWidget* widget, const Vec2& p) {
        SpecialPictureTreasureItem* item = widget->findTreasureAt(world(widget, p));
        return item ? item->getTag() : -1;
    }
};

// Expected state right after set-up in a 600 x 600 widget. The position is that of the picture's
// lower-left corner, in widget units.
struct StartCase {
    const char* what;
    Size background;
    float zoom;
    Vec2 position;
    float minScale;
};

// The start zoom is widget height over picture height, and x is half the width left over: 600 /
// 480 = 1.25 makes 320 units 400 wide, so x = (600 - 400) / 2 = 100. The minimum zoom is the
// smaller of the two fits, but not below 0.4: 1000 x 300 gives min(0.6, 2.0) = 0.6, while 100 x
// 2000 gives 0.3 and is raised to 0.4. That last picture still starts at 0.3, under its own
// minimum.
TEST_F(SpecialPictureWidgetTest, StartsAtTheHeightFillCentredAcrossAndKeepsTheZoomFloor) {
    const StartCase cases[] = {
        {"narrower than the widget", {320, 480}, 1.25f, {100, 0}, 1.25f},
        {"wider than the widget", {1000, 300}, 2.0f, {-700, 0}, 0.6f},
        {"so tall that its fit is below the floor", {100, 2000}, 0.3f, {285, 0}, 0.4f},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.what);
        SpecialPictureWidget* widget = picture(play({{50, 50}}, {}, c.background.width, c.background.height));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->getContentSprite()->getContentSize(), c.background);
        EXPECT_FLOAT_EQ(widget->getContentSprite()->getScale(), c.zoom);
        EXPECT_NEAR(widget->getContentSprite()->getPositionX(), c.position.x, 1e-3);
        EXPECT_NEAR(widget->getContentSprite()->getPositionY(), c.position.y, 1e-3);
        EXPECT_FLOAT_EQ(widget->getMinScale(), c.minScale);
        EXPECT_FLOAT_EQ(widget->getMaxScale(), 2.0f);
        // The next pass calls play(), which unloads this package, so the widget built on it goes
        // first.
        widget->removeFromParent();
    }
}

// At 1.25 the picture is 400 wide in a 600 wide widget. Set-up centres it at x = 100, but the pan
// limits hold a narrower picture at x = 0, so even a pan of zero moves it there.
TEST_F(SpecialPictureWidgetTest, ANarrowPictureSnapsToTheLeftEdgeAtTheFirstPan) {
    SpecialPictureWidget* widget = picture(play({{50, 50}}));
    ASSERT_NE(widget, nullptr);
    widget->moveContent({0, 0});
    EXPECT_EQ(widget->getContentSprite()->getPosition(), Vec2(0, 0));
    widget->moveContent({0, -30});
    EXPECT_EQ(widget->getContentSprite()->getPosition(), Vec2(0, 0)) << "shorter than the widget: never below it";
    // 3.0 is above the 2.0 that getMaxScale() reports, and the widget still takes it, so callers
    // have to keep within the limits themselves.
    widget->scaleContent(3.0f);
    EXPECT_FLOAT_EQ(widget->getContentSprite()->getScale(), 3.0f) << "the scene clamps the zoom, not the widget";
}

TEST_F(SpecialPictureWidgetTest, AMissingOrEmptyBackgroundFailsTheSetUp) {
    EXPECT_EQ(picture(nullptr), nullptr) << "no play";
    auto unloaded = engine::adoptRef(new SpecialGameData(puzzleFor("https://cdn.example/none.zip", "x").get(),
                                                         SpecialGameData::kFromList));
    EXPECT_EQ(picture(unloaded.get()), nullptr) << "no package";

    SpecialGameData* data = play({{50, 50}});
    auto* cache = engine::SpriteFrameCache::getInstance();
    // Holds a reference of its own, because the cache entry is about to be replaced and removed
    // and the same frame is put back at the end.
    engine::RefPtr<engine::SpriteFrame> background(data->getPuzzleData()->getBgSpriteFrame());
    ASSERT_NE(background.get(), nullptr);
    // Goes in under the background's own name, so the widget looks up a frame that exists but
    // measures 0 x 0.
    cache->addSpriteFrame(engine::SpriteFrame::create(background->getTexture(), engine::Rect(0, 0, 0, 0)),
                          prefix() + "background");
    EXPECT_EQ(picture(data), nullptr) << "a background of no size";
    cache->removeSpriteFrameByName(prefix() + "background");
    EXPECT_EQ(picture(data), nullptr) << "no background frame";
    cache->addSpriteFrame(background.get(), prefix() + "background");
    EXPECT_NE(picture(data), nullptr) << "the same play with its background";
}

// Clue 1 is marked found before the widget is built, so set-up has to skip it. The two left keep
// tags 0 and 2: tags follow the clue's index in the data, not its place in getTreasures().
TEST_F(SpecialPictureWidgetTest, BuildsTheCluesStillToFindAndTheDecoration) {
    SpecialGameData* data = play({{50, 60, 7}, {100, 120, 3}, {150, 180, 12}}, {{"cloud", 200, 300, 4}, {"lamp", 20, 30, 9}});
    data->onFound(1);
    SpecialPictureWidget* widget = picture(data);
    ASSERT_NE(widget, nullptr);
    engine::Sprite* content = widget->getContentSprite();
    ASSERT_EQ(widget->getTreasures().size(), 2u);
    EXPECT_EQ(widget->getTreasures()[0]->getTag(), 0);
    EXPECT_EQ(widget->getTreasures()[1]->getTag(), 2);
    EXPECT_EQ(content->getChildByTag(1), nullptr) << "a found clue is not on the picture";
    SpecialPictureTreasureItem* first = widget->getTreasures()[0];
    EXPECT_EQ(first->getPosition(), Vec2(50, 60));
    EXPECT_EQ(first->getLocalZOrder(), 7);
    EXPECT_EQ(first->getContentSize(), Size(kClueWidth, kClueHeight));
    EXPECT_EQ(first->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(first->getColorSpriteFrame(), nullptr);
    EXPECT_EQ(first->getMask(), nullptr);
    EXPECT_EQ(widget->getTreasures()[1]->getLocalZOrder(), 12);
    int layers = 0;
    // Counts the children that are not clues. The place (200, 300) marks the cloud with z order 4,
    // so the other one has to be the lamp with 9.
    for (engine::Node* child : content->getChildren()) {
        if (dynamic_cast<SpecialPictureTreasureItem*>(child)) continue;
        ++layers;
        if (child->getPosition() == Vec2(200, 300)) EXPECT_EQ(child->getLocalZOrder(), 4);
        else EXPECT_EQ(child->getLocalZOrder(), 9);
    }
    EXPECT_EQ(layers, 2) << "both decoration sprites, whatever else the picture holds";
}

// A clue answers within its own 24 x 20 frame, 12 units to each side and 10 up and down. Where
// frames overlap the lower index wins, even if the other clue is drawn above it.
TEST_F(SpecialPictureWidgetTest, TapsFindTheLowestClueWhateverDrawsOnTopAndNoMinimumBox) {
    // Clue 1 is drawn over clue 0 where they overlap, and a lamp is drawn over both.
    SpecialGameData* data = play({{100, 100, 1}, {110, 100, 50}, {250, 300}}, {{"lamp", 105, 100, 99}, {"cloud", 200, 400, 99}});
    SpecialPictureWidget* widget = picture(data);
    ASSERT_NE(widget, nullptr);
    struct Tap {
        const char* what;
        Vec2 point;  // picture units
        int tag;
    };
    // Clue 0 covers x 88 to 112 and clue 1 covers 98 to 122, so 105 lies in both and 121 only in
    // clue 1. Clue 2 covers x 238 to 262 and y 290 to 310, so the next three points fall just
    // inside or half a unit outside.
    const Tap taps[] = {
        {"the overlap under a higher decoration", {105, 100}, 0},
        {"clue 1 alone", {121, 100}, 1},
        {"inside the corner of a small clue", {261.5f, 309.5f}, 2},
        {"just right of a small clue", {262.5f, 300}, -1},
        {"just above a small clue", {250, 310.5f}, -1},
        {"decoration alone", {200, 400}, -1},
    };
    for (const Tap& t : taps) EXPECT_EQ(tagAt(widget, t.point), t.tag) << t.what;

    widget->removeTreasure(widget->getTreasures()[0]);
    EXPECT_EQ(tagAt(widget, {105, 100}), 1) << "once found, the clue beneath answers";
    // The list closes up after a removal, so index 0 is now clue 1. Removing null leaves the list
    // as it was, and clue 2 is the one that remains.
    widget->removeTreasure(widget->getTreasures()[0]);
    widget->removeTreasure(nullptr);
    EXPECT_EQ(tagAt(widget, {105, 100}), -1);
    ASSERT_EQ(widget->getTreasures().size(), 1u);

    // Panned and zoomed, a tap still lands in picture units.
    widget->scaleContent(1.9f);
    // world() is worked out again after the pan and zoom, so the same picture point gives a
    // different world point and has to lead back to clue 2.
    widget->moveContent({-200, -150});
    EXPECT_EQ(tagAt(widget, {250, 300}), 2);
}

// The node is detached directly, without removeTreasure(). Both the tap lookup and the choice of
// hint have to pass over a clue that is no longer on the picture.
TEST_F(SpecialPictureWidgetTest, AClueTakenOffThePictureIsNeitherTappedNorHinted) {
    SpecialPictureWidget* widget = picture(play({{100, 100}, {200, 200}}));
    ASSERT_NE(widget, nullptr);
    widget->getTreasures()[0]->removeFromParent();
    tick(0);
    EXPECT_EQ(tagAt(widget, {100, 100}), -1);
    widget->showHint();
    ASSERT_NE(widget->getHintTarget(), nullptr);
    EXPECT_EQ(widget->getHintTarget()->getTag(), 1);
}

TEST_F(SpecialPictureWidgetTest, HintPointsAtTheLowestClueAndItsCircleEndsOnlyWithIt) {
    SpecialPictureWidget* widget = picture(play({{200, 400}, {300, 300}, {60, 60}}, {{"lamp", 200, 400, 150}}));
    ASSERT_NE(widget, nullptr);
    widget->showHint();
    ASSERT_TRUE(widget->isHintShowing());
    // Keeps the circle alive after the widget lets go of it, so its parent can still be read at
    // the end of the fade.
    engine::RefPtr<engine::Sprite> circle(widget->getHintCircle());
    EXPECT_EQ(widget->getHintTarget(), widget->getTreasures()[0]);
    EXPECT_EQ(circle->getParent(), widget->getContentSprite());
    EXPECT_EQ(circle->getLocalZOrder(), 100) << "decoration above 100 draws over it";
    EXPECT_EQ(circle->getPosition(), Vec2(200, 400));
    EXPECT_EQ(circle->getOpacity(), 0);
    // The zoom and move onto the target take no longer than 0.8 s, and the circle is fully opaque
    // by 1.05 s.
    tick(0.8f);
    EXPECT_NEAR(widget->getContentSprite()->getScale(), 1.2f, 1e-4);
    // (300, 300) - (200, 400) x 1.2 = (60, -180), clamped at 1.2 for 384 x 576: x to 0 (flush
    // left), y into [0, 24].
    EXPECT_NEAR(widget->getContentSprite()->getPositionX(), 0, 1e-3);
    EXPECT_NEAR(widget->getContentSprite()->getPositionY(), 0, 1e-3);
    tick(0.25f);
    EXPECT_EQ(circle->getOpacity(), 255);

    widget->showHint();
    EXPECT_EQ(widget->getHintCircle(), circle.get()) << "one hint at a time";
    // At 0.8 the picture is 384 high, which leaves y free between 0 and 216. The offset of 10
    // therefore holds, and moveToHint() has something to undo.
    widget->scaleContent(0.8f);
    widget->moveContent({0, 10});
    ASSERT_NEAR(widget->getContentSprite()->getPositionY(), 10, 1e-3);
    widget->moveToHint();
    tick(0.8f);
    EXPECT_NEAR(widget->getContentSprite()->getScale(), 1.2f, 1e-4) << "zoomed onto the target again";
    EXPECT_NEAR(widget->getContentSprite()->getPositionY(), 0, 1e-3);

    // Index 1 is the clue at (300, 300), which is not the hint's target.
    widget->removeTreasure(widget->getTreasures()[1]);
    tick(1.0f);
    EXPECT_TRUE(widget->isHintShowing()) << "another find leaves the circle";
    EXPECT_EQ(circle->getParent(), widget->getContentSprite());

    // The hint ends in two stages: target and showing flag clear at once, while the circle stays
    // on the picture until its fade is over. The ticks look at it 0.24 s and 0.26 s after the
    // find.
    widget->removeTreasure(widget->getHintTarget());
    EXPECT_FALSE(widget->isHintShowing());
    EXPECT_EQ(widget->getHintTarget(), nullptr);
    tick(0.24f);
    EXPECT_NE(circle->getParent(), nullptr) << "still fading";
    tick(0.02f);
    EXPECT_EQ(circle->getParent(), nullptr) << "faded out in 0.25 s and removed";

    // Clues 0 and 1 are gone by now, so the lowest index left is 2.
    widget->showHint();
    ASSERT_NE(widget->getHintTarget(), nullptr);
    EXPECT_EQ(widget->getHintTarget()->getTag(), 2) << "the next hint takes the next clue";
    widget->removeTreasure(widget->getHintTarget());
    widget->showHint();
    EXPECT_FALSE(widget->isHintShowing()) << "every clue found: no hint";
}

// Without a colour frame there is nothing to wipe, and the callback runs inside onTreasureFound()
// itself. With one, the callback waits for the 0.5 s wipe, so callers must cope with both timings.
TEST_F(SpecialPictureWidgetTest, AGreyClueCallsBackAtOnceAColourClueWhenItsWipeEnds) {
    SpecialPictureWidget* grey = picture(play({{100, 100}}));
    ASSERT_NE(grey, nullptr);
    int greyDone = 0;
    grey->getTreasures()[0]->onTreasureFound([&greyDone] { ++greyDone; });
    EXPECT_EQ(greyDone, 1) << "before the call returns";
    grey->removeFromParent();

    SpecialPictureWidget* colour = picture(play({{100, 100}}, {}, 320, 480, true));
    ASSERT_NE(colour, nullptr);
    SpecialPictureTreasureItem* item = colour->getTreasures()[0];
    ASSERT_NE(item->getColorSpriteFrame(), nullptr);
    ASSERT_NE(item->getMask(), nullptr);
    // The clipping node is reached through the mask, which is its child here, and is then used to
    // tell the wiped part from the colour sprite.
    auto* clip = dynamic_cast<engine::ClippingNode*>(item->getMask()->getParent());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getLocalZOrder(), 2);
    EXPECT_EQ(item->getClueSprite()->getParent(), clip) << "the grey clue shows through the mask";
    EXPECT_EQ(item->getMask()->getContentSize(), Size(kClueWidth, kClueHeight));
    const Vec2 maskStart = item->getMask()->getPosition();
    // Looks for a sprite at z order 1, below the clipping node at 2, so that the colour shows
    // wherever the mask has moved off the grey.
    bool colourUnder = false;
    for (engine::Node* child : item->getChildren())
        colourUnder |= child != clip && child->getLocalZOrder() == 1 && dynamic_cast<engine::Sprite*>(child);
    EXPECT_TRUE(colourUnder) << "the colour version lies beneath";

    int done = 0;
    item->onTreasureFound([&done] { ++done; });
    EXPECT_EQ(done, 0);
    // The emitter is looked up only after onTreasureFound(), once the wipe is under way.
    engine::ParticleSystem* sparks = nullptr;
    for (engine::Node* child : item->getChildren())
        if (auto* p = dynamic_cast<engine::ParticleSystem*>(child)) sparks = p;
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(sparks->getLocalZOrder(), 3);
    // For a clue 24 wide: 24 / 2 = 12 particles, sent out from x = 12 with a spread of 12 to
    // either side, which covers the full width from 0 to 24.
    EXPECT_EQ(sparks->getTotalParticles(), 12) << "half the item's width";
    EXPECT_EQ(sparks->getPosVar(), Vec2(12, 0));
    EXPECT_EQ(sparks->getPosition(), Vec2(12, 0)) << "along the bottom edge";
    tick(0.48f);
    EXPECT_EQ(done, 0);
    tick(0.03f);
    EXPECT_EQ(done, 1) << "when the wipe ends, 0.5 s later";
    // Mask and sparks both climb 20 units, so the sparks follow the mask's lower edge and the grey
    // disappears from the bottom up.
    EXPECT_NEAR(item->getMask()->getPositionY() - maskStart.y, kClueHeight, 1e-3) << "moved up by the item's height";
    EXPECT_NEAR(sparks->getPositionY(), kClueHeight, 1e-3);
    EXPECT_FALSE(sparks->isActive()) << "stops emitting at the top";
}

// hiddenAt is in seconds from the call to showFinishAnimation().
struct PostcardCase {
    const char* what;
    bool first;
    float hiddenAt;
};

// Both cases share one timeline up to the light sweep. Only the hold after it differs: 3.3097 -
// 2.5097 = 0.8 s less for a replay.
TEST_F(SpecialPictureWidgetTest, ThePostcardOfAReplaySlidesOutEarlier) {
    const PostcardCase cases[] = {{"first completion", true, 3.3096666f}, {"replay", false, 2.5096666f}};
    for (const PostcardCase& c : cases) {
        SCOPED_TRACE(c.what);
        SpecialPictureWidget* widget = picture(play({{100, 100}}));
        ASSERT_NE(widget, nullptr);
        engine::Scene* scene = director()->getRunningScene();
        auto* layer = engine::Node::create();
        scene->addChild(layer, 10);
        // Calls recorded in the first case would otherwise add to the counts of the second.
        engine::AudioEngine::clearCalls();
        auto played = [](const std::string& path) {
            int n = 0;
            for (const auto& call : engine::AudioEngine::getCalls()) n += call.path == path;
            return n;
        };

        widget->showFinishAnimation(layer, c.first);
        EXPECT_EQ(widget->getContentSprite(), nullptr) << "the picture leaves the widget";
        ASSERT_EQ(layer->getChildrenCount(), 1u);
        engine::Node* container = layer->getChildren().at(0);
        // Ticks add up from the call: 0.44, 0.446, 0.576, 1.506, 1.512. They land just before and
        // after the sounds, and just after the lift.
        tick(0.44f);
        EXPECT_EQ(played("sfx/game_done.mp3"), 0);
        tick(0.006f);
        EXPECT_EQ(played("sfx/game_done.mp3"), 1) << "at 0.443 s";
        tick(0.13f);
        EXPECT_EQ(container->getParent(), scene) << "lifted at 0.567 s";
        EXPECT_EQ(container->getLocalZOrder(), 501);
        tick(0.93f);  // 1.506 s
        EXPECT_NEAR(container->getScale(), 630.0f / 320, 1e-3) << "settled at 630 units wide";
        EXPECT_EQ(played("sfx/sweep_light.mp3"), 0);
        tick(0.006f);
        EXPECT_EQ(played("sfx/sweep_light.mp3"), 1) << "at 1.5096667 s";
        // 1.512 s have passed, so this stops 0.01 s before the expected moment and the next tick
        // ends 0.01 s after it.
        tick(c.hiddenAt - 1.512f - 0.01f);
        EXPECT_TRUE(container->isVisible());
        tick(0.02f);
        EXPECT_FALSE(container->isVisible()) << "slid out and hidden";
        // The container now belongs to the scene rather than the layer, so removing the layer
        // alone would leave it behind for the next case.
        container->removeFromParent();
        layer->removeFromParent();
        widget->removeFromParent();
    }
}

}  // namespace
}  // namespace special_play_test
