// The dialog's construction defaults, its initialisation, and the enter and exit animations of
// every style, watched frame by frame.
#include <cmath>
#include <ostream>

#include "engine/base/Director.h"
#include "tests/framework/dialog/DialogTestSupport.h"
#include "tests/framework/overlays/OverlayProbe.h"

namespace kavren::test {
namespace {

using engine::Vec2;

// Steps the clock by hand and compares dialogs with the expected place, scale and opacity of each
// animation style. The dialog node is itself the dimmer, so its opacity is the shade while the
// content moves, grows or fades on its own. During a start delay the dialog stays invisible but
// takes touches; then the enter animation runs to rest. Dismissing runs the exit, after which the
// dialog leaves its parent and the showing count drops. The enter and exit tables hold one row per
// style, including a number without a style of its own.
constexpr uint8_t kDim = DialogBase::kInitialBgOpacity;

TEST_F(DialogTest, ConstructionTakesTheDefaultsOfThatMoment) {
    // Held by a reference, as neither dialog in this test is added to a parent that would keep it
    // alive.
    engine::RefPtr<ProbeDialog> before(kavren::create<ProbeDialog>(DialogOptions{}));
    setDefaultDialogAnimation(DialogBase::kAnimFadeIn);
    setDefaultDialogBgOpacity(216);
    engine::RefPtr<ProbeDialog> after(kavren::create<ProbeDialog>(DialogOptions{}));
    ASSERT_TRUE(before && after);
    // The first dialog is read after the defaults changed, which shows that it copied them when it
    // was made and doesn't look them up later.
    EXPECT_EQ(before->getAnimationStyle(), DialogBase::kAnimPop);
    EXPECT_EQ(before->getBgOpacity(), kDim);
    EXPECT_EQ(after->getAnimationStyle(), DialogBase::kAnimFadeIn);
    EXPECT_EQ(after->getBgOpacity(), 216);
}

TEST_F(DialogTest, InitClearsTheFlagsBuildsTheContentAndDimsInBlack) {
    ProbeDialog* dialog = showSettled({.bgOpacity = 217});
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->contentsMade, 1);
    // Both ways of dismissing are off unless the options ask for them.
    EXPECT_FALSE(dialog->isDismissOnTouchOutside());
    EXPECT_FALSE(dialog->isDismissOnBackKey());
    EXPECT_FALSE(dialog->isDismissing());
    ASSERT_NE(dialog->getContent(), nullptr);
    EXPECT_EQ(dialog->getContent()->getParent(), dialog);
    EXPECT_EQ(dialog->getParent(), scene);
    EXPECT_EQ(dialog->getLocalZOrder(), kDialogZOrder);
    // Colour and opacity are read from the dialog itself: it is the black layer, stretched over
    // the visible size, that darkens what lies below.
    EXPECT_EQ(dialog->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(dialog->getOpacity(), 217);
    EXPECT_EQ(dialog->getContentSize(), director()->getVisibleSize());
}

TEST_F(DialogTest, AContentLessDialogStillDimsAndCounts) {
    ProbeDialog* dialog = showSettled({.makeContent = false});
    ASSERT_NE(dialog, nullptr);
    // With nothing to animate, the dialog must still become visible, dim to its usual opacity and
    // enter the count.
    EXPECT_EQ(dialog->getContent(), nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->getOpacity(), kDim);
    EXPECT_EQ(DialogBase::getShowingCount(), 1);
}

// Where the content starts, as a multiple of the visible size added to its resting place.
struct EnterCase {
    int style;
    Vec2 startOffset;      // in visible widths and heights
    bool startsAtOrigin;   // styles outside the table
    float startScale;
    bool startsShown;
    uint8_t startOpacity;  // the content's
    // Compared on the first step alone, because the pop style already fades its content in while
    // the delay runs.
    uint8_t dimmerStart;
    float midTime;         // after the delay
    // At midTime. Pop is caught at its 1.15 peak, fade-in at 1.01, and the slides keep a scale of
    // 1.
    float midScale;
    float midProgress;     // of the way to the resting place; < 0: not checked
    // Lets a failing case print its style number instead of the bytes of the struct.
    friend std::ostream& operator<<(std::ostream& out, const EnterCase& c) { return out << "style " << c.style; }
};

// Quartic ease-out at half of the 0.38 s slide.
const float kQuarticHalf = 1 - std::pow(0.5f, 4);

class DialogEnterTest : public DialogTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(DialogEnterTest, NothingShowsDuringTheDelayThenTheStyleRunsToRest) {
    const EnterCase& c = GetParam();
    auto* below = engine::test::OverlayProbe::create(scene);
    ProbeDialog* dialog = showDialog({.delay = 0.5f, .touchOutside = true, .style = c.style});
    ASSERT_NE(dialog, nullptr);
    engine::Node* content = dialog->getContent();
    const Vec2 rest = visibleCentre();
    // Style 1, for example, starts one visible height above its resting place, just out of view. A
    // style outside the table starts at the parent's origin.
    const engine::Size visible = director()->getVisibleSize();
    const Vec2 start = c.startsAtOrigin ? Vec2::ZERO
                                        : rest + Vec2(c.startOffset.x * visible.width, c.startOffset.y * visible.height);

