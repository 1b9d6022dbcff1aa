// The enlarged card as the player meets it: the picture flies in from the tapped slot and lands
// with its light, the badge sound plays, the text gives the collection day in local time, and a
// touch anywhere, the card included, closes it.
#include <gtest/gtest.h>

#include <string>

#include "Classes/ChallengeCardDetailDialog.h"
#include "Classes/Sounds.h"
#include "engine/audio/AudioEngine.h"
#include "engine/label/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/ParticleSystem.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/layout/Align.h"
#include "framework/strings/Language.h"
#include "framework/strings/StringTables.h"
#include "tests/support/EngineTest.h"

namespace {

// Opens the dialog on a running scene with a picture, a collection time and a start point, then
// advances the clock and looks at its nodes. The start point decides the course: a real position
// makes the picture fly in and shows the light on landing, while {0, 0} leaves the picture where
// the layout puts it. Text and badge sound come in both cases. The date is put into the text when
// the dialog is made, so language and time zone have to be set before open().
constexpr const char* kPic = "res/challenge/0/img_1_3.webp";
// 2024-03-04 20:00 UTC: already the 5th in Tokyo.
constexpr int32_t kCollected = 1709582400;

// Counts by file path over the calls the audio engine has recorded, so a sound played twice is
// noticed as well as one that is missing.
int played(Sounds::EffectType type) {
    int n = 0;
    for (const auto& call : engine::AudioEngine::getCalls()) n += call.path == Sounds::effectPath(type);
    return n;
}

class ChallengeCardDetailDialogTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _scene = runScene();
        kavren::loadStrings();
        // 20:00 UTC plus nine hours is 05:00 on the next day, so a date taken in UTC would show
        // the wrong day.
        setTimeZone("Asia/Tokyo");
    }

    // Returns a counted reference, so a test can still ask the dialog questions after it has left
    // the scene. Uses EXPECT because a fatal gtest check cannot stand in a function that returns a
    // value; callers check the result themselves.
    engine::RefPtr<ChallengeCardDetailDialog> open(const engine::Vec2& start) {
        auto* dialog = kavren::create<ChallengeCardDetailDialog>(std::string(kPic), kCollected, start);
        EXPECT_NE(dialog, nullptr);
        if (dialog) _scene->addChild(dialog, kavren::kDialogZOrder);
        return dialog;
    }

    static engine::Sprite* pic(ChallengeCardDetailDialog* d) {
        return kavren::findChildById<engine::Sprite>(d->getContent(), "pic");
    }

    engine::Scene* _scene = nullptr;
};

TEST_F(ChallengeCardDetailDialogTest, ThePictureFliesInFromTheSlotAndLandsWithItsLight) {
    auto dialog = open({100, 200});
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getBgOpacity(), 217);
    engine::Sprite* picture = pic(dialog.get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getResourceName(), kPic);
    // The landing point is 80 above the screen centre. It is converted to the space of the
    // picture's parent, as that is the space getPosition() uses.
    const engine::Vec2 landing = picture->getParent()->convertToNodeSpace(kavren::getCenter(nullptr)) + engine::Vec2(0, 80);
    // The start is given in world coordinates, so the picture is compared in those before it has
    // moved.
    EXPECT_TRUE(picture->convertToWorldSpaceAR({0, 0}).fuzzyEquals({100, 200}, 0.01f));
    EXPECT_FLOAT_EQ(picture->getScale(), 0.4f);
    ASSERT_NE(dialog->getLight(), nullptr);
    EXPECT_FALSE(dialog->getLight()->isVisible());
    // One below the picture, so the light shines from behind it.
    EXPECT_EQ(dialog->getLight()->getLocalZOrder(), picture->getLocalZOrder() - 1);
    auto* text = kavren::findChildById<engine::Label>(dialog->getContent(), "text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getOpacity(), 0);
    EXPECT_EQ(played(Sounds::kSfxBadgeShow), 0);

    // Long enough for the flight and the fade of the text; the values below are those at rest.
    tick(0.7f);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(picture->getPosition().fuzzyEquals(landing, 0.01f));
    EXPECT_FLOAT_EQ(picture->getScale(), 1.0f);
    EXPECT_TRUE(dialog->getLight()->isVisible());
    // The light does not fly along, so it has to be placed where the picture came down.
    EXPECT_EQ(dialog->getLight()->getPosition(), picture->getPosition());
    EXPECT_EQ(text->getOpacity(), 255);
    EXPECT_EQ(played(Sounds::kSfxBadgeShow), 1);
    // The sweep runs inside a clip of the picture's own outline.
    engine::ClippingNode* sweep = nullptr;
    for (engine::Node* child : picture->getChildren())
        if (auto* clip = dynamic_cast<engine::ClippingNode*>(child)) sweep = clip;
    ASSERT_NE(sweep, nullptr);
    // The stencil has the picture's size, which keeps the moving light from showing outside the
    // card.
    EXPECT_EQ(sweep->getStencil()->getContentSize(), picture->getContentSize());
    ASSERT_EQ(sweep->getChildren().size(), 1u);
    auto* light = dynamic_cast<engine::Sprite*>(sweep->getChildren().at(0));
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->getResourceName(), ChallengeCardDetailDialog::kSweepImage);
    // The sweep image has its own height and is scaled to cover the picture from top to bottom.
    EXPECT_FLOAT_EQ(light->getContentSize().height * light->getScaleY(), picture->getContentSize().height);
}

