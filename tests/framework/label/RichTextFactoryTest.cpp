// Rich text from the style markup: the text handed to the engine (styles in name order, outline
// inside font, "%f" sizes), replaceAll, the defaults, and what the player sees of the result.
#include "framework/label/RichTextFactory.h"

#include <string>

#include "engine/label/RichText.h"
#include "tests/support/EngineTest.h"

namespace kavren {
namespace {

using engine::Color3B;
using engine::RichElement;
using engine::RichElementText;
using engine::RichText;

// The text runs of a rich text, in order.
std::vector<RichElementText*> textRuns(RichText* rich) {
    std::vector<RichElementText*> runs;
    // The type is checked before the cast, which makes the static_cast valid; elements of other
    // types are left out, so indices in the result count text runs only.
    for (RichElement* e : rich->getElements())
        if (e->getType() == RichElement::Type::TEXT) runs.push_back(static_cast<RichElementText*>(e));
    return runs;
}

// The settings that the tests expect on a finished rich text, whichever overload made it. Content
// size that is not ignored, with wrapping by word, lets a caller set a width and have the text
// break at it.
void expectFinished(RichText* rich) {
    EXPECT_FALSE(rich->isIgnoreContentAdaptWithSize());
    EXPECT_EQ(rich->getWrapMode(), engine::WrapMode::WORD);
    EXPECT_EQ(rich->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
    EXPECT_EQ(rich->getAnchorFontColor(), "#437aee");
}

// Used by the tests that build real rich text. The markup and defaults tests are plain TEST cases,
// as they compare strings and maps.
class RichTextFactoryTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _root = engine::Node::create();
    }
    // Retained for the whole test, because the created node is otherwise held by the pool alone.
    engine::RefPtr<engine::Node> _root;
};

// The search resumes after the inserted text, so "a" to "aa" turns "aaa" into six letters and
// ends, where rescanning would match its own output for ever. Matches do not overlap: in "ababab"
// the first "aba" is taken, the search goes on at "bab", and the result is "Xbab". An empty search
// string changes nothing.
TEST(ReplaceAll, ReplacesEveryMatchButNeverInsideWhatItInserted) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* expected;
    } cases[] = {
        {"a<R>b<R>c", "<R>", "[x]", "a[x]b[x]c"},
        {"aaa", "a", "aa", "aaaaaa"},
        {"<R>", "<R>", "<R><R>", "<R><R>"},
        {"ababab", "aba", "X", "Xbab"},
        {"xyx", "x", "", "y"},
        {"abc", "", "z", "abc"},
        {"", "a", "b", ""},
        {"abc", "abcd", "z", "abc"},
    };
    for (const Case& c : cases) {
        // replaceAll edits its argument in place, so each row works on a copy.
        std::string s = c.text;
        replaceAll(s, c.from, c.to);
        EXPECT_EQ(s, c.expected) << c.text << " / " << c.from << " -> " << c.to;
    }
}

// Each style name becomes a pair of tags, "<R>" and "</R>", that are replaced wherever they occur.
// Names without a style stay in the text as they were.
TEST(RichTextMarkup, StylesExpandIntoFontAndOutlineTags) {
    struct Case {
        const char* name;
        // A style is written as font, size, colour, outline size, outline colour. An empty string
        // or a size that is not positive counts as unset and drops its attribute, so -3 leaves a
        // bare "<font>". The outline tag depends on the outline colour: a colour without a size
        // still gives the tag, a size of 4 without a colour gives none.
        RichTextStyles styles;
        const char* text;
        // Sizes are spelled with six decimals, so 12.5 must appear as '12.500000'. The match is
        // exact, including the order face, size, colour; inside the outline tag the colour
        // precedes the size.
        const char* expected;
    } cases[] = {
        {"colour alone", {{"R", {"", 0, "#35AB09", 0, ""}}}, "Tap <R>here</R>!",
         "Tap <font color='#35AB09'>here</font>!"},
        {"every attribute", {{"T", {"fonts/a.ttf", 36, "#ffffff", 0, ""}}}, "<T>x</T>",
         "<font face='fonts/a.ttf' size='36.000000' color='#ffffff'>x</font>"},
        {"fractional size", {{"T", {"", 12.5f, "", 0, ""}}}, "<T>x</T>", "<font size='12.500000'>x</font>"},
        {"nothing set", {{"E", {"", -3, "", 0, ""}}}, "<E>x</E>", "<font>x</font>"},
        {"outline inside font", {{"O", {"", 0, "#fff000", 2, "#000000"}}}, "<O>x</O>",
         "<font color='#fff000'><outline color='#000000' size='2.000000'>x</outline></font>"},
        {"outline without size", {{"O", {"", 0, "", 0, "#000000"}}}, "<O>x</O>",
         "<font><outline color='#000000'>x</outline></font>"},
        {"outline size without colour", {{"O", {"", 0, "", 4, ""}}}, "<O>x</O>", "<font>x</font>"},
        {"same tag twice", {{"R", {"", 0, "#f00000", 0, ""}}}, "<R>a</R> and <R>b</R>",
         "<font color='#f00000'>a</font> and <font color='#f00000'>b</font>"},
        {"unknown names stay", {{"R", {"", 0, "#f00000", 0, ""}}}, "<B>a</B><R>b</R>",
         "<B>a</B><font color='#f00000'>b</font>"},
        {"no styles", {}, "<R>a</R>", "<R>a</R>"},
        {"two styles", {{"A", {"", 0, "#aa0000", 0, ""}}, {"B", {"", 0, "#00bb00", 0, ""}}}, "<B>1</B><A>2</A>",
         "<font color='#00bb00'>1</font><font color='#aa0000'>2</font>"},
    };
    for (const Case& c : cases) EXPECT_EQ(expandRichTextStyles(c.text, c.styles), c.expected) << c.name;
}

