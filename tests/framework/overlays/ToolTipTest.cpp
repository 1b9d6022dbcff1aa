/*
 * Checks a hint bubble of which only one stands at a time. ToolTip::show takes a background
 * picture, a text, a position, an offset for the label and a parent, which is the running scene if
 * none is given. While a tip stands, show hands back that same tip and ignores the new arguments.
 * When it leaves, by itself or by removal, the current tip becomes null and the next show builds a
 * new one. The fixture writes the pictures it needs as PNG files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/label/Label.h"
#include "engine/media/ImageEncoder.h"
#include "engine/sprite/Scale9Sprite.h"
#include "framework/widget/ToolTip.h"
#include "tests/support/EngineTest.h"

namespace engine::test {
namespace {

using kavren::ToolTip;

class ToolTipTest : public EngineTest {
protected:
    // A background picture of that size in the writable folder.
    std::string bubble(int width, int height) {
        // The size is part of the name, so pictures of different sizes do not overwrite each
        // other, while equal sizes share one file.
        std::string path = writablePath() + "bubble" + std::to_string(width) + "x" + std::to_string(height) + ".png";
        // Four bytes for each pixel. The cast comes first so that the whole product is computed as
        // size_t and not as int.
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 200);
        // An ASSERT returns without a value and can't be used in a function that returns a string,
        // so this is an EXPECT.
        EXPECT_TRUE(savePngFile(path, pixels.data(), width, height));
        return path;
    }
};

struct SizeCase {
    int imageWidth, imageHeight;
    const char* text;
    Vec2 offset;
    friend std::ostream& operator<<(std::ostream& out, const SizeCase& c) { return out << c.text; }
};

class ToolTipSizeTest : public ToolTipTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ToolTipSizeTest, SizeFollowsTheTextAndTheImageAndTheLabelSitsInTheMiddle) {
    const SizeCase& c = GetParam();
    runScene();
    ToolTip* tip = ToolTip::show(bubble(c.imageWidth, c.imageHeight), c.text, {300, 500}, c.offset);
    ASSERT_NE(tip, nullptr);
    Label* label = tip->getLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), c.text);
    EXPECT_EQ(label->getDimensions(), Size(450, 0));
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::CENTER);
    EXPECT_FLOAT_EQ(label->getFontSize(), 28);
    EXPECT_EQ(label->getParent(), tip->getBackground());

    const Size& text = label->getContentSize();
    // The width is the larger of text and picture plus 50, but the height is the smaller of the
    // two plus 20. A picture of 600 by 40 thus gives a width of at least 650 and a height of at
    // most 60. The float literals give both arguments of std::max and std::min the same type.
    Size expected(std::max(text.width + 50, c.imageWidth + 50.0f), std::min(text.height + 20, c.imageHeight + 20.0f));
    EXPECT_EQ(tip->getContentSize(), expected);
    EXPECT_EQ(tip->getBackground()->getContentSize(), expected);
    EXPECT_EQ(tip->getBackground()->getPosition(), Vec2(expected.width / 2, expected.height / 2));
    // The offset shifts the label from the middle of the bubble, and the tip stays at the position
    // passed in.
    EXPECT_EQ(label->getPosition(), Vec2(expected.width / 2 + c.offset.x, expected.height / 2 + c.offset.y));
    EXPECT_EQ(tip->getPosition(), Vec2(300, 500));
}

// The pictures differ in shape on purpose: the wide, low one sets the width and caps the height,
// while the tall one leaves the height to the text.
INSTANTIATE_TEST_SUITE_P(
    Bubbles, ToolTipSizeTest,
    ::testing::Values(SizeCase{120, 100, "Tap here", {0, 0}}, SizeCase{600, 40, "Find the cat", {0, 6}},
                      SizeCase{100, 300,
                               "A long hint that runs over several lines because it is wider than the bubble",
                               {-10, 4}}));

TEST_F(ToolTipTest, OneTipAtATimeUntilItLeaves) {
    auto* scene = runScene();
    ToolTip* first = ToolTip::show(bubble(120, 100), "first", {100, 100});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ToolTip::getCurrentToolTip(), first);
    EXPECT_EQ(first->getParent(), scene);
    auto* holder = Node::create();
    scene->addChild(holder);
    // Text, position and parent all differ from the first call, yet the first tip comes back and
    // the holder stays empty.
    EXPECT_EQ(ToolTip::show(bubble(120, 100), "another text", {400, 400}, Vec2::ZERO, holder), first);
    EXPECT_EQ(first->getText(), "first");
    EXPECT_EQ(holder->getChildrenCount(), 0u);

    first->removeFromParent();
    // Removal from outside must clear the current tip too, or every later show would return one
    // that is no longer on screen.
    EXPECT_EQ(ToolTip::getCurrentToolTip(), nullptr);
    ToolTip* second = ToolTip::show(bubble(120, 100), "second", {400, 400}, Vec2::ZERO, holder);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getParent(), holder);
    EXPECT_EQ(ToolTip::getCurrentToolTip(), second);
}

TEST_F(ToolTipTest, FadesInStaysTwoSecondsFadesOutAndRemovesItself) {
    auto* scene = runScene();
    RefPtr<ToolTip> tip(ToolTip::show(bubble(120, 100), "Hint", {200, 200}));
    ASSERT_TRUE(tip);
    Label* label = tip->getLabel();
    EXPECT_EQ(label->getDisplayedOpacity(), 0);
    EXPECT_EQ(tip->getBackground()->getDisplayedOpacity(), 0);
    tick(0.3f);
    EXPECT_EQ(label->getDisplayedOpacity(), 255);
    // 0.3 + 1.95 = 2.25 s, just before the two seconds after the fade-in are over.
    tick(2.0f - 0.05f);
    EXPECT_EQ(label->getDisplayedOpacity(), 255);
    tick(0.2f);
    EXPECT_LT(label->getDisplayedOpacity(), 255);
    EXPECT_EQ(tip->getParent(), scene);
    // A tip that is fading out still counts as the current one, so a show at this moment would not
    // make a new tip.
    EXPECT_EQ(ToolTip::getCurrentToolTip(), tip.get());
    // 2.65 s in all, after the end of the fade-out.
    tick(0.2f);
    EXPECT_EQ(tip->getParent(), nullptr);
    EXPECT_EQ(ToolTip::getCurrentToolTip(), nullptr);
    EXPECT_NE(ToolTip::show(bubble(120, 100), "Next", {200, 200}), nullptr);
}

TEST_F(ToolTipTest, MinHeightGrowsOnlyTheBackgroundAndRecentresTheLabel) {
    runScene();
    ToolTip* tip = ToolTip::show(bubble(120, 100), "Hint", {200, 200}, Vec2(5, 7));
    ASSERT_NE(tip, nullptr);
    // A copy, not a reference: getContentSize can hand out the live size, and comparing that with
    // itself would prove nothing.
    Size before = tip->getBackground()->getContentSize();
    // Below the present height, so nothing changes. The value is a lower limit and never shrinks
    // the bubble.
    tip->setMinHeight(10);
    EXPECT_EQ(tip->getBackground()->getContentSize(), before);
    tip->setMinHeight(300);
    EXPECT_EQ(tip->getBackground()->getContentSize(), Size(before.width, 300));
    // The middle is taken from the new height, 300 / 2 = 150, and the label's offset of (5, 7) is
    // applied again, giving a y of 157.
    EXPECT_EQ(tip->getLabel()->getPosition(), Vec2(before.width / 2 + 5, 150 + 7));
    // The tip's own size does not follow the background, so code that reads it gets the size from
    // before.
    EXPECT_EQ(tip->getContentSize(), before);
}

TEST_F(ToolTipTest, NoBackgroundOrNoParentMeansNoTip) {
    // The picture exists here and only the scene is missing. The next call has a scene but no
    // picture.
    EXPECT_EQ(ToolTip::show(bubble(120, 100), "no scene", {0, 0}), nullptr);
    auto* scene = runScene();
    EXPECT_EQ(ToolTip::show(writablePath() + "none.png", "missing", {0, 0}), nullptr);
    // A failed show must not become the current tip, as it would stand in the way of the next one.
    EXPECT_EQ(ToolTip::getCurrentToolTip(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace engine::test
