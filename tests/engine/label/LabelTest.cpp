/*
 * Pins down how a Label turns text, font, size and layout settings into a content size, a list of
 * lines and a chosen font file. Many tests build a label through the ttf helper, change one
 * setting and compare the outcome with a freshly built label or with the label's own line height
 * and line widths, so few expected numbers depend on the glyphs of a real font. The bitmap font
 * and character map tests use exact sizes instead, because font description and cell arguments fix
 * them. Tests about font lookup write their own files below the writable path before they create
 * the label.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/label/FontMeasure.h"
#include "engine/label/Label.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// These are the same files that the measurer falls back to, so a label that fell back can be
// compared by path and by size with one that asked for the font.
const std::string kRegular = FontMeasure::kFallbackRegular;
const std::string kBold = FontMeasure::kFallbackBold;
// An absolute path, so the tests that use it need this font installed at exactly this place.
const std::string kMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
// Words are separated by single spaces, which lets the wrap test rebuild the sentence by joining
// the lines with one space.
const std::string kSentence = "The quick brown fox jumps over the lazy dog again and again";

class LabelTest : public test::EngineTest {
protected:
    // The defaults match those of sizeOf, so a label and a sizeOf call with the same text are
    // measured with the same face and size.
    static Label* ttf(const std::string& text, float size = 30, const std::string& font = kRegular) {
        Label* label = Label::createWithTTF(text, font, size);
        EXPECT_NE(label, nullptr);
        return label;
    }
    // Builds a new label for every call, so a comparison with it shows that the label under test
    // carries nothing over from its earlier settings.
    static Size sizeOf(const std::string& text, float size = 30, const std::string& font = kRegular) {
        return ttf(text, size, font)->getContentSize();
    }
};

TEST_F(LabelTest, SizeIsMeasuredFromTheFontAndRepeats) {
    Label* label = ttf("Hello", 30);
    EXPECT_EQ(label->getDescription(), "Label");
    EXPECT_EQ(label->getLabelType(), LabelType::TTF);
    EXPECT_EQ(label->getString(), "Hello");
    EXPECT_EQ(label->getStringNumLines(), 1);
    // One line is as tall as the face's ascender to descender, a little more than the size.
    EXPECT_GT(label->getLineHeight(), 30);
    // The bounds are loose on purpose: the height comes from the font file, and only a value
    // between 1 and 1.5 times the size is asked for.
    EXPECT_LT(label->getLineHeight(), 45);
    // The content size is rounded up to whole units while the line height keeps its fraction, so a
    // comparison between them needs the ceil.
    EXPECT_EQ(label->getContentSize().height, std::ceil(label->getLineHeight()));
    EXPECT_GT(label->getContentSize().width, 50);
    EXPECT_LT(label->getContentSize().width, 150);
    EXPECT_EQ(sizeOf("Hello", 30), label->getContentSize());
}

TEST_F(LabelTest, WidthFollowsTextAndGlyphs) {
    EXPECT_GT(sizeOf("Hello world").width, sizeOf("Hello").width);
    // Proportional glyphs: "W" is wider than "i" in DejaVu Sans, not in DejaVu Sans Mono.
    EXPECT_GT(sizeOf("WWWW").width, sizeOf("iiii").width * 2);
    // Each glyph of the monospaced face has the same advance, so the whole sizes are equal and not
    // merely close.
    EXPECT_EQ(sizeOf("WWWW", 30, kMono), sizeOf("iiii", 30, kMono));
}

TEST_F(LabelTest, TwiceTheFontSizeIsTwiceTheSize) {
    Size small = sizeOf("Scale me", 20);
    Size big = sizeOf("Scale me", 40);
    // Both sizes are rounded up, so the ratio is rarely exactly 2. Heights of 23.3 and 46.6 would
    // become 24 and 47, a ratio of 1.96, which the tolerance still accepts.
    EXPECT_NEAR(big.width / small.width, 2.0, 0.06);
    EXPECT_NEAR(big.height / small.height, 2.0, 0.06);
}

TEST_F(LabelTest, SetStringRemeasures) {
    Label* label = ttf("a");
    float narrow = label->getContentSize().width;
    label->setString("a much longer text");
    // The text grows from 1 to 18 characters; a factor of 5 leaves ample room for narrow letters
    // and spaces.
    EXPECT_GT(label->getContentSize().width, narrow * 5);
    EXPECT_EQ(label->getStringLength(), 18u);
    label->setString("");
    // Empty text has no lines at all, not one empty line, so the height drops to zero together
    // with the width.
    EXPECT_EQ(label->getContentSize(), Size::ZERO);
    EXPECT_EQ(label->getStringNumLines(), 0);
}

TEST_F(LabelTest, NewlinesBreakLines) {
    Label* one = ttf("first");
    Label* three = ttf("first\nsecond\nthird");
    EXPECT_EQ(three->getStringNumLines(), 3);
    // Rounding happens once, on the sum of the lines. With a line height of 34.5 the box is 104
    // high (103.5 rounded up), not 3 times 35.
    EXPECT_EQ(three->getContentSize().height, std::ceil(3 * one->getLineHeight()));
    ASSERT_EQ(three->getLines().size(), 3u);
    EXPECT_EQ(three->getLines()[1].text, "second");
    // "second" is the widest of the three lines and therefore sets the width of the box.
    EXPECT_EQ(three->getContentSize().width, std::ceil(three->getLines()[1].width));
}

TEST_F(LabelTest, WrapsAtTheDimensionsWidth) {
    Label* unbounded = ttf(kSentence);
    // The zero height leaves that axis to the measurement; only the width is fixed.
    Label* wrapped = Label::createWithTTF(kSentence, kRegular, 30, Size(300, 0));
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(unbounded->getStringNumLines(), 1);
    EXPECT_GT(wrapped->getStringNumLines(), 2);
    // The box keeps the full 300 even where every line is narrower, unlike the maximum line width
    // tested further down.
    EXPECT_EQ(wrapped->getContentSize().width, 300);
    EXPECT_EQ(wrapped->getContentSize().height,
              std::ceil(wrapped->getStringNumLines() * wrapped->getLineHeight()));
    std::string joined;
    for (const auto& line : wrapped->getLines()) {
        EXPECT_LE(line.width, 300);
        // The line texts come without the space at which they were wrapped, so one is put back
        // here. A word split in two would gain an extra space and make the comparison fail.
        joined += (joined.empty() ? "" : " ") + line.text;
    }
    EXPECT_EQ(joined, kSentence);  // broken between words only
}

TEST_F(LabelTest, AWordTooLongForTheWidthBreaksBetweenCharacters) {
    // The text has no space, so there is no word boundary to break at and the limit of 100 can
    // only be kept by splitting the word.
    Label* label = Label::createWithTTF("Supercalifragilistic", kRegular, 30, Size(100, 0));
    ASSERT_NE(label, nullptr);
    EXPECT_GT(label->getStringNumLines(), 2);
    for (const auto& line : label->getLines()) EXPECT_LE(line.width, 100);
}

TEST_F(LabelTest, DimensionsReplaceTheMeasureOnTheirAxes) {
    Label* label = Label::createWithTTF("Hi", kRegular, 30, Size(400, 90));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(400, 90));
    // A zero gives the axis back to the measurement, so the width follows the text again while the
    // height stays at 90.
    label->setDimensions(0, 90);
    EXPECT_EQ(label->getContentSize(), Size(sizeOf("Hi").width, 90));
    label->setDimensions(0, 0);
    EXPECT_EQ(label->getContentSize(), sizeOf("Hi"));
    // Sets one axis only: the height stays measured because the call before cleared both.
    label->setWidth(500);
    EXPECT_EQ(label->getContentSize(), Size(500, sizeOf("Hi").height));
}

TEST_F(LabelTest, MaxLineWidthWrapsButKeepsTheMeasuredWidth) {
    // Here the 300 is the maximum line width and not a dimension. It limits the lines but does not
    // fix the box.
    Label* label = Label::createWithTTF(TTFConfig(kRegular, 30), kSentence, TextHAlignment::LEFT, 300);
    ASSERT_NE(label, nullptr);
    EXPECT_GT(label->getStringNumLines(), 2);
    EXPECT_LE(label->getContentSize().width, 300);
    float widest = 0;
    for (const auto& line : label->getLines()) widest = std::max(widest, line.width);
    // The box closes around the widest line, rounded up, instead of filling the 300 units.
    EXPECT_EQ(label->getContentSize().width, std::ceil(widest));
}

TEST_F(LabelTest, AlignmentPlacesLinesInTheBox) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float expectedX;  // as a share of the free width
        float expectedTop;  // as a share of the free height, from the bottom
    };
    for (const Case& c : {Case{TextHAlignment::LEFT, TextVAlignment::TOP, 0, 1},
                          Case{TextHAlignment::CENTER, TextVAlignment::CENTER, 0.5f, 0.5f},
                          Case{TextHAlignment::RIGHT, TextVAlignment::BOTTOM, 1, 0}}) {
        Label* label = Label::createWithTTF("Hi", kRegular, 30, Size(400, 200), c.h, c.v);
        ASSERT_NE(label, nullptr);
        const LabelLine& line = label->getLines().at(0);
        // One line of text is placed, so the free height is what the box has left after a single
        // line height.
        float freeHeight = 200 - label->getLineHeight();
        EXPECT_NEAR(line.topLeft.x, (400 - line.width) * c.expectedX, 1e-3);
        // The y axis points up and topLeft is the upper edge of the line. With a line height of 35
        // the free height is 165, which puts the edge at 200 for TOP, 117.5 for CENTER and 35 for
        // BOTTOM.
        EXPECT_NEAR(line.topLeft.y, label->getLineHeight() + freeHeight * c.expectedTop, 1e-3);
    }
}

TEST_F(LabelTest, LineHeightAndKerningChangeTheMeasure) {
    Label* label = ttf("one\ntwo\nthree");
    Size before = label->getContentSize();
    label->setLineHeight(50);
    EXPECT_EQ(label->getLineHeight(), 50);
    // The set height replaces the one from the font for each line: 3 lines of 50 make 150.
    EXPECT_EQ(label->getContentSize().height, 150);
    // Zero means no override, so the font's own line height returns and with it the earlier size.
    label->setLineHeight(0);
    EXPECT_EQ(label->getContentSize(), before);

    Label* spaced = ttf("abcde");
    float width = spaced->getLines()[0].width;
    spaced->setAdditionalKerning(3);
    // Kerning is added between characters and not after the last one: 5 letters have 4 gaps, so
    // the line grows by 12. Line widths are not rounded, hence the small tolerance.
    EXPECT_NEAR(spaced->getLines()[0].width, width + 4 * 3, 1e-3);
}

TEST_F(LabelTest, OutlineAddsTwiceItsWidthShadowNothing) {
    Label* label = ttf("Outlined");
    Size plain = label->getContentSize();
    label->enableShadow(Color4B(0, 0, 0, 128), Size(2, -2), 1);
    // The shadow is offset and blurred past the glyphs, yet the box ignores it, so switching it on
    // moves no layout.
    EXPECT_EQ(label->getContentSize(), plain);
    EXPECT_EQ(label->getLabelEffectType(), LabelEffect::SHADOW);
    label->enableOutline(Color4B(10, 20, 30, 255), 3);
    // The outline of 3 lies on both sides of each axis, which adds 6 to width and height.
    EXPECT_EQ(label->getContentSize(), plain + Size(6, 6));
    // Shadow and outline are both on at this point, and the reported type is the outline.
    EXPECT_EQ(label->getLabelEffectType(), LabelEffect::OUTLINE);
    EXPECT_EQ(label->getOutlineColor(), Color4B(10, 20, 30, 255));
    EXPECT_EQ(label->getTTFConfig().outlineSize, 3);
    label->disableEffect(LabelEffect::OUTLINE);
    // Only the outline was removed, so the shadow that it had hidden in the reported type shows
    // again.
    EXPECT_EQ(label->getLabelEffectType(), LabelEffect::SHADOW);
    EXPECT_EQ(label->getContentSize(), plain);
    // Without an argument the call clears what is still enabled, here the shadow.
    label->disableEffect();
    EXPECT_EQ(label->getLabelEffectType(), LabelEffect::NORMAL);
    EXPECT_FALSE(label->isShadowEnabled());
}

TEST_F(LabelTest, TtfConfigCopiesChangeFontAndSize) {
    Label* label = ttf("Config", 30);
    label->enableOutline(Color4B::BLACK, 2);
    TTFConfig config = label->getTTFConfig();
    EXPECT_EQ(config.fontFilePath, kRegular);
    EXPECT_EQ(config.fontSize, 30);
    // This changes only the local copy; the label keeps 30 until setTTFConfig is called.
    config.fontSize = 60;
    ASSERT_TRUE(label->setTTFConfig(config));
    EXPECT_EQ(label->getFontSize(), 60);
    EXPECT_EQ(label->getOutlineSize(), 2);  // kept through the copy
    // The outline of 2 adds 4 on each axis to the plain text measured at 60.
    EXPECT_EQ(label->getContentSize(), sizeOf("Config", 60) + Size(4, 4));
    config.fontSize = 0;
    // A size of zero is refused as a whole, and the label stays on the last accepted
    // configuration.
    EXPECT_FALSE(label->setTTFConfig(config));
    EXPECT_EQ(label->getFontSize(), 60);

    Label* system = Label::createWithSystemFont("Config", "", 30);
    // A label made from a system font takes no TTF configuration, not even a valid one; its size
    // changes through setSystemFontSize.
    EXPECT_FALSE(system->setTTFConfig(TTFConfig(kRegular, 40)));
    system->setSystemFontSize(60);
    EXPECT_EQ(system->getFontSize(), 60);
    EXPECT_EQ(system->getContentSize(), sizeOf("Config", 60));
}

TEST_F(LabelTest, MissingFontsFallBackByWeight) {
    LogCapture logs;
    struct Case {
        const char* file;
        const std::string& expected;
    };
    // The choice follows the file name: names with Bold or Black get the bold face, while Regular
    // and the empty name get the regular one.
    for (const Case& c : {Case{"fonts/Nunito-Regular.ttf", kRegular}, Case{"fonts/Nunito-Bold.ttf", kBold},
                          Case{"fonts/Nunito-Black.ttf", kBold}, Case{"", kRegular}}) {
        Label* label = ttf("Fallback", 30, c.file);
        EXPECT_EQ(label->getMeasuredFontFile(), c.expected) << c.file;
        EXPECT_EQ(label->getContentSize(), sizeOf("Fallback", 30, c.expected)) << c.file;
    }
    // Shows that the two fallback faces differ in width, without which the size checks in the loop
    // could not tell them apart.
    EXPECT_GT(sizeOf("Fallback", 30, kBold).width, sizeOf("Fallback", 30, kRegular).width);
}

TEST_F(LabelTest, FontFilesAreFoundAmongTheAssets) {
    std::string root = writablePath() + "assets/";
    fs::create_directories(root + "fonts");
    fs::copy_file(kMono, root + "fonts/Mono.ttf");
    // The call takes the whole list of roots, so the usual test folders are passed again along
    // with the new one.
    FileUtils::getInstance()->setAssetRoots({test::resourcesDir(), test::testDataDir(), root});
    Label* label = ttf("iiii", 30, "fonts/Mono.ttf");
    EXPECT_EQ(label->getMeasuredFontFile(), root + "fonts/Mono.ttf");
    // "iiii" and "WWWW" are equally wide only in the monospaced face, so this shows that both
    // spellings of the path reached the copied file and not a proportional fallback.
    EXPECT_EQ(label->getContentSize(), sizeOf("WWWW", 30, "assets/fonts/Mono.ttf"));
}

TEST_F(LabelTest, AFileThatIsNoFontFallsBack) {
    LogCapture logs;
    std::string path = writablePath() + "broken.ttf";
    // The file exists and can be read, so the fallback is caused by its content and not by a
    // failed lookup as in the test for missing fonts.
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile("not a font", path));
    Label* label = ttf("Broken", 30, path);
    EXPECT_EQ(label->getMeasuredFontFile(), kRegular);
    EXPECT_TRUE(logs.contains("broken.ttf"));
}

TEST_F(LabelTest, SystemFontNamesMapToRegularAndBold) {
    struct Case {
        const char* name;
        const std::string& expected;
    };
    for (const Case& c : {Case{"", kRegular}, Case{"sans-serif", kRegular}, Case{"sans-serif-medium", kBold},
                          Case{"Arial-BoldMT", kBold}}) {
        Label* label = Label::createWithSystemFont("System", c.name, 30);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getLabelType(), LabelType::SYSTEM);
        EXPECT_EQ(label->getMeasuredFontFile(), c.expected) << c.name;
        // The label reports the name it was given, not the file that the name was mapped to.
        EXPECT_EQ(label->getSystemFontName(), c.name);
    }
    Label* regular = Label::createWithSystemFont("System font", "", 30);
    Label* bold = Label::createWithSystemFont("System font", "sans-serif-medium", 30);
    EXPECT_GT(bold->getContentSize().width, regular->getContentSize().width);
    // Changing the name measures the text again, so the size must now match the label that was
    // regular from the start.
    bold->setSystemFontName("");
    EXPECT_EQ(bold->getContentSize(), regular->getContentSize());
}

TEST_F(LabelTest, FacesAreOpenedOncePerFile) {
    // Opens the regular face before the count is taken, so the loop starts from a settled number.
    ttf("warm up");
    size_t faces = FontMeasure::getInstance()->getOpenFaceCount();
    // Covers the sizes 10 to 59. A face kept for each size instead of each file would raise the
    // count.
    for (int i = 0; i < 50; ++i) ttf("again " + std::to_string(i), 10.f + i);
    EXPECT_EQ(FontMeasure::getInstance()->getOpenFaceCount(), faces);
}

TEST_F(LabelTest, InvalidUtf8IsMeasuredWithReplacements) {
    Label* label = ttf("ok\xFF" "ok");
    // The replacement is made for measuring only; the stored string keeps its original bytes.
    EXPECT_EQ(label->getString(), "ok\xFF" "ok");
    // The bad byte counts as one character: 2 + 1 + 2.
    EXPECT_EQ(label->getStringLength(), 5u);
    EXPECT_GT(label->getContentSize().width, sizeOf("okok").width);
}

TEST_F(LabelTest, BitmapFontSizesComeFromGlyphMetrics) {
    Label* label = Label::createWithBMFont("label/digits.fnt", "10");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLabelType(), LabelType::BMFONT);
    EXPECT_EQ(label->getBMFontFilePath(), "label/digits.fnt");
    // A bitmap font has no scalable size, so zero is reported.
    EXPECT_EQ(label->getFontSize(), 0);
    // "1" 14 + "0" 22, kerned by -3; one line of the description's line height.
    EXPECT_EQ(label->getContentSize(), Size(33, 40));
    label->setString("01");
    // The kerning belongs to the pair "1" then "0". In the reverse order the advances simply add
    // up: 22 + 14 = 36.
    EXPECT_EQ(label->getContentSize(), Size(36, 40));
    label->setString("0\n12");
    // The second line, "12", is the wider one at 35 against 22 for "0"; two lines of 40 give the
    // height.
    EXPECT_EQ(label->getContentSize(), Size(35, 80));
    label->setString("2 2 2");
    label->setMaxLineWidth(60);
    EXPECT_EQ(label->getStringNumLines(), 2);
    // All three digits do not fit into 60, so the last one moves down and the remaining "2 2" sets
    // the width of 52.
    EXPECT_EQ(label->getContentSize(), Size(52, 80));
}

TEST_F(LabelTest, UnusableBitmapFontsGiveNoLabel) {
    LogCapture logs;
    // Unlike a TTF label, a bitmap font label has no fallback face, so creation itself returns
    // null.
    EXPECT_EQ(Label::createWithBMFont("label/missing.fnt", "1"), nullptr);
    EXPECT_EQ(Label::createWithBMFont("label/no_common.fnt", "1"), nullptr);
}

TEST_F(LabelTest, CharMapCellsSetTheSize) {
    std::string picture = writablePath() + "digits.png";
    // The content is no picture, and creation still succeeds: the size comes from the cell
    // arguments, not from pixels.
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile("cells", picture));
    Label* label = Label::createWithCharMap(picture, 16, 24, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLabelType(), LabelType::CHARMAP);
    label->setString("12345");
    // 5 characters in cells 16 wide make 80; the height is that of one cell.
    EXPECT_EQ(label->getContentSize(), Size(80, 24));
    // The file must exist and, as the next case shows, a cell may not have zero width; either
    // failure gives null.
    EXPECT_EQ(Label::createWithCharMap(writablePath() + "none.png", 16, 24, '0'), nullptr);
    EXPECT_EQ(Label::createWithCharMap(picture, 0, 24, '0'), nullptr);
}

}  // namespace
}  // namespace engine
