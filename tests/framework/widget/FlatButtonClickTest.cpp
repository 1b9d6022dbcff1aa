// Clicking a flat button (sound, callback, the 0.5 s guard), the underline and the animations.
#include <string>
#include <vector>

#include "Classes/Settings.h"
#include "engine/audio/AudioEngine.h"
#include "engine/label/Label.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/DrawNode.h"
#include "engine/sprite/Sprite.h"
#include "tests/framework/widget/FlatButtonTestSupport.h"

namespace kavren {
namespace {

using engine::AudioEngine;
using engine::Color4B;
using engine::Color4F;
using engine::Size;
using engine::Vec2;

// How many times the click sound was played.
int clickSounds() {
    // Counts since the last clearCalls, and just this path, so other sounds do not disturb the
    // tests.
    int count = 0;
    for (const AudioEngine::Call& call : AudioEngine::getCalls())
        if (call.kind == AudioEngine::CallKind::Play && call.path == "sfx/click.mp3") ++count;
    return count;
}

class FlatButtonClickTest : public test::FlatButtonTest {
protected:
    void SetUp() override {
        FlatButtonTest::SetUp();
        // The call list is shared by the whole process, so plays left by set-up or an earlier test
        // are dropped here.
        AudioEngine::clearCalls();
    }

    // A 200 x 100 button whose clicks are counted in the fixture. tick(0) gives it a frame without
    // moving time, so the guard in the tests runs from the first tap.
    FlatButton* clickable() {
        FlatButton* button = makeButton();
        button->setContentSize(Size(200, 100));
        button->setCallBack([this] { ++clicks; });
        tick(0);
        return button;
    }

