// The text element types ("Label", "BMFont", "RichText"), the font rule they share with the edit
// box, and fitting a label into a box.
#include "framework/layout/elements/TextElements.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/label/Label.h"
#include "engine/label/RichText.h"
#include "engine/ui/EditBox.h"
#include "framework/label/LabelFactory.h"
#include "framework/strings/Language.h"
#include "framework/strings/StringTables.h"
#include "tests/framework/elements/ElementsTestSupport.h"

namespace kavren {
namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Label;
using engine::LabelType;
using engine::Size;
using nlohmann::json;

constexpr int kEnglish = 0;  // Nunito draws it
constexpr int kChinese = 1;  // Nunito does not
// No string table in these tests has this text as a key, so it reaches the label unchanged. Tests
// compare sizes measured from it rather than fixed numbers, because glyph widths depend on the
// font in use.
constexpr const char* kLongText = "A caption much too long for one short line of three hundred";

// A TrueType label keeps its font path in its TTF config, and any other kind reports a system font
// name. An empty result therefore means the platform's default face, which is what the "plain,
// Chinese" row expects.
std::string fontOf(const Label* label) {
    return label->getLabelType() == LabelType::TTF ? label->getTTFConfig().fontFilePath
                                                   : label->getSystemFontName();
}

class TextElementsTest : public test::ElementsTest {
protected:
    // Gives nullptr both when the element makes nothing and when it makes a node that is not a
    // Label. The caller gets a plain pointer and takes no reference; the autorelease pool keeps
    // the node alive.
    Label* label(const json& element) { return dynamic_cast<Label*>(makeBare(element)); }
};

// The description tells which class was really built: "BMFont" is an element type of its own but
// makes a Label, while "Clip" makes a ClippingNode.
TEST_F(TextElementsTest, TextSpineAndClipTypesMakeTheirNodesAddedNowhere) {
    struct Case {
        json element;
        const char* description;
    } cases[] = {
        {{{"type", "Label"}, {"text", "x"}}, "Label"},
        {{{"type", "BMFont"}, {"font", "label/digits.fnt"}, {"text", "1"}}, "Label"},
        {{{"type", "RichText"}, {"text", "x"}}, "RichText"},
        {{{"type", "Spine"}, {"src", "spine/dog"}}, "SpineAnimation"},
        {{{"type", "Clip"}, {"stencil", "hero.png"}}, "ClippingNode"},
    };
    for (const Case& c : cases) {
        // Holding the node in a RefPtr adds one reference to the pool's, hence the count of 2
        // below. A node already added to a parent would show a third reference and a non-null
        // parent.
        engine::RefPtr<engine::Node> node = makeBare(c.element);
        ASSERT_TRUE(node) << c.description;
        EXPECT_EQ(node->getDescription(), c.description);
        EXPECT_EQ(node->getParent(), nullptr) << c.description;
        EXPECT_EQ(node->getReferenceCount(), 2u) << c.description << ": ours and the pool's";
    }
    // Type names are matched exactly. Lower case, a trailing space or one wrong capital makes no
    // node at all, not a fallback one.
    for (const char* type : {"label", "Spine ", "clip", "Richtext"}) EXPECT_EQ(makeBare({{"type", type}}), nullptr);
}

// The rows fix an order of precedence. A "font" key wins over everything; otherwise "system" set
// to true, or a language Nunito cannot draw, selects a system font. Only then does "bold" pick the
// heavier face of the chosen kind. "light" changes nothing in these rows: with "system" the name
// stays empty, and next to "bold" the bold face is used.
TEST_F(TextElementsTest, LabelFactoryFollowsFontSystemBoldAndLight) {
    struct Case {
        const char* name;
        int lang;
        json element;
        LabelType type;
        const char* font;
    } cases[] = {
        {"plain, English", kEnglish, json::object(), LabelType::TTF, "fonts/Nunito-Bold.ttf"},
        {"bold, English", kEnglish, {{"bold", "true"}}, LabelType::TTF, "fonts/Nunito-Black.ttf"},
        {"light, English", kEnglish, {{"light", "true"}}, LabelType::TTF, "fonts/Nunito-Bold.ttf"},
        {"plain, Chinese", kChinese, json::object(), LabelType::SYSTEM, ""},
        {"bold, Chinese", kChinese, {{"bold", "true"}}, LabelType::SYSTEM, "sans-serif-medium"},
        {"bold wins over light", kChinese, {{"bold", "true"}, {"light", "true"}}, LabelType::SYSTEM,
         "sans-serif-medium"},
        {"system", kEnglish, {{"system", "true"}}, LabelType::SYSTEM, ""},
        {"bold system", kEnglish, {{"system", "true"}, {"bold", "true"}}, LabelType::SYSTEM, "sans-serif-medium"},
        {"light system is plain", kEnglish, {{"system", "true"}, {"light", "true"}}, LabelType::SYSTEM, ""},
        {"system false", kEnglish, {{"system", "false"}, {"bold", "true"}}, LabelType::TTF,
         "fonts/Nunito-Black.ttf"},
        {"font by name", kChinese, {{"font", "Nunito-Black"}}, LabelType::TTF, "fonts/Nunito-Black.ttf"},
        {"font file over system and bold", kEnglish,
         {{"font", "custom/Face.ttf"}, {"system", "true"}, {"bold", "true"}}, LabelType::TTF, "custom/Face.ttf"},
    };
    // The rows are taken by non-const reference because the type and text shared by every row are
    // written into each one here.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The language has to be set before the label is made, since the font is chosen during
        // creation.
        setLang(c.lang);
        c.element["type"] = "Label";
        c.element["text"] = "Play";
        Label* made = label(c.element);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->getLabelType(), c.type);
        EXPECT_EQ(fontOf(made), c.font);
        EXPECT_EQ(made->getString(), "Play");
        EXPECT_EQ(made->getTextColor(), Color4B::WHITE);
    }
}

