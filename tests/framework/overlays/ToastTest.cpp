/*
 * Checks a short message box that Toast::show puts on the running scene and that removes itself
 * after fading in, staying and fading out. The toast node stays at the origin and holds a
 * background, which carries the label, so size and place are read from the background. Show
 * returns null, and adds nothing, when there is no running scene or no background picture. Time
 * moves only through tick, so the checks can sit close to the edges of each phase.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/label/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Transition.h"
#include "engine/sprite/Scale9Sprite.h"
#include "framework/widget/Toast.h"
#include "tests/support/EngineTest.h"

namespace engine {
// The offset as the test's name shows it.
static void PrintTo(const Vec2& v, std::ostream* os) { *os << "offset " << v.x << " " << v.y; }
}  // namespace engine

namespace engine::test {
namespace {

using kavren::Toast;

class ToastTest : public EngineTest {};

// A text and whether it is expected to need more than one line at the width limit of 400.
struct SizeCase {
    const char* text;
    bool wraps;
    friend std::ostream& operator<<(std::ostream& out, const SizeCase& c) { return out << c.text; }
};

class ToastSizeTest : public ToastTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ToastSizeTest, TheBoxIsTheTextPlusMarginsAndLongTextWrapsAt400) {
    const SizeCase& c = GetParam();
    runScene();
    Toast* toast = Toast::show(c.text);
    ASSERT_NE(toast, nullptr);
    Label* label = toast->getLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), c.text);
    EXPECT_EQ(label->getParent(), toast->getBackground());
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::CENTER);
    EXPECT_FLOAT_EQ(label->getFontSize(), 32);
    EXPECT_EQ(label->getTextColor(), Color4B::WHITE);
    const Size& text = label->getContentSize();
    if (c.wraps) {
        // A height of 0 leaves the height free, so the label grows downwards by as many lines as
        // the text needs.
        EXPECT_EQ(label->getDimensions(), Size(400, 0));
        EXPECT_FLOAT_EQ(text.width, 400);
        EXPECT_GT(label->getStringNumLines(), 1);
    } else {
        // Zero dimensions mean no wrapping width was set and the label takes the size of its text.
        EXPECT_EQ(label->getDimensions(), Size::ZERO);
        EXPECT_GT(text.width, 0);
        EXPECT_LE(text.width, 400);
    }
    // The margins add 120 to the width and 40 to the height. With the label in the middle that is
    // 60 at each side and 20 above and below, so a wrapped text gives a box 520 wide.
    EXPECT_EQ(toast->getBackground()->getContentSize(), Size(text.width + 120, text.height + 40));
}

INSTANTIATE_TEST_SUITE_P(Texts, ToastSizeTest,
                         ::testing::Values(SizeCase{"Saved", false}, SizeCase{"Level 12 unlocked", false},
                                           SizeCase{"This message is far too long to stand on one line of the toast box",
                                                    true}));

class ToastPlaceTest : public ToastTest, public ::testing::WithParamInterface<Vec2> {};

TEST_P(ToastPlaceTest, SitsAQuarterUpTheScreenMovedByTheOffset) {
    const Vec2 offset = GetParam();
    auto* scene = runScene();
    Toast* toast = Toast::show("Copied", offset);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getParent(), scene);
    EXPECT_EQ(toast->getLocalZOrder(), 1000);
    // The offset moves the background and not the toast node itself.
    EXPECT_EQ(toast->getPosition(), Vec2::ZERO);
    Size visible = director()->getVisibleSize();
    auto* background = toast->getBackground();
    // Half the width and a quarter of the height, plus the offset. With (30, -100) the box sits 30
    // right of the middle and 100 below the quarter line.
    EXPECT_EQ(background->getPosition(), Vec2(offset.x + visible.width / 2, offset.y + visible.height / 4));
    const Size& box = background->getContentSize();
    // Measured inside the background, so the offset has no part in it.
    EXPECT_EQ(toast->getLabel()->getPosition(), Vec2(box.width / 2, box.height / 2));
}

INSTANTIATE_TEST_SUITE_P(Offsets, ToastPlaceTest, ::testing::Values(Vec2(0, 0), Vec2(30, -100), Vec2(-375, 600)));

// The checks bracket a life of about 1.4 s: half faded in at 0.1, full from 0.2 to 1.15, fading at
// 1.3, still there at 1.35 and gone at 1.41.
TEST_F(ToastTest, FadesInStaysASecondFadesOutAndRemovesItself) {
    auto* scene = runScene();
    // The toast leaves its parent by itself, so a reference is needed to ask for the parent at the
    // end.
    RefPtr<Toast> toast(Toast::show("Hello"));
    ASSERT_TRUE(toast);
    Label* label = toast->getLabel();
    EXPECT_EQ(label->getDisplayedOpacity(), 0);
    tick(0.1f);
    EXPECT_GT(label->getDisplayedOpacity(), 0);
    EXPECT_LT(label->getDisplayedOpacity(), 255);
    tick(0.1f);
    EXPECT_EQ(label->getDisplayedOpacity(), 255);
    EXPECT_EQ(toast->getBackground()->getDisplayedOpacity(), 255);
    tick(0.95f);
    EXPECT_EQ(label->getDisplayedOpacity(), 255);
    tick(0.15f);
    EXPECT_LT(label->getDisplayedOpacity(), 255);
    EXPECT_EQ(toast->getParent(), scene);
    tick(0.05f);
    EXPECT_EQ(toast->getParent(), scene);
    tick(0.06f);
    EXPECT_EQ(toast->getParent(), nullptr);
}

TEST_F(ToastTest, SeveralToastsOverlap) {
    auto* scene = runScene();
    Toast::show("one");
    tick(0.5f);
    Toast::show("two");
    EXPECT_EQ(scene->getChildrenCount(), 2u);
    // Now 1.5 s after the first toast and 1 s after the second, so only the first has run out.
    tick(1.0f);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    // The second toast is 1.5 s old and gone too. Each one runs on its own clock, and a new toast
    // neither replaces nor prolongs an older one.
    tick(0.5f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// Differs from the loading overlay, which goes on the incoming scene: a toast takes whatever scene
// the director is running, here the transition itself.
TEST_F(ToastTest, GoesOnTheRunningSceneEvenWhenItIsATransition) {
    auto* outgoing = runScene();
    auto* incoming = Scene::create();
    auto* transition = TransitionScene::create(1, incoming);
    director()->replaceScene(transition);
    tick(0);
    Toast* toast = Toast::show("moving");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getParent(), transition);
    EXPECT_EQ(incoming->getChildrenCount(), 0u);
    EXPECT_EQ(outgoing->getChildrenCount(), 0u);
}

TEST_F(ToastTest, NoBackgroundImageOrNoSceneMeansNoToast) {
    // Asked before runScene, while the picture can still be found, so the missing scene is the
    // only cause.
    EXPECT_EQ(Toast::show("nowhere"), nullptr);
    auto* scene = runScene();
    // Points the file lookup at the test data alone, where the picture is not found. The next line
    // confirms this, since otherwise the null below could have another cause.
    FileUtils::getInstance()->setAssetRoots({testDataDir()});
    ASSERT_FALSE(FileUtils::getInstance()->isFileExist(FileUtils::getInstance()->fullPathForFilename("toast_bg.png")));
    EXPECT_EQ(Toast::show("no box"), nullptr);
    // A failed show must not leave a half-built toast behind.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace engine::test