    int clicks = 0;
};

// The guard starts with a click and lasts 0.5 s, the end included: a second tap after 0.49 s is
// swallowed, one after 0.5 s counts.
TEST_F(FlatButtonClickTest, ClickPlaysTheSoundRunsTheCallbackThenMutes) {
    struct Case {
        float gap;
        int clicks;
    } cases[] = {
        {0.0f, 1},
        {0.25f, 1},
        {0.49f, 1},
        {0.5f, 2},
        {1.0f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        clicks = 0;
        AudioEngine::clearCalls();
        FlatButton* button = clickable();
        tap(center());
        EXPECT_EQ(clicks, 1);
        EXPECT_TRUE(button->isClicksMuted());
        tick(c.gap);
        tap(center());
        EXPECT_EQ(clicks, c.clicks);
        // Sounds equal clicks in all cases, so a swallowed tap is silent as well.
        EXPECT_EQ(clickSounds(), c.clicks);
        // The button goes before the next case puts another in the same place, and the second that
        // passes outlasts the guard.
        button->removeFromParent();
        tick(1);
    }
}

TEST_F(FlatButtonClickTest, SoundSettingOffKeepsTheClickSilent) {
    Settings::set(Settings::kSoundOn, false);
    clickable();
    tap(center());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(clickSounds(), 0);
}

TEST_F(FlatButtonClickTest, ReleaseOutsideIsNoClick) {
    clickable();
    touchBegin(center());
    // The button reaches 100 to the right of its centre, so 300 is well outside.
    touchEnd(center() + Vec2(300, 0));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(clickSounds(), 0);
}

TEST_F(FlatButtonClickTest, EmptyCallbackStillSoundsAndMutes) {
    FlatButton* button = makeButton();
    button->setContentSize(Size(200, 100));
    // Calling an empty std::function throws, so the button has to test it first. The click counts
    // all the same: it sounds and starts the guard.
    button->setCallBack(std::function<void()>());
    tick(0);
    tap(center());
    EXPECT_EQ(clickSounds(), 1);
    EXPECT_TRUE(button->isClicksMuted());
    tick(0.5f);
    EXPECT_FALSE(button->isClicksMuted());
}

TEST_F(FlatButtonClickTest, CallbackMayReplaceItselfOrRemoveTheButton) {
    FlatButton* button = makeButton();
    button->setContentSize(Size(200, 100));
    std::vector<std::string> calls;
    // The first callback replaces itself while it is running, and the second removes the button
    // that is calling it. The button must therefore keep the running function alive until it
    // returns, and must not depend on still being in the scene afterwards.
    button->setCallBack([&] {
        calls.push_back("first");
        button->setCallBack([&] {
            calls.push_back("second");
            button->removeFromParent();
        });
    });
    tick(0);
    tap(center());
    tick(0.5f);
    tap(center());
    // Waiting out the guard shows that the third tap is ignored because the button is gone, not
    // because clicks are muted.
    tick(0.5f);
    tap(center());
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// The config holds line width, height offset, extension at both ends and an icon flag, in that
// order; values left out read as 0. A button's own offset replaces the config's and is not added
// to it: 4 in the config with -6 on the button gives -6.
TEST_F(FlatButtonClickTest, UnderlineSpansTheLabelAsConfigured) {
    addImage("u.png", 40, 20);
    struct Case {
        const char* name;
        std::vector<int> config;
        bool includeIcon;
        float offsetY, offsetX;
        float lineWidth;
        // Ends relative to the label's span, and the height above its bottom.
        bool spansIcon;
        float extend, rise, shift;
    } cases[] = {
        {"defaults", {2, 0, 0, 0}, false, 0, 0, 2, false, 0, 0, 0},
        {"config offset, extension, width", {3, 4, 5, 0}, false, 0, 0, 3, false, 5, 4, 0},
        {"own offsets win", {2, 4, 0, 0}, false, -6, 7, 2, false, 0, -6, 7},
        {"flag spans the icon", {2, 0, 0, 0}, true, 0, 0, 2, true, 0, 0, 0},
        {"config spans the icon", {2, 0, 0, 1}, false, 0, 0, 2, true, 0, 0, 0},
        {"short config reads zeros", {1}, true, 0, 0, 1, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The default config belongs to the class, not to one button, so it is set anew in all
        // cases and before the button is made.
        FlatButton::setDefaultUnderlineConfig(c.config);
        FlatButton* button = makeButton("u.png");
        button->setText("Link", 30);
        button->setTextColor(Color4B(255, 0, 0, 255));
        button->setTextAlign(FlatButton::kTextAlignHorizontal);
        button->setTextMargin(6);
        button->enableUnderline();
        button->setUnderlineIncludeIcon(c.includeIcon);
        button->setUnderlineOffsetY(c.offsetY);
        button->setUnderlineOffsetX(c.offsetX);
        // The positions are read right below, so the layout is done now and not left to a later
        // frame.
        button->forceLayout();

        engine::Label* label = button->getLabel();
        Size s = label->getContentSize();
        // Positions are centres, so the label's ends lie half its width to either side.
        float left = label->getPositionX() - s.width / 2;
        float right = label->getPositionX() + s.width / 2;
        // The icon is 40 wide, so its left edge is 20 from its centre. Just the left end moves;
        // the line still ends with the label.
        if (c.spansIcon) left = button->getIcon()->getPositionX() - 20;
        float y = label->getPositionY() - s.height / 2 + c.rise;

        const auto& lines = button->getUnderline()->getPrimitives();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_FLOAT_EQ(lines[0].lineWidth, c.lineWidth);
        EXPECT_EQ(lines[0].color, Color4F(Color4B(255, 0, 0, 255)));
        ASSERT_EQ(lines[0].points.size(), 2u);
        // The extension pushes the ends apart while the shift moves both the same way. With 5 and
        // 0 the line starts 5 further left and ends 5 further right.
        EXPECT_FLOAT_EQ(lines[0].points[0].x, left - c.extend + c.shift);
        EXPECT_FLOAT_EQ(lines[0].points[1].x, right + c.extend + c.shift);
        EXPECT_FLOAT_EQ(lines[0].points[0].y, y);
        EXPECT_FLOAT_EQ(lines[0].points[1].y, y);
    }
}

TEST_F(FlatButtonClickTest, UnderlineTakesThePressedTextColourWhilePressed) {
    FlatButton* button = makeButton();
    button->setText("Link", 30);
    button->setClickTextColor(Color4B(0, 0, 255, 255));
    button->enableUnderline();
    // Enabling twice must not add a second line: the two children are the label and one underline.
    button->enableUnderline();
    tick(0);
    EXPECT_EQ(button->getChildrenCount(), 2u);
    touchBegin(center());
    const auto& lines = button->getUnderline()->getPrimitives();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].color, Color4F(Color4B(0, 0, 255, 255)));
    touchEnd(center());
    // Release draws the line again in the normal text colour, white here as none was set.
    ASSERT_EQ(button->getUnderline()->getPrimitives().size(), 1u);
    EXPECT_EQ(button->getUnderline()->getPrimitives()[0].color, Color4F(Color4B::WHITE));
}

TEST_F(FlatButtonClickTest, BeatAnimationPulsesAroundTheCurrentScaleAndRestarts) {
    FlatButton* button = makeButton();
    button->setScale(0.5f);
    button->runBeatAnim(1.0f, 2);
    ASSERT_NE(button->getActionByTag(FlatButton::kBeatActionTag), nullptr);
    tick(0.16f);
    EXPECT_NEAR(button->getScale(), 0.6f, 1e-3);
    tick(0.16f + 0.08f);
    EXPECT_NEAR(button->getScale(), 0.5f, 1e-3);
    tick(0.16f);
    EXPECT_NEAR(button->getScale(), 0.59f, 1e-3);

    // Starting again replaces the running beat.
    button->runBeatAnim(0.0f, 1);
    EXPECT_EQ(button->getNumberOfRunningActions(), 1u);
    tick(0.16f);
    // The new beat takes the scale of that moment as its base, 0.59 and not the earlier 0.5, and
    // so peaks at 0.708.
    EXPECT_NEAR(button->getScale(), 0.59f * 1.2f, 1e-3);

    // Two rounds of 0.8 s plus the delay, then it ends.
    button->setScale(1);
    button->runBeatAnim(1.0f, 2);
    // A round is 0.8 s of beat plus 1 s of delay, so two take 3.6 s; the small extra gets past the
    // end.
    tick(2 * 1.8f + 0.05f);
    EXPECT_EQ(button->getActionByTag(FlatButton::kBeatActionTag), nullptr);
    EXPECT_NEAR(button->getScale(), 1.0f, 1e-3);
}

TEST_F(FlatButtonClickTest, AttentionAnimationRunsForever) {
    FlatButton* button = makeButton();
    button->enableAnimate();
    tick(0.5f + 0.15f);
    EXPECT_NEAR(button->getScale(), 1.2f, 1e-3);
    tick(0.15f + 0.03f);
    EXPECT_NEAR(button->getScale(), 1.0f, 1e-3);
    // The first peak is at 0.65 s and this one at 0.65 + 0.18 + 2.48 = 3.31 s, so a round lasts
    // 2.66 s. The start delay of 0.5 s is part of it.
    tick(0.33f + 1.5f + 0.5f + 0.15f);
    EXPECT_NEAR(button->getScale(), 1.2f, 1e-3);
    EXPECT_EQ(button->getNumberOfRunningActions(), 1u);
}

TEST_F(FlatButtonClickTest, FlashSweepsALightAcrossTheBackgroundShape) {
    addBackgroundImages("f", 100, 40);
    addImage("light.png", 30, 60);
    FlatButton* button = makeButton();
    button->setBackground("f", engine::Rect(8, 8, 2, 2));
    button->setContentSize(Size(200, 80));
    button->runFlashAnim("light.png", 1.0f, 2);

    auto* clip = dynamic_cast<engine::ClippingNode*>(button->getChildByName("flashlight"));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getLocalZOrder(), 1000);
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.5f);
    EXPECT_FALSE(clip->isInverted());
    EXPECT_TRUE(clip->isCascadeOpacityEnabled());
    auto* stencil = dynamic_cast<engine::Sprite*>(clip->getStencil());
    ASSERT_NE(stencil, nullptr);
    // The stencil is the normal background stretched to the button and centred on it, so the light
    // stays within the button's shape.
    EXPECT_EQ(stencil->getResourceName(), "f_nor.png");
    EXPECT_EQ(stencil->getContentSize(), Size(200, 80));
    EXPECT_EQ(stencil->getPosition(), Vec2(100, 40));
    ASSERT_EQ(clip->getChildrenCount(), 1u);
    engine::Node* light = clip->getChildren().at(0);
    // The light waits one light width, 30, left of the button and at half its height, out of
    // sight.
    EXPECT_EQ(light->getPosition(), Vec2(-30, 40));