    // Steps adding up to 0.49 s; the first moves no time.
    for (float step : {0.0f, 0.25f, 0.24f}) {
        SCOPED_TRACE(step);
        tick(step);
        // At 0.49 s of a 0.5 s delay the dialog is still hidden, even for the style whose dimmer
        // already has its full opacity.
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(content->getPosition(), start);
        EXPECT_FLOAT_EQ(content->getScale(), c.startScale);
        EXPECT_EQ(content->isVisible(), c.startsShown);
        if (step == 0) {
            EXPECT_EQ(content->getOpacity(), c.startOpacity);
        }
        EXPECT_EQ(dialog->getOpacity(), c.dimmerStart);
        // Swallowed, and not yet able to dismiss.
        tap(outside());
        EXPECT_EQ(below->touchesBegan, 0);
        // Dismissing by touch is switched on here, so it is the delay that holds it back. The same
        // tap succeeds at the end of the test.
        EXPECT_FALSE(dialog->isDismissing());
    }

    // The first 0.01 s completes the delay and the rest counts as animation time: 0.01 + 0.19
    // reaches the middle of a slide.
    tick(0.01f + c.midTime);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(content->isVisible());
    EXPECT_NEAR(content->getScale(), c.midScale, 0.01f);
    if (c.midProgress >= 0) {
        Vec2 travelled = content->getPosition() - start;
        Vec2 whole = rest - start;
        // Progress is measured along the longer axis. A vertical slide has no horizontal distance,
        // and dividing by it would mean dividing by zero.
        float progress = std::fabs(whole.x) > std::fabs(whole.y) ? travelled.x / whole.x : travelled.y / whole.y;
        // Half the time is far more than half the way: easing out with the fourth power gives 1 -
        // 0.0625 = 0.9375.
        EXPECT_NEAR(progress, c.midProgress, 0.01f);
    }

    // One second is longer than what is left of any style in the table, so each has come to rest.
    tick(1);
    EXPECT_EQ(content->getPosition(), rest);
    EXPECT_FLOAT_EQ(content->getScale(), 1);
    EXPECT_EQ(content->getOpacity(), 255);
    EXPECT_EQ(dialog->getOpacity(), kDim);
    EXPECT_FALSE(dialog->isDismissing());
    tap(outside());
    EXPECT_TRUE(dialog->isDismissing());
}

INSTANTIATE_TEST_SUITE_P(Styles, DialogEnterTest,
                         ::testing::Values(
                             // Pop: the scale steps 0.2 -> 1.15 -> 1 after the delay.
                             EnterCase{0, {0, 0}, false, 0, true, 0, 0, 0.16f, 1.15f, -1},
                             EnterCase{1, {0, 1}, false, 1, true, 255, 0, 0.19f, 1, kQuarticHalf},
                             EnterCase{2, {1, 0}, false, 1, true, 255, 0, 0.19f, 1, kQuarticHalf},
                             EnterCase{3, {0, -1}, false, 1, true, 255, 0, 0.19f, 1, kQuarticHalf},
                             EnterCase{4, {-1, 0}, false, 1, true, 255, 0, 0.19f, 1, kQuarticHalf},
                             // Fade-in: grows to 1.01 in 0.1 s; the dimmer is at full opacity at once.
                             EnterCase{5, {0, 0}, false, 0.985f, false, 255, kDim, 0.1f, 1.01f, -1},
                             EnterCase{9, {0, 0}, true, 1, true, 255, 0, 0.19f, 1, kQuarticHalf}));

TEST_F(DialogTest, PopFadesInDuringTheDelaySoItIsOpaqueWhenThePopStarts) {
    ProbeDialog* dialog = showDialog({.delay = 0.5f, .style = DialogBase::kAnimPop});
    engine::Node* content = dialog->getContent();
    EXPECT_EQ(content->getOpacity(), 0);
    EXPECT_FLOAT_EQ(content->getScale(), 0);
    tick(0.15f);
    // The delay is still running and the dialog invisible, yet the content's fade is under way.
    EXPECT_GT(content->getOpacity(), 0);
    EXPECT_LT(content->getOpacity(), 255);
    tick(0.34f);
    EXPECT_EQ(content->getOpacity(), 255);
    // At 0.49 s the content is fully opaque but has no size. The pop can then begin with solid
    // content and not with a fade.
    EXPECT_FLOAT_EQ(content->getScale(), 0);
    EXPECT_FALSE(dialog->isVisible());
    tick(0.01f);
    EXPECT_TRUE(dialog->isVisible());
    // The last 0.01 s ends the delay, and the scale jumps straight from 0 to its first step of
    // 0.2.
    EXPECT_NEAR(content->getScale(), 0.2f, 0.01f);
}

TEST_F(DialogTest, TheDimmerFadesInUnlessTheStyleIsFadeIn) {
    ProbeDialog* pop = showDialog({.style = DialogBase::kAnimPop});
    ProbeDialog* fade = showDialog({.style = DialogBase::kAnimFadeIn});
    tick(0.075f);
    EXPECT_TRUE(pop->isVisible());
    // At 0.075 s the shade is at half its opacity, so this fade takes 0.15 s. The tolerance covers
    // rounding to whole opacity steps.
    EXPECT_NEAR(pop->getOpacity(), kDim / 2, 2);
    EXPECT_TRUE(fade->isVisible());
    EXPECT_EQ(fade->getOpacity(), kDim);
}

// The content's place and scale half-way through the exit, and when the dialog is gone.
struct ExitCase {
    int style;
    Vec2 endOffset;  // in visible widths and heights
    bool endsAtOrigin;
    float halfScale;
    // The time the content takes, which may be shorter than the dimmer's 0.3 s; 0 means that
    // nothing is animated.
    float duration;
    friend std::ostream& operator<<(std::ostream& out, const ExitCase& c) { return out << "style " << c.style; }
};

class DialogExitTest : public DialogTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(DialogExitTest, TheStyleRunsOutThenTheDialogLeavesItsParent) {
    const ExitCase& c = GetParam();
    ProbeDialog* dialog = showSettled({.style = c.style});
    engine::Node* content = dialog->getContent();
    const Vec2 rest = content->getPosition();
    const engine::Size visible = director()->getVisibleSize();
    const Vec2 end =
        c.endsAtOrigin ? Vec2::ZERO : rest + Vec2(c.endOffset.x * visible.width, c.endOffset.y * visible.height);
    ASSERT_EQ(DialogBase::getShowingCount(), 1);
    int exitCallbacks = 0;
    dialog->setOnExitCallback([&] { ++exitCallbacks; });