// A text with an entry in the table is replaced by its translation, and one without is shown as it
// stands. A backslash followed by the letter n becomes a real line break, and an absent text gives
// an empty label, not a null one.
TEST_F(TextElementsTest, LabelTextIsAStringTableKeyAndSizeDefaultsTo24) {
    ASSERT_TRUE(loadExtraStringTable(R"({"START": "Los geht's"})"));
    struct Case {
        json element;
        const char* text;
        float size;
    } cases[] = {
        {{{"type", "Label"}, {"text", "START"}}, "Los geht's", 24},
        {{{"type", "Label"}, {"text", "NO ENTRY"}, {"textSize", "30"}}, "NO ENTRY", 30},
        {{{"type", "Label"}, {"text", "two\\nlines"}, {"system", "true"}}, "two\nlines", 24},
        {{{"type", "Label"}}, "", 24},
    };
    for (const Case& c : cases) {
        Label* made = label(c.element);
        ASSERT_NE(made, nullptr) << c.element.dump();
        EXPECT_EQ(made->getString(), c.text);
        // The size is read through getFontSize because the rows mix TrueType and system font
        // labels, which keep their size in different places.
        EXPECT_FLOAT_EQ(getFontSize(made), c.size) << c.element.dump();
    }
}

TEST_F(TextElementsTest, WidthWrapsUnlessAutoScaleIsPresent) {
    // The unwrapped width is measured first, as the expected scales below are derived from it. It
    // must exceed 300, or the wrapping rows would stay on one line and the scaling rows would keep
    // scale 1.
    const float oneLine = label({{"type", "Label"}, {"text", kLongText}})->getContentSize().width;
    ASSERT_GT(oneLine, 300) << "the text must be wider than the box";
    struct Case {
        const char* name;
        json keys;
        Size dimensions;
        float scale;
        bool wraps;
    } cases[] = {
        {"width wraps", {{"width", "300"}}, {300, 0}, 1, true},
        {"width and height", {{"width", "300"}, {"height", "80"}}, {300, 80}, 1, true},
        {"height alone", {{"height", "80"}}, {0, 80}, 1, false},
        {"autoScale false still scales", {{"width", "300"}, {"autoScale", "false"}}, {0, 0}, 300 / oneLine, false},
        {"autoScale true", {{"width", "300"}, {"autoScale", "true"}}, {0, 0}, 300 / oneLine, false},
        {"autoScale never enlarges", {{"width", "5000"}, {"autoScale", ""}}, {0, 0}, 1, false},
        {"autoScale without width sets the box", {{"height", "80"}, {"autoScale", "true"}}, {0, 80}, 1, false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.keys["type"] = "Label";
        c.keys["text"] = kLongText;
        Label* made = label(c.keys);
        ASSERT_NE(made, nullptr);
        // Dimensions of 0 mean unlimited on that axis. The scaling rows expect {0, 0} because a
        // wrapping width would break the line before it could be scaled. When "autoScale" comes
        // without "width" there is nothing to scale to, so the height is set as usual.
        EXPECT_EQ(made->getDimensions(), c.dimensions);
        EXPECT_FLOAT_EQ(made->getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(made->getScaleY(), c.scale);
        EXPECT_EQ(made->getStringNumLines() > 1, c.wraps);
    }
}

// A plain label comes first to pin the defaults, so that each styled value below is known to come
// from its key.
TEST_F(TextElementsTest, LabelColourShadowAlignmentAndOutline) {
    Label* plain = label({{"type", "Label"}, {"text", "x"}});
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->isShadowEnabled());
    EXPECT_FLOAT_EQ(plain->getOutlineSize(), 0);
    EXPECT_EQ(plain->getHorizontalAlignment(), engine::TextHAlignment::LEFT);

    Label* styled = label({{"type", "Label"},
                           {"text", "x"},
                           {"textColor", "#ff0000"},
                           {"shadowColor", "#80000000"},
                           {"textAlign", "center"},
                           {"outlineColor", "#0000ff"}});
    ASSERT_NE(styled, nullptr);
    EXPECT_EQ(styled->getTextColor(), Color4B(255, 0, 0, 255));
    EXPECT_TRUE(styled->isShadowEnabled());
    // Eight digits put alpha first: "#80000000" is alpha 0x80 = 128 over black. Read with alpha
    // last it would be (128, 0, 0, 0).
    EXPECT_EQ(styled->getShadowColor(), Color4B(0, 0, 0, 128));
    // This is the offset used when "shadowColor" comes without "shadowOffset".
    EXPECT_EQ(styled->getShadowOffset(), Size(0, -2));
    EXPECT_EQ(styled->getShadowBlurRadius(), 0);
    EXPECT_EQ(styled->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
    // "textAlign" acts on the horizontal axis only, so centred text still starts at the top.
    EXPECT_EQ(styled->getVerticalAlignment(), engine::TextVAlignment::TOP);
    EXPECT_EQ(styled->getOutlineColor(), Color4B(0, 0, 255, 255));
    // An outline colour alone switches the outline on with a width of 1.
    EXPECT_FLOAT_EQ(styled->getOutlineSize(), 1);

    struct Case {
        const char* offset;
        // An offset of "0,0" is treated like an absent one and gives the default {0, -2}. A single
        // number sets x and leaves y at 0; "5" becomes {5, 0}, which is not zero and is therefore
        // kept.
        Size expected;
    } offsets[] = {{"3,-4", {3, -4}}, {"0,0", {0, -2}}, {"5", {5, 0}}};
    for (const Case& c : offsets) {
        Label* shadowed = label({{"type", "Label"}, {"text", "x"}, {"shadowColor", "#000000"}, {"shadowOffset", c.offset}});
        ASSERT_NE(shadowed, nullptr);
        EXPECT_EQ(shadowed->getShadowOffset(), c.expected) << c.offset;
    }

    struct Align {
        const char* name;
        engine::TextHAlignment expected;
    } aligns[] = {{"right", engine::TextHAlignment::RIGHT},
                  {"left", engine::TextHAlignment::LEFT},
                  {"Center", engine::TextHAlignment::LEFT},
                  {"middle", engine::TextHAlignment::LEFT}};
    // Names are compared with their case, and an unknown one falls back to LEFT instead of
    // refusing the label.
    for (const Align& a : aligns)
        EXPECT_EQ(label({{"type", "Label"}, {"text", "x"}, {"textAlign", a.name}})->getHorizontalAlignment(), a.expected)
            << a.name;

    Label* thick = label({{"type", "Label"}, {"text", "x"}, {"outlineColor", "#000000"}, {"outlineSize", "3"}});
    EXPECT_FLOAT_EQ(thick->getOutlineSize(), 3);
    // An outline of 3 is added on both the left and the right, so the same text measures 2 * 3 = 6
    // wider than the plain label.
    EXPECT_FLOAT_EQ(thick->getContentSize().width, plain->getContentSize().width + 6) << "the outline is measured";
}

TEST_F(TextElementsTest, LabelsInALayoutAreBuiltAndPlaced) {
    // The table is loaded before the layout is built because texts are looked up while the label
    // is being made. "NOTE" has no entry and shows as itself.
    ASSERT_TRUE(loadExtraStringTable(R"({"TITLE": "Hidden Objects"})"));
    ASSERT_NE(buildXml(R"(<Container size="400,200">
                              <Label id="title" text="TITLE" textSize="40" align="top" offset="0,10"/>
                              <Label id="note" text="NOTE" width="300" textAlign="right" position="200,50"/>
                          </Container>)"),
              nullptr);
    auto* title = byId<Label>("title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Hidden Objects");
    EXPECT_FLOAT_EQ(getFontSize(title), 40);
    // The top edge is the position plus the part of the height above the anchor, so the check
    // holds for any anchor the layout chooses. With y pointing up, a container 200 high and an
    // offset of 10 give 200 - 10 = 190; with "align" set to top, a positive y offset moves the
    // label down.
    const float top = title->getPositionY() + (1 - title->getAnchorPoint().y) * title->getContentSize().height;
    EXPECT_FLOAT_EQ(top, 190) << "its top edge 10 below the container's";
    auto* note = byId<Label>("note");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->getString(), "NOTE");
    EXPECT_EQ(note->getDimensions(), Size(300, 0));
    EXPECT_EQ(note->getHorizontalAlignment(), engine::TextHAlignment::RIGHT);
    EXPECT_EQ(note->getPosition(), engine::Vec2(200, 50));
}

// Bitmap labels take their text from the string table as well. Their font is a file the element
// has to load, so the element can fail.
TEST_F(TextElementsTest, BitmapFontLabelsOrNothing) {
    ASSERT_TRUE(loadExtraStringTable(R"({"SCORE": "0 12"})"));
    Label* digits = label({{"type", "BMFont"}, {"font", "label/digits.fnt"}, {"text", "SCORE"}});
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->getLabelType(), LabelType::BMFONT);
    EXPECT_EQ(digits->getBMFontFilePath(), "label/digits.fnt");
    EXPECT_EQ(digits->getString(), "0 12");
    EXPECT_EQ(digits->getHorizontalAlignment(), engine::TextHAlignment::LEFT);
    EXPECT_FLOAT_EQ(digits->getMaxLineWidth(), 0);
    EXPECT_GT(digits->getContentSize().width, 0);

    // A font file that cannot be loaded gives no node, rather than a label with no glyphs.
    EXPECT_EQ(makeBare({{"type", "BMFont"}, {"font", "label/none.fnt"}, {"text", "1"}}), nullptr);
    // The failed element costs only itself and its subtree: the Container is still returned, but
    // neither id can be found in it.
    ASSERT_NE(buildXml(R"(<Container><BMFont id="gone" font="label/none.fnt"><Label id="inner"/></BMFont></Container>)"),
              nullptr);
    EXPECT_EQ(byId("gone"), nullptr);
    EXPECT_EQ(byId("inner"), nullptr) << "an element that makes nothing builds no children";
}

// RichText reads its size and colour from "fontSize" and "color", not from the "textSize" and
// "textColor" of a Label, and its default size is 12, not 24. Zero and negative sizes fall back to
// that default, and an empty colour falls back to white.
TEST_F(TextElementsTest, RichTextSizeColourAndFont) {
    setLang(kEnglish);
    ASSERT_TRUE(loadExtraStringTable(R"({"WELCOME": "Hello <b>there</b>"})"));
    struct Case {
        const char* name;
        json keys;
        float size;
        Color3B color;
        const char* font;
    } cases[] = {
        {"defaults", json::object(), 12, {255, 255, 255}, "fonts/Nunito-Bold.ttf"},
        {"size 0", {{"fontSize", "0"}}, 12, {255, 255, 255}, "fonts/Nunito-Bold.ttf"},
        {"negative size", {{"fontSize", "-3"}}, 12, {255, 255, 255}, "fonts/Nunito-Bold.ttf"},
        {"size and colour", {{"fontSize", "30"}, {"color", "#ff8000"}}, 30, {255, 128, 0}, "fonts/Nunito-Bold.ttf"},
        {"empty colour", {{"color", ""}}, 12, {255, 255, 255}, "fonts/Nunito-Bold.ttf"},
        {"bold", {{"bold", "true"}}, 12, {255, 255, 255}, "fonts/Nunito-Black.ttf"},
        {"font", {{"font", "fonts/Other.ttf"}, {"bold", "true"}}, 12, {255, 255, 255}, "fonts/Other.ttf"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.keys["type"] = "RichText";
        c.keys["text"] = "WELCOME";
        auto* rich = dynamic_cast<engine::RichText*>(makeBare(c.keys));
        ASSERT_NE(rich, nullptr);
        EXPECT_FLOAT_EQ(rich->getFontSize(), c.size);
        EXPECT_EQ(rich->getFontFace(), c.font);
        ASSERT_FALSE(rich->getElements().empty());
        // The markup is split into runs, so the first element holds only what precedes the bold
        // tag, including the space. Its colour is the one set for the whole text.
        auto* first = dynamic_cast<engine::RichElementText*>(rich->getElements().at(0));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->getText(), "Hello ") << "the translation is the markup";
        EXPECT_EQ(first->getColor(), c.color);
    }
}

// Labels and edit boxes must choose the same font for the same keys, so each row checks
// getFontName directly and then the box built from the same element. An empty "font" counts as
// absent, which lets "bold" decide again.
TEST_F(TextElementsTest, FontNameRuleAlsoDressesTheEditBox) {
    struct Case {
        int lang;
        json element;
        const char* font;
    } cases[] = {
        {kEnglish, json::object(), "fonts/Nunito-Bold.ttf"},
        {kEnglish, {{"bold", "true"}}, "fonts/Nunito-Black.ttf"},
        {kChinese, json::object(), ""},
        {kChinese, {{"bold", "true"}}, "sans-serif-medium"},
        {kChinese, {{"font", "custom/Face.ttf"}, {"bold", "true"}}, "custom/Face.ttf"},
        {kEnglish, {{"font", ""}, {"bold", "true"}}, "fonts/Nunito-Black.ttf"},
    };
    for (Case& c : cases) {
        setLang(c.lang);
        EXPECT_EQ(getFontName(c.element), c.font) << c.element.dump();
        c.element["type"] = "EditBox";
        c.element["size"] = "200,40";
        c.element["textSize"] = "30";
        auto* box = dynamic_cast<engine::ui::EditBox*>(makeBare(c.element));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getFontName(), c.font);
        // The placeholder gets the same face as the typed text; otherwise the hint could look
        // different from what replaces it.
        EXPECT_EQ(box->getPlaceholderFontName(), c.font);
        EXPECT_EQ(box->getFontSize(), 30) << "the size key still applies";
    }
}

// --- fitting ---

bool fitsIn(const Label* label, const Size& box) {
    // The content size leaves out the node's scale, so this tells whether the font size alone made
    // the text fit. Touching the edge of the box counts as fitting.
    const Size& s = label->getContentSize();
    return s.width <= box.width && s.height <= box.height;
}

// Both kinds of font are run because they are resized in different ways. The starts of 40 and 41
// also show that the steps count from the starting size: one run visits even sizes, the other odd
// ones.
TEST_F(TextElementsTest, ScaleToFitStepsTheFontDownUntilTheTextFits) {
    struct Case {
        const char* name;
        int lang;
        float start;
    } cases[] = {{"TrueType", kEnglish, 40}, {"system font", kChinese, 41}};
    const Size box{260, 90};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setLang(c.lang);
        Label* label = makeLabel(nullptr, kLongText, c.start, Color4B::WHITE);
        scaleToFit(label, box, 10);
        const float size = getFontSize(label);
        EXPECT_LT(size, c.start);
        EXPECT_FLOAT_EQ(std::fmod(c.start - size, 2.0f), 0) << "steps of 2";
        EXPECT_TRUE(fitsIn(label, box));
        // A scale of 1 proves that the steps were enough and the scaling fallback was not used.
        EXPECT_FLOAT_EQ(label->getScale(), 1);
        // The width is fixed so that the text wraps, and the height is left open. With a fixed
        // height the content size would no longer show whether the lines overflow the box.
        EXPECT_EQ(label->getDimensions(), Size(box.width, 0));
        if (label->getLabelType() == LabelType::TTF) {
            // The line height has to shrink with the font, or a smaller size would still take up
            // the old height per line.
            EXPECT_FLOAT_EQ(label->getLineHeight(), size);
        }

        // Builds the label as it was one step earlier, with the same wrapping width and line
        // height. If that one fitted too, the steps would have gone further than needed.
        Label* oneStepBigger = makeLabel(nullptr, kLongText, size + 2, Color4B::WHITE);
        oneStepBigger->setDimensions(box.width, 0);
        if (oneStepBigger->getLabelType() == LabelType::TTF) oneStepBigger->setLineHeight(size + 2);
        EXPECT_FALSE(fitsIn(oneStepBigger, box)) << "it stopped at the first size that fits";
    }
}

