#pragma once
// The player's server account: a process-wide store that registers an anonymous account on first
// need, keeps the record in the account file, binds it to a Facebook, Google or Apple identity,
// signs out (a new anonymous account follows) and deletes it. The game's subclass supplies its
// level, the cloud sync after a provider sign-in and the reset of local progress.
//
// Contract: main thread only; every callback is called exactly once, on the main thread (at once
// when the answer is already known, else from a later tick). The anonymous registration is
// single-flight: callers that ask meanwhile wait for the running request's answer, in call order.
// Registration succeeds only when the answer names a non-empty token and a non-zero id; anything
// else gives false to every waiter and stores nothing. Listeners are told of every change of
// account. The session token is never logged. The singleton is never destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Melvo/Classes/zkui/account/AccountInfo.h"
#include "Melvo/Classes/zkui/account/AccountListener.h"
#include "framework/base/ListenerList.h"

namespace zkui {

class BaseAccountStore {
public:
    enum kFailedReason : int32_t {
        kNoError = 0,
        kSignInAnonymouslyFailed = 1,
        kBindFailed = 2,
        kGameServerError = 3,
    };
    // "NoError", "SignInAnonymouslyFailed", "BindFailed", "GameServerError"; "" for others.
    static const char* failedReasonName(int reason);

    using Callback = std::function<void(bool ok)>;

    // Created on the first call by the game's maker, then init() loads the account file; null
    // while the game has installed no maker.
    static BaseAccountStore* getInstance();
    // The game's maker of its subclass, installed at start (installGameLinks).
    using Maker = BaseAccountStore* (*)();
    static void setMaker(Maker maker);

    virtual ~BaseAccountStore() = default;

    // --- the game's part ---
    virtual int getGameLevel() = 0;
    // Whether to invite a guest to sign in now, by the remote configuration "sign_in_prompt"
    // (levels separated by commas); may set the preference "zkuiSignInPromptShown".
    virtual bool isSignInPromptReady();
    // The cloud sync after a provider sign-in; `callback` may be empty.
    virtual void syncUserData(Callback callback) = 0;
    // Resets local progress (after a deletion or a sign-out chosen by the player).
    virtual void deleteUserData() = 0;
    // Called at the end of every sign-out.
    virtual void restartAfterSignOut() = 0;

    // --- the record ---
    // True without a record or when its type is anonymous.
    bool isGuest() const;
    int getAccountId() const { return _account ? _account->id : 0; }
    std::string getToken() const { return _account ? _account->token : std::string(); }
    // Null without a record.
    const AccountInfo* getAccountInfo() const { return _account.get(); }
    bool isSignInAppleSupported() const;

    // --- signing in ---
    // Makes sure a registered account exists; `callback` (may be empty) gets whether one does.
    void signInAnonymously(Callback callback);
    // Shows the loading overlay, registers when needed, then asks the Java side to sign in with
    // the provider. A provider the Java side cannot answer for fails at once.
    void signIn(AccountType type);
    void signInFaceBook() { signIn(kAccountFacebook); }
    void signInApple() { signIn(kAccountApple); }
    void signInGoogle() { signIn(kAccountGoogle); }

    // The Java side's sign-in answers; an empty identity fails without an event.
    void onFacebookRsp(const std::string& userId, const std::string& accessToken, const std::string& name,
                       const std::string& avatarUrl);
    // Only the id token is used.
    void onGoogleRsp(const std::string& first, const std::string& idToken, const std::string& third,
                     const std::string& fourth);
    void onAppleAuthRsp(const std::string& uid, const std::string& identityToken,
                        const std::string& authorizationCode, const std::string& fullName);

    // --- signing out ---
    // Clears the record, starts a new anonymous registration and tells the listeners before it
    // answers. Local progress is kept. Also what a 403 answer to the current token does.
    void signOut();
    // For a provider-bound account only: resets local progress, then signOut().
    void signOutByUser();
    // DELETE "user" behind the loading overlay; on success local progress is reset and the
    // account signed out. `callback` (may be empty) gets the request's success.
    void deleteAccount(Callback callback);

    // --- listeners (not owned; the same one may be added twice) ---
    void addListener(AccountListener* listener) { _listeners.add(listener); }
    void removeListener(AccountListener* listener) { _listeners.remove(listener); }
    void notifyChanged();
    // Hears the id of an account whose session token the server refused (a 403), before the
    // sign-out that follows.
    std::function<void(int accountId)> onSessionRejected;

    // --- the account file ---
    // A missing or undecodable file leaves no record.
    void loadData();
    // Only when a record exists.
    void saveData();

protected:
    BaseAccountStore() = default;
    bool init();

private:
    void registerAnonymously();
    void onRegisterAnswer(bool ok, const std::string& body);
    void handleSignInRsp(AccountType type, const std::string& body);
    void onSignInFailed(int reason);
    // Closes the loading overlay and shows the sign-in result dialog.
    void finishSignIn(bool success);
    void bind(const std::string& path, const nlohmann::json& body, AccountType type, const char* logName);

    bool _registering = false;
    std::vector<Callback> _pendingCallbacks;
    std::unique_ptr<AccountInfo> _account;
    AccountType _pendingType = kAccountAnonymous;
    kavren::ListenerList<AccountListener> _listeners;
};

}  // namespace zkui
