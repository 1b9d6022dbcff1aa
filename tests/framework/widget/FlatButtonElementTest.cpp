// The layout element "Button": every key of the button, as a layout file gives it, down the
// game's whole maker chain; and the "mask" key through the layout links.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/label/Label.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/NodeMaker.h"
#include "framework/strings/StringTables.h"
#include "tests/framework/widget/FlatButtonTestSupport.h"

namespace kavren {
namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Label;
using engine::LabelType;
using engine::Rect;
using engine::Size;
using engine::Vec2;

// Language numbers as the set-up helpers take them. The font table below shows the difference:
// language 0 gets the font file, kChinese the system font unless the font key says otherwise.
constexpr int kFrench = 2;
constexpr int kChinese = 1;

class FlatButtonElementTest : public test::FlatButtonTest {
protected:
    // Builds one element under the scene with no data to fill in. A failure is reported by EXPECT
    // because ASSERT cannot be used in a function that returns a value; callers must therefore
    // check for null before using the button.
    FlatButton* build(const std::string& attributes) {
        engine::Node* node = makeNodeWithXmlData(scene, "<Button " + attributes + "/>", nlohmann::json::object());
        auto* button = dynamic_cast<FlatButton*>(node);
        EXPECT_NE(button, nullptr) << attributes;
        return button;
    }

