#pragma once
// A dialog that follows the player's account: registered with the account store exactly while it
// is in the running scene (added on enter, removed on exit), so the store never calls a dialog
// that has left the screen or been destroyed. Subclasses decide in `onAccountChanged` whether the
// change closes them.
#include "Melvo/Classes/zkui/account/AccountListener.h"
#include "framework/dialog/DialogBase.h"

namespace zkui {

class AccountListenerDialog : public kavren::DialogBase, public AccountListener {
public:
    void onEnter() override;
    void onExit() override;

    bool isListening() const { return _listening; }

private:
    bool _listening = false;
};

}  // namespace zkui
