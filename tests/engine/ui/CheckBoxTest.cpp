/*
 * Drives check boxes with simulated touches and checks their state, the pictures they show and the
 * order of their callbacks. The fixture's box writes both of its callbacks into one shared log,
 * which takeLog hands over for comparison. Tests that need pressed or disabled pictures build
 * their own box and look at which renderer is visible. The last tests deal with missing images and
 * with a size set by hand.
 */
#include <gtest/gtest.h>

#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/CheckBox.h"
#include "tests/engine/ui/WidgetTestSupport.h"

namespace engine::test {
namespace {

using EventType = ui::CheckBox::EventType;

class CheckBoxTest : public WidgetTest {
protected:
    // A 40 x 30 box centred at (100, 100) from picture files, the cross 20 x 20.
    ui::CheckBox* addBox() {
        auto* box = ui::CheckBox::create(makePng("bg.png", 40, 30), makePng("cross.png", 20, 20));
        box->setPosition(100, 100);
        // Both listeners write to the same log, so the order of the state event and the click can
        // be compared.
        box->addEventListener([this](Ref*, EventType type) {
            log.push_back(type == EventType::SELECTED ? "selected" : "unselected");
        });
        box->addClickEventListener([this](Ref* sender) {
            // Reads the state at the moment of the click, which shows whether the toggle had
            // already happened.
            log.push_back(std::string("click, selected ") +
                          (static_cast<ui::CheckBox*>(sender)->isSelected() ? "yes" : "no"));
        });
        scene->addChild(box);
        return box;
    }
};

TEST_F(CheckBoxTest, ATapTogglesThenNotifiesThenClicks) {
    auto* box = addBox();
    EXPECT_FALSE(box->isSelected());
    EXPECT_FALSE(box->getRendererFrontCross()->isVisible());

    tap({100, 100});
    EXPECT_TRUE(box->isSelected());
    EXPECT_TRUE(box->getRendererFrontCross()->isVisible());
    // Still inside the box, which spans x 80 to 120 and y 85 to 115.
    tap({110, 110});
    EXPECT_FALSE(box->isSelected());
    EXPECT_FALSE(box->getRendererFrontCross()->isVisible());
    // For each tap the state event comes first, and the click already sees the new state.
    EXPECT_EQ(takeLog(), (Lines{"selected", "click, selected yes", "unselected", "click, selected no"}));
}

TEST_F(CheckBoxTest, ItsSizeIsItsBackgroundsAndTouchesOutsideDoNothing) {
    auto* box = addBox();
    EXPECT_EQ(box->getContentSize(), Size(40, 30));
    tap({100, 120});  // above the top edge at 115
    EXPECT_FALSE(box->isSelected());
    EXPECT_EQ(takeLog(), Lines{});
}

TEST_F(CheckBoxTest, SettingTheStateNotifiesNothing) {
    auto* box = addBox();
    // Set from code, the state and the cross change just as with a tap, but neither listener is
    // called.
    box->setSelected(true);
    EXPECT_TRUE(box->isSelected());
    EXPECT_TRUE(box->getRendererFrontCross()->isVisible());
    EXPECT_EQ(takeLog(), Lines{});
}

TEST_F(CheckBoxTest, ADisabledBoxKeepsItsStateAndShowsItsDisabledPictures) {
    // The five names are, in order, the background, the pressed background, the cross, the
    // disabled background and the disabled cross.
    auto* box = ui::CheckBox::create(makePng("bg.png", 40, 30), "", makePng("cross.png", 20, 20),
                                     makePng("bg_off.png", 40, 30), makePng("cross_off.png", 20, 20));
    box->setPosition(100, 100);
    scene->addChild(box);
    // Selected before it is disabled, so the tap below would visibly clear the state if it got
    // through.
    box->setSelected(true);
    box->setEnabled(false);
    tap({100, 100});
    EXPECT_TRUE(box->isSelected());
    // The disabled pictures replace the normal ones instead of lying on top of them, so both sides
    // are checked.
    EXPECT_TRUE(box->getRendererBackgroundDisabled()->isVisible());
    EXPECT_FALSE(box->getRendererBackground()->isVisible());
    EXPECT_TRUE(box->getRendererFrontCrossDisabled()->isVisible());
    EXPECT_FALSE(box->getRendererFrontCross()->isVisible());

    // Enabling swaps the pictures back, and the cross still shows because the selection was kept.
    box->setEnabled(true);
    EXPECT_TRUE(box->getRendererBackground()->isVisible());
    EXPECT_TRUE(box->getRendererFrontCross()->isVisible());
    EXPECT_FALSE(box->getRendererFrontCrossDisabled()->isVisible());
}

TEST_F(CheckBoxTest, ThePressedBackgroundShowsWhileTheFingerIsDown) {
    auto* box = ui::CheckBox::create(makePng("bg.png", 40, 30), makePng("bg_down.png", 40, 30),
                                     makePng("cross.png", 20, 20), "", "");
    box->setPosition(100, 100);
    scene->addChild(box);
    // Begin and end are sent separately here, as the pressed background can only be seen between
    // them.
    touchBegin({100, 100});
    EXPECT_TRUE(box->getRendererBackgroundSelected()->isVisible());
    EXPECT_FALSE(box->getRendererBackground()->isVisible());
    touchEnd({100, 100});
    EXPECT_FALSE(box->getRendererBackgroundSelected()->isVisible());
    EXPECT_TRUE(box->getRendererBackground()->isVisible());
}

TEST_F(CheckBoxTest, SpriteFrameNamesAndMissingImages) {
    Texture2D* sheet = TextureCache::getInstance()->addImage(makePng("sheet.png", 64, 64));
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create(sheet, Rect(0, 0, 24, 24), false, Vec2::ZERO, Size(24, 24)),
                                                    "ui/check_bg.png");
    // With PLIST both names are looked up as sprite frames. The background is registered above and
    // the cross is not, so one box covers a found and a missing frame.
    auto* framed = ui::CheckBox::create("ui/check_bg.png", "ui/missing_cross.png", ui::TextureResType::PLIST);
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(framed->getContentSize(), Size(24, 24));
    EXPECT_EQ(framed->getRendererBackground()->getResourceName(), "ui/check_bg.png");
    // The renderer for the cross exists even without a picture. It just has no texture.
    EXPECT_EQ(framed->getRendererFrontCross()->getTexture(), nullptr);

    auto* missing = ui::CheckBox::create("nothing.png", "nothing_either.png");
    ASSERT_NE(missing, nullptr);  // a box without pictures still toggles
    // With no background picture there is nothing to take a size from, so it stays at zero.
    EXPECT_EQ(missing->getContentSize(), Size(0, 0));
}

TEST_F(CheckBoxTest, AHandSetSizeStretchesThePictures) {
    auto* box = addBox();
    // Stops the box from taking its size from the background, so the size set next is kept.
    box->ignoreContentAdaptWithSize(false);
    box->setContentSize({80, 60});
    // Each picture is stretched by its own factor to fill the box: 80 / 40 = 2 for the
    // background's width and 60 / 20 = 3 for the cross's height.
    EXPECT_FLOAT_EQ(box->getRendererBackground()->getScaleX(), 2);
    EXPECT_FLOAT_EQ(box->getRendererFrontCross()->getScaleY(), 3);
    // The centre of the new 80 x 60 size, so the pictures stay in the middle after stretching.
    EXPECT_EQ(box->getRendererBackground()->getPosition(), Vec2(40, 30));
}

}  // namespace
}  // namespace engine::test
