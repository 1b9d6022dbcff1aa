/*
 * Drives a text field through its editing life: opening, typing, deleting, return, losing focus
 * and leaving the scene. The fixture owns one delegate that writes a line to the shared log for
 * each callback, and takeLog() hands back the lines and empties the log, so each comparison covers
 * what happened since the last one. Tests read the outcome twice, from the box's own text and from
 * the labels that draw it. A table of modes then reruns one typing test with different character
 * filters.
 */
#include <gtest/gtest.h>

#include "engine/label/Label.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/ui/EditBox.h"
#include "tests/engine/ui/WidgetTestSupport.h"
#include "tests/support/EditBoxInput.h"

namespace engine::test {
namespace {

using EndAction = ui::EditBoxDelegate::EditBoxEndAction;

// Turns callbacks into text lines, so that one comparison checks which callbacks came, in what
// order and with what text.
class LoggingDelegate : public ui::EditBoxDelegate {
public:
    explicit LoggingDelegate(Lines* log) : _log(log) {}
    void editBoxEditingDidBegin(ui::EditBox*) override { _log->push_back("began"); }
    void editBoxEditingDidEndWithAction(ui::EditBox*, EditBoxEndAction action) override {
        // Any action other than RETURN is logged as "ended unknown"; that is what a box reports
        // when another box takes over the editing.
        _log->push_back(action == EditBoxEndAction::RETURN ? "ended return" : "ended unknown");
    }
    void editBoxReturn(ui::EditBox*) override { _log->push_back("return"); }
    void editBoxTextChanged(ui::EditBox*, const std::string& text) override { _log->push_back("changed " + text); }

private:
    // Borrowed, not owned: the log has to outlive the delegate.
    Lines* _log;
};

class EditBoxTest : public WidgetTest {
protected:
    // A 300 x 60 box centred at (200, 200) with a nine-slice picture.
    ui::EditBox* addBox() {
        auto* box = ui::EditBox::create({300, 60}, makePng("field.png", 30, 30));
        box->setPosition(200, 200);
        box->setDelegate(&delegate);
        scene->addChild(box);
        return box;
    }

