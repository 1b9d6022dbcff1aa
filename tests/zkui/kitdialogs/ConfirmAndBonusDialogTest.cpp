// The message box built through its builder, and the bonus to claim.
#include <memory>
#include <string>

#include "Melvo/Classes/zkui/dialog/BonusDialog.h"
#include "Melvo/Classes/zkui/dialog/ConfirmDialog.h"
#include "engine/sprite/Sprite.h"
#include "Melvo/Classes/zkui/widget/buttons/UnifiedButton.h"
#include "framework/base/Kavren.h"
#include "framework/layout/ValueReaders.h"
#include "framework/strings/StringTables.h"
#include "framework/widget/FlatButton.h"
#include "tests/zkui/kitdialogs/KitDialogsFixture.h"

namespace kitdialogs_test {
namespace {

using zkui::BonusDialog;
using zkui::ConfirmDialog;

class ConfirmDialogTest : public KitDialogsTest {};

// The cases pin the rule height = max(482, message height + 350). A message of 132 gives 132 + 350
// = 482, the last height at which the minimum still holds, and 300 gives 650.
TEST_F(ConfirmDialogTest, TheBoxGrowsWithTheMessageFrom482) {
    struct Case {
        float messageHeight;
        float boxHeight;
    };
    const Case cases[] = {{0, 482}, {100, 482}, {132, 482}, {300, 650}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(ConfirmDialog::boxHeightFor(c.messageHeight), c.boxHeight) << c.messageHeight;

    ConfirmDialog* small = ConfirmDialog::Builder("Saved.").show();
    ASSERT_NE(small, nullptr);
    EXPECT_FLOAT_EQ(small->getContent()->getContentSize().width, 649);
    EXPECT_FLOAT_EQ(small->getContent()->getContentSize().height, 482);

    std::string longText;
    for (int i = 0; i < 12; ++i) longText += "A rather long line of words that wraps again and again. ";
    ConfirmDialog* tall = ConfirmDialog::Builder(longText).show();
    ASSERT_NE(tall, nullptr);
    // The wrapped height depends on the font, so the expectations below are worked out from the
    // measured label instead of a fixed number.
    const float messageHeight = tall->getMessageLabel()->getContentSize().height;
    // Without this guard a text that wrapped too little would leave the box at its 482 minimum,
    // and the height check after it would fail for a misleading reason.
    ASSERT_GT(messageHeight + 350, 482);
    EXPECT_FLOAT_EQ(tall->getContent()->getContentSize().height, messageHeight + 350);
    // The message sits 90 above the middle of the box, so it moves up by half of whatever the box
    // grows.
    EXPECT_FLOAT_EQ(tall->getMessageLabel()->getPositionY(), (messageHeight + 350) / 2 + 90);
    kavren::FlatButton* ok = tall->getOkButton();
    // The button is placed from the bottom edge, with its lower side at 50 however tall the box
    // becomes.
    EXPECT_NEAR(ok->getBoundingBox().getMinY(), 50, 0.01);
    EXPECT_FLOAT_EQ(ok->getPositionX(), 649.0f / 2);
    EXPECT_TRUE(tall->isKeptDuringTransition());
}

TEST_F(ConfirmDialogTest, OkIsTheKitsBigGreenButton) {
    ConfirmDialog* dialog = ConfirmDialog::Builder("Saved.").show();
    ASSERT_NE(dialog, nullptr);
    zkui::UnifiedButton* ok = dialog->getOkButton();
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getParent(), dialog->getContent());
    EXPECT_EQ(ok->getDescription(), "UnifiedButton");
    EXPECT_EQ(ok->getContentSize(), engine::Size(508, zkui::UnifiedButton::HEIGHT_BIG));
    // The green of ColorStyle 1 on the big background, with the big button's font.
    engine::RefPtr<zkui::UnifiedButton> green(kavren::create<zkui::UnifiedButton>());
    // A second button, given the same style but attached to no parent, serves as the reference, so
    // the tint is compared without writing the colour here.
    ASSERT_NE(green, nullptr);
    green->setColorStyle(zkui::UnifiedButton::kGreen);
    EXPECT_EQ(ok->getTint(), green->getTint());
    EXPECT_EQ(ok->getBackgroundName(), "zkui/btn/bg_l_nor.png");
    ASSERT_NE(ok->getLabel(), nullptr);
    EXPECT_FLOAT_EQ(ok->getLabel()->getFontSize(), zkui::UnifiedButton::fontSizeForHeight(178));
    EXPECT_EQ(ok->getText(), kavren::L_STR("MELVO_OK"));
    EXPECT_EQ(ok->getOutlineColor(), kavren::toColor4B("#99000000"));
    EXPECT_EQ(ok->getOutlineWidth(), 4);
}

TEST_F(ConfirmDialogTest, AWideTitleIsScaledTo578AndGrowsTheBox) {
    ConfirmDialog::Builder builder("Saved.");
    builder.setTitle("An exceedingly long title that cannot possibly fit");
    ConfirmDialog* dialog = builder.show();
    ASSERT_NE(dialog, nullptr);
    engine::Label* title = dialog->getTitleLabel();
    ASSERT_NE(title, nullptr);
    // The title has to be wider than the limit before scaling, or the next check would say nothing
    // about shrinking.
    ASSERT_GT(title->getContentSize().width, 578);
    // A node's content size ignores its own scale, so the width on screen is the content width
    // times the scale.
    EXPECT_NEAR(title->getContentSize().width * title->getScaleX(), 578, 0.01);
    // "Saved." is short enough for the 482 minimum, and the title adds its unscaled height less
    // 10, even though it is drawn smaller.
    const float height = 482 + title->getContentSize().height - 10;
    EXPECT_FLOAT_EQ(dialog->getContent()->getContentSize().height, height);
    EXPECT_FLOAT_EQ(title->getPositionY(), height - 36);
    EXPECT_EQ(title->getString(), "An exceedingly long title that cannot possibly fit");
}

TEST_F(ConfirmDialogTest, OkReportsZeroOnceAndAnOutsideTouchReportsNothing) {
    struct Case {
        bool autoCancel;
        bool tapOk;
        std::vector<int> results;
        bool dismissed;
    };
    // The rows are OK without auto cancel, an outside touch with it, and an outside touch without
    // it. Only the first reports a code, and only the last leaves the box open.
    const Case cases[] = {
        {false, true, {0}, true},
        {true, false, {}, true},
        {false, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.autoCancel ? "auto cancel" : "") + (c.tapOk ? " ok" : " outside"));
        // The callback shares ownership of the vector, so it stays valid for as long as the dialog
        // keeps the callback.
        auto results = std::make_shared<std::vector<int>>();
        ConfirmDialog::Builder builder("Saved.");
        builder.setButtonText("Fine").setCallback([results](int code) { results->push_back(code); });
        if (c.autoCancel) builder.setAutoCancel();
        // The reference keeps the dialog alive once it has left the scene, which lets the parent
        // be read after the dismissal.
        engine::RefPtr<ConfirmDialog> dialog(builder.show());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getLocalZOrder(), 500);
        tick(1);
        if (c.tapOk) {
            tapNode(dialog->getOkButton());
            // The second tap lands on a dialog that is already dismissing and must not add another
            // 0 to the results.
            tapNode(dialog->getOkButton());
        } else {
            tap(engine::Vec2(5, 5));
        }
        // The code has arrived and dismissal has begun before any further tick; leaving the parent
        // is checked only after another second.
        EXPECT_EQ(*results, c.results);
        EXPECT_EQ(dialog->isDismissing(), c.dismissed);
        tick(1);
        EXPECT_EQ(dialog->getParent() == nullptr, c.dismissed);
        // The box that ignored the outside touch is still on the scene, so it is taken off by
        // hand.
        if (!c.dismissed) dialog->removeFromParent();
    }
}