    // T = 2 x 30 + 200, moved in T x 0.0008 s, then back and a pause.
    const float travel = 260;
    // The whole way takes 260 x 0.0008 = 0.208 s. Half of it brings the light to -30 + 130 = 100,
    // the middle; the end is 230, one light width past the right edge.
    tick(travel * 0.0008f / 2);
    EXPECT_NEAR(light->getPositionX(), -30 + travel / 2, 1e-2);
    // Just after the end of the sweep the light is back at its start, where it sits out the pause.
    tick(travel * 0.0008f / 2 + 0.01f);
    EXPECT_NEAR(light->getPositionX(), -30, 1e-3);

    // A second flash only swaps the stencil.
    button->runFlashAnim("light.png", 1.0f, 2);
    EXPECT_EQ(button->getChildByName("flashlight"), clip);
    EXPECT_NE(clip->getStencil(), stencil);
    EXPECT_EQ(clip->getChildrenCount(), 1u);
}

// The stencil comes from the background, or failing that from the icon. With neither there is no
// shape to clip to, and no clipping node is made.
TEST_F(FlatButtonClickTest, FlashUsesTheIconWithoutABackgroundAndNothingWithoutEither) {
    addImage("glow.png", 30, 30);
    addImage("light.png", 30, 60);
    FlatButton* bare = makeButton();
    bare->runFlashAnim("light.png", 0, 1);
    EXPECT_EQ(bare->getChildByName("flashlight"), nullptr);

    FlatButton* icon = makeButton("glow.png");
    icon->runFlashAnim("light.png", 0, 1);
    auto* clip = dynamic_cast<engine::ClippingNode*>(icon->getChildByName("flashlight"));
    ASSERT_NE(clip, nullptr);
    auto* stencil = dynamic_cast<engine::Sprite*>(clip->getStencil());
    ASSERT_NE(stencil, nullptr);
    EXPECT_TRUE(test::showsFrame(stencil, "glow.png"));
}

}  // namespace
}  // namespace kavren