    // Lives as long as the fixture, so the raw pointer handed to setDelegate stays valid for the
    // whole test body.
    LoggingDelegate delegate{&log};
};

TEST_F(EditBoxTest, TheDelegateHearsEveryStepInOrder) {
    auto* box = addBox();
    openEditBox(box);
    EXPECT_TRUE(box->isEditing());
    typeText(box, "ab");
    box->deleteBackward();
    // Return does two things in a fixed order: it reports "return" first, then closes the box,
    // which reports "ended return".
    pressReturn(box);
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(takeLog(), (Lines{"began", "changed a", "changed ab", "changed a", "return", "ended return"}));
    EXPECT_EQ(box->getText(), "a");
}

TEST_F(EditBoxTest, TheFunctionMembersHearTheSameAfterTheDelegate) {
    auto* box = addBox();
    box->onEditingDidBegin = [this](ui::EditBox*) { log.push_back("fn began"); };
    box->onTextChanged = [this](ui::EditBox*, const std::string& t) { log.push_back("fn changed " + t); };
    box->onReturn = [this](ui::EditBox*) { log.push_back("fn return"); };
    box->onEditingDidEnd = [this](ui::EditBox*, EndAction) { log.push_back("fn ended"); };
    // No openEditBox here: typeText opens a closed box itself, which is where "began" comes from.
    // On a box that is already open it adds no second "began", as the test above shows.
    typeText(box, "x");
    pressReturn(box);
    EXPECT_EQ(takeLog(), (Lines{"began", "fn began", "changed x", "fn changed x", "return", "fn return", "ended return",
                                "fn ended"}));
}

TEST_F(EditBoxTest, APasswordShowsOneDotPerCharacter) {
    auto* box = addBox();
    box->setInputFlag(ui::EditBox::InputFlag::PASSWORD);
    // Four characters but five bytes in UTF-8, since ä takes two. Four dots are expected, so
    // masking has to count characters and not bytes.
    typeText(box, "pä55");
    EXPECT_EQ(box->getText(), "pä55");
    EXPECT_EQ(box->getDisplayedText(), "\u2022\u2022\u2022\u2022");
    EXPECT_EQ(box->getTextLabel()->getString(), "\u2022\u2022\u2022\u2022");

    // Changing the flag must redraw the label at once, with no further typing. The stored text was
    // never masked, so it can be shown again.
    box->setInputFlag(ui::EditBox::InputFlag::SENSITIVE);
    EXPECT_EQ(box->getTextLabel()->getString(), "pä55");
}

TEST_F(EditBoxTest, CharactersPastTheMaximumLengthAreDropped) {
    auto* box = addBox();
    box->setMaxLength(3);
    // The limit counts characters: "hél" is three characters in four bytes. The two letters past
    // it are dropped one by one and send no "changed" line.
    typeText(box, "héllo");
    EXPECT_EQ(box->getText(), "hél");
    EXPECT_EQ(takeLog(), (Lines{"began", "changed h", "changed hé", "changed hél"}));
    // The box is full and still open, so this adds neither a "began" nor a "changed" line.
    typeText(box, "x");
    EXPECT_EQ(takeLog(), Lines{});

    box->setText("abcdef");
    EXPECT_EQ(box->getText(), "abc");
    // Lowering the limit cuts text that is already there, from "abc" to "ab", and does so without
    // a notification.
    box->setMaxLength(2);
    EXPECT_EQ(box->getText(), "ab");
    EXPECT_EQ(takeLog(), Lines{});  // setText notifies nothing
}

TEST_F(EditBoxTest, ThePlaceholderShowsWhileTheTextIsEmpty) {
    auto* box = addBox();
    box->setPlaceHolder("E-mail");
    box->setPlaceholderFontColor(Color3B(1, 2, 3));
    EXPECT_TRUE(box->isShowingPlaceholder());
    EXPECT_EQ(box->getDisplayedText(), "E-mail");
    EXPECT_TRUE(box->getPlaceholderLabel()->isVisible());
    EXPECT_FALSE(box->getTextLabel()->isVisible());
    // The three-part colour reaches the label as fully opaque, with alpha 255.
    EXPECT_EQ(box->getPlaceholderLabel()->getTextColor(), Color4B(1, 2, 3, 255));

    typeText(box, "a");
    EXPECT_EQ(box->getDisplayedText(), "a");
    EXPECT_FALSE(box->getPlaceholderLabel()->isVisible());
    EXPECT_TRUE(box->getTextLabel()->isVisible());
    // Removes the last character, so the two labels swap visibility back; exactly one of them
    // shows at a time.
    box->deleteBackward();
    EXPECT_TRUE(box->getPlaceholderLabel()->isVisible());
}

struct ModeCase {
    // Also becomes the test's name through the generator below, so it has to be unique and made of
    // letters, digits and underscores.
    const char* description;
    ui::EditBox::InputMode mode;
    const char* typed;
    const char* kept;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ModeCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.description; }

class EditBoxModeTest : public EditBoxTest, public ::testing::WithParamInterface<ModeCase> {};

// Refused characters are skipped one at a time and the rest is kept: "1a2-3" in numeric mode
// leaves "123", so the minus sign is refused as well.
TEST_P(EditBoxModeTest, TheModeDecidesWhichCharactersTheBoxTakes) {
    auto* box = addBox();
    box->setInputMode(GetParam().mode);
    typeText(box, GetParam().typed);
    EXPECT_EQ(box->getText(), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(EditBox, EditBoxModeTest,
                         ::testing::Values(ModeCase{"any", ui::EditBox::InputMode::ANY, "a\nb", "a\nb"},
                                           ModeCase{"single_line", ui::EditBox::InputMode::SINGLE_LINE, "a\nb", "ab"},
                                           ModeCase{"email", ui::EditBox::InputMode::EMAIL_ADDRESS, "a@b.c\n", "a@b.c"},
                                           ModeCase{"numeric", ui::EditBox::InputMode::NUMERIC, "1a2-3", "123"}),
                         [](const auto& info) { return std::string(info.param.description); });

TEST_F(EditBoxTest, OneBoxEditsAtATime) {
    auto* first = addBox();
    // Made by hand instead of with addBox, so it has no delegate and its line cannot be mistaken
    // for one from the first box.
    auto* second = ui::EditBox::create({300, 60}, "");
    second->setPosition(200, 400);
    scene->addChild(second);
    second->onEditingDidBegin = [this](ui::EditBox*) { log.push_back("second began"); };

    openEditBox(first);
    // Opening the second box closes the first before the second reports its start, hence "ended
    // unknown" ahead of "second began".
    openEditBox(second);
    EXPECT_FALSE(first->isEditing());
    EXPECT_TRUE(second->isEditing());
    EXPECT_EQ(ui::EditBox::getEditingBox(), second);
    EXPECT_EQ(takeLog(), (Lines{"began", "ended unknown", "second began"}));
}

TEST_F(EditBoxTest, WithoutTheKeyboardOpenNothingIsTyped) {
    auto* box = addBox();
    // Calls the box directly, because typeText would open it first.
    box->insertText("abc");
    box->sendReturn();
    EXPECT_EQ(box->getText(), "");
    EXPECT_EQ(takeLog(), Lines{});
}

TEST_F(EditBoxTest, ADisabledBoxDoesNotOpen) {
    auto* box = addBox();
    box->setEnabled(false);
    openEditBox(box);
    // Tries the second way in as well: the direct call must respect the disabled state just as the
    // simulated touch does.
    box->openKeyboard();
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(takeLog(), Lines{});
}

TEST_F(EditBoxTest, LeavingTheSceneStopsEditingQuietly) {
    auto* box = addBox();
    openEditBox(box);
    // Throws away the "began" line, so the empty log below speaks for the removal alone.
    takeLog();
    // The box is not touched after this, since the scene may have held its last reference; the
    // checks use the static getter and the log.
    box->removeFromParent();
    EXPECT_EQ(ui::EditBox::getEditingBox(), nullptr);
    EXPECT_EQ(takeLog(), Lines{});
}

TEST_F(EditBoxTest, TheBackgroundAndLabelsFitTheBox) {
    auto* box = addBox();
    EXPECT_EQ(box->getContentSize(), Size(300, 60));
    EXPECT_EQ(box->getBackgroundSprite()->getContentSize(), Size(300, 60));
    EXPECT_EQ(box->getBackgroundSprite()->getResourceName(), "field.png");
    EXPECT_FLOAT_EQ(box->getTextLabel()->getPositionY(), 30);

    box->setFont("fonts/Nunito-Bold.ttf", 32);
    EXPECT_EQ(box->getFontSize(), 32);
    EXPECT_EQ(box->getTextLabel()->getLabelType(), LabelType::TTF);
    // A plain name switches the label from a font file to a system font, and the size of 32 set
    // with the earlier font carries over.
    box->setFontName("sans-serif-medium");
    EXPECT_EQ(box->getTextLabel()->getLabelType(), LabelType::SYSTEM);
    EXPECT_FLOAT_EQ(box->getTextLabel()->getFontSize(), 32);

    auto* empty = ui::EditBox::create({100, 40}, ui::Scale9Sprite::create());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getBackgroundSprite()->getContentSize(), Size(100, 40));
}

}  // namespace
}  // namespace engine::test
