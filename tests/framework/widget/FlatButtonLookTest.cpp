// The flat button's images and looks: the icon and background naming rules, what a press shows
// (fading, pressed images, moving label and icon), the selected and disabled looks, the click
// mask, and the label's font choice.
#include <string>

#include "engine/label/Label.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "framework/label/LabelFactory.h"
#include "tests/framework/widget/FlatButtonTestSupport.h"

namespace kavren {
namespace {

using test::showsFrame;

using engine::Color3B;
using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

// Checks what a flat button shows in its states, by giving it named images, driving it with
// simulated touches and reading back frames, colours, opacity, visibility and positions. The press
// tests share one path: set up the button, tick(0) to lay it out, store the resting values,
// touchBegin() for the pressed look and touchEnd() for the way back. Images are registered before
// the button asks for them, because an icon that cannot be found is not created. A button without
// pressed images fades while held, and one with them swaps images at full opacity.
class FlatButtonLookTest : public test::FlatButtonTest {};

TEST_F(FlatButtonLookTest, IconNamesFollowTheNamingRule) {
    // With an empty pressed name, a name that does not end in "png" gets "_nor.png" and
    // "_click.png". "x.png" and even "flag_png", which has no dot, are taken as they stand and
    // have no pressed name, while "pn" is shorter than the ending and still gets both suffixes.
    // When a pressed name is given, as with "plain" and "other", both names are used unchanged.
    struct Case {
        const char* name;
        const char* pressed;
        const char* iconName;
        const char* clickIconName;
    } cases[] = {
        {"game/btn_pause", "", "game/btn_pause_nor.png", "game/btn_pause_click.png"},
        {"x.png", "", "x.png", ""},
        {"pn", "", "pn_nor.png", "pn_click.png"},
        {"flag_png", "", "flag_png", ""},
        {"a.png", "b.png", "a.png", "b.png"},
        {"plain", "other", "plain", "other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Registered under the resolved name, since that is the one the button looks up. The
        // pressed image is not registered, so the click name has to be reported without it being
        // loaded.
        addImage(c.iconName, 30, 20);
        FlatButton* button = makeButton();
        button->setIcon(c.name, c.pressed);
        EXPECT_EQ(button->getIconName(), c.iconName);
        EXPECT_EQ(button->getClickIconName(), c.clickIconName);
        ASSERT_NE(button->getIcon(), nullptr);
        EXPECT_TRUE(showsFrame(button->getIcon(), c.iconName));
        EXPECT_EQ(button->getIcon()->getLocalZOrder(), 1);
    }
}

TEST_F(FlatButtonLookTest, MissingIconLeavesNoIconAndReplacesTheOldOne) {
    addImage("ok.png", 30, 20);
    FlatButton* button = makeButton("ok.png");
    ASSERT_NE(button->getIcon(), nullptr);
    button->setIcon("missing/icon", "");
    // A failed lookup also removes the icon that was there, which the child count confirms. The
    // resolved name is kept even though no image was found for it.
    EXPECT_EQ(button->getIcon(), nullptr);
    EXPECT_EQ(button->getChildrenCount(), 0u);
    EXPECT_EQ(button->getIconName(), "missing/icon_nor.png");
    // With neither icon nor label, nothing gives the button a natural size.
    EXPECT_EQ(button->getContentSize(), Size::ZERO);
}

TEST_F(FlatButtonLookTest, SelectedButtonMakesItsIconFromThePressedImage) {
    addImage("s_nor.png", 30, 20);
    addImage("s_click.png", 30, 20);
    FlatButton* button = makeButton();
    button->setClickIconColor(Color4B(10, 20, 30, 40));
    // Selected before there is an icon, so setIcon() itself has to build the pressed look; no
    // later state change would do it.
    button->setSelected(true);
    button->setIcon("s", "");
    ASSERT_NE(button->getIcon(), nullptr);
    EXPECT_TRUE(showsFrame(button->getIcon(), "s_click.png"));
    EXPECT_EQ(button->getIcon()->getColor(), Color3B(10, 20, 30));
    // The colour is split in two: red, green and blue go to the sprite's colour, and the alpha of
    // 40 becomes its opacity.
    EXPECT_EQ(button->getIcon()->getOpacity(), 40);
}

TEST_F(FlatButtonLookTest, BackgroundNamesFollowTheNamingRule) {
    addBackgroundImages("zkui/btn/bg_s", 60, 40);
    addImage("panel.png", 60, 40);
    FlatButton* button = makeButton();
    // Set first to show that an image background takes the place of a colour layer.
    button->setBackgroundColor(Color4B(1, 2, 3, 4), Color4B(5, 6, 7, 8));
    ASSERT_NE(button->getColorBackground(), nullptr);

    button->setBackground("zkui/btn/bg_s", Rect(15, 24, 4, 2));
    EXPECT_EQ(button->getColorBackground(), nullptr);
    EXPECT_EQ(button->getBackgroundName(), "zkui/btn/bg_s_nor.png");
    EXPECT_EQ(button->getClickBackgroundName(), "zkui/btn/bg_s_click.png");
    ASSERT_NE(button->getNormalBackground(), nullptr);
    ASSERT_NE(button->getPressedBackground(), nullptr);
    ASSERT_NE(button->getDisabledBackground(), nullptr);
    EXPECT_TRUE(button->getNormalBackground()->isVisible());
    EXPECT_FALSE(button->getPressedBackground()->isVisible());
    EXPECT_FALSE(button->getDisabledBackground()->isVisible());
    // The same base name also yields a third image, with the ending "_disable.png".
    EXPECT_TRUE(showsFrame(button->getDisabledBackground(), "zkui/btn/bg_s_disable.png"));
    EXPECT_EQ(button->getNormalBackground()->getCapInsets(), Rect(15, 24, 4, 2));
    // A pressed background exists, so a press swaps images and does not fade.
    EXPECT_FALSE(button->fadeOnClick());

    // A full file name brings no pressed or disabled partner, so the earlier ones have to go. The
    // child count of 1 shows that none of the three old backgrounds stays behind.
    button->setBackground("panel.png");
    EXPECT_EQ(button->getBackgroundName(), "panel.png");
    EXPECT_EQ(button->getClickBackgroundName(), "");
    ASSERT_NE(button->getNormalBackground(), nullptr);
    EXPECT_EQ(button->getPressedBackground(), nullptr);
    EXPECT_EQ(button->getDisabledBackground(), nullptr);
    EXPECT_EQ(button->getChildrenCount(), 1u);
    EXPECT_TRUE(button->fadeOnClick());

    button->removeBackground();
    EXPECT_EQ(button->getNormalBackground(), nullptr);
    EXPECT_EQ(button->getBackgroundName(), "");
    EXPECT_EQ(button->getChildrenCount(), 0u);
}

TEST_F(FlatButtonLookTest, PlainButtonFadesWhilePressedAndOnlyItsLabelMoves) {
    addImage("star.png", 40, 40);
    FlatButton* button = makeButton("star.png");
    button->setText("Go", 30);
    button->setClickInnerOffset(Vec2(0, -4));
    // Lays out the button, so that the positions stored below are the resting ones.
    tick(0);
    ASSERT_TRUE(button->fadeOnClick());
    Vec2 icon = button->getIcon()->getPosition();
    Vec2 label = button->getLabel()->getPosition();

    touchBegin(center());
    EXPECT_TRUE(button->isPressed());
    // The button fades to 40 per cent: 255 * 0.4 = 102.
    EXPECT_EQ(button->getOpacity(), 102);
    // The icon fades through its parent, so the test reads the displayed opacity, which includes
    // the button's, and not the icon's own.
    EXPECT_EQ(button->getIcon()->getDisplayedOpacity(), 102);
    EXPECT_EQ(button->getIcon()->getPosition(), icon);
    // The inner offset moves the label although the icon, which has no pressed image, stays where
    // it was.
    EXPECT_EQ(button->getLabel()->getPosition(), label + Vec2(0, -4));

    touchEnd(center());
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(button->getOpacity(), 255);
    EXPECT_EQ(button->getLabel()->getPosition(), label);
}

TEST_F(FlatButtonLookTest, PressedImagesColoursAndTextsSwapWhilePressed) {
    addImage("i_nor.png", 40, 40);
    addImage("i_click.png", 40, 40);
    addBackgroundImages("b", 100, 60);
    // "i" has no extension and so stands for the two images "i_nor.png" and "i_click.png"
    // registered above.
    FlatButton* button = makeButton("i");
    button->setBackground("b");
    button->setText("Buy", 30);
    button->setTextColor(Color4B(1, 1, 1, 255));
    button->setClickTextColor(Color4B(9, 9, 9, 255));
    button->setClickText("Buying");
    button->setIconColor(Color4B(50, 60, 70, 255));
    button->setClickIconColor(Color4B(80, 90, 100, 128));
    // Sets the outline for the normal state; the click colour on the next line replaces it while
    // the button is held.
    button->enableOutline(Color4B(0, 0, 0, 255), 2);
    button->setClickTextOutlineColor(Color4B(200, 0, 0, 255));
    button->setClickInnerOffset(Vec2(2, -6));
    tick(0);
    ASSERT_FALSE(button->fadeOnClick());
    Vec2 icon = button->getIcon()->getPosition();
    Vec2 label = button->getLabel()->getPosition();

    touchBegin(center());
    // The pressed images take the place of the fade, so the button keeps its full opacity.
    EXPECT_EQ(button->getOpacity(), 255);
    EXPECT_TRUE(showsFrame(button->getIcon(), "i_click.png"));
    EXPECT_EQ(button->getIcon()->getColor(), Color3B(80, 90, 100));
    EXPECT_EQ(button->getIcon()->getOpacity(), 128);
    // With a pressed image the icon takes the inner offset too, by the same (2, -6) as the label.
    EXPECT_EQ(button->getIcon()->getPosition(), icon + Vec2(2, -6));
    EXPECT_FALSE(button->getNormalBackground()->isVisible());
    EXPECT_TRUE(button->getPressedBackground()->isVisible());
    EXPECT_EQ(button->getLabel()->getString(), "Buying");
    EXPECT_EQ(button->getLabel()->getTextColor(), Color4B(9, 9, 9, 255));
    EXPECT_EQ(button->getLabel()->getOutlineColor(), Color4B(200, 0, 0, 255));
    EXPECT_EQ(button->getLabel()->getPosition(), label + Vec2(2, -6));

    touchEnd(center());
    // The release has to undo each change on its own: image, tint, position, background, text,
    // text colour and outline.
    EXPECT_TRUE(showsFrame(button->getIcon(), "i_nor.png"));
    EXPECT_EQ(button->getIcon()->getColor(), Color3B(50, 60, 70));
    EXPECT_EQ(button->getIcon()->getPosition(), icon);
    EXPECT_TRUE(button->getNormalBackground()->isVisible());
    EXPECT_FALSE(button->getPressedBackground()->isVisible());
    EXPECT_EQ(button->getLabel()->getString(), "Buy");
    EXPECT_EQ(button->getLabel()->getTextColor(), Color4B(1, 1, 1, 255));
    EXPECT_EQ(button->getLabel()->getOutlineColor(), Color4B(0, 0, 0, 255));
    EXPECT_EQ(button->getLabel()->getPosition(), label);
}

TEST_F(FlatButtonLookTest, ColourBackgroundTakesThePressedColour) {
    FlatButton* button = makeButton();
    button->setContentSize(Size(200, 80));
    button->setBackgroundColor(Color4B(10, 20, 30, 200), Color4B(40, 50, 60, 100));
    tick(0);
    // The pointer is read once and used through press and release, because the button recolours
    // this layer and does not build another.
    auto* layer = button->getColorBackground();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getFillColor(), Color4B(10, 20, 30, 200));
    touchBegin(center());
    EXPECT_EQ(layer->getFillColor(), Color4B(40, 50, 60, 100));
    touchEnd(center());
    EXPECT_EQ(layer->getFillColor(), Color4B(10, 20, 30, 200));
}

// Counts the pressed looks a button shows.
class CountingButton : public FlatButton {
public:
    // Counts first and then hands on to the base class, which applies the look; without that call
    // the fade and the label shift checked below would not appear.
    void onPressStateChangedToPressed() override {
        ++pressedLooks;
        FlatButton::onPressStateChangedToPressed();
    }
    int pressedLooks = 0;
};

TEST_F(FlatButtonLookTest, SelectedButtonKeepsThePressedLookUntilDeselected) {
    auto* button = make<CountingButton>(scene);
    button->setPosition(center());
    button->setText("Tab", 30);
    button->setClickInnerOffset(Vec2(0, -4));
    tick(0);
    Vec2 label = button->getLabel()->getPosition();

    button->setSelected(true);
    button->setSelected(true);
    // The second setSelected(true) changes nothing. Applying the look again would make this 2.
    EXPECT_EQ(button->pressedLooks, 1);
    EXPECT_EQ(button->getOpacity(), 102);

    // A tap on a selected button ends in the pressed look again, not further moved.
    tap(center());
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(button->getOpacity(), 102);
    // Applying the shift a second time to an already shifted label would give (0, -8).
    EXPECT_EQ(button->getLabel()->getPosition(), label + Vec2(0, -4));

    button->setSelected(false);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(button->getOpacity(), 255);
    EXPECT_EQ(button->getLabel()->getPosition(), label);
}

TEST_F(FlatButtonLookTest, DisabledLookShowsTheDisabledImageEvenOverAColour) {
    addBackgroundImages("d", 100, 60);
    FlatButton* button = makeButton();
    button->setBackground("d");
    // The order matters: the colour comes second and takes away the normal and pressed images but
    // leaves the disabled one. In the other order, setBackground() would remove the colour layer.
    button->setBackgroundColor(Color4B(0, 0, 255, 255), Color4B(0, 0, 128, 255));
    EXPECT_EQ(button->getNormalBackground(), nullptr);
    EXPECT_EQ(button->getPressedBackground(), nullptr);
    ASSERT_NE(button->getDisabledBackground(), nullptr);
    EXPECT_FALSE(button->getDisabledBackground()->isVisible());

    button->setEnabled(false);
    // Being disabled shows the image even though a colour is the button's background, and enabling
    // hides it again without removing it.
    EXPECT_TRUE(button->getDisabledBackground()->isVisible());
    button->setEnabled(true);
    EXPECT_FALSE(button->getDisabledBackground()->isVisible());
}

TEST_F(FlatButtonLookTest, ClickMaskCopiesTheShapesAndShowsOnlyWhilePressed) {
    addBackgroundImages("m", 120, 60);
    addImage("dot.png", 20, 20);
    FlatButton* button = makeButton("dot.png");
    button->setBackground("m", Rect(10, 10, 4, 4));
    button->setContentSize(Size(120, 60));
    button->enableBtnClickMask(Color4B(0, 0, 0, 32));
    engine::ClippingNode* mask = button->getClickMask();
    ASSERT_NE(mask, nullptr);
    // A mask already exists, so this call neither replaces the node nor changes its colour: the
    // layer below still has (0, 0, 0, 32).
    button->enableBtnClickMask(Color4B(255, 0, 0, 255));
    EXPECT_EQ(button->getClickMask(), mask);
    EXPECT_FALSE(button->fadeOnClick());
    EXPECT_EQ(mask->getLocalZOrder(), 999);
    EXPECT_FLOAT_EQ(mask->getAlphaThreshold(), 0.9f);
    EXPECT_FALSE(mask->isVisible());
    // The cast gives null for a child that is missing or of another type, and the assertion then
    // ends the test before the pointer is used.
    auto* layer = dynamic_cast<engine::LayerColor*>(mask->getChildByName("clipping_mask"));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getFillColor(), Color4B(0, 0, 0, 32));
    EXPECT_EQ(layer->getContentSize(), Size(120, 60));

