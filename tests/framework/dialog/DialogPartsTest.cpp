// The ready-made parts of a dialog: the close button and the nine-slice background.
#include <ostream>
#include <vector>

#include "engine/media/ImageEncoder.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "framework/widget/FlatButton.h"
#include "tests/framework/dialog/DialogTestSupport.h"

namespace kavren::test {
namespace {

using engine::Size;
using engine::Vec2;

// Checks the two parts by calling createCloseBtn and createBg directly and comparing geometry with
// fixed numbers. The button tests start from a settled probe dialog and change its content before
// they ask for the button. The background tests show no dialog: they decide what the frame cache,
// the texture cache and the asset roots hold, then read from the sprite's original size which
// source was used. Those caches are singletons, so their fixture clears them when a test ends.
struct CloseCase {
    Size content;
    float scale;
    Vec2 expected;
    // GoogleTest prints the parameter through this operator, so a failing case reads "600x400 at
    // 1.5" and not as raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const CloseCase& c) {
        return out << c.content.width << "x" << c.content.height << " at " << c.scale;
    }
};

class DialogCloseButtonTest : public DialogTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(DialogCloseButtonTest, StandsInTheTopRightCornerOfTheScaledContentAndDismisses) {
    const CloseCase& c = GetParam();
    ProbeDialog* dialog = showSettled();
    engine::Node* content = dialog->getContent();
    // The new size and scale have to be in place before the button is created, because its
    // position is worked out from them.
    content->setContentSize(c.content);
    content->setScale(c.scale);
    FlatButton* button = dialog->createCloseBtn();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getParent(), content);
    EXPECT_EQ(button->getPosition(), c.expected);
    EXPECT_EQ(button->getIconName(), DialogBase::kCloseIcon);
    ASSERT_NE(button->getIcon(), nullptr);
    EXPECT_EQ(button->getIcon()->getColor(), engine::Color3B(0, 0, 0));

    tick(0);
    tapNode(button);
    EXPECT_TRUE(dialog->isDismissing());
    // The probe counts starts of the exit animation, so 1 means that a single tap started it just
    // once.
    EXPECT_EQ(dialog->exits, 1);
}

// The expected point is size times scale, less 48 on both axes, and the 48 itself is not scaled:
// 600 x 400 at 1.5 gives 900 - 48 = 852 and 600 - 48 = 552.
INSTANTIATE_TEST_SUITE_P(Sizes, DialogCloseButtonTest,
                         ::testing::Values(CloseCase{{600, 400}, 1, {552, 352}},
                                           CloseCase{{600, 400}, 1.5f, {852, 552}},
                                           CloseCase{{300, 500}, 0.5f, {102, 202}}));

TEST_F(DialogTest, NoCloseButtonWithoutContent) {
    ProbeDialog* dialog = showSettled({.makeContent = false});
    EXPECT_EQ(dialog->createCloseBtn(), nullptr);
    EXPECT_EQ(dialog->getChildrenCount(), 0u);
}

class DialogBgTest : public DialogTest {
protected:
    void TearDown() override {
        engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName(DialogBase::kBgFrame);
        engine::TextureCache::getInstance()->removeAllTextures();
        DialogTest::TearDown();
    }
    // A `side` x `side` picture registered as the frame "dialog/bg.png".
    void cacheFrame(int side) {
        std::vector<uint8_t> rgba(static_cast<size_t>(side * side * 4), 255);
        // A failed ASSERT leaves this helper but not the test that called it, which then carries
        // on without the frame.
        ASSERT_TRUE(engine::savePngFile("frame_bg.png", rgba.data(), side, side));
        engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage("frame_bg.png");
        ASSERT_NE(texture, nullptr);
        auto* frame = engine::SpriteFrame::create(texture, engine::Rect(0, 0, float(side), float(side)), false,
                                                  Vec2::ZERO, Size(float(side), float(side)));
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, DialogBase::kBgFrame);
    }
};

// The side of 90 differs from the 70 of the picture file, so the original size proves that the
// frame was taken. The insets stay at 30, 30, 10, 10 for both: 70 splits into 30 + 10 + 30, 90
// into 30 + 10 + 50.
TEST_F(DialogBgTest, ANineSliceOfTheFrameSizedAndCentredAddedNowhere) {
    cacheFrame(90);
    engine::ui::Scale9Sprite* bg = DialogBase::createBg(Size(640, 480));
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getParent(), nullptr);
    EXPECT_EQ(bg->getOriginalSize(), Size(90, 90));
    EXPECT_EQ(bg->getCapInsets(), engine::Rect(30, 30, 10, 10));
    EXPECT_EQ(bg->getContentSize(), Size(640, 480));
    EXPECT_EQ(bg->getPosition(), visibleCentre());
}

TEST_F(DialogBgTest, WithoutTheFrameThePictureFileIsUsed) {
    engine::ui::Scale9Sprite* bg = DialogBase::createBg(Size(300, 200));
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getOriginalSize(), Size(70, 70));
    EXPECT_EQ(bg->getCapInsets(), engine::Rect(30, 30, 10, 10));
    EXPECT_EQ(bg->getContentSize(), Size(300, 200));
    EXPECT_EQ(bg->getPosition(), visibleCentre());
}

TEST_F(DialogBgTest, NeitherFrameNorFileGivesNull) {
    // A picture still in the cache could be found without its file, so the cache is emptied as
    // well as the roots being changed.
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::FileUtils::getInstance()->setAssetRoots({writablePath()});
    EXPECT_EQ(DialogBase::createBg(Size(300, 200)), nullptr);
}

}  // namespace
}  // namespace kavren::test