TEST(RichTextMarkup, StylesApplyInAscendingNameOrder) {
    // "A" comes first, so the "<B>" its expansion holds is expanded by "B" afterwards; the "<A>"
    // in B's expansion comes too late to be expanded.
    RichTextStyles styles = {
        {"B", {"<A>", 0, "#00bb00", 0, ""}},
        {"A", {"<B>", 0, "", 0, ""}},
    };
    // After "A" the text is "<font face='<B>'>x</font>". "B" then replaces the "<B>" inside the
    // quotes, which brings in the "<A>" that remains. "B" is listed first above to show that the
    // order of writing does not count.
    EXPECT_EQ(expandRichTextStyles("<A>x</A>", styles),
              "<font face='<font face='<A>' color='#00bb00'>'>x</font>");
}

TEST(RichTextMarkup, DefaultsTakeOnlyTheSetPartsOfTheDefaultStyle) {
    // The style also sets an outline of 3 in "#000000", yet the expected map has no entry for it:
    // default outlines are not passed on.
    const RichText::Defaults full = richTextDefaults({"fonts/a.ttf", 38, "#333333", 3, "#000000"});
    EXPECT_EQ(full, (RichText::Defaults{{RichText::KEY_FONT_SIZE, 38.0f},
                                        {RichText::KEY_FONT_FACE, "fonts/a.ttf"},
                                        {RichText::KEY_FONT_COLOR_STRING, "#333333"},
                                        {RichText::KEY_ANCHOR_FONT_COLOR_STRING, "#437aee"}}));
    // An empty style still yields the anchor colour, which does not depend on the style.
    EXPECT_EQ(richTextDefaults({}), (RichText::Defaults{{RichText::KEY_ANCHOR_FONT_COLOR_STRING, "#437aee"}}));
}

// This overload takes font, size and colour directly instead of a style. Without markup the whole
// text must arrive as a single run.
TEST_F(RichTextFactoryTest, SimpleRichTextIsOneColourInTheGivenFont) {
    RichText* rich = makeRichText(_root, "Hello world", "fonts/Nunito-Bold.ttf", 28, "#35AB09");
    ASSERT_NE(rich, nullptr);
    EXPECT_EQ(rich->getParent(), _root.get());
    EXPECT_FLOAT_EQ(rich->getFontSize(), 28);
    EXPECT_EQ(rich->getFontFace(), "fonts/Nunito-Bold.ttf");
    expectFinished(rich);
    auto runs = textRuns(rich);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0]->getText(), "Hello world");
    // The hex string is read pairwise as red, green and blue.
    EXPECT_EQ(runs[0]->getColor(), Color3B(0x35, 0xAB, 0x09));
}

