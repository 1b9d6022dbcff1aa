// The flat button's lazy layout: natural size, icon above label, icon beside label in both
// reading directions, padding, offsets, icon scale and the label's auto-scale.
#include <string>

#include "engine/label/Label.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "tests/framework/widget/FlatButtonTestSupport.h"

namespace kavren {
namespace {

using engine::Color4B;
using engine::Size;
using engine::Vec2;

// Checks where a flat button puts its icon and label and what size it reports, by setting
// properties on a button and comparing the result with numbers worked out in the test. The fixture
// registers one 40 x 30 icon, and iconAndLabel() builds the usual button from it. Setters such as
// setTextMargin() mark the layout, which runs later, from getContentSize(), forceLayout() or a
// tick(), so one of these has to come before positions are read. Label sizes come from the font,
// so expected values are built from the measured label.
class FlatButtonLayoutTest : public test::FlatButtonTest {
protected:
    void SetUp() override {
        FlatButtonTest::SetUp();
        addImage("icon.png", 40, 30);
    }

    // A button with the 40 x 30 icon and the text "Go" at size 30.
    FlatButton* iconAndLabel() {
        FlatButton* button = makeButton("icon.png");
        button->setText("Go", 30);
        return button;
    }

    static Size labelSize(FlatButton* button) { return button->getLabel()->getContentSize(); }
};

// Allows 0.001 on each axis, because the layout and the test may add and halve floats in a
// different order. The streamed letter tells which axis failed.
void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

TEST_F(FlatButtonLayoutTest, VerticalButtonTakesItsNaturalSize) {
    FlatButton* button = iconAndLabel();
    button->setTextMargin(10);
    // Has to stand before the first getContentSize(), since that call runs the pending layout and
    // clears the mark.
    EXPECT_TRUE(button->isLayoutDirty());
    Size label = labelSize(button);
    ASSERT_GT(label.width, 0);

    Size size = button->getContentSize();
    EXPECT_FALSE(button->isLayoutDirty());
    EXPECT_FALSE(button->isSizeFixed());
    // Stacked, the width is the wider of the two parts and the height is their sum plus the
    // margin. A label 36 high would give 30 + 36 + 10 = 76.
    EXPECT_EQ(size, Size(std::max(40.f, label.width), 30 + label.height + 10));
    // Positions are centres: the icon touches the top edge, so it sits half its height of 30 below
    // it, and the label rests on the bottom edge.
    expectNear(button->getIcon()->getPosition(), Vec2(size.width / 2, size.height - 15));
    expectNear(button->getLabel()->getPosition(), Vec2(size.width / 2, label.height / 2));
    EXPECT_EQ(button->getInstinctSize(), size);

    // A later text is measured again.
    button->setText("A much longer caption", 0);
    // Size 0 keeps the font size, so the growth comes from the longer text alone, and the width
    // can follow it because no size was fixed.
    EXPECT_GT(button->getContentSize().width, size.width);
}

TEST_F(FlatButtonLayoutTest, VerticalLayoutInsideAFixedSizeWithPaddingAndOffsets) {
    struct Case {
        const char* name;
        FlatButton::Padding padding;
        Vec2 iconOffset, labelOffset;
    } cases[] = {
        {"plain", {}, {}, {}},
        {"padding moves the block vertically only", {10, 20, 30, 40}, {}, {}},
        {"offsets", {}, {5, -3}, {-7, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlatButton* button = iconAndLabel();
        button->setContentSize(Size(300, 200));
        button->setTextMargin(6);
        button->setPadding(c.padding);
        button->setIconOffset(c.iconOffset);
        button->setLabelOffset(c.labelOffset);
        Size label = labelSize(button);
        EXPECT_EQ(button->getContentSize(), Size(300, 200));
        float blockHeight = 30 + 6 + label.height;
        // The block of icon, margin and label is centred in the height that the vertical padding
        // leaves. With 10 at the top and 30 at the bottom the centre is 30 + (200 - 40) / 2 = 110,
        // against 100 without padding.
        float top = c.padding.bottom + (200 - c.padding.top - c.padding.bottom) / 2 + blockHeight / 2;
        // x starts from 150 in all three cases. Left padding 40 and right padding 20 would give a
        // centre of 160 if they counted here.
        expectNear(button->getIcon()->getPosition(), Vec2(150, top - 15) + c.iconOffset);
        // 36 is the icon's height of 30 plus the margin of 6.
        expectNear(button->getLabel()->getPosition(), Vec2(150, top - 36 - label.height / 2) + c.labelOffset);
        // The resting positions already include the offsets; a press may shift the shown position
        // away from them.
        EXPECT_EQ(button->getIconRestingPosition(), button->getIcon()->getPosition());
        EXPECT_EQ(button->getLabelRestingPosition(), button->getLabel()->getPosition());
    }
}

TEST_F(FlatButtonLayoutTest, LabelAloneStandsTheMarginBelowTheCentre) {
    FlatButton* button = makeButton();
    button->setText("Only", 30);
    button->setContentSize(Size(200, 100));
    button->setTextMargin(8);
    tick(0);
    // Without an icon the label drops by the whole margin, to y 42. Centring margin and label as
    // one block would drop it by half the margin, to 46.
    expectNear(button->getLabel()->getPosition(), Vec2(100, 50 - 8));
}

TEST_F(FlatButtonLayoutTest, HorizontalLayoutMirrorsInRightToLeftLanguages) {
    struct Case {
        int lang;
        Vec2 iconOffset, labelOffset;
    } cases[] = {
        {test::kEnglish, {}, {}},
        {test::kEnglish, {10, 5}, {-4, 2}},
        {test::kArabic, {}, {}},
        {test::kArabic, {10, 5}, {-4, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        speak(c.lang);
        FlatButton* button = iconAndLabel();
        button->setTextAlign(FlatButton::kTextAlignHorizontal);
        button->setContentSize(Size(300, 100));
        button->setTextMargin(10);
        button->setIconOffset(c.iconOffset);
        button->setLabelOffset(c.labelOffset);
        button->forceLayout();
        Size label = labelSize(button);
        // Left edge of the centred row. With a label 50 wide the row is 100 wide and starts at
        // 100, which puts the icon at 120 and the label at 175 when read from left to right.
        float left = 150 - (40 + 10 + label.width) / 2;
        Vec2 icon, text;
        if (c.lang == test::kArabic) {
            // Right to left keeps the row's edges but swaps the order, and x offsets change sign
            // while y offsets do not: (10, 5) acts as (-10, 5). The 50 wide label is then at 125
            // and the icon at 180, before offsets.
            text = Vec2(left + label.width / 2, 50) + Vec2(-c.labelOffset.x, c.labelOffset.y);
            icon = Vec2(left + label.width + 10 + 20, 50) + Vec2(-c.iconOffset.x, c.iconOffset.y);
            EXPECT_LT(button->getLabel()->getPositionX(), button->getIcon()->getPositionX());
        } else {
            icon = Vec2(left + 20, 50) + c.iconOffset;
            text = Vec2(left + 50 + label.width / 2, 50) + c.labelOffset;
            EXPECT_GT(button->getLabel()->getPositionX(), button->getIcon()->getPositionX());
        }
        expectNear(button->getIcon()->getPosition(), icon);
        expectNear(button->getLabel()->getPosition(), text);
    }
}

TEST_F(FlatButtonLayoutTest, HorizontalNaturalSizeAndIconScale) {
    FlatButton* button = iconAndLabel();
    button->setTextAlign(FlatButton::kTextAlignHorizontal);
    button->setTextMargin(4);
    button->setIconScale(0.5f);
    Size label = labelSize(button);
    Size size = button->getContentSize();
    // The icon counts with its scaled size: 40 x 30 at 0.5 takes 20 x 15.
    EXPECT_EQ(size, Size(20 + 4 + label.width, std::max(15.f, label.height)));
    EXPECT_FLOAT_EQ(button->getIcon()->getScale(), 0.5f);
    expectNear(button->getIcon()->getPosition(), Vec2(10, size.height / 2));
}

TEST_F(FlatButtonLayoutTest, TextAlignMarksTheLayoutOnlyWhenItChanges) {
    FlatButton* button = iconAndLabel();
    // Called to run the pending layout, so that the mark is clear before the alignment is set.
    button->getContentSize();
    // Vertical is the alignment the button starts with, so this changes nothing.
    button->setTextAlign(FlatButton::kTextAlignVertical);
    EXPECT_FALSE(button->isLayoutDirty());
    button->setTextAlign(FlatButton::kTextAlignHorizontal);
    EXPECT_TRUE(button->isLayoutDirty());
}

TEST_F(FlatButtonLayoutTest, BackgroundsFillTheAreaInsideThePadding) {
    addImage("panel.png", 50, 50);
    struct Case {
        // The values run top, right, bottom, left. For {10, 20, 30, 40} the area is 200 - 20 - 40
        // = 140 wide and 100 - 10 - 30 = 60 high, with its centre at (40 + 70, 30 + 30) = (110,
        // 60).
        FlatButton::Padding padding;
        Size inner;
        Vec2 centre;
    } cases[] = {
        {{}, {200, 100}, {100, 50}},
        {{10, 20, 30, 40}, {140, 60}, {110, 60}},
    };
    for (const Case& c : cases) {
        FlatButton* image = makeButton();
        image->setBackground("panel.png");
        image->setContentSize(Size(200, 100));
        image->setPadding(c.padding);
        image->forceLayout();
        EXPECT_EQ(image->getNormalBackground()->getContentSize(), c.inner);
        EXPECT_EQ(image->getNormalBackground()->getPosition(), c.centre);

        FlatButton* colour = makeButton();
        colour->setBackgroundColor(Color4B(1, 2, 3, 255), Color4B(4, 5, 6, 255));
        colour->setContentSize(Size(200, 100));
        colour->setPadding(c.padding);
        colour->forceLayout();
        EXPECT_EQ(colour->getColorBackground()->getContentSize(), c.inner);
        // The colour layer is placed by its lower left corner and the image by its centre, so the
        // same area gives (40, 30) here and (110, 60) above.
        EXPECT_EQ(colour->getColorBackground()->getPosition(), Vec2(c.padding.left, c.padding.bottom));
    }
}

TEST_F(FlatButtonLayoutTest, AutoScaleShrinksTheLabelToTheLimitAndNeverGrowsIt) {
    struct Case {
        const char* name;
        FlatButton::kTextAlign align;
        bool icon;
        // The width passed to enableAutoScale(); 0 takes the button's own width, 120 here. Beside
        // an icon, the icon's 40 and the margin of 10 come off first, which leaves 100 of 150.
        float autoWidth;
        float limit;
    } cases[] = {
        {"given width", FlatButton::kTextAlignVertical, false, 100, 100},
        {"button width", FlatButton::kTextAlignVertical, false, 0, 120},
        {"beside an icon", FlatButton::kTextAlignHorizontal, true, 150, 150 - 40 - 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlatButton* button = c.icon ? makeButton("icon.png") : makeButton();
        button->setText("A caption far too wide", 30);
        button->setTextAlign(c.align);
        button->setTextMargin(10);
        button->setContentSize(Size(120, 60));
        button->enableAutoScale(c.autoWidth);
        float width = labelSize(button).width;
        // A caption that already fitted would not be shrunk, and the case would prove nothing.
        ASSERT_GT(width, c.limit);
        button->forceLayout();
        EXPECT_FLOAT_EQ(button->getLabel()->getScale(), c.limit / width);

        button->setText("Hi", 0);
        button->forceLayout();
        // The scale found for the long caption stays when a much shorter text follows.
        EXPECT_FLOAT_EQ(button->getLabel()->getScale(), c.limit / width);
    }
}

TEST_F(FlatButtonLayoutTest, OnlyANonZeroSizeFromOutsideFixesTheSize) {
    FlatButton* button = iconAndLabel();
    button->setContentSize(Size::ZERO);
    EXPECT_FALSE(button->isSizeFixed());
    // A zero size leaves the button on its natural size, so the icon and label still give it an
    // extent.
    EXPECT_NE(button->getContentSize(), Size::ZERO);
    button->setContentSize(Size(10, 10));
    EXPECT_TRUE(button->isSizeFixed());
    // A fixed size wins even when it is smaller than the 40 x 30 icon.
    EXPECT_EQ(button->getContentSize(), Size(10, 10));
}

TEST_F(FlatButtonLayoutTest, LayoutWhilePressedKeepsThePressedShift) {
    FlatButton* button = iconAndLabel();
    button->setContentSize(Size(200, 120));
    button->setClickInnerOffset(Vec2(0, -5));
    tick(0);
    touchBegin(center());
    button->setText("Go!", 0);
    button->forceLayout();
    // The layout works out new resting positions for the new text and has to put the pressed shift
    // on top, or the label would jump back while the finger is still down.
    EXPECT_EQ(button->getLabel()->getPosition(), button->getLabelRestingPosition() + Vec2(0, -5));
    // This button has no pressed images, so its icon stays at rest while the label moves.
    EXPECT_EQ(button->getIcon()->getPosition(), button->getIconRestingPosition());
    touchEnd(center());
    EXPECT_EQ(button->getLabel()->getPosition(), button->getLabelRestingPosition());
}

TEST_F(FlatButtonLayoutTest, VisitLaysOutOnceAfterAChange) {
    FlatButton* button = iconAndLabel();
    EXPECT_TRUE(button->isLayoutDirty());
    tick(0);
    EXPECT_FALSE(button->isLayoutDirty());
    // The earlier tick left the layout clean, so the mark seen next comes from this setter.
    button->setIconOffset(Vec2(1, 1));
    EXPECT_TRUE(button->isLayoutDirty());
    tick(0);
    EXPECT_FALSE(button->isLayoutDirty());
}

}  // namespace
}  // namespace kavren
