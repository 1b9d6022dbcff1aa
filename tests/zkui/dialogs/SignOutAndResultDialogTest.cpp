// The sign-out confirmation and the outcome notice.
#include <string>
#include <vector>

#include "Melvo/Classes/zkui/account/dialogs/SignInResultDialog.h"
#include "Melvo/Classes/zkui/account/dialogs/SignOutDialog.h"
#include "tests/zkui/dialogs/DialogsFixture.h"

namespace dialogs_test {
namespace {

using zkui::SignInResultDialog;
using zkui::SignOutDialog;

class ResultDialogTest : public DialogsTest {};

// Only 0 counts as success. Every other value in the table, including the unknown 7 and -1, falls
// back to the failure layout, while getResult still returns the number that was passed in.
TEST_F(ResultDialogTest, TheResultPicksTheLayoutAndOkDismisses) {
    struct Case {
        int result;
        const char* layout;
        const char* contentId;
    };
    const Case cases[] = {
        {0, SignInResultDialog::kSuccessLayout, "sign_success_content"},
        {1, SignInResultDialog::kFailureLayout, "sign_fail_content"},
        {7, SignInResultDialog::kFailureLayout, "sign_fail_content"},
        {-1, SignInResultDialog::kFailureLayout, "sign_fail_content"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // Holds the dialog past its removal. Each pass closes its dialog and lets it leave before
        // the next one is shown, so btn_ok is tapped on one dialog at a time.
        engine::RefPtr<SignInResultDialog> dialog(showSettled<SignInResultDialog>(c.result));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getResult(), c.result);
        EXPECT_STREQ(dialog->getLayoutFile(), c.layout);
        ASSERT_NE(dialog->getContent(), nullptr);
        // The content's name comes from the loaded layout, so this proves that the chosen file was
        // really used and not just reported.
        EXPECT_EQ(dialog->getContent()->getName(), c.contentId);
        tapId(dialog.get(), "btn_ok");
        EXPECT_TRUE(dialog->isDismissing());
        tick(1);
        EXPECT_EQ(dialog->getParent(), nullptr);
    }
}

class SignOutDialogTest : public DialogsTest {};

TEST_F(SignOutDialogTest, SigningOutClosesTheDialogOnceTheAccountIsAGuest) {
    startBound(zkui::kAccountGoogle);
    engine::RefPtr<SignOutDialog> dialog(showSettled<SignOutDialog>());
    ASSERT_NE(dialog, nullptr);
    tapId(dialog.get(), "btn_sign_out");
    // The account becomes a guest during the tap itself. The dialog therefore starts closing at
    // once and does not wait for the new registration's reply.
    EXPECT_TRUE(store()->isGuest());
    EXPECT_EQ(javaCallCount("signOutGoogle"), 1u);
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"Sign_out_click"}));
    EXPECT_TRUE(dialog->isDismissing());
    waitIdle();  // the new anonymous registration
    tick(1);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_FALSE(dialog->isListening());
    // Read only after waitIdle, because the token arrives with the registration's reply.
    EXPECT_EQ(store()->getToken(), "tok-42");
}

TEST_F(SignOutDialogTest, StaysOpenWhileTheAccountIsStillBound) {
    startBound(zkui::kAccountFacebook);
    SignOutDialog* dialog = showSettled<SignOutDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isListening());
    // The mirror of the sign-in dialog: a notice closes this one only if the account has become a
    // guest, and here it is still bound.
    store()->notifyChanged();
    EXPECT_FALSE(dialog->isDismissing());
}

TEST_F(SignOutDialogTest, LaterDismissesAndSignsNothingOut) {
    startBound(zkui::kAccountGoogle);
    engine::RefPtr<SignOutDialog> dialog(showSettled<SignOutDialog>());
    ASSERT_NE(dialog, nullptr);
    tapId(dialog.get(), "btn_later");
    EXPECT_TRUE(dialog->isDismissing());
    tick(1);
    EXPECT_EQ(dialog->getParent(), nullptr);
    // Checked after the closing animation, so a sign-out started late by the dismissal would be
    // caught as well.
    EXPECT_FALSE(store()->isGuest());
    EXPECT_EQ(javaCallCount("signOutGoogle"), 0u);
    EXPECT_TRUE(eventNames().empty());
}

}  // namespace
}  // namespace dialogs_test
