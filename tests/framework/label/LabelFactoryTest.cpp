// The label factories: which font each one opens in which language, the colour rule, the
// parent rule, and switching weight and size on labels of every kind.
#include "framework/label/LabelFactory.h"

#include <functional>
#include <string>

#include "Classes/AppConfig.h"
#include "engine/label/Label.h"
#include "framework/strings/Language.h"
#include "tests/support/EngineTest.h"

namespace kavren {
namespace {

using engine::Color4B;
using engine::Label;
using engine::LabelType;

// Both indices are handed to setLang as they are, and the hook test reads them back through
// getLang before it trusts a row.
constexpr int kEnglish = 0;  // Nunito draws it
constexpr int kChinese = 1;  // Nunito does not
// Differs from white in every colour channel, so a label that never took its colour cannot pass
// for one that did.
const Color4B kRed{200, 10, 10, 255};

// The font a label is drawn in: the file of a TrueType label, the name of a system-font one.
std::string fontOf(const Label* label) {
    // TrueType and system labels keep their font in different places, so the type chooses the
    // getter. A bitmap label would fall into the system branch; the test that uses this helper
    // makes none.
    return label->getLabelType() == LabelType::TTF ? label->getTTFConfig().fontFilePath
                                                   : label->getSystemFontName();
}

// Gives each test its own parent node on top of the engine fixture. The plain TEST cases above the
// fixture's tests need no node or label, as they check rules on names.
class LabelFactoryTest : public engine::test::EngineTest {
protected:
    // The base class runs first, because the node is created inside the engine it prepares.
    void SetUp() override {
        EngineTest::SetUp();
        _root = engine::Node::create();
    }
    // The held reference keeps the parent alive when a test drains the autorelease pool with
    // tick(0). Without it the root would go in that drain, and the label added to it would lose
    // its parent.
    engine::RefPtr<engine::Node> _root;
};

// A name counts as TrueType when it ends in exactly ".ttf" and the flag allows it. The ending is
// case-sensitive and needs its dot: ".ttf" passes, "ttf" and "fonts/Nunito.TTF" do not, and
// "fonts/a.ttf.bak" shows that containing the ending is not enough.
TEST(LabelFontRules, TrueTypeOnlyForTtfNamesWhenTheAppAllowsIt) {
    struct Case {
        const char* name;
        bool allowed;
        bool expected;
    } cases[] = {
        {"fonts/Nunito-Bold.ttf", true, true},
        {"fonts/Nunito-Bold.ttf", false, false},
        {"x.ttf", true, true},
        {".ttf", true, true},
        {"ttf", true, false},
        {"", true, false},
        {"sans-serif-medium", true, false},
        {"fonts/Nunito.TTF", true, false},
        {"fonts/a.ttf.bak", true, false},
        {"fonts/a.otf", true, false},
    };
    // The flag is part of the message because the first two rows share one name and differ in
    // nothing else.
    for (const Case& c : cases)
        EXPECT_EQ(useTrueType(c.name, c.allowed), c.expected) << c.name << " allowed=" << c.allowed;
}

// Names already ending in ".ttf" come back unchanged, whatever their folder. The others get
// "fonts/" in front and ".ttf" behind, even when they carry another extension, so "Custom.otf"
// becomes "fonts/Custom.otf.ttf", and an empty name yields "fonts/.ttf" instead of an empty path.
TEST(LabelFontRules, BareNamesBecomeFilesUnderFonts) {
    struct Case {
        const char* font;
        const char* file;
    } cases[] = {
        {"Nunito-Bold", "fonts/Nunito-Bold.ttf"},
        {"fonts/Nunito-Bold.ttf", "fonts/Nunito-Bold.ttf"},
        {"other/Custom.ttf", "other/Custom.ttf"},
        {"Custom.otf", "fonts/Custom.otf.ttf"},
        {"", "fonts/.ttf"},
    };
    for (const Case& c : cases) EXPECT_EQ(trueTypeFontFile(c.font), c.file) << c.font;
}

// The plain, bold and light factories switch kind with the language: TrueType in English, system
// font in Chinese. The factories named for one kind are tried in the language where the others
// would choose the opposite kind, which shows that they ignore it.
TEST_F(LabelFactoryTest, HookFactoriesFollowTheLanguage) {
    using Factory = std::function<Label*(engine::Node*, const std::string&, float, const Color4B&)>;
    struct Case {
        const char* name;
        int lang;
        // One signature lets a single loop drive every factory. makeTTF is overloaded, with and
        // without a font name, so it cannot be stored by name alone; the lambda in its row picks
        // the four-argument form.
        Factory make;
        LabelType type;
        // Compared with fontOf, so it is a file path in TTF rows and a font name in SYSTEM rows,
        // where an empty string means that no particular system font was named.
        const char* font;
    } cases[] = {
        {"label, English", kEnglish, makeLabel, LabelType::TTF, "fonts/Nunito-Bold.ttf"},
        {"bold, English", kEnglish, makeBoldLabel, LabelType::TTF, "fonts/Nunito-Black.ttf"},
        {"light, English", kEnglish, makeLightLabel, LabelType::TTF, "fonts/Nunito-Bold.ttf"},
        {"label, Chinese", kChinese, makeLabel, LabelType::SYSTEM, ""},
        {"bold, Chinese", kChinese, makeBoldLabel, LabelType::SYSTEM, "sans-serif-medium"},
        {"light, Chinese", kChinese, makeLightLabel, LabelType::SYSTEM, ""},
        {"system, English", kEnglish, makeSystemLabel, LabelType::SYSTEM, ""},
        {"bold system, English", kEnglish, makeBoldSystemLabel, LabelType::SYSTEM, "sans-serif-medium"},
        {"TTF, Chinese", kChinese, [](auto* p, auto& t, float s, auto& c) { return makeTTF(p, t, s, c); },
         LabelType::TTF, "fonts/Nunito-Bold.ttf"},
        {"bold TTF, Chinese", kChinese, makeBoldTTF, LabelType::TTF, "fonts/Nunito-Black.ttf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each row, since the language chosen by the previous row stays in force.
        setLang(c.lang);
        // If the language did not take, the checks below would judge the factory against the wrong
        // row, so the test stops here.
        ASSERT_EQ(getLang(), c.lang);
        Label* label = c.make(nullptr, "Play", 30, kRed);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getLabelType(), c.type);
        EXPECT_EQ(fontOf(label), c.font);
        // Read through getFontSize rather than the TrueType config, as this loop also meets system
        // labels.
        EXPECT_FLOAT_EQ(getFontSize(label), 30);
        EXPECT_EQ(label->getString(), "Play");
        EXPECT_EQ(label->getTextColor(), kRed);
        // A zero size means the factory gives the label no fixed text box. Together with the left
        // and top alignment below, this layout is the same for every factory in the table.
        EXPECT_EQ(label->getDimensions(), engine::Size::ZERO);
        EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::LEFT);
        EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::TOP);
    }
}

