/*
 * Asks the player to confirm a sign-out, starts it through the account store, and closes on the
 * account change that follows rather than on the tap.
 */
#include "Melvo/Classes/zkui/account/dialogs/SignOutDialog.h"

#include "Melvo/Classes/zkui/account/BaseAccountStore.h"
#include "Melvo/Classes/zkui/account/dialogs/DialogLayout.h"

namespace zkui {

void SignOutDialog::makeContent() {
    _content = makeDialogLayout(kLayout, nlohmann::json::object());
    onButtonClick(_content, "btn_later", [this] { dismiss(); });
    // The dialog stays until the store reports the sign-out.
    onButtonClick(_content, "btn_sign_out", [] { BaseAccountStore::getInstance()->signOutByUser(); });
}

void SignOutDialog::onAccountChanged() {
    // Still signed in means another kind of change.
    if (BaseAccountStore::getInstance()->isGuest()) dismiss();
}

}  // namespace zkui
