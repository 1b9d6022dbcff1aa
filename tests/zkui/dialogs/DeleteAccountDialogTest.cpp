// The two-step deletion confirmation.
#include <string>
#include <vector>

#include "Melvo/Classes/zkui/account/dialogs/DeleteAccountDialog.h"
#include "Melvo/Classes/zkui/account/dialogs/SignInResultDialog.h"
#include "engine/label/Label.h"
#include "framework/widget/FlatButton.h"
#include "tests/zkui/dialogs/DialogsFixture.h"

namespace dialogs_test {
namespace {

using zkui::DeleteAccountDialog;

class DeleteAccountDialogTest : public DialogsTest {
protected:
    // The deletion dialogs standing on the scene at the time of the call; take a new list after
    // each tick that may remove or add one.
    std::vector<DeleteAccountDialog*> steps() const { return dialogsOnScene<DeleteAccountDialog>(); }
};

TEST_F(DeleteAccountDialogTest, EachStepHasItsTextsAndRoomForThem) {
    struct Case {
        int step;
        const char* titleKey;
        const char* textKey;
    };
    // The two steps differ only in their texts: DESC1 and DESC2 are title and body of the first,
    // DESC3 and DESC4 of the last.
    const Case cases[] = {
        {DeleteAccountDialog::kFirstConfirm, "MELVO_DELETE_ACCOUNT_DESC1", "MELVO_DELETE_ACCOUNT_DESC2"},
        {DeleteAccountDialog::kLastConfirm, "MELVO_DELETE_ACCOUNT_DESC3", "MELVO_DELETE_ACCOUNT_DESC4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        DeleteAccountDialog* dialog = showSettled<DeleteAccountDialog>(c.step);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getDeleteProcess(), c.step);
        EXPECT_EQ(dialog->getDeleteTitle(), kavren::L_STR(c.titleKey));
        EXPECT_EQ(dialog->getDeleteContext(), kavren::L_STR(c.textKey));
        engine::Label* title = dialog->getTitleLabel();
        engine::Label* text = dialog->getTextLabel();
        ASSERT_NE(title, nullptr);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(title->getString(), dialog->getDeleteTitle());
        EXPECT_EQ(text->getString(), dialog->getDeleteContext());
        EXPECT_EQ(title->getTextColor(), engine::Color4B(51, 51, 51, 255));
        EXPECT_EQ(text->getTextColor(), engine::Color4B(102, 102, 102, 255));
        // The width is fixed, so a longer translation makes the label taller instead of wider, and
        // the height of the dialog has to follow it.
        EXPECT_FLOAT_EQ(title->getWidth(), 555);
        EXPECT_FLOAT_EQ(text->getWidth(), 555);

        engine::Node* content = dialog->getContent();
        const float h = content->getContentSize().height;
        // 509 is the part of the height that does not depend on the texts. Seen from the top, the
        // title starts at 66 and the text 52 below the title's end: with a title 40 high that is
        // 66 + 40 + 52 = 158.
        EXPECT_FLOAT_EQ(h, heightOf(title) + heightOf(text) + 509);
        EXPECT_FLOAT_EQ(topOf(title), h - 66);
        EXPECT_FLOAT_EQ(topOf(text), h - 66 - 52 - heightOf(title));
        EXPECT_FLOAT_EQ(title->getPositionX(), content->getContentSize().width / 2);
        auto* yes = kavren::findChildById<kavren::FlatButton>(content, "btn_yes");
        ASSERT_NE(yes, nullptr);
        EXPECT_EQ(yes->getText(), kavren::L_STR("MELVO_YES"));
        EXPECT_TRUE(dialog->isDismissOnTouchOutside());
    }
}

TEST(DeleteAccountDialogParams, HeightAndYesTitle) {
    // 40 + 120.5 + 509 = 669.5. The layout takes its height as text, written with six decimals.
    EXPECT_EQ(DeleteAccountDialog::layoutParams(40, 120.5f),
              (json{{"height", "669.500000"}, {"yes_title", kavren::L_STR("MELVO_YES")}}));
}

TEST_F(DeleteAccountDialogTest, AnUnknownStepMakesNoDialog) {
    // The valid steps are 0 and 2, so 1 lies between them and 3 and -1 lie just outside. The check
    // after the loop makes sure that no half-made dialog stays on the scene.
    for (int step : {1, 3, -1}) {
        EXPECT_EQ(kavren::show<DeleteAccountDialog>(step), nullptr) << step;
    }
    EXPECT_TRUE(steps().empty());
}

TEST_F(DeleteAccountDialogTest, TheFirstStepClosesOnATouchOutsideOnly) {
    DeleteAccountDialog* dialog = showSettled<DeleteAccountDialog>(0);
    ASSERT_NE(dialog, nullptr);
    engine::Node* content = dialog->getContent();
    // A point inside the panel, 20 above the middle of its lower edge, converted because tap works
    // in world coordinates. It must not close the dialog; the second tap, near the corner of the
    // screen, must.
    tap(content->convertToWorldSpace(engine::Vec2(content->getContentSize().width / 2, 20)));
    EXPECT_FALSE(dialog->isDismissing());
    tap(engine::Vec2(5, 5));
    EXPECT_TRUE(dialog->isDismissing());
}

TEST_F(DeleteAccountDialogTest, YesOnTheFirstStepReplacesItByTheLastAndCancelCloses) {
    // The reference keeps the dialog alive after it leaves the scene, so that its missing parent
    // can still be checked below.
    engine::RefPtr<DeleteAccountDialog> first(showSettled<DeleteAccountDialog>(0));
    ASSERT_NE(first, nullptr);
    tapId(first.get(), "btn_yes");
    EXPECT_TRUE(first->isDismissing());
    tick(1);
    EXPECT_EQ(first->getParent(), nullptr);
    auto shown = steps();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getDeleteProcess(), DeleteAccountDialog::kLastConfirm);
    // Yes on the first step only leads to the second; nothing is sent to the server yet. Cancel
    // must not send anything either, which the last check of the test covers.
    EXPECT_TRUE(requestLines().empty());

    tapId(shown[0], "btn_cancel");
    EXPECT_TRUE(shown[0]->isDismissing());
    tick(1);
    EXPECT_TRUE(steps().empty());
    EXPECT_TRUE(requestLines().empty());
}

TEST_F(DeleteAccountDialogTest, AFailedDeletionShowsTheFailureOverTheLastStep) {
    startBound(zkui::kAccountGoogle);
    // The server answers the deletion with status 500, so the request goes out and comes back as a
    // failure.
    apiServer().route("DELETE", api("user"), Reply::json("{}", 500));
    DeleteAccountDialog* last = showSettled<DeleteAccountDialog>(2);
    ASSERT_NE(last, nullptr);
    tapId(last, "btn_yes");
    // Checked before waitIdle, while the request is still open; once the answer is in, the loading
    // display has to be gone again.
    EXPECT_TRUE(loadingShown());
    waitIdle();
    tick(1);
    EXPECT_EQ(requestLines(), (std::vector<std::string>{"DELETE /api/user"}));
    EXPECT_EQ(shownResults(), (std::vector<int>{zkui::SignInResultDialog::kFailure}));
    ASSERT_EQ(steps().size(), 1u);
    // A failure changes nothing for the player: the last step stays open under the notice, and the
    // account is still bound with its old token.
    EXPECT_FALSE(last->isDismissing());
    EXPECT_FALSE(loadingShown());
    EXPECT_FALSE(store()->isGuest());
    EXPECT_EQ(store()->getToken(), "tok-7");
}

TEST_F(DeleteAccountDialogTest, ADeletionThatWorksSignsOutWithoutAFailureNotice) {
    startBound(zkui::kAccountGoogle);
    apiServer().route("DELETE", api("user"), Reply::json("{}"));
    DeleteAccountDialog* last = showSettled<DeleteAccountDialog>(2);
    ASSERT_NE(last, nullptr);
    tapId(last, "btn_yes");
    waitIdle();
    tick(1);
    // Only the first event is compared, so the click has to be reported before whatever the
    // deletion and the new sign-in send.
    EXPECT_EQ(eventNames().front(), "Delete_account_click");
    EXPECT_TRUE(shownResults().empty());
    EXPECT_TRUE(store()->isGuest());
    EXPECT_EQ(store()->getToken(), "tok-42");  // the new anonymous account
}

}  // namespace
}  // namespace dialogs_test