// Covers the overload that takes a font name. A bare name is completed as trueTypeFontFile does
// it, while a path ending in ".ttf" is opened as given, also outside "fonts/".
TEST_F(LabelFactoryTest, MakeTtfOpensTheNamedFile) {
    struct Case {
        const char* font;
        const char* file;
    } cases[] = {
        {"Nunito-Bold", "fonts/Nunito-Bold.ttf"},
        {"fonts/Nunito-Black.ttf", "fonts/Nunito-Black.ttf"},
        {"custom/Face.ttf", "custom/Face.ttf"},
    };
    for (const Case& c : cases) {
        Label* label = makeTTF(nullptr, "x", c.font, 24, Color4B::WHITE);
        ASSERT_NE(label, nullptr) << c.font;
        EXPECT_EQ(label->getLabelType(), LabelType::TTF) << c.font;
        EXPECT_EQ(label->getTTFConfig().fontFilePath, c.file);
        EXPECT_FLOAT_EQ(label->getTTFConfig().fontSize, 24);
    }
}

TEST_F(LabelFactoryTest, TrueTypeTakesTheColourOnlyWhenNotWhiteSystemLabelsAlways) {
    // White in its three colour channels but half transparent. A white check that skipped alpha
    // would treat it as plain white and lose the 128, so the comparison has to cover all four
    // channels.
    const Color4B halfWhite{255, 255, 255, 128};
    struct Case {
        const char* name;
        // The labels are made while the table is initialised and no parent holds them. They last
        // through the loop because nothing here drains the pool.
        Label* label;
        Color4B expected;
    } cases[] = {
        {"TTF, white", makeTTF(nullptr, "x", "Nunito-Bold", 20, Color4B::WHITE), Color4B::WHITE},
        {"TTF, red", makeTTF(nullptr, "x", "Nunito-Bold", 20, kRed), kRed},
        {"TTF, translucent white", makeTTF(nullptr, "x", "Nunito-Bold", 20, halfWhite), halfWhite},
        {"system, white", makeSystemLabel(nullptr, "x", 20, Color4B::WHITE), Color4B::WHITE},
        {"system, translucent white", makeSystemLabel(nullptr, "x", 20, halfWhite), halfWhite},
        {"bold system, red", makeBoldSystemLabel(nullptr, "x", 20, kRed), kRed},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.label, nullptr) << c.name;
        EXPECT_EQ(c.label->getTextColor(), c.expected) << c.name;
    }
}

