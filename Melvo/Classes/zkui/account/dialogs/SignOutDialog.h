#pragma once
// The sign-out confirmation: "btn_later" closes it; "btn_sign_out" asks the account store to sign
// out at the player's request, and the dialog closes once the store reports that the account is
// a guest (an account change of any other kind leaves it open). Opened with
// `kavren::show<zkui::SignOutDialog>()` (no enter delay). Main thread only.
#include <string>

#include "Melvo/Classes/zkui/account/dialogs/AccountListenerDialog.h"

namespace zkui {

class SignOutDialog : public AccountListenerDialog {
public:
    static constexpr const char* kLayout = "zkui/layout/dialog/sign_out_dialog.xml";

    std::string getDescription() const override { return "SignOutDialog"; }

    void makeContent() override;
    void onAccountChanged() override;
};

}  // namespace zkui