TEST_F(ChallengeCardDetailDialogTest, TheTextGivesTheLocalCollectionDay) {
    auto dialog = open({0, 0});
    ASSERT_TRUE(dialog);
    auto* text = kavren::findChildById<engine::Label>(dialog->getContent(), "text");
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->getString().find("2024-03-05"), std::string::npos) << text->getString();
    // A percent sign left over would mean that the date never went through the format.
    EXPECT_EQ(text->getString().find("%"), std::string::npos) << text->getString();
    auto* more = kavren::findChildById<engine::Label>(dialog->getContent(), "continue_label");
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->getString(), "Tap to continue");

    // Los Angeles is eight hours behind UTC on this date, so the same moment is 12:00 on the 4th.
    // A second dialog is opened because the first has already made its text.
    setTimeZone("America/Los_Angeles");
    auto west = open({0, 0});
    auto* westText = kavren::findChildById<engine::Label>(west->getContent(), "text");
    ASSERT_NE(westText, nullptr);
    EXPECT_NE(westText->getString().find("2024-03-04"), std::string::npos) << westText->getString();
}

TEST_F(ChallengeCardDetailDialogTest, ATranslationThatDoesNotTakeTheDateGivesTheEnglishText) {
    // An event folder's French table, which the game cannot vouch for.
    kavren::setLang(2);
    const std::string dir = writablePath() + "event/";
    auto* files = engine::FileUtils::getInstance();
    files->createDirectory(dir + "i18n/");
    // This text asks for more than the one string it gets, and %n makes printf write through a
    // pointer, so it must not be formatted as it stands.
    ASSERT_TRUE(files->writeStringToFile(R"({"CHALLENGE_DESC_1": "Le %s %n %d"})", dir + "i18n/fr.json"));
    kavren::setExtraStringTableDir(dir);
    // Makes sure that the French text is really in use; without this the English result below
    // could come from a table that was never loaded.
    ASSERT_EQ(kavren::L_STR("CHALLENGE_DESC_1"), "Le %s %n %d");

    auto dialog = open({0, 0});
    ASSERT_TRUE(dialog);
    auto* text = kavren::findChildById<engine::Label>(dialog->getContent(), "text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Collected on 2024-03-05");
    // The extra table is a global setting and would stay in force after this dialog.
    kavren::setExtraStringTableDir("");
}

TEST_F(ChallengeCardDetailDialogTest, WithoutAStartThePictureStaysAndTheLightStaysHidden) {
    auto dialog = open({0, 0});
    ASSERT_TRUE(dialog);
    engine::Sprite* picture = pic(dialog.get());
    ASSERT_NE(picture, nullptr);
    // Taken right after opening, so any movement during the next second would show.
    const engine::Vec2 layout = picture->getPosition();
    tick(1);
    EXPECT_EQ(picture->getPosition(), layout);
    EXPECT_FLOAT_EQ(picture->getScale(), 1.0f);
    // The light belongs to the landing, and without a flight there is none.
    EXPECT_FALSE(dialog->getLight()->isVisible());
    EXPECT_EQ(kavren::findChildById<engine::Label>(dialog->getContent(), "text")->getOpacity(), 255);
    EXPECT_EQ(played(Sounds::kSfxBadgeShow), 1);
    // The label keeps pulsing around its own scale.
    auto* more = kavren::findChildById(dialog->getContent(), "continue_label");
    ASSERT_NE(more, nullptr);
    // Still running after a full second, when the text has long faded in, so this action repeats.
    EXPECT_GT(more->getNumberOfRunningActions(), 0u);
}

// The card is tried on its own, because a picture that kept the touch for itself would leave the
// player stuck on it.
TEST_F(ChallengeCardDetailDialogTest, ATouchAnywhereClosesIt) {
    struct Case {
        const char* where;
        bool onCard;
    };
    for (const Case c : {Case{"on the card", true}, Case{"beside it", false}}) {
        SCOPED_TRACE(c.where);
        auto dialog = open({100, 200});
        ASSERT_TRUE(dialog);
        // Lets the picture come to rest first, so that the tap meets it at its final place.
        tick(0.7f);
        if (c.onCard) tapNode(pic(dialog.get()));
        else tap({20, 20});
        // The dialog only begins to close on the touch; it leaves its parent once the closing has
        // played out.
        EXPECT_TRUE(dialog->isDismissing());
        tick(1);
        EXPECT_EQ(dialog->getParent(), nullptr);
    }
}

}  // namespace
