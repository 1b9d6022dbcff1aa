// The language list and its rows: every supported language in order with the current one marked
// and brought into view, a choice switching the game's language, and the taps that change
// nothing (on the marked row, while the list closes).
#include <functional>
#include <string>
#include <vector>

#include "Classes/LanguageDialog.h"
#include "Classes/LanguageItem.h"
#include "engine/label/Label.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/ListView.h"
#include "framework/label/LabelFactory.h"
#include "framework/strings/StringTables.h"
#include "tests/Classes/settings/SettingsFixture.h"

namespace settings_test {
namespace {

// Opens the language list over the scene of the settings fixture, reads its rows back and taps
// them. The dialog marks the current language as it is built, so a test that wants another one
// sets it before opening. A choice is checked at four places: the language in use, the stored
// preference, the marked row and the code given to the callback. The last tests build single rows
// without the dialog.
constexpr int kSwedish = 30;
// These are language codes, not row numbers: this one belongs to the last row although the Swedish
// code is higher.
constexpr int kHebrew = 25;

class LanguageDialogTest : public SettingsTest {
protected:
    // EXPECT does not stop the function, and ASSERT cannot be used in one that returns a value, so
    // a null dialog is returned by hand. The second of ticking puts the opening behind the dialog
    // before a test taps it.
    LanguageDialog* openLanguages() {
        LanguageDialog* dialog = kavren::show<LanguageDialog>();
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        dialog->setCallback([this](int code) { results.push_back(code); });
        tick(1);
        return dialog;
    }
    // An item of another type stays in the result as null instead of being left out, so an index
    // here is still the position in the list.
    static std::vector<LanguageItem*> rows(LanguageDialog* dialog) {
        std::vector<LanguageItem*> found;
        for (engine::ui::Widget* item : dialog->getList()->getItems()) found.push_back(dynamic_cast<LanguageItem*>(item));
        return found;
    }
    // Collects all marked rows, so comparing with a one-element vector also proves that no second
    // row is marked.
    static std::vector<int> marked(LanguageDialog* dialog) {
        std::vector<int> langs;
        for (LanguageItem* row : rows(dialog))
            if (row && row->isBoxSelected()) langs.push_back(row->getLanguage());
        return langs;
    }

    std::vector<int> results;
};

TEST_F(LanguageDialogTest, ListsEverySupportedLanguageInOrderWithTheCurrentOneMarked) {
    kavren::setLang(kGerman);
    LanguageDialog* dialog = openLanguages();
    ASSERT_NE(dialog->getContent(), nullptr);
    EXPECT_EQ(dialog->getContent()->getName(), "language_content");
    EXPECT_NE(findChildById(dialog->getContent(), "btn_close"), nullptr);
    EXPECT_EQ(dialog->getBgOpacity(), 217);
    EXPECT_TRUE(dialog->isDismissOnTouchOutside());
    EXPECT_TRUE(dialog->isDismissOnBackKey());

    engine::ui::ListView* list = dialog->getList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getParent(), dialog->getContent());
    EXPECT_EQ(list->getContentSize(), engine::Size(620, 750));
    EXPECT_EQ(list->getPosition(), engine::Vec2(0, 20));
    EXPECT_EQ(list->getDirection(), engine::ui::ScrollView::Direction::VERTICAL);
    EXPECT_FALSE(list->isScrollBarEnabled());
    EXPECT_TRUE(list->isBounceEnabled());

    std::vector<int> langs;
    for (LanguageItem* row : rows(dialog)) {
        ASSERT_NE(row, nullptr);
        langs.push_back(row->getLanguage());
        auto* name = dynamic_cast<engine::Label*>(row->getChildByName(LanguageItem::kNameLabel));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->getString(), kavren::getLangName(row->getLanguage()));
        EXPECT_EQ(row->getIconName(),
                  row->getLanguage() == kGerman ? LanguageItem::kSelectedIcon : LanguageItem::kUnselectedIcon);
    }
    // Comparing the whole vector catches a missing, doubled or misplaced language at once.
    EXPECT_EQ(langs, gameLanguages());
    EXPECT_EQ(marked(dialog), std::vector<int>{kGerman});
    ASSERT_NE(dialog->getSelectedItem(), nullptr);
    EXPECT_EQ(dialog->getSelectedItem()->getLanguage(), kGerman);
}

// The list is 750 high and a row 100, with y growing upwards. A row in the middle has its centre
// at 375. The first row cannot go lower than the top edge, 750 - 50 = 700, and the last cannot
// rise above 50.
TEST_F(LanguageDialogTest, TheCurrentLanguageIsBroughtToTheMiddleAsFarAsTheListGoes) {
    struct Case {
        int lang;
        float viewY;  // where the row's centre ends up in the list
    } cases[] = {
        {kSwedish, 375},  // the middle
        {0, 700},         // the first row stays at the top
        {kHebrew, 50},    // the last row stays at the bottom
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        kavren::setLang(c.lang);
        engine::RefPtr<LanguageDialog> dialog(openLanguages());
        LanguageItem* selected = dialog->getSelectedItem();
        ASSERT_NE(selected, nullptr);
        engine::ui::ListView* list = dialog->getList();
        // Going through world space takes in how far the list has scrolled; the row's own position
        // would only tell where it lies inside the scrolled content.
        const engine::Vec2 centre = list->convertToNodeSpace(selected->convertToWorldSpace(
            engine::Vec2(LanguageItem::kWidth / 2, LanguageItem::kHeight / 2)));
        EXPECT_NEAR(centre.y, c.viewY, 0.5f);
        EXPECT_TRUE(list->isBounceEnabled()) << "bounce is back on after the jump";
        // Each case closes its dialog and lets it leave, so the next one opens on a scene without
        // it.
        dialog->dismiss();
        tick(1);
    }
}

