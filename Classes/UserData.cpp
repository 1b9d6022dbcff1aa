#include "Classes/UserData.h"

#include <utility>

#include "Classes/AccountStore.h"
#include "Classes/GameProps.h"
#include "Classes/Settings.h"
#include "Melvo/Classes/zkui/data/DataStores.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "framework/base/Json.h"
#include "framework/net/NetworkUtils.h"
#include "framework/storage/UserProperty.h"

namespace {

constexpr const char* kCommonDataPath = "accountData/v2";
constexpr const char* kAchievementPath = "accountData/achievement";

// The game's coin store: the default one, set up when the app has not done it yet.
zkui::PropStore* coinStore() {
    zkui::PropStore* store = zkui::DataStores::getDefault()->getPropStore();
    return store ? store : setUpDefaultPropStore();
}

bool isGuest() { return AccountStore::shared()->isGuest(); }

void ignoreAnswer(bool, const std::string&) {}

}  // namespace

UserData* UserData::shared() {
    static UserData* instance = new UserData();
    return instance;
}

int UserData::getCurrentLevel() const { return kavren::UserProperty::shared()->getInt(kLevelKey); }

void UserData::setCurrentLevel(int level, bool push) {
    kavren::UserProperty::shared()->set(kLevelKey, level);
    if (push) syncCommonDataToServer({{kLevelKey, level}});
}

void UserData::clearData() {
    coinStore()->sync(zkui::kPropTypeCoin, kInitialCoins);
    setCurrentLevel(0, false);
    kavren::UserProperty::shared()->set(kStageKey, 0);
    Settings::clear();
}

void UserData::mergeCommonData(const nlohmann::json& payload) {
    if (payload.is_null()) return;
    const int level = kavren::opt<int>(payload, kLevelKey, -1);
    if (level > getCurrentLevel()) setCurrentLevel(level, true);
    const int coins = kavren::opt<int>(payload, zkui::kPropTypeCoin, -1);
    if (coins > coinStore()->get(zkui::kPropTypeCoin)) coinStore()->sync(zkui::kPropTypeCoin, coins);
}

void UserData::syncCommonDataToServer(const nlohmann::json& value) {
    if (isGuest()) return;
    nlohmann::json body = value;
    if (body.is_null())
        body = {{kLevelKey, getCurrentLevel()}, {zkui::kPropTypeCoin, coinStore()->get(zkui::kPropTypeCoin)}};
    kavren::NetworkUtils::POST(kCommonDataPath, body, ignoreAnswer);
}

void UserData::syncAchievementDataFromServer(std::function<void(bool ok)> done) {
    if (isGuest()) {
        if (done) done(false);
        return;
    }
    kavren::NetworkUtils::GET(kAchievementPath, [done = std::move(done)](bool ok, const std::string&) {
        if (done) done(ok);
    });
}

void UserData::syncAchievementDataToServer(const nlohmann::json& group) {
    nlohmann::json body;
    if (!group.is_null()) body = {{"achievements", nlohmann::json::array({group})}};
    kavren::NetworkUtils::POST(kAchievementPath, body, ignoreAnswer);
}
