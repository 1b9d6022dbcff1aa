#pragma once
// The game's account store: the kit's store with the game's level (the player's current level),
// the cloud sync after a provider sign-in (pull "accountData/v2", merge, push back, then the
// achievement groups) and the reset of local progress. The same object as
// zkui::BaseAccountStore::getInstance(). Main thread only.
#include "Melvo/Classes/zkui/account/BaseAccountStore.h"

class AccountStore : public zkui::BaseAccountStore {
public:
    static AccountStore* shared();
    // Makes the kit's getInstance() create this class.
    static void installMaker();

    int getGameLevel() override;
    // A guest gets false at once; otherwise the callback gets the achievement pull's success.
    void syncUserData(Callback callback) override;
    void deleteUserData() override;
    void restartAfterSignOut() override {}

private:
    AccountStore() = default;
    static zkui::BaseAccountStore* make() { return new AccountStore(); }
};