    dialog->dismiss();
    EXPECT_TRUE(dialog->isDismissing());
    // The exit is counted as soon as dismiss is called, before any frame has run.
    EXPECT_EQ(dialog->exits, 1);
    // The fade-in style has no halfway point to look at; it goes straight to the frame that
    // removes it.
    if (c.duration > 0) {
        tick(c.duration / 2);
        EXPECT_EQ(dialog->getParent(), scene);
        EXPECT_NEAR(content->getScale(), c.halfScale, 0.01f);
        // The exit is linear, unlike the enter slides: half the time is half the way.
        Vec2 half = rest + (end - rest) * 0.5f;
        EXPECT_NEAR(content->getPositionX(), half.x, 0.5f);
        EXPECT_NEAR(content->getPositionY(), half.y, 0.5f);
        // The dimmer keeps its own pace of 0.3 s. Pop is half done at 0.1 s, when the shade still
        // has two thirds of its opacity; a slide is half done at 0.15 s with half of it.
        EXPECT_NEAR(dialog->getOpacity(), kDim * (1 - c.duration / 2 / 0.3f), 2);
        // Brings the total to 0.3 s for every animated style. For pop that is 0.1 + 0.2, past the
        // end of its content's animation.
        tick(0.3f - c.duration / 2);
    }
    // One more frame that moves no time. For the fade-in style it is the first frame after
    // dismiss, and enough to remove the dialog.
    tick(0);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_FALSE(dialog->isRunning());
    EXPECT_EQ(DialogBase::getShowingCount(), 0);
    EXPECT_EQ(dialog->getNumberOfRunningActions(), 0u);
    // The callback comes with leaving the scene and must not be repeated by the end of the
    // animations.
    EXPECT_EQ(exitCallbacks, 1);
}

INSTANTIATE_TEST_SUITE_P(Styles, DialogExitTest,
                         ::testing::Values(ExitCase{0, {0, 0}, false, 0.5f, 0.2f},
                                           ExitCase{1, {0, 1}, false, 1, 0.3f},
                                           ExitCase{2, {1, 0}, false, 1, 0.3f},
                                           ExitCase{3, {0, -1}, false, 1, 0.3f},
                                           ExitCase{4, {-1, 0}, false, 1, 0.3f},
                                           // Fade-in: gone at the next frame, nothing animated.
                                           ExitCase{5, {0, 0}, false, 1, 0},
                                           ExitCase{9, {0, 0}, true, 1, 0.3f}));

TEST_F(DialogTest, ANegativeDelayCountsAsNone) {
    ProbeDialog* dialog = showDialog({.delay = -3, .style = DialogBase::kAnimFadeIn});
    ASSERT_NE(dialog, nullptr);
    // A single ordinary frame is enough. Fade-in hides its content at the start, so both the
    // dialog and its content are checked.
    tick(1.0f / 60);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->getContent()->isVisible());
}

}  // namespace
}  // namespace kavren::test
