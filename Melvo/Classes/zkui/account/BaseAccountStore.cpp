/*
 * Runs the account through registration, provider binding, sign-out and deletion, with the record
 * in memory as the shared state and the account file as its copy. A provider sign-in first makes
 * sure an anonymous account exists, then asks the Java side for an identity; the answer comes back
 * through one of the Rsp methods, is posted by bind and ends in handleSignInRsp or a failure
 * dialog. Signing out empties the record instead of dropping it, and the empty token is what makes
 * the next signInAnonymously register again.
 */
#include "Melvo/Classes/zkui/account/BaseAccountStore.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "Melvo/Classes/zkui/account/dialogs/SignInResultDialog.h"
#include "Melvo/Classes/zkui/data/CommonSettings.h"
#include "bridge/Melvo.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/GameLinks.h"
#include "framework/base/Json.h"
#include "framework/base/Kavren.h"
#include "framework/base/Strings.h"
#include "framework/neighbours/UserInfoTracker.h"
#include "framework/net/NetworkUtils.h"
#include "framework/widget/LoadingLayer.h"

namespace zkui {

namespace {

using engine::LogLevel;
using kavren::exp::LoadingLayer;

void sendTypeEvent(const char* name, int type) { kavren::sendEvent(name, {{"type", accountTypeName(type)}}); }

void showResultDialog(bool success) {
    kavren::show<SignInResultDialog>(int(success ? SignInResultDialog::kSuccess : SignInResultDialog::kFailure));
}

}  // namespace

const char* BaseAccountStore::failedReasonName(int reason) {
    switch (reason) {
        case kNoError: return "NoError";
        case kSignInAnonymouslyFailed: return "SignInAnonymouslyFailed";
        case kBindFailed: return "BindFailed";
        case kGameServerError: return "GameServerError";
        default: return "";
    }
}

namespace {

BaseAccountStore::Maker gMaker = nullptr;

}  // namespace

void BaseAccountStore::setMaker(Maker maker) { gMaker = maker; }

BaseAccountStore* BaseAccountStore::getInstance() {
    static BaseAccountStore* instance = nullptr;
    // Without a maker the call returns null and leaves nothing behind, so a later call can still
    // create the store. The pointer is set before init runs, so a nested getInstance gets this
    // same object.
    if (!instance && gMaker) {
        instance = gMaker();
        instance->init();
    }
    return instance;
}

bool BaseAccountStore::init() {
    loadData();
    // The first hook supplies the current token, the second handles a refused session. The store
    // can be captured directly because it lives as long as the process.
    kavren::NetworkUtils::setSessionHooks({
        [this] { return getToken(); },
        [this] {
            // Reported before signOut, which clears the record and with it the id: afterwards
            // getAccountId would give 0.
            if (onSessionRejected) onSessionRejected(getAccountId());
            signOut();
        },
    });
    return true;
}

// A signed-out record counts as guest too, since clearing it sets the type back to anonymous.
bool BaseAccountStore::isGuest() const { return !_account || _account->type == kAccountAnonymous; }

bool BaseAccountStore::isSignInAppleSupported() const {
    return melvo::isSignInSupported(melvo::kSocialPlatform::kApple);
}

// --- signing in ---

void BaseAccountStore::signInAnonymously(Callback callback) {
    // A record alone is not enough: after a sign-out it is still there with an empty token and has
    // to be registered anew.
    if (_account && !_account->token.empty()) {
        if (callback) callback(true);
        return;
    }
    // Queued before the check for a running request, so that a caller arriving in the middle of
    // one is answered along with the rest. An empty callback is queued as well and skipped when
    // the answers go out.
    _pendingCallbacks.push_back(std::move(callback));
    if (_registering) return;
    registerAnonymously();
}

void BaseAccountStore::registerAnonymously() {
    _registering = true;
    nlohmann::json body = {
        {"package_name", melvo::getPackage()}, {"country", melvo::getCountry()}, {"timezone", melvo::getTimeZone()},
        {"os", melvo::getOsVersion()},         {"model", melvo::getModel()},     {"adid", melvo::getAdjustId()},
    };
    kavren::NetworkUtils::POST("user/register", body,
                               [this](bool ok, const std::string& answer) { onRegisterAnswer(ok, answer); });
}

void BaseAccountStore::onRegisterAnswer(bool ok, const std::string& body) {
    bool registered = false;
    if (ok) {
        // Parsed into a separate record, so an unusable answer leaves the current account
        // untouched.
        AccountInfo fresh;
        fresh.readFrom(kavren::parseJson(body));
        // Without both the account is unusable: no request could carry it, so nothing is kept.
        registered = !fresh.token.empty() && fresh.id != 0;
        if (registered) {
            _account = std::make_unique<AccountInfo>(std::move(fresh));
            saveData();
            kavren::UserInfoTracker::onUserInfoChanged();
        } else {
            engine::logf(LogLevel::Warn, "register: answer without an account (%zu bytes)", body.size());
        }
    }
    // Cleared before the callbacks run: after a failure, one that calls signInAnonymously again
    // must be able to start a new request instead of waiting for the finished one.
    _registering = false;
    // Handed over first: a callback that asks again starts a fresh list and cannot disturb this one.
    std::vector<Callback> waiting;
    waiting.swap(_pendingCallbacks);
    for (const Callback& callback : waiting) {
        if (callback) callback(registered);
    }
}

void BaseAccountStore::signIn(AccountType type) {
    // Remembered for the failure event, because onSignInFailed is given only a reason.
    _pendingType = type;
    sendTypeEvent("Sign_in_click", type);
    LoadingLayer::show("", 0.0f);
    const int platform = socialPlatformOf(type);
    // The Java side answers only these two; for any other the overlay would never close.
    if (platform != melvo::kSocialPlatform::kFacebook && platform != melvo::kSocialPlatform::kGoogle) {
        engine::logf(LogLevel::Warn, "signIn: provider %d cannot sign in here", static_cast<int>(type));
        onSignInFailed(kBindFailed);
        return;
    }
    signInAnonymously([this, platform](bool ok) {
        if (!ok) {
            onSignInFailed(kSignInAnonymouslyFailed);
            return;
        }
        melvo::signIn(platform);
    });
}

void BaseAccountStore::onFacebookRsp(const std::string& userId, const std::string& accessToken,
                                     const std::string& name, const std::string& avatarUrl) {
    if (userId.empty() || accessToken.empty()) {
        finishSignIn(false);
        return;
    }
    bind("user/bindFacebook", {{"uid", userId}, {"name", name}, {"avatar", avatarUrl}, {"accessToken", accessToken}},
         kAccountFacebook, "bindFacebook");
}

void BaseAccountStore::onGoogleRsp(const std::string&, const std::string& idToken, const std::string&,
                                   const std::string&) {
    if (idToken.empty()) {
        finishSignIn(false);
        return;
    }
    bind("user/bindGoogle", {{"idToken", idToken}}, kAccountGoogle, "bindGoogle");
}

void BaseAccountStore::onAppleAuthRsp(const std::string& uid, const std::string& identityToken,
                                      const std::string& authorizationCode, const std::string& fullName) {
    bind("user/bindApple",
         {{"uid", uid}, {"fullName", fullName}, {"identityToken", identityToken}, {"authorizationCode", authorizationCode}},
         kAccountApple, "bindApple");
}

void BaseAccountStore::bind(const std::string& path, const nlohmann::json& body, AccountType type,
                            const char* logName) {
    // logName is captured as a bare pointer and read when the answer arrives, so it must outlive
    // the request; the callers pass string literals.
    kavren::NetworkUtils::POST(path, body, [this, type, logName](bool ok, const std::string& answer) {
        // The answer may carry tokens: only its outcome and size are logged.
        engine::logf(LogLevel::Info, "%s: ok=%d, %zu bytes", logName, ok ? 1 : 0, answer.size());
        if (ok) {
            handleSignInRsp(type, answer);
        } else {
            onSignInFailed(kBindFailed);
        }
    });
}

void BaseAccountStore::handleSignInRsp(AccountType type, const std::string& body) {
    // Only the syntax is checked. Nothing is read out of the answer, so any well-formed JSON
    // passes.
    if (!nlohmann::json::accept(body)) {
        engine::log(LogLevel::Warn, "Got wrong rsp from server");
        onSignInFailed(kGameServerError);
        return;
    }
    // A bind names the registered account; with no record there is nothing it could belong to.
    if (!_account) {
        engine::log(LogLevel::Warn, "bind answer without an account record");
        onSignInFailed(kGameServerError);
        return;
    }
    // Binding changes the type and the time only; id and token stay those of the registered
    // account.
    _account->type = type;
    _account->ts = static_cast<int64_t>(engine::Clock::systemSeconds());
    saveData();
    // The record is saved before the sync starts, and the sync's result is ignored: the overlay
    // closes and the success dialog appears either way.
    syncUserData([this, type](bool) {
        LoadingLayer::dismiss();
        notifyChanged();
        showResultDialog(true);
        sendTypeEvent("Sign_in_success", type);
    });
}

void BaseAccountStore::onSignInFailed(int reason) {
    finishSignIn(false);
    if (reason >= kSignInAnonymouslyFailed) {
        kavren::sendEvent("Sign_in_failed", {{"type", accountTypeName(_pendingType)}, {"reason", failedReasonName(reason)}});
    }
}

void BaseAccountStore::finishSignIn(bool success) {
    LoadingLayer::dismiss();
    showResultDialog(success);
}

// --- signing out ---

void BaseAccountStore::signOut() {
    if (_account) {
        // The provider has to be signed out before the clear, which resets the type that selects
        // it.
        if (_account->type == kAccountFacebook) melvo::signOut(melvo::kSocialPlatform::kFacebook);
        else if (_account->type == kAccountGoogle) melvo::signOut(melvo::kSocialPlatform::kGoogle);
        // The emptied record stays in place, so saveData still writes and the old token is
        // replaced in the file. Dropping the record would make saveData do nothing and leave that
        // token on disk.
        _account->clear();
        saveData();
    }
    // Listeners are told after the registration has been requested; until its answer arrives they
    // see a guest with id 0 and no token.
    signInAnonymously(nullptr);
    notifyChanged();
    restartAfterSignOut();
}

void BaseAccountStore::signOutByUser() {
    if (isGuest()) return;
    kavren::sendEvent("Sign_out_click");
    // Progress is reset first because signOut ends with restartAfterSignOut, which should find it
    // already cleared.
    deleteUserData();
    signOut();
}

void BaseAccountStore::deleteAccount(Callback callback) {
    kavren::sendEvent("Delete_account_click");
    LoadingLayer::show("", 0.0f);
    kavren::NetworkUtils::DELETE("user", [this, callback = std::move(callback)](bool ok, const std::string&) {
        LoadingLayer::dismiss();
        if (ok) {
            deleteUserData();
            signOut();
        }
        // Runs last, after the sign-out and restart on success, so the callback must not rely on
        // anything the restart may have torn down.
        if (callback) callback(ok);
    });
}

void BaseAccountStore::notifyChanged() {
    _listeners.notify([](AccountListener* listener) { listener->onAccountChanged(); });
}

// --- the sign-in prompt ---

bool BaseAccountStore::isSignInPromptReady() {
    if (!isGuest()) return false;
    std::vector<int> levels;
    kavren::parseInts(melvo::getStringConfig("sign_in_prompt"), ',', std::back_inserter(levels));
    const int level = getGameLevel();
    // With "5,10,20", level 10 matches and prompts, level 12 does not, and level 25 prompts once
    // through the check below. An exact match ignores the preference, so it prompts on every call
    // at that level.
    if (std::find(levels.begin(), levels.end(), level) != levels.end()) {
        CommonSettings::set(CommonSettings::kSignInPromptShown, true);
        return true;
    }
    // Catches up a player already past the list who has not been prompted yet. The last entry is
    // taken as the highest, so the levels must be listed in ascending order.
    if (!levels.empty() && levels.back() < level && !CommonSettings::getBool(CommonSettings::kSignInPromptShown, false)) {
        CommonSettings::set(CommonSettings::kSignInPromptShown, true);
        return true;
    }
    return false;
}

// --- the account file ---

void BaseAccountStore::loadData() {
    _account.reset();
    const std::string path = getAccountFile();
    if (!engine::FileUtils::getInstance()->isFileExist(path)) return;
    engine::Data data = engine::FileUtils::getInstance()->getDataFromFile(path);
    const uint8_t* bytes = data.getBytes();
    // Strict parsing rejects trailing bytes, and with exceptions off a broken file gives a
    // discarded value, which fails the object check below.
    nlohmann::json decoded = nlohmann::json::from_msgpack(bytes, bytes + data.getSize(), true, false);
    if (!decoded.is_object()) {
        engine::log(LogLevel::Warn, "failed to parse account file");
        return;
    }
    _account = std::make_unique<AccountInfo>();
    _account->readFrom(decoded);
}

void BaseAccountStore::saveData() {
    // Owner-only from the first byte: the file holds the session token.
    if (_account)
        kavren::writeMsgPackFile(getAccountFile(), _account->toJson(), engine::FileUtils::Access::OwnerOnly);
}

}  // namespace zkui
