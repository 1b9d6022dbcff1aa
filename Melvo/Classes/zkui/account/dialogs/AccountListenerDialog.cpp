#include "Melvo/Classes/zkui/account/dialogs/AccountListenerDialog.h"

#include "Melvo/Classes/zkui/account/BaseAccountStore.h"

namespace zkui {

void AccountListenerDialog::onEnter() {
    kavren::DialogBase::onEnter();
    // Entering twice without an exit between must not register twice.
    if (_listening) return;
    BaseAccountStore::getInstance()->addListener(this);
    _listening = true;
}

void AccountListenerDialog::onExit() {
    if (_listening) {
        BaseAccountStore::getInstance()->removeListener(this);
        _listening = false;
    }
    kavren::DialogBase::onExit();
}

}  // namespace zkui
