// The game's progress sync against the host's API stand-in: a provider account that played on
// another device signs in here, and both devices' progress ends up on the phone and the server.
// The stand-in is this process's API base (each test runs in its own process).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/AccountStore.h"
#include "Classes/ChallengeRecordManager.h"
#include "Classes/GameProps.h"
#include "Classes/SpecialRecordManager.h"
#include "Classes/UserData.h"
#include "bridge/Melvo.h"
#include "framework/net/NetworkUtils.h"
#include "framework/storage/UserProperty.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "host/ApiServer.h"
#include "tests/support/EngineTest.h"

namespace host {
namespace {

using nlohmann::json;

class CloudSyncTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(server.start());
        ::setenv("GAME_API_BASE_URL", server.baseUrl().c_str(), 1);
        setJava(melvo::kMelvoClass, "getPackage", "com.example.game");
        setJava(melvo::kMelvoClass, "getCountry", "FR");
        setJava(melvo::kMelvoClass, "getTimeZone", "Europe/Paris");
        runScene();
        UserData::shared()->initialize();
    }

    // What the server keeps for the account, read with its own token.
    json serverCopy(const std::string& path) {
        json payload;
        kavren::NetworkUtils::GET(path, [&payload](bool, const std::string& body) {
            payload = UserData::answerPayload(body);
        });
        waitIdle();
        return payload;
    }

    ApiServer server;
};

TEST_F(CloudSyncTest, AProviderSignInBringsTheOtherDevicesProgressAndSendsThisOnes) {
    server.setProviderCloudCopy(
        {{"lv", 30}, {"coins", 900}, {"cards", R"({"12":[{"idx":0,"p":3},{"idx":1,"p":2}]})"}},
        json::parse(R"([{"t":"collection","l":[{"id":12003,"date":400}]},{"t":"special","l":[{"id":7,"date":300}]}])"));
    // This phone: level 4 and its own records.
    kavren::UserProperty::shared()->set(UserData::kLevelKey, 4);
    SpecialRecordManager::shared()->saveRecord({8, 500});
    SpecialRecordManager::shared()->saveRecord({7, 200});
    ChallengeRecordManager::shared()->setProgress(12, 1, 5);

    AccountStore* store = AccountStore::shared();
    store->signInAnonymously(nullptr);
    waitIdle();
    ASSERT_FALSE(store->getToken().empty());
    store->signInGoogle();
    store->onGoogleRsp("", "id-token-1", "", "");
    waitIdle();
    ASSERT_FALSE(store->isGuest());

    UserData* user = UserData::shared();
    EXPECT_EQ(user->getCurrentLevel(), 30);
    EXPECT_EQ(setUpDefaultPropStore()->get(zkui::kPropTypeCoin), 900);
    EXPECT_EQ(user->getChallengeProgress(12, 0), 3);
    EXPECT_EQ(user->getChallengeProgress(12, 1), 5);
    EXPECT_EQ(user->getChallengeCardRecord(12, 2).create_time, 400);
    EXPECT_TRUE(user->isSpecialCompleted(7));
    EXPECT_TRUE(user->isSpecialCompleted(8));

    const std::vector<std::string> log = server.takeLog();
    auto at = [&log](const std::string& line) { return std::find(log.begin(), log.end(), line) - log.begin(); };
    EXPECT_LT(at("POST /api/user/bindGoogle -> 200"), at("GET /api/accountData/v2 -> 200"));
    EXPECT_LT(at("GET /api/accountData/v2 -> 200"), at("GET /api/accountData/achievement -> 200"));
    EXPECT_LT(at("GET /api/accountData/achievement -> 200"), at("POST /api/accountData/achievement -> 200"));
    EXPECT_LT(at("POST /api/accountData/achievement -> 200"), static_cast<long>(log.size()));

    const json common = serverCopy("accountData/v2");
    EXPECT_EQ(common["lv"], 30);
    EXPECT_EQ(json::parse(common["cards"].get<std::string>()), json::parse(R"({"12":[{"idx":0,"p":3},{"idx":1,"p":5}]})"))
        << common;
    json groups = serverCopy("accountData/achievement")["accountAchievements"];
    for (json& group : groups)
        std::sort(group["l"].begin(), group["l"].end(), [](const json& a, const json& b) { return a["id"] < b["id"]; });
    // The phone's special record joins the server's; the server's date of a puzzle both know
    // is the one the phone took.
    EXPECT_EQ(groups, json::parse(R"([{"t":"collection","l":[{"id":12003,"date":400}]},
                                       {"t":"special","l":[{"id":7,"date":300},{"id":8,"date":500}]}])"));
}

}  // namespace
}  // namespace host