TEST_F(LabelFactoryTest, LabelsGoToTheParentOrToTheCaller) {
    Label* added = makeLabel(_root, "a", 20, Color4B::WHITE);
    // With a null parent the new label belongs to nobody but the autorelease pool, so a caller who
    // wants to keep it must retain it before the next drain.
    Label* alone = makeBoldSystemLabel(nullptr, "b", 20, Color4B::WHITE);
    ASSERT_NE(added, nullptr);
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(added->getParent(), _root.get());
    EXPECT_EQ(added->getLocalZOrder(), 0);
    EXPECT_EQ(alone->getParent(), nullptr);
    // Has to come before tick(0), which would otherwise release the last reference. The count goes
    // from 1 (the pool) to 2 with this pointer and back to 1 after the drain; for the other label
    // the parent plays the same part.
    engine::RefPtr<Label> kept = alone;
    tick(0);  // the pool lets go of its reference; the parent and ours remain
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(added->getReferenceCount(), 1u);
}

// The bitmap factory takes no size or colour, and it is the one here that is expected to return
// null, when its font file cannot be loaded.
TEST_F(LabelFactoryTest, BitmapFontLabelsComeLeftAlignedOrNotAtAll) {
    Label* digits = makeBMFontLabel(_root, "123", "label/digits.fnt");
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->getLabelType(), LabelType::BMFONT);
    EXPECT_EQ(digits->getBMFontFilePath(), "label/digits.fnt");
    EXPECT_EQ(digits->getHorizontalAlignment(), engine::TextHAlignment::LEFT);
    EXPECT_FLOAT_EQ(digits->getMaxLineWidth(), 0);
    EXPECT_EQ(digits->getParent(), _root.get());

    EXPECT_EQ(makeBMFontLabel(_root, "123", "label/none.fnt"), nullptr);
    // Still one child, the first label: a failed load must not leave anything behind in the
    // parent.
    EXPECT_EQ(_root->getChildrenCount(), 1u);
}