    // The positions compared below are valid after a layout, which this frame runs.
    tick(0);
    const auto& shapes = mask->getStencil()->getChildren();
    // One shape for the background and one for the icon, in that order; the indexes below depend
    // on it.
    ASSERT_EQ(shapes.size(), 2u);
    auto* background = dynamic_cast<engine::Scale9Sprite*>(shapes.at(0));
    ASSERT_NE(background, nullptr);
    // The background's copy is made from the pressed image, with the same cap insets, so the mask
    // follows the outline that is visible while the button is held.
    EXPECT_EQ(background->getResourceName(), "m_click.png");
    EXPECT_EQ(background->getCapInsets(), Rect(10, 10, 4, 4));
    EXPECT_EQ(background->getPosition(), button->getPressedBackground()->getPosition());
    EXPECT_EQ(background->getContentSize(), Size(120, 60));
    EXPECT_EQ(shapes.at(1)->getPosition(), button->getIcon()->getPosition());

    touchBegin(center());
    EXPECT_TRUE(mask->isVisible());
    touchEnd(center());
    EXPECT_FALSE(mask->isVisible());

    button->setContentSize(Size(150, 70));
    // The mask and its layer take the new size at once, with no tick in between.
    EXPECT_EQ(layer->getContentSize(), Size(150, 70));
    EXPECT_EQ(mask->getContentSize(), Size(150, 70));
}

TEST_F(FlatButtonLookTest, TextNunitoCannotDrawReplacesANunitoLabel) {
    // The language is set before the label exists, so that the font choice is made under it.
    test::FlatButtonTest::speak(test::kArabic);
    FlatButton* button = makeButton();
    button->setFont("fonts/Nunito-Bold.ttf", 30);
    engine::Label* nunito = button->getLabel();
    ASSERT_NE(nunito, nullptr);
    // Makes sure that the test starts from a TTF label; otherwise the later change to a system
    // font would show nothing.
    ASSERT_EQ(nunito->getLabelType(), engine::LabelType::TTF);

    button->setText("Play", 0);
    // Nunito can draw this text, so the label object is kept and just takes the new string.
    EXPECT_EQ(button->getLabel(), nunito);

    button->setText("\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7", 0);
    engine::Label* replaced = button->getLabel();
    ASSERT_NE(replaced, nullptr);
    EXPECT_NE(replaced, nunito);
    EXPECT_EQ(replaced->getLabelType(), engine::LabelType::SYSTEM);
    // The text came with size 0, so the new label has to take over the 30 given to setFont().
    EXPECT_FLOAT_EQ(getFontSize(replaced), 30);
    EXPECT_EQ(replaced->getLocalZOrder(), 1);
    // The old label has left the button, so the swap does not leave two texts on top of each
    // other.
    EXPECT_EQ(button->getChildrenCount(), 1u);

    // A system-font label just takes the text and a size above 0.
    button->setText("Again", 44);
    EXPECT_EQ(button->getLabel(), replaced);
    EXPECT_FLOAT_EQ(getFontSize(replaced), 44);
}

TEST_F(FlatButtonLookTest, FontSwitchesKeepTheTextAndTheSize) {
    FlatButton* button = makeButton();
    button->setText("Shop", 36);
    // Size 0 keeps the 36 set with the text. The label changes its type here, so text and size
    // have to be carried over.
    button->setSystemFont(0);
    ASSERT_NE(button->getLabel(), nullptr);
    EXPECT_EQ(button->getLabel()->getLabelType(), engine::LabelType::SYSTEM);
    EXPECT_EQ(button->getLabel()->getString(), "Shop");
    EXPECT_FLOAT_EQ(getFontSize(button->getLabel()), 36);

    button->enableBold();
    // For a system font, bold is a matter of choosing another font name.
    EXPECT_EQ(button->getLabel()->getSystemFontName(), "sans-serif-medium");

    button->setFont("Nunito-Black", 40);
    EXPECT_EQ(button->getLabel()->getLabelType(), engine::LabelType::TTF);
    // A bare font name is completed to a path: "Nunito-Black" becomes "fonts/Nunito-Black.ttf".
    EXPECT_EQ(button->getLabel()->getTTFConfig().fontFilePath, "fonts/Nunito-Black.ttf");
    EXPECT_FLOAT_EQ(getFontSize(button->getLabel()), 40);

    button->setFontSize(20);
    EXPECT_FLOAT_EQ(getFontSize(button->getLabel()), 20);
    // Several font switches later there is still one label, so replaced labels do not pile up as
    // children.
    EXPECT_EQ(button->getChildrenCount(), 1u);
}

TEST_F(FlatButtonLookTest, FontSizeWithoutALabelMakesAnEmptyOne) {
    FlatButton* button = makeButton();
    // There is no label to hold the size yet, so the button makes an empty one, and the later text
    // with size 0 finds 56 there.
    button->setFontSize(56);
    ASSERT_NE(button->getLabel(), nullptr);
    EXPECT_EQ(button->getLabel()->getString(), "");
    EXPECT_FLOAT_EQ(getFontSize(button->getLabel()), 56);
    button->setText("Later", 0);
    EXPECT_FLOAT_EQ(getFontSize(button->getLabel()), 56);
}

TEST_F(FlatButtonLookTest, ContainIgnoreCaseLowersAsciiOnly) {
    // An empty part is found in "anything", while an empty text does not contain "a". In the last
    // case the bytes 0x84 and 0xa4 lie outside ASCII, so they are compared as they are and do not
    // match.
    struct Case {
        const char* text;
        const char* part;
        bool found;
    } cases[] = {
        {"fonts/Nunito-Bold.ttf", "nunito", true},
        {"FONTS/NUNITO", "Nunito", true},
        {"sans-serif", "nunito", false},
        {"anything", "", true},
        {"", "a", false},
        {"\xc3\x84rger", "\xc3\xa4", false},
    };
    for (const Case& c : cases) EXPECT_EQ(containIgnoreCase(c.text, c.part), c.found) << c.text << " " << c.part;
}

}  // namespace
}  // namespace kavren