    // The two label types keep their font in different places: a TTF label in its config, a system
    // label by name.
    static std::string fontOf(const Label* label) {
        return label->getLabelType() == LabelType::TTF ? label->getTTFConfig().fontFilePath
                                                       : label->getSystemFontName();
    }
};

// Without textSize the size is 24, and textSize alone is enough to make a label. A font key beats
// the language: "ttf" keeps the font file even in kChinese. Bold picks another file or another
// system font, depending on which kind is in use.
TEST_F(FlatButtonElementTest, TextKeysChooseTextSizeAndFont) {
    // The text is looked up as a key first: START has an entry and shows Los geht's, while GO has
    // none and is shown as written.
    ASSERT_TRUE(loadExtraStringTable(R"({"START": "Los geht's"})"));
    struct Case {
        const char* attributes;
        int lang;
        const char* text;
        float size;
        LabelType type;
        const char* font;
    } cases[] = {
        {R"(text="GO")", 0, "GO", 24, LabelType::TTF, "fonts/Nunito-Bold.ttf"},
        {R"(text="START" textSize="40")", 0, "Los geht's", 40, LabelType::TTF, "fonts/Nunito-Bold.ttf"},
        {R"(textSize="40")", 0, "", 40, LabelType::TTF, "fonts/Nunito-Bold.ttf"},
        {R"(font="system" text="GO" textSize="30")", 0, "GO", 30, LabelType::SYSTEM, ""},
        {R"(font="ttf" text="GO" textSize="30")", kChinese, "GO", 30, LabelType::TTF, "fonts/Nunito-Bold.ttf"},
        {R"(font="custom/Face.ttf" text="GO" textSize="30")", 0, "GO", 30, LabelType::TTF, "custom/Face.ttf"},
        {R"(text="GO" textSize="30" bold="true")", 0, "GO", 30, LabelType::TTF, "fonts/Nunito-Black.ttf"},
        {R"(text="GO" textSize="30" bold="true" light="true")", kChinese, "GO", 30, LabelType::SYSTEM,
         "sans-serif-medium"},
        {R"(text="GO" textSize="30" light="true")", kChinese, "GO", 30, LabelType::SYSTEM, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        // The font depends on the language when the label is made, so the language comes before
        // build.
        setLang(c.lang);
        FlatButton* button = build(c.attributes);
        ASSERT_NE(button, nullptr);
        Label* label = button->getLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.text);
        EXPECT_FLOAT_EQ(getFontSize(label), c.size);
        EXPECT_EQ(label->getLabelType(), c.type);
        EXPECT_EQ(fontOf(label), c.font);
    }
}

TEST_F(FlatButtonElementTest, ButtonWithoutKeysIsAnEmptyTouchableButton) {
    FlatButton* button = build("");
    ASSERT_NE(button, nullptr);
    // Label, icon and backgrounds come into being when a key asks for them; touch and opacity
    // cascading are on regardless.
    EXPECT_EQ(button->getChildrenCount(), 0u);
    EXPECT_TRUE(button->isTouchEnabled());
    EXPECT_TRUE(button->isCascadeOpacityEnabled());
}

TEST_F(FlatButtonElementTest, ColourOffsetAndLayoutKeys) {
    FlatButton* button = build(
        R"(text="GO" textColor="#102030" clickTextColor="#80405060" clickInnerOffset="0,-4" )"
        R"(textAlign="horizontal" textMargin="12" iconOffset="3,4" iconScale="0.5" textOffset="-2,1" )"
        R"(outlineColor="#ff0000" outlineSize="3.7" clickTextOutlineColor="#00ff00" )"
        R"(underline="true" underlineOffset="3" underlineOffsetY="9" underlineOffsetX="-5" )"
        R"(autoScale="false" width="100")");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTextColor(), Color4B(0x10, 0x20, 0x30, 255));
    EXPECT_EQ(button->getLabel()->getTextColor(), Color4B(0x10, 0x20, 0x30, 255));
    // Eight digits put alpha first: #80405060 is alpha 0x80, then 0x40, 0x50, 0x60. Six digits
    // mean an alpha of 255.
    EXPECT_EQ(button->getClickTextColor(), Color4B(0x40, 0x50, 0x60, 0x80));
    EXPECT_EQ(button->getClickInnerOffset(), Vec2(0, -4));
    EXPECT_EQ(button->getTextAlign(), FlatButton::kTextAlignHorizontal);
    EXPECT_FLOAT_EQ(button->getTextMargin(), 12);
    EXPECT_EQ(button->getIconOffset(), Vec2(3, 4));
    EXPECT_FLOAT_EQ(button->getIconScale(), 0.5f);
    EXPECT_EQ(button->getLabelOffset(), Vec2(-2, 1));
    EXPECT_EQ(button->getOutlineColor(), Color4B(255, 0, 0, 255));
    // The outline width is a whole number and the fraction is cut off, not rounded: 3.7 gives 3.
    EXPECT_EQ(button->getOutlineWidth(), 3);
    EXPECT_EQ(button->getClickTextOutlineColor(), Color4B(0, 255, 0, 255));
    EXPECT_EQ(button->getLabel()->getLabelEffectType(), engine::LabelEffect::OUTLINE);
    EXPECT_NE(button->getUnderline(), nullptr);
    // Both underlineOffset and underlineOffsetY are given, and the latter wins: 9, not 3.
    EXPECT_FLOAT_EQ(button->getUnderlineOffsetY(), 9);
    EXPECT_FLOAT_EQ(button->getUnderlineOffsetX(), -5);
    // autoScale="false" leaves auto scaling on here, with the width key as its limit.
    EXPECT_TRUE(button->isAutoScale());
    EXPECT_FLOAT_EQ(button->getAutoScaleWidth(), 100);
}

// Without outlineSize the width stays at -1. The alignment is matched by case, so "Horizontal"
// ends up vertical. A shadowOffset of "0,0" counts as none given and yields the default of (0,
// -2).
TEST_F(FlatButtonElementTest, AlignOutlineAndShadowFallbacks) {
    struct Case {
        const char* attributes;
        FlatButton::kTextAlign align;
        int outlineWidth;
        Size shadowOffset;
    } cases[] = {
        {R"(text="A" textAlign="vertical" outlineColor="#000000" shadowColor="#000000")",
         FlatButton::kTextAlignVertical, -1, {0, -2}},
        {R"(text="A" textAlign="Horizontal" shadowColor="#000000" shadowOffset="0,0")",
         FlatButton::kTextAlignVertical, -1, {0, -2}},
        {R"(text="A" outlineColor="#000000" outlineSize="2" shadowColor="#000000" shadowOffset="4,-5")",
         FlatButton::kTextAlignVertical, 2, {4, -5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        FlatButton* button = build(c.attributes);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getTextAlign(), c.align);
        EXPECT_EQ(button->getOutlineWidth(), c.outlineWidth);
        EXPECT_TRUE(button->getLabel()->isShadowEnabled());
        EXPECT_EQ(button->getLabel()->getShadowOffset(), c.shadowOffset);
    }
}

TEST_F(FlatButtonElementTest, BackgroundKeys) {
    // The images are registered before the first build, because the button looks them up while it
    // is made.
    addBackgroundImages("zkui/btn/bg_s", 60, 40);

    FlatButton* images = build(R"(bg="zkui/btn/bg_s" bgRect="15,24,4,2" bgImgColor="#ff0000" bgImgClickColor="#00ff00")");
    ASSERT_NE(images, nullptr);
    ASSERT_NE(images->getNormalBackground(), nullptr);
    // bgRect is x, y, width and height of the stretchable middle part of the image.
    EXPECT_EQ(images->getNormalBackground()->getCapInsets(), Rect(15, 24, 4, 2));
    EXPECT_EQ(images->getNormalBackground()->getColor(), Color3B(255, 0, 0));
    EXPECT_EQ(images->getPressedBackground()->getColor(), Color3B(0, 255, 0));
    EXPECT_EQ(images->getColorBackground(), nullptr);

    FlatButton* sameTint = build(R"(bg="zkui/btn/bg_s" bgImgColor="#0000ff")");
    ASSERT_NE(sameTint, nullptr);
    // Without bgImgClickColor the pressed image takes the normal tint.
    EXPECT_EQ(sameTint->getPressedBackground()->getColor(), Color3B(0, 0, 255));

    FlatButton* colour = build(R"(bg="zkui/btn/bg_s" bgColor="#80112233" bgClickColor="#445566" bgImgColor="#ff0000")");
    ASSERT_NE(colour, nullptr);
    // A bgColor takes the place of the normal image, and bgImgColor then has nothing to tint. The
    // bg key still supplies the disabled background.
    EXPECT_EQ(colour->getNormalBackground(), nullptr);
    EXPECT_NE(colour->getDisabledBackground(), nullptr);
    ASSERT_NE(colour->getColorBackground(), nullptr);
    EXPECT_EQ(colour->getBackgroundColor(), Color4B(0x11, 0x22, 0x33, 0x80));
    EXPECT_EQ(colour->getClickBackgroundColor(), Color4B(0x44, 0x55, 0x66, 255));

    FlatButton* single = build(R"(bgColor="#112233")");
    ASSERT_NE(single, nullptr);
    // With no bgClickColor the pressed state keeps the normal colour, here with the alpha of 255
    // that six digits give.
    EXPECT_EQ(single->getClickBackgroundColor(), Color4B(0x11, 0x22, 0x33, 255));
}

TEST_F(FlatButtonElementTest, MaskKeyGivesTheDarkClickMask) {
    FlatButton* masked = build(R"(text="GO" mask="true")");
    ASSERT_NE(masked, nullptr);
    ASSERT_NE(masked->getClickMask(), nullptr);
    // The layer that darkens the button lies inside the mask node and is found by its name. Black
    // at alpha 32 of 255 dims what is below it by about an eighth.
    auto* layer = dynamic_cast<engine::LayerColor*>(masked->getClickMask()->getChildByName("clipping_mask"));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getFillColor(), Color4B(0, 0, 0, 32));

    FlatButton* plain = build(R"(text="GO" mask="false")");
    ASSERT_NE(plain, nullptr);
    // Here the value counts and not just the presence of the key: "false" makes no mask.
    EXPECT_EQ(plain->getClickMask(), nullptr);
}

// A flip needs both the key and a right-to-left language; the second and third cases differ in the
// key alone. A name without an extension is completed to the _nor.png image, and play_en.png turns
// into play_fr.png in French.
TEST_F(FlatButtonElementTest, IconKeysLocaliseAndFlipInRightToLeftLanguages) {
    addImage("game/btn_pause_nor.png", 30, 30);
    // Both language versions exist, so the French one is found by choice and not because the
    // English one is missing.
    addImage("play_en.png", 30, 30);
    addImage("play_fr.png", 30, 30);
    struct Case {
        int lang;
        const char* attributes;
        const char* iconName;
        bool flipped;
    } cases[] = {
        {0, R"(icon="game/btn_pause" iconFlipRTL="true")", "game/btn_pause_nor.png", false},
        {test::kArabic, R"(icon="game/btn_pause" iconFlipRTL="true")", "game/btn_pause_nor.png", true},
        {test::kArabic, R"(icon="game/btn_pause")", "game/btn_pause_nor.png", false},
        {kFrench, R"(icon="play_en.png")", "play_fr.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        // The language must be in place before build, since the icon's name and flip are settled
        // there.
        speak(c.lang);
        FlatButton* button = build(c.attributes);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getIconName(), c.iconName);
        ASSERT_NE(button->getIcon(), nullptr);
        EXPECT_EQ(button->getIcon()->isFlippedX(), c.flipped);
    }
}

TEST_F(FlatButtonElementTest, IconColourKeys) {
    addImage("dot.png", 10, 10);
    FlatButton* button = build(R"(icon="dot.png" iconColor="#80102030" clickIconColor="#405060")");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getIcon()->getColor(), Color3B(0x10, 0x20, 0x30));
    // A sprite's colour has no alpha, so the alpha of #80102030 goes to the icon's opacity.
    EXPECT_EQ(button->getIcon()->getOpacity(), 0x80);
    EXPECT_EQ(button->getClickIconColor(), Color4B(0x40, 0x50, 0x60, 255));
}

TEST_F(FlatButtonElementTest, PropsOnAnExistingButtonAndOnNull) {
    FlatButton* button = make<FlatButton>(scene);
    // The keys can be applied to a button that did not come from a layout. Values are strings as
    // in a layout file, so "33" is turned into a number.
    NodeMaker::setFlatButtonProps(button, {{"text", "Hi"}, {"textSize", "33"}});
    ASSERT_NE(button->getLabel(), nullptr);
    EXPECT_FLOAT_EQ(getFontSize(button->getLabel()), 33);
    NodeMaker::setFlatButtonProps(nullptr, {{"text", "Hi"}});
    // Properties that are not an object are ignored, as a null button is above; the text set
    // earlier stays.
    NodeMaker::setFlatButtonProps(button, nlohmann::json::array());
    EXPECT_EQ(button->getText(), "Hi");
}

}  // namespace
}  // namespace kavren