TEST_F(LanguageDialogTest, ChoosingAnotherLanguageSwitchesTheGameToItAndCloses) {
    LanguageDialog* dialog = openLanguages();
    LanguageItem* french = rows(dialog)[1];
    ASSERT_EQ(french->getLanguage(), kFrench);
    tapNode(french);
    EXPECT_EQ(kavren::getLang(), kFrench);
    // The default of -1 is no language code used here, so a preference that was never written
    // cannot pass for French.
    EXPECT_EQ(engine::PreferenceStore::getInstance()->getIntegerForKey(kavren::kLangPreferenceKey, -1), kFrench);
    EXPECT_EQ(marked(dialog), std::vector<int>{kFrench});
    EXPECT_EQ(dialog->getSelectedItem(), french);
    EXPECT_TRUE(dialog->isDismissing());
    // The choice reports 1 at once, without any tick, where the close button in the next test
    // reports 0.
    EXPECT_EQ(results, std::vector<int>{1});
}

TEST_F(LanguageDialogTest, TapsOnTheMarkedRowOrWhileClosingChangeNothing) {
    struct Case {
        const char* name;
        std::function<void(LanguageDialogTest*, LanguageDialog*)> before;
        // Row 0 is the marked one, as the language is 0 in all these cases. The other rows would
        // switch the language if the tap got through.
        int tappedRow;
        std::vector<int> results;
    } cases[] = {
        {"the marked row", [](LanguageDialogTest*, LanguageDialog*) {}, 0, {}},
        {"after close", [](LanguageDialogTest*, LanguageDialog* d) { tapId(d, "btn_close"); }, 1, {0}},
        {"after the back key", [](LanguageDialogTest* t, LanguageDialog*) { t->keyBack(); }, 1, {}},
        {"after an outside touch", [](LanguageDialogTest*, LanguageDialog*) { tap(outside()); }, 1, {}},
        {"while dismissed by hand", [](LanguageDialogTest*, LanguageDialog* d) { d->dismiss(); }, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        results.clear();
        // The dialog leaves the scene at the end of the case and is asked for its parent
        // afterwards, so the test holds a reference.
        engine::RefPtr<LanguageDialog> dialog(openLanguages());
        c.before(this, dialog.get());
        // No time passes between the closing step and this tap, so the rows are still there while
        // the dialog is on its way out.
        tapNode(rows(dialog.get())[c.tappedRow]);
        EXPECT_EQ(kavren::getLang(), 0);
        EXPECT_EQ(marked(dialog.get()), std::vector<int>{0});
        EXPECT_EQ(results, c.results);
        // Only the case with row 0 has not started to close: a tap on the marked row leaves the
        // list open.
        EXPECT_EQ(dialog->isDismissing(), c.tappedRow != 0);
        // Needed for the case that is still open; the others are already closing.
        dialog->dismiss();
        tick(1);
        EXPECT_EQ(dialog->getParent(), nullptr);
    }
}

// --- one row ---

TEST_F(LanguageDialogTest, ARowShowsTheNativeNameBesideItsCheckBox) {
    engine::RefPtr<LanguageItem> row(kavren::create<LanguageItem>(kGerman));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getContentSize(), engine::Size(600, 100));
    EXPECT_EQ(row->getIconOffset(), engine::Vec2(240, 0));
    // German or not, a row made on its own starts unmarked. The mark comes from selectBox, not
    // from the row comparing itself with the current language.
    EXPECT_EQ(row->getIconName(), "rate/checkbox_unsel.png");
    ASSERT_NE(row->getIcon(), nullptr);

    auto* name = dynamic_cast<engine::Label*>(row->getChildByName(LanguageItem::kNameLabel));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "Deutsch");
    EXPECT_FLOAT_EQ(kavren::getFontSize(name), 36);
    EXPECT_EQ(name->getTextColor(), engine::Color4B(86, 93, 98, 255));
    EXPECT_EQ(name->getAnchorPoint(), engine::Vec2(0, 0.5f));
    EXPECT_EQ(name->getHorizontalAlignment(), engine::TextHAlignment::LEFT);
    // The anchor at the left edge makes names of different length begin at the same 60. The
    // vertical middle, 50, is half the row's height.
    EXPECT_FLOAT_EQ(name->getBoundingBox().getMinX(), 60);
    EXPECT_FLOAT_EQ(name->getBoundingBox().getMidY(), 50);

    auto* line = dynamic_cast<engine::LayerColor*>(row->getChildByName(LanguageItem::kSeparator));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getFillColor(), engine::Color4B(189, 196, 202, 255));
    EXPECT_EQ(line->getContentSize(), engine::Size(570, 2));
    // 30 plus the line's 570 gives the row's full width of 600.
    EXPECT_FLOAT_EQ(line->getPositionX(), 30);

    row->selectBox(true);
    EXPECT_EQ(row->getIconName(), "rate/checkbox_sel.png");
    // Both the remembered name and the picture in use are checked, as changing one alone would
    // leave the box looking wrong.
    EXPECT_EQ(row->getIcon()->getResourceName(), "rate/checkbox_sel.png");
    row->selectBox(false);
    EXPECT_EQ(row->getIconName(), "rate/checkbox_unsel.png");
    EXPECT_EQ(row->getIconOffset(), engine::Vec2(240, 0));
}

TEST_F(LanguageDialogTest, ALanguageWithoutANameMakesNoRow) {
    // 10 lies between codes that do have names, so checking the range of the value would not be
    // enough to refuse it; -1 and 99 lie outside.
    for (int value : {10, -1, 99}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(kavren::create<LanguageItem>(value), nullptr);
    }
}

}  // namespace
}  // namespace settings_test
