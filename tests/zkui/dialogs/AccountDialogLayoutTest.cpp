// Every account dialog builds its content from its kit layout, with the ids it looks up, and
// stands on the running scene at the dialogs' z order.
#include <functional>
#include <ostream>
#include <vector>

#include "Melvo/Classes/zkui/account/dialogs/DeleteAccountDialog.h"
#include "Melvo/Classes/zkui/account/dialogs/SignInDialog.h"
#include "Melvo/Classes/zkui/account/dialogs/SignInPromptDialog.h"
#include "Melvo/Classes/zkui/account/dialogs/SignInResultDialog.h"
#include "Melvo/Classes/zkui/account/dialogs/SignOutDialog.h"
#include "engine/label/Label.h"
#include "framework/layout/Align.h"
#include "framework/widget/FlatButton.h"
#include "tests/zkui/dialogs/DialogsFixture.h"

namespace dialogs_test {
namespace {

// One dialog and what its content must contain. The ids are those of the layout, so renaming one
// there means changing it here as well.
struct LayoutCase {
    const char* name;
    // A function and not a dialog, because the table is built before any test runs, when the
    // fixture has no scene ready. The dialog is made when the test body calls it.
    std::function<kavren::DialogBase*()> show;
    const char* contentId;
    std::vector<const char*> buttonIds;
    std::vector<const char*> labelIds;
    friend std::ostream& operator<<(std::ostream& out, const LayoutCase& c) { return out << c.name; }
};

// The sign-in result has one layout for code 0 and another for code 1. Both steps of the deletion
// share a single layout and are listed twice, so that each is built at least once.
const LayoutCase kLayoutCases[] = {
    {"SignIn", [] { return kavren::show<zkui::SignInDialog>(); }, "sign_in_content",
     {"btn_close", "btn_google", "btn_facebook"}, {"label_title", "label_desc"}},
    {"SignInPrompt", [] { return kavren::show<zkui::SignInPromptDialog>(); }, "sign_in_prompt_content",
     {"btn_close", "btn_sign"}, {"label_title", "label_desc"}},
    {"SignInSuccess", [] { return kavren::show<zkui::SignInResultDialog>(0); }, "sign_success_content", {"btn_ok"},
     {"label_title"}},
    {"SignInFailure", [] { return kavren::show<zkui::SignInResultDialog>(1); }, "sign_fail_content", {"btn_ok"},
     {"label_title"}},
    {"SignOut", [] { return kavren::show<zkui::SignOutDialog>(); }, "sign_out_content",
     {"btn_later", "btn_sign_out"}, {"label_title", "label_desc"}},
    {"DeleteFirst", [] { return kavren::show<zkui::DeleteAccountDialog>(0); }, "delete_account_content",
     {"btn_yes", "btn_cancel"}, {"label_delete_title", "label_delete_desc"}},
    {"DeleteLast", [] { return kavren::show<zkui::DeleteAccountDialog>(2); }, "delete_account_content",
     {"btn_yes", "btn_cancel"}, {"label_delete_title", "label_delete_desc"}},
};

// Combines the dialogs fixture with one row of the table, so each dialog gets a test and a scene
// of its own.
class AccountDialogLayoutTest : public DialogsTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(AccountDialogLayoutTest, BuildsItsLayoutWithEveryIdAndShowsItOnTheScene) {
    const LayoutCase& c = GetParam();
    kavren::DialogBase* dialog = c.show();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), scene());
    EXPECT_EQ(dialog->getLocalZOrder(), kavren::kDialogZOrder);
    engine::Node* content = dialog->getContent();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->getName(), c.contentId);
    EXPECT_EQ(content->getParent(), dialog);
    EXPECT_EQ(content->getPosition(), kavren::getCenter(nullptr));
    for (const char* id : c.buttonIds) {
        auto* button = kavren::findChildById<kavren::FlatButton>(content, id);
        // Ends the test at the first missing button, as the lines below use the pointer. The id is
        // added to the message because the loop would otherwise hide which one failed.
        ASSERT_NE(button, nullptr) << id;
        // Inside the dialog's panel, where the player can reach it.
        const engine::Rect box = button->getBoundingBox();
        const engine::Size& panel = content->getContentSize();
        // A button may touch the panel's edge but not cross it. With a panel 600 wide, a box
        // ending at 600 passes and one ending at 601 fails.
        EXPECT_GE(box.getMinX(), 0) << id;
        EXPECT_GE(box.getMinY(), 0) << id;
        EXPECT_LE(box.getMaxX(), panel.width) << id;
        EXPECT_LE(box.getMaxY(), panel.height) << id;
    }
    for (const char* id : c.labelIds) {
        auto* label = kavren::findChildById<engine::Label>(content, id);
        ASSERT_NE(label, nullptr) << id;
        // A text from the tables, not a key left untranslated.
        EXPECT_FALSE(label->getString().empty()) << id;
        // Text keys such as MELVO_YES contain underscores, so one in the label means that the key
        // itself is shown. A real text in these dialogs therefore must not contain an underscore.
        EXPECT_EQ(label->getString().find('_'), std::string::npos) << id << ": " << label->getString();
    }
}

// The generator turns the name of a row into the suffix of the test's name. GoogleTest accepts
// only letters, digits and underscores there and wants each name once, so a new row needs a unique
// name without spaces.
INSTANTIATE_TEST_SUITE_P(Dialogs, AccountDialogLayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dialogs_test
