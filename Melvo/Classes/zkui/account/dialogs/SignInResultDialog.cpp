/*
 * Shows the outcome of an account action with the layout that matches its result.
 */
#include "Melvo/Classes/zkui/account/dialogs/SignInResultDialog.h"

#include "Melvo/Classes/zkui/account/dialogs/DialogLayout.h"

namespace zkui {

bool SignInResultDialog::init(int result) {
    // Set before the base init, so getLayoutFile never chooses by the default.
    _result = result;
    return DialogBase::init(0);
}

void SignInResultDialog::makeContent() {
    _content = makeDialogLayout(getLayoutFile(), nlohmann::json::object());
    onButtonClick(_content, "btn_ok", [this] { dismiss(); });
}

}  // namespace zkui
