/*
 * Connects the account kit to the game's progress in UserData. A sync runs as a chain of requests,
 * each started from the previous answer.
 */
#include "Classes/AccountStore.h"

#include <utility>

#include "Classes/UserData.h"
#include "framework/base/Json.h"
#include "framework/net/NetworkUtils.h"

void AccountStore::installMaker() { setMaker(&make); }

AccountStore* AccountStore::shared() {
    // The maker has to be set before getInstance() creates the object, because the cast below
    // relies on its being an AccountStore.
    installMaker();
    return static_cast<AccountStore*>(getInstance());
}

int AccountStore::getGameLevel() { return UserData::shared()->getCurrentLevel(); }

void AccountStore::syncUserData(Callback callback) {
    if (isGuest()) {
        if (callback) callback(false);
        return;
    }
    kavren::NetworkUtils::GET("accountData/v2", [callback = std::move(callback)](bool ok, const std::string& body) {
        UserData* progress = UserData::shared();
        if (ok) {
            nlohmann::json answer = kavren::parseJson(body);
            if (answer.is_object() && answer.contains("payload")) {
                progress->mergeCommonData(answer["payload"]);
                // Pushed after the merge, so the server receives the combined progress.
                progress->syncCommonDataToServer(nullptr);
            }
        }
        // Runs even if the first pull failed; that failure does not reach the callback.
        progress->syncAchievementDataFromServer([callback](bool pulled) {
            UserData::shared()->syncAchievementDataToServer(nullptr);
            if (callback) callback(pulled);
        });
    });
}

void AccountStore::deleteUserData() { UserData::shared()->clearData(); }