TEST_F(ConfirmDialogTest, WithoutASceneShowGivesNull) {
    ConfirmDialog::Builder builder("Saved.");
    // The dialog exists inside the builder before show() is called, so a null result from show()
    // below means it was not shown, not that it could not be built.
    ASSERT_NE(builder.getDialog(), nullptr);
    // The reset takes away the running scene that the fixture set up.
    director()->reset();
    EXPECT_EQ(builder.show(), nullptr);
    EXPECT_EQ(builder.getDialog()->getParent(), nullptr);
}

class BonusDialogTest : public KitDialogsTest {};

TEST_F(BonusDialogTest, ShowsTheIconAndAmountAndClaimReportsZero) {
    auto results = std::make_shared<std::vector<int>>();
    // The icon name and the amount are passed on to the dialog by show(), and the amount comes
    // back as "+250" on its label.
    engine::RefPtr<BonusDialog> dialog(kavren::show<BonusDialog>(std::string(BonusDialog::kCoinIcon), 250));
    ASSERT_NE(dialog, nullptr);
    dialog->setCallback([results](int code) { results->push_back(code); });
    tick(1);
    engine::Node* root = dialog->getContent();
    EXPECT_EQ(root->getName(), "bonus_content");
    engine::Sprite* icon = dialog->getIconSprite();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getParent(), root);
    EXPECT_FLOAT_EQ(icon->getPositionX(), root->getContentSize().width / 2);
    EXPECT_FLOAT_EQ(icon->getPositionY(), root->getContentSize().height / 2 + 70);
    engine::Label* amount = dialog->getAmountLabel();
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->getString(), "+250");
    EXPECT_FLOAT_EQ(amount->getPositionX(), icon->getPositionX());
    // The top of the amount reaches 20 into the bottom of the icon. Bounding boxes are compared
    // because they take anchor and scale into account.
    EXPECT_NEAR(amount->getBoundingBox().getMaxY(), icon->getBoundingBox().getMinY() + 20, 0.01);

    tapId(dialog.get(), "btn_claim");
    EXPECT_EQ(*results, (std::vector<int>{0}));
    EXPECT_TRUE(dialog->isDismissing());
    tick(1);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

}  // namespace
}  // namespace kitdialogs_test