// The switches replace the font but keep the kind of label and its size. In English a system label
// still moves between system names, so the label's own kind decides here, not the language.
TEST_F(LabelFactoryTest, WeightSwitchesKeepSizeAndLeaveOtherKindsAlone) {
    setLang(kEnglish);
    struct Case {
        const char* name;
        // Wraps setBold and setLight with their flag fixed, so both fit one column.
        std::function<void(Label*)> act;
        const char* ttfFont;
        const char* systemFont;
    } cases[] = {
        {"bold on", [](Label* l) { setBold(l, true); }, "fonts/Nunito-Black.ttf", "sans-serif-medium"},
        {"bold off", [](Label* l) { setBold(l, false); }, "fonts/Nunito-Bold.ttf", ""},
        {"light on", [](Label* l) { setLight(l, true); }, "fonts/Nunito-Bold.ttf", ""},
        {"light off", [](Label* l) { setLight(l, false); }, "fonts/Nunito-Bold.ttf", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Neither this font nor "serif" below is among the expected results, so every row proves a
        // real replacement. The sizes 31 and 33 differ to expose a mix-up. New labels are made per
        // row because a switch overwrites the font.
        Label* ttf = makeTTF(nullptr, "x", "other/Face.ttf", 31, Color4B::WHITE);
        Label* system = makeSystemLabel(nullptr, "x", 33, Color4B::WHITE);
        system->setSystemFontName("serif");
        Label* digits = makeBMFontLabel(nullptr, "1", "label/digits.fnt");
        ASSERT_NE(digits, nullptr);
        c.act(ttf);
        c.act(system);
        // A bitmap label has no weight to switch and must keep its file; the null on the next line
        // must simply be accepted.
        c.act(digits);
        c.act(nullptr);
        EXPECT_EQ(ttf->getLabelType(), LabelType::TTF);
        EXPECT_EQ(ttf->getTTFConfig().fontFilePath, c.ttfFont);
        EXPECT_FLOAT_EQ(ttf->getTTFConfig().fontSize, 31);
        EXPECT_EQ(system->getSystemFontName(), c.systemFont);
        EXPECT_FLOAT_EQ(system->getSystemFontSize(), 33);
        EXPECT_EQ(digits->getBMFontFilePath(), "label/digits.fnt");
    }
}

// In Chinese makeLabel gives a system label, so bold on names "sans-serif-medium" and bold off
// returns to the empty name the label started with.
TEST_F(LabelFactoryTest, BoldSwitchAsksTheHooksOfTheCurrentLanguage) {
    setLang(kChinese);
    Label* system = makeLabel(nullptr, "x", 20, Color4B::WHITE);
    setBold(system, true);
    EXPECT_EQ(system->getSystemFontName(), "sans-serif-medium");
    setBold(system, false);
    EXPECT_EQ(system->getSystemFontName(), "");
}

TEST_F(LabelFactoryTest, FontSizeOfEveryKind) {
    Label* ttf = makeTTF(nullptr, "x", "Nunito-Bold", 20, Color4B::WHITE);
    // The outline is there to show that a new size changes the size alone: font file and outline
    // width must survive it.
    ttf->enableOutline(Color4B::BLACK, 3);
    Label* system = makeSystemLabel(nullptr, "x", 20, Color4B::WHITE);
    Label* digits = makeBMFontLabel(nullptr, "1", "label/digits.fnt");
    ASSERT_NE(digits, nullptr);

    setFontSize(ttf, 44);
    setFontSize(system, 45);
    setFontSize(digits, 46);
    setFontSize(nullptr, 47);
    EXPECT_FLOAT_EQ(getFontSize(ttf), 44);
    EXPECT_EQ(ttf->getTTFConfig().fontFilePath, "fonts/Nunito-Bold.ttf");
    EXPECT_FLOAT_EQ(ttf->getOutlineSize(), 3);
    EXPECT_FLOAT_EQ(getFontSize(system), 45);
    // Bitmap labels have no adjustable size, so setting 46 is ignored and the getter answers 0,
    // the same answer as for null.
    EXPECT_FLOAT_EQ(getFontSize(digits), 0);
    EXPECT_FLOAT_EQ(getFontSize(nullptr), 0);
    // A bigger font measures bigger: the size reached the label, not just its settings.
    Label* small = makeTTF(nullptr, "Hello", "Nunito-Bold", 20, Color4B::WHITE);
    // Taken before the change, as the same label is measured twice. Doubling 20 to 40 should
    // roughly double the width; the factor 1.5 leaves room for glyph rounding.
    const float before = small->getContentSize().width;
    setFontSize(small, 40);
    EXPECT_GT(small->getContentSize().width, before * 1.5f);
}

}  // namespace
}  // namespace kavren