TEST_F(RichTextFactoryTest, StyledRunsTakeTheirStyleAndTheRestTheDefaultStyle) {
    // The level's fail dialog: default font, size 38, dark grey, with green "R" runs.
    const RichTextStyle defaults{"fonts/Nunito-Bold.ttf", 38, "#333333", 0, ""};
    // "O" leaves font and colour unset, so its run inherits them from the defaults while its size
    // 50 overrides 38.
    const RichTextStyles styles = {{"R", {"", 0, "#35AB09", 0, ""}}, {"O", {"", 50, "", 2, "#102030"}}};
    RichText* rich = makeRichText(nullptr, "Find <R>3</R> more, <O>fast</O>", defaults, styles);
    ASSERT_NE(rich, nullptr);
    EXPECT_EQ(rich->getParent(), nullptr);
    expectFinished(rich);
    EXPECT_FLOAT_EQ(rich->getFontSize(), 38);
    EXPECT_EQ(rich->getFontColor(), "#333333");

    auto runs = textRuns(rich);
    // The two tagged parts cut the sentence into four runs, with the spaces kept at their edges.
    // The assertion guards the indexing below.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0]->getText(), "Find ");
    EXPECT_EQ(runs[0]->getColor(), Color3B(0x33, 0x33, 0x33));
    EXPECT_EQ(runs[1]->getText(), "3");
    EXPECT_EQ(runs[1]->getColor(), Color3B(0x35, 0xAB, 0x09));
    EXPECT_EQ(runs[2]->getText(), " more, ");
    EXPECT_EQ(runs[3]->getText(), "fast");
    EXPECT_FLOAT_EQ(runs[3]->getFontSize(), 50);
    EXPECT_TRUE(runs[3]->hasFlag(RichElementText::OUTLINE_FLAG));
    EXPECT_FLOAT_EQ(runs[3]->getOutlineSize(), 2);
    // The outline colour has six digits and no alpha, so the run gets full opacity, 255.
    EXPECT_EQ(runs[3]->getLook().outlineColor, engine::Color4B(0x10, 0x20, 0x30, 255));
}

TEST_F(RichTextFactoryTest, DefaultStyleWithoutSizeKeepsTheEngineSize) {
    // An untouched rich text supplies the expected size, so the test does not write the engine's
    // own default down as a number.
    RichText* plain = RichText::create();
    RichText* rich = makeRichText(nullptr, "x", RichTextStyle{}, RichTextStyles{});
    ASSERT_NE(rich, nullptr);
    EXPECT_FLOAT_EQ(rich->getFontSize(), plain->getFontSize());
    // Rules out that the two sizes above agree merely because both are zero.
    EXPECT_GT(rich->getFontSize(), 0);
}

TEST_F(RichTextFactoryTest, CallerDefaultsAreUsedAsGiven) {
    // A ready-made map bypasses richTextDefaults, so it names the anchor colour itself.
    const RichText::Defaults defaults = {{RichText::KEY_FONT_SIZE, 22},
                                         {RichText::KEY_FONT_COLOR_STRING, "#102030"},
                                         {RichText::KEY_ANCHOR_FONT_COLOR_STRING, "#437aee"}};
    RichText* rich = makeRichText(_root, "Read the <L>policy</L>", defaults, {{"L", {"", 0, "#0000ff", 0, ""}}});
    ASSERT_NE(rich, nullptr);
    EXPECT_FLOAT_EQ(rich->getFontSize(), 22);
    auto runs = textRuns(rich);
    // The untagged part takes the map's colour and the tagged part the colour of its style, which
    // shows that the two work together in this overload too.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0]->getColor(), Color3B(0x10, 0x20, 0x30));
    EXPECT_EQ(runs[1]->getColor(), Color3B(0, 0, 0xff));
}

TEST_F(RichTextFactoryTest, WrapsAtTheWidthTheCallerSets) {
    RichText* rich = makeRichText(_root, "one two three four five six", "", 30, "#ffffff");
    ASSERT_NE(rich, nullptr);
    // The height is left at 0 because the width is what matters for wrapping.
    rich->setContentSize({120, 0});
    // Lays the text out now, so that the line count and size read below belong to the new width.
    rich->formatText();
    EXPECT_GT(rich->getNumberOfLines(), 1);
    // The width stays at the caller's 120 instead of shrinking to the longest line, which follows
    // from the size not being ignored.
    EXPECT_FLOAT_EQ(rich->getContentSize().width, 120);
}

TEST_F(RichTextFactoryTest, MarkupTheEngineRefusesGivesNothing) {
    // With no styles "<R>" is not expanded, and the engine meets a tag that is never closed. The
    // second text has the opposite defect, a closing tag without an opening one.
    EXPECT_EQ(makeRichText(_root, "<R>open", RichTextStyle{}, RichTextStyles{}), nullptr);
    EXPECT_EQ(makeRichText(_root, "a</font>b", "", 20, "#ffffff"), nullptr);
    // Neither failed attempt may leave a child in the parent that was passed in.
    EXPECT_EQ(_root->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace kavren
