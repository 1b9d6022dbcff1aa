#pragma once
// Told of every change of the player's account (sign-in, sign-out, deletion, a 403 answer), on
// the main thread. Register with BaseAccountStore::addListener; a listener must remove itself
// before it is destroyed.
namespace zkui {

class AccountListener {
public:
    virtual ~AccountListener() = default;
    virtual void onAccountChanged() = 0;
};

}  // namespace zkui
