/*
 * Checks how RichText turns markup or elements pushed by hand into child labels, pictures, line
 * counts and link areas. The helpers create a text, lay it out with formatText and collect its
 * Label children in the order of the markup, so the tests address runs by index. Expected sizes
 * mostly come from plain labels in the same font. Sizes, lines and links are read only after a
 * layout, and a text that is changed after its creation is laid out again by formatText or visit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/label/FontMeasure.h"
#include "engine/label/Label.h"
#include "engine/label/RichText.h"
#include "engine/media/ImageEncoder.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

const std::string kRegular = FontMeasure::kFallbackRegular;

class RichTextTest : public test::EngineTest {
protected:
    // The map holds numbers as well as strings. The anchor colour applies to links, the other
    // colour to text without a font tag.
    static RichText::Defaults defaults(float size = 30) {
        return {{RichText::KEY_FONT_SIZE, size},
                {RichText::KEY_FONT_FACE, kRegular},
                {RichText::KEY_FONT_COLOR_STRING, "#666666"},
                {RichText::KEY_ANCHOR_FONT_COLOR_STRING, "#3FB40C"}};
    }
    // Lays out without a width, so lines break only where the markup asks for it.
    static RichText* make(const std::string& xml, float size = 30) {
        RichText* text = RichText::createWithXML(xml, defaults(size));
        EXPECT_NE(text, nullptr) << xml;
        if (text) text->formatText();
        return text;
    }
    static RichText* wrapped(const std::string& xml, float width) {
        RichText* text = RichText::createWithXML(xml, defaults());
        EXPECT_NE(text, nullptr) << xml;
        // Must come before the layout: with adaptation off, the width set next is kept as the
        // wrapping limit, while the height of 0 is replaced by the measured one.
        text->ignoreContentAdaptWithSize(false);
        text->setContentSize(Size(width, 0));
        text->formatText();
        return text;
    }
    // Pictures and nodes added by a test are children too, so the cast keeps only the text runs.
    static std::vector<Label*> labels(RichText* text) {
        std::vector<Label*> found;
        for (Node* child : text->getChildren())
            if (auto* label = dynamic_cast<Label*>(child)) found.push_back(label);
        return found;
    }
    static Size labelSize(const std::string& text, float size = 30) {
        return Label::createWithTTF(text, kRegular, size)->getContentSize();
    }
};

// Mixes a coloured run, a default run and a larger run, so wrapping has to deal with lines of
// different heights.
const std::string kLong =
    "<font color='#ff0000'>Tap the hidden objects</font> in the picture before the time runs out, "
    "<font size='40'>then collect</font> your reward";

TEST_F(RichTextTest, MeasuresLikeALabelOfTheSameFont) {
    RichText* text = make("<font color='#ff0000'>Hello there</font>");
    EXPECT_EQ(text->getDescription(), "RichText");
    EXPECT_EQ(text->getContentSize(), labelSize("Hello there"));
    auto found = labels(text);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->getString(), "Hello there");
    EXPECT_EQ(found[0]->getTextColor(), Color4B(255, 0, 0, 255));
    EXPECT_EQ(found[0]->getContentSize(), labelSize("Hello there"));
}

TEST_F(RichTextTest, FontTagsSetFaceSizeAndColour) {
    RichText* text = make("plain <font size='60' color='#80112233' face='" + std::string(FontMeasure::kFallbackBold) +
                          "'>big</font>");
    auto found = labels(text);
    // The text before the tag, "plain ", is a run of its own and keeps the defaults.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->getTextColor(), Color4B(0x66, 0x66, 0x66, 255));  // the default colour
    EXPECT_EQ(found[1]->getFontSize(), 60);
    EXPECT_EQ(found[1]->getMeasuredFontFile(), FontMeasure::kFallbackBold);
    EXPECT_EQ(found[1]->getTextColor(), Color4B(0x11, 0x22, 0x33, 255));
    // Eight hex digits start with the alpha. For text it becomes the opacity of the node, and the
    // colour itself stays at 255.
    EXPECT_EQ(found[1]->getOpacity(), 0x80);
    // The line is as tall as its tallest run.
    EXPECT_EQ(text->getContentSize().height, std::ceil(found[1]->getLineHeight()));
    // Size 60 against 30 doubles the line height; 1.8 leaves room for rounding.
    EXPECT_GT(text->getContentSize().height, make("plain big")->getContentSize().height * 1.8);
}

TEST_F(RichTextTest, OutlineTagsOutlineTheirRunAndGrowTheLine) {
    RichText* plain = make("<font color='#ffffff'>Score</font>");
    RichText* outlined = make("<font color='#ffffff'><outline color='#99000000' size='3'>Score</outline></font>");
    auto found = labels(outlined);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->getLabelEffectType(), LabelEffect::OUTLINE);
    // For an outline the leading alpha stays in the colour, unlike the text colour, where it goes
    // to the node's opacity.
    EXPECT_EQ(found[0]->getOutlineColor(), Color4B(0, 0, 0, 0x99));
    EXPECT_EQ(found[0]->getOutlineSize(), 3);
    // The outline of 3 adds its width above and below the line, 6 in total.
    EXPECT_EQ(outlined->getContentSize().height, plain->getContentSize().height + 6);
    // The width stays that of the plain text, although a Label on its own also grows sideways by
    // twice the outline.
    EXPECT_EQ(outlined->getContentSize().width, plain->getContentSize().width);
}

TEST_F(RichTextTest, WrapsToTheWidthItIsGiven) {
    // The same markup without a width gives the one-line height that the wrapped text is compared
    // with.
    RichText* single = make(kLong);
    RichText* text = wrapped(kLong, 300);
    EXPECT_EQ(single->getNumberOfLines(), 1);
    EXPECT_GT(text->getNumberOfLines(), 3);
    EXPECT_EQ(text->getContentSize().width, 300);
    EXPECT_GT(text->getContentSize().height, single->getContentSize().height * 3);
    for (Label* label : labels(text)) {
        EXPECT_GE(label->getPositionX(), 0);
        // Label sizes are rounded up to whole units, so an edge may pass the box by less than 1.
        EXPECT_LE(label->getPositionX() + label->getContentSize().width, 300 + 1);
        EXPECT_GE(label->getPositionY(), 0);
        EXPECT_LE(label->getPositionY() + label->getContentSize().height, text->getContentSize().height + 1);
    }
    // A wider box needs fewer lines.
    EXPECT_LT(wrapped(kLong, 600)->getNumberOfLines(), text->getNumberOfLines());
}

TEST_F(RichTextTest, WordsRunAcrossElementsAndSpacesBetweenTagsCount) {
    // "abcdef" is one word in three colours: it moves to the next line whole.
    RichText* text = wrapped("xx ab<font color='#ff0000'>cd</font>ef", labelSize("xx abcd").width);
    // The width has room for "xx abcd", so a break inside the word after "cd" would also give two
    // lines; the run checks below rule that out.
    EXPECT_EQ(text->getNumberOfLines(), 2);
    auto found = labels(text);
    // The runs are "xx", "ab", "cd" and "ef": one word still needs a label for each change of
    // colour.
    ASSERT_EQ(found.size(), 4u);
    // The space where the line wrapped is gone from the run.
    EXPECT_EQ(found[0]->getString(), "xx");
    EXPECT_EQ(found[1]->getPositionX(), 0);  // "ab" opens the second line
    // The blank between two closed tags is text and takes up width, so the markup parser must not
    // drop it.
    EXPECT_GT(make("<b>a</b> <b>b</b>")->getContentSize().width, make("<b>a</b><b>b</b>")->getContentSize().width);
}

TEST_F(RichTextTest, LineBreaksFromTagsAndNewlines) {
    RichText* one = make("first");
    for (const char* xml : {"first<br/>second", "first\nsecond"}) {
        RichText* two = make(xml);
        EXPECT_EQ(two->getNumberOfLines(), 2) << xml;
        // As with Label, the sum of the line heights is rounded up once.
        EXPECT_EQ(two->getContentSize().height, std::ceil(2 * labels(one)[0]->getLineHeight())) << xml;
    }
    // Built without the make helper, because the spacing has to be set before the layout runs.
    RichText* spaced = RichText::createWithXML("first<br/>second", defaults());
    spaced->setVerticalSpace(10);
    spaced->formatText();
    // The space goes between lines only, so two lines gain 10 once.
    EXPECT_EQ(spaced->getContentSize().height, make("first<br/>second")->getContentSize().height + 10);
}

TEST_F(RichTextTest, LinksAreReportedAndOpened) {
    // The handler passed to createWithXML collects the addresses here, so the test can check what
    // was opened and in which order.
    std::vector<std::string> opened;
    RichText* text = RichText::createWithXML(
        "Read <a href='https://example.com/privacy.html'>the policy</a> and <a href='https://example.com/terms.html'>"
        "<font color='#ff0000'>the terms</font></a>.",
        defaults(), [&](const std::string& url) { opened.push_back(url); });
    ASSERT_NE(text, nullptr);
    text->formatText();
    ASSERT_EQ(text->getLinks().size(), 2u);
    const auto& policy = text->getLinks()[0];
    EXPECT_EQ(policy.url, "https://example.com/privacy.html");
    auto found = labels(text);
    // The runs are "Read ", "the policy", " and ", "the terms" and the full stop, which puts the
    // links at 1 and 3.
    ASSERT_EQ(found.size(), 5u);
    EXPECT_EQ(found[1]->getString(), "the policy");
    EXPECT_EQ(found[1]->getTextColor(), Color4B(0x3F, 0xB4, 0x0C, 255));  // the link colour
    EXPECT_EQ(found[3]->getTextColor(), Color4B(255, 0, 0, 255));         // a font tag inside wins
    // Link areas use the same coordinates as the child labels, so a point taken from a rect can go
    // straight to openLinkAt.
    EXPECT_EQ(policy.rect.origin.x, found[1]->getPositionX());

    Vec2 middle(policy.rect.getMidX(), policy.rect.getMidY());
    EXPECT_TRUE(text->openLinkAt(middle));
    // No width was set, so both links lie on the same line and the height of the first also hits
    // the second.
    EXPECT_TRUE(text->openLinkAt(Vec2(text->getLinks()[1].rect.getMidX(), middle.y)));
    EXPECT_FALSE(text->openLinkAt(Vec2(1, middle.y)));  // on "Read"
    // Holds just two entries: the miss on "Read" returned false without calling the handler.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/privacy.html", "https://example.com/terms.html"}));
}

TEST_F(RichTextTest, MarkupForgivesAmpersandsButNotBrokenTags) {
    LogCapture logs;
    // The lone ampersand is not valid XML but is taken as plain text, next to the two written as
    // entities.
    RichText* text = make("Terms &amp; <b>Rules</b> & more&nbsp;here");
    auto found = labels(text);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0]->getString(), "Terms & ");
    // The entity becomes the no-break space U+00A0, not an ordinary blank.
    EXPECT_EQ(found[2]->getString(), " & more\u00A0here");
    // An unclosed tag and a stray "<" both make creation return null, so no partly built text is
    // handed out.
    EXPECT_EQ(RichText::createWithXML("<font color='#fff'>open", defaults()), nullptr);
    EXPECT_EQ(RichText::createWithXML("a < b", defaults()), nullptr);
    EXPECT_TRUE(logs.contains("malformed"));
}

TEST_F(RichTextTest, ElementsPushedByHand) {
    std::string picture = writablePath() + "icon.png";
    // Four bytes for each pixel of a picture 20 wide and 50 high.
    std::vector<uint8_t> pixels(20 * 50 * 4, 255);
    ASSERT_TRUE(savePngFile(picture, pixels.data(), 20, 50));

    RichText* text = RichText::create();
    // Supplies the face for the element "coins" below, which is created with an empty face name.
    text->setFontFace(kRegular);
    text->pushBackElement(RichElementText::create(1, Color3B(1, 2, 3), 200, "coins", "", 30));
    text->pushBackElement(RichElementImage::create(2, Color3B::WHITE, 255, picture));
    text->pushBackElement(RichElementNewLine::create(3, Color3B::WHITE, 255));
    text->pushBackElement(RichElementText::create(4, Color3B::WHITE, 255, "x", kRegular, 20));
    auto* sized = RichElementImage::create(5, Color3B::WHITE, 255, picture);
    sized->setHeight(20);  // the width keeps the proportions: 8
    text->pushBackElement(sized);
    text->pushBackElement(RichElementImage::create(6, Color3B::WHITE, 255, writablePath() + "missing.png"));
    text->formatText();

    EXPECT_EQ(text->getNumberOfLines(), 2);
    // The first line is the wider one: the text followed by the picture of 20.
    EXPECT_EQ(text->getContentSize().width, std::ceil(labelSize("coins").width + 20));
    // Each line as tall as its tallest run: the picture, then the small text.
    float smallLine = Label::createWithTTF("x", kRegular, 20)->getLineHeight();
    // The picture's 50 exceeds the text beside it and sets the first line; the second follows "x",
    // whose line is taller than the picture of 20.
    EXPECT_EQ(text->getContentSize().height, std::ceil(50 + smallLine));
    std::vector<Size> pictureSizes;
    for (Node* child : text->getChildren())
        if (child->getDescription() == "Image") {
            EXPECT_EQ(child->getName(), picture);
            pictureSizes.push_back(child->getContentSize());
        }
    // Only two sizes are found: the element whose file is missing adds no picture.
    EXPECT_EQ(pictureSizes, (std::vector<Size>{Size(20, 50), Size(8, 20)}));
    EXPECT_EQ(labels(text)[0]->getOpacity(), 200);
    EXPECT_EQ(labels(text)[0]->getTextColor(), Color4B(1, 2, 3, 255));

    // The 2 is a position counted from zero, not the number given at creation: the newline was
    // pushed third and created with 3. Two lines would remain if the picture had been removed
    // instead.
    text->removeElement(2);  // the newline
    text->formatText();
    EXPECT_EQ(text->getNumberOfLines(), 1);
}

TEST_F(RichTextTest, AlignmentAndDefaults) {
    RichText::Defaults given = defaults();
    // The size is given as a string here and as a number in the helper; both forms are accepted.
    given[RichText::KEY_FONT_SIZE] = "36";
    given[RichText::KEY_HORIZONTAL_ALIGNMENT] = 1;
    RichText* text = RichText::createWithXML("<font color='#ffffff'>centred</font>", given);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getFontSize(), 36);
    EXPECT_EQ(text->getHorizontalAlignment(), TextHAlignment::CENTER);
    EXPECT_EQ(text->getDefaults()[RichText::KEY_ANCHOR_FONT_COLOR_STRING], "#3FB40C");
    text->ignoreContentAdaptWithSize(false);
    text->setContentSize(Size(500, 0));
    // No formatText call is needed, because visit runs the pending layout itself.
    text->visit();  // lays out because something changed
    auto found = labels(text);
    ASSERT_EQ(found.size(), 1u);
    // Centring leaves half of the free width on the left; the tolerance covers rounding.
    EXPECT_NEAR(found[0]->getPositionX(), (500 - labelSize("centred", 36).width) / 2, 1.0);
    // Children added by the caller survive a new layout.
    Node* extra = Node::create();
    text->addChild(extra);
    text->setWrapMode(WrapMode::CHARACTER);
    text->formatText();
    EXPECT_EQ(extra->getParent(), text);
    // A new layout replaces the labels of the previous one, so the count stays at one instead of
    // growing.
    EXPECT_EQ(labels(text).size(), 1u);
}

TEST(RichTextColorTest, ParsesHashColours) {
    struct Case {
        const char* text;
        bool ok;
        Color4B expected;
    };
    // The hash is optional. Six digits give full alpha, eight start with the alpha, and the short
    // form with three digits is refused.
    for (const Case& c : {Case{"#35AB09", true, {0x35, 0xAB, 0x09, 255}}, Case{"437aee", true, {0x43, 0x7a, 0xee, 255}},
                          Case{"#7f000000", true, {0, 0, 0, 0x7f}}, Case{"#fff", false, {9, 9, 9, 9}},
                          Case{"#12345G", false, {9, 9, 9, 9}}, Case{"", false, {9, 9, 9, 9}}}) {
        // A recognisable start value: the refused cases expect it back, which shows that a failed
        // parse leaves the output untouched.
        Color4B out(9, 9, 9, 9);
        EXPECT_EQ(RichText::parseColor(c.text, out), c.ok) << c.text;
        EXPECT_EQ(out, c.expected) << c.text;
    }
}

}  // namespace
}  // namespace engine