// When even the minimum size is too tall, the rest is done by scaling. In the second row the sizes
// go 31, 29, 27; the next step would be 25, below the minimum, so the font ends at 26.
TEST_F(TextElementsTest, ScaleToFitScalesWhenTheMinimumIsReached) {
    setLang(kEnglish);
    struct Case {
        const char* name;
        float start, minimum, expectedSize;
    } cases[] = {
        {"minimum equal to the size only scales", 30, 30, 30},
        {"steps stop at the minimum", 31, 26, 26},
    };
    const Size box{200, 30};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Label* label = makeLabel(nullptr, kLongText, c.start, Color4B::WHITE);
        scaleToFit(label, box, c.minimum);
        EXPECT_FLOAT_EQ(getFontSize(label), c.expectedSize);
        const Size& s = label->getContentSize();
        // Precondition of the scale check: if the text fitted at the minimum size, there would be
        // nothing left to scale.
        ASSERT_GT(s.height, box.height);
        // One factor serves both axes, and the smaller ratio is used so that neither side sticks
        // out. Content of 200 by 120 in the box of 200 by 30 gives min(1, 0.25) = 0.25.
        EXPECT_FLOAT_EQ(label->getScale(), std::min(box.width / s.width, box.height / s.height));
        EXPECT_LE(s.height * label->getScale(), box.height + 1e-3f);
    }

    // Text that already fits keeps both its size and its scale; fitting does not enlarge it
    // towards the box.
    Label* fits = makeLabel(nullptr, "Hi", 30, Color4B::WHITE);
    scaleToFit(fits, {200, 100}, 10);
    EXPECT_FLOAT_EQ(getFontSize(fits), 30);
    EXPECT_FLOAT_EQ(fits->getScale(), 1);

    Label* digits = makeBMFontLabel(nullptr, "0120", "label/digits.fnt");
    ASSERT_NE(digits, nullptr);
    scaleToFit(digits, {40, 20}, -100);  // a font that cannot shrink ends the steps
    EXPECT_LT(digits->getScale(), 1);
    // A null label is accepted and ignored; getting past this call is the whole check.
    scaleToFit(nullptr, {40, 20}, 10);
}

}  // namespace
}  // namespace kavren
