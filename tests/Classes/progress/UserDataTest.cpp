// The player's progress store: level, stage and hints in the property store, special and card
// records in their databases, the pushes the account server sees, and the reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/ChallengeRecordManager.h"
#include "Classes/GameProps.h"
#include "Classes/Settings.h"
#include "Classes/SpecialRecordManager.h"
#include "Classes/TaskManager.h"
#include "Classes/UserData.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "engine/platform/Clock.h"
#include "framework/storage/UserProperty.h"
#include "tests/support/SentEvents.h"
#include "tests/zkui/account/AccountFixture.h"

namespace account_test {
namespace {

// Checks the shared player store through its public calls, its databases and the requests that
// reach a local account server. The fixture fixes the clock, answers account posts with an empty
// object and starts from freshly initialised data. A test picks the kind of player with
// `startBound` or `startRegistered`, changes progress, waits for the queues and compares the
// bodies sent. Level listeners and reset callbacks are kept by shared objects and point at locals
// of a test, so they must be removed or replaced before they are used again.
struct Counting : CurrentLevelChangedListener {
    void onCurrentLevelChanged() override { ++calls; }
    int calls = 0;
};

class UserDataTest : public AccountTest {
protected:
    void SetUp() override {
        AccountTest::SetUp();
        apiServer().route("POST", api("accountData/.*"), Reply::json("{}"));
        // The records carry the time of the change, so a fixed clock lets the tests compare whole
        // push bodies.
        engine::Clock::setEpoch(1767225600);  // 2026-01-01 00:00:00 UTC
        // The reset callbacks are shared between tests and may capture locals of an earlier one,
        // so they are emptied before anything can call them.
        UserData::links() = {};
        TaskManager::shared()->gameTask = nullptr;
        TaskManager::shared()->specialTask = nullptr;
        user()->initialize();
    }
    static UserData* user() { return UserData::shared(); }
    static zkui::PropStore* coins() { return setUpDefaultPropStore(); }
    static std::vector<json> pushes(const std::string& path) {
        std::vector<json> bodies;
        // A post without a body becomes a null value instead of a parse error, so it still shows
        // up as an extra push in the comparison.
        for (const SeenRequest& r : requestsTo("POST", path)) bodies.push_back(r.body.empty() ? json() : json::parse(r.body));
        return bodies;
    }
};

TEST_F(UserDataTest, AFreshInstallStartsAtTheBeginningWithNoRecords) {
    EXPECT_EQ(user()->getCurrentLevel(), 0);
    EXPECT_EQ(user()->getCurrentStage(), 0);
    EXPECT_EQ(user()->getHintUsed(), 0);
    EXPECT_EQ(coins()->get(zkui::kPropTypeCoin), kInitialCoins);
    EXPECT_FALSE(user()->isSpecialCompleted(3));
    // A card that was never collected yields a record of zeros. Even the challenge id is 0 and not
    // the 12 asked for, so callers can tell it from a stored one.
    ChallengeRecord none = user()->getChallengeCardRecord(12, 0);
    EXPECT_EQ(none.challenge_id, 0);
    EXPECT_EQ(none.card_index, 0);
    EXPECT_EQ(none.create_time, 0);
    EXPECT_EQ(user()->getChallengeCardCollectedCount(12), 0);
    EXPECT_EQ(user()->getChallengeProgressData(), "");
    EXPECT_TRUE(user()->getChallengeRecordData().is_null());
    EXPECT_TRUE(user()->getSpecialRecordData().is_null());
}

TEST_F(UserDataTest, ALevelIsStoredAsGivenAndEveryRegistrationIsTold) {
    Counting once, twice;
    // Registrations are not merged: a listener added twice is called twice per change, so two
    // changes give 4 calls.
    user()->addCurrentLevelChangedListener(&once);
    user()->addCurrentLevelChangedListener(&twice);
    user()->addCurrentLevelChangedListener(&twice);
    user()->setCurrentLevel(8, false);
    // The lower level replaces the higher one. Taking the larger value is the rule of the server
    // merge, not of this setter.
    user()->setCurrentLevel(3, false);
    EXPECT_EQ(user()->getCurrentLevel(), 3);
    EXPECT_EQ(once.calls, 2);
    EXPECT_EQ(twice.calls, 4);
    // Removes one of the two registrations, so the next notification adds a single call, from 4 to
    // 5.
    user()->removeCurrentLevelChangedListener(&twice);
    user()->notifyCurrentLevelChanged();
    EXPECT_EQ(twice.calls, 5);
    // The store outlives this test and keeps plain pointers, so both locals are taken out before
    // they go out of scope.
    user()->removeCurrentLevelChangedListener(&once);
    user()->removeCurrentLevelChangedListener(&twice);
    user()->addHintUsed();
    user()->addHintUsed();
    EXPECT_EQ(user()->getHintUsed(), 2);
    bool maxLevelSet = false;
    for (const auto& [name, value] : stats_test::firebaseUserProperties())
        if (name == "max_lv" && value == "3") maxLevelSet = true;
    EXPECT_TRUE(maxLevelSet);
}

TEST_F(UserDataTest, ASignedInPlayersChangesArePushedWithTheirBodies) {
    startBound();
    user()->setCurrentLevel(5, true);
    coins()->add(zkui::kPropTypeCoin, -50, zkui::kPropChangeWayUseInGame);
    coins()->sync(zkui::kPropTypeCoin, 900);  // a server value: not pushed
    // The repeated calls for the puzzle and the card must change nothing: the bodies below hold
    // one push for each, not two.
    user()->onSpecialCompleted(31);
    user()->onSpecialCompleted(31);
    user()->onChallengeCardCollected(12, 2);
    user()->onChallengeCardCollected(12, 2);
    waitIdle();
    // The push for the coins carries the level as well, and 150 is the initial 200 less the 50
    // spent. The later server value of 900 appears in neither body.
    EXPECT_EQ(pushes("accountData/v2"), (std::vector<json>{json{{"lv", 5}}, json{{"lv", 5}, {"coins", 150}}}));
    const int now = 1767225600;
    // Special puzzles and cards share one path and differ by the type in `t`. Card index 2 of
    // challenge 12 is sent as 12003, that is 12 * 1000 + 2 + 1.
    EXPECT_EQ(pushes("accountData/achievement"),
              (std::vector<json>{
                  json{{"achievements", {{{"t", "special"}, {"l", {{{"id", 31}, {"date", now}}}}}}}},
                  json{{"achievements", {{{"t", "collection"}, {"l", {{{"id", 12003}, {"date", now}}}}}}}}}));
    EXPECT_TRUE(user()->isSpecialCompleted(31));
    EXPECT_TRUE(user()->isChallengeCardCollected(12, 2));
    EXPECT_EQ(user()->getChallengeCardRecord(12, 2).create_time, now);
}

TEST_F(UserDataTest, AGuestKeepsEverythingLocallyAndPushesNothing) {
    // This player is registered but not bound, so the same kinds of change that are pushed above
    // must send no request while the local values still move on.
    startRegistered();
    user()->setCurrentLevel(5, true);
    coins()->add(zkui::kPropTypeCoin, 25, zkui::kPropChangeWayFree);
    user()->onSpecialCompleted(31);
    user()->onChallengeCardCollected(12, 0);
    user()->increaseChallengeProgress(12, 0);
    waitIdle();
    EXPECT_EQ(apiServer().requestCount(), 0u);
    EXPECT_EQ(user()->getCurrentLevel(), 5);
    EXPECT_TRUE(user()->isSpecialCompleted(31));
    EXPECT_EQ(user()->getChallengeProgress(12, 0), 1);
}

TEST_F(UserDataTest, CardPiecesCountInTheCacheAndTheDatabase) {
    startBound();
    // Two pieces for one card, one for another card of the same challenge and one for a different
    // challenge show that counts are kept per card. Challenge 12 totals 2 + 1 = 3.
    user()->increaseChallengeProgress(12, 0);
    user()->increaseChallengeProgress(12, 0);
    user()->increaseChallengeProgress(12, 2);
    user()->increaseChallengeProgress(13, 1);
    waitIdle();
    // Each piece pulls the server's copy before its push.
    EXPECT_EQ(requestsTo("GET", "accountData/v2").size(), 4u);
    EXPECT_EQ(user()->getChallengeProgress(12, 0), 2);
    EXPECT_EQ(ChallengeRecordManager::shared()->getProgress(12, 0), 2);
    EXPECT_EQ(ChallengeRecordManager::shared()->getProgress(12, 2), 1);
    EXPECT_EQ(user()->getChallengeCollectedTotalPieces(12), 3);
    json cards = json::parse(user()->getChallengeProgressData());
    EXPECT_EQ(cards["13"], json::parse(R"([{"idx":1,"p":1}])"));
    EXPECT_EQ(cards["12"].size(), 2u);
    // Read again from the database.
    user()->clearAllChallengeProgressCache();
    EXPECT_EQ(user()->getChallengeProgress(12, 0), 2);
}

TEST_F(UserDataTest, CatalogueProgressIsInsertedOrOverwritten) {
    EXPECT_EQ(user()->getSpecialCatalogProgress(4), 0);
    // The first increase finds no row and inserts 1, the second overwrites it with 2. Setting
    // catalogue 4 to 9 afterwards must not touch catalogue 5.
    user()->increaseSpecialCatalogProgress(4);
    EXPECT_EQ(user()->getSpecialCatalogProgress(4), 1);
    user()->increaseSpecialCatalogProgress(4);
    EXPECT_EQ(user()->getSpecialCatalogProgress(4), 2);
    user()->setSpecialCatalogProgress(4, 9);
    user()->setSpecialCatalogProgress(5, 3);
    EXPECT_EQ(user()->getSpecialCatalogProgress(4), 9);
    EXPECT_EQ(user()->getSpecialCatalogProgress(5), 3);
}

TEST_F(UserDataTest, TheLargerServerLevelRebuildsTheTasks) {
    startBound();
    user()->setCurrentLevel(10, false);
    TaskManager::shared()->initialize();
    // A local balance above the server's 300, set through `sync` so that it causes no push of its
    // own.
    coins()->sync(zkui::kPropTypeCoin, 500);
    // The level rises from 10 to 12 because the server's is larger, while 500 coins are kept
    // against 300. The next merge offers 11, which is below 12 and must change neither the level
    // nor the tasks.
    user()->mergeCommonData({{"lv", 12}, {"coins", 300}});
    user()->mergeCommonData({{"lv", 11}});
    waitIdle();
    EXPECT_EQ(user()->getCurrentLevel(), 12);
    EXPECT_EQ(coins()->get(zkui::kPropTypeCoin), 500);
    // Rebuilt at 12, not 11: two claimed cycles and four levels of the third.
    EXPECT_EQ(TaskManager::shared()->gameTask->claimed, 2);
    // Of 12 levels, 3 and 5 fill the two claimed cycles and 4 are left. Level 11 would have left
    // 3.
    EXPECT_EQ(TaskManager::shared()->gameTask->finished, 4);
    EXPECT_EQ(TaskManager::shared()->specialTask->claimed, 2);
    // The two merges together send a single push, with the level that won and without coins.
    EXPECT_EQ(pushes("accountData/v2"), (std::vector<json>{json{{"lv", 12}}}));
}

TEST_F(UserDataTest, ClearDataResetsInOrderAndKeepsTheHintsUsed) {
    startBound();
    std::vector<std::string> calls;
    Counting listener;
    user()->addCurrentLevelChangedListener(&listener);
    TaskManager::shared()->initialize();
    // Neither count is 0, so the "0/0" expected later proves that the tasks were rebuilt before
    // the challenge callback ran.
    TaskManager::shared()->gameTask->claimed = 4;
    TaskManager::shared()->gameTask->finished = 2;
    // The tasks are rebuilt at level 0 after the coins and before the challenge.
    UserData::links().clearChallengeData = [&] {
        // The state is read inside the callback because its value at that moment shows the order
        // of the steps, which the final state could not.
        const GameTask* task = TaskManager::shared()->gameTask.get();
        calls.push_back("challenge, tasks " + std::to_string(task->claimed) + "/" + std::to_string(task->finished) +
                        " coins " + std::to_string(coins()->get(zkui::kPropTypeCoin)));
    };
    UserData::links().clearMiniEventData = [&] { calls.push_back("event lv " + std::to_string(user()->getCurrentLevel())); };
    user()->setCurrentLevel(30, false);
    user()->setCurrentStage(2);
    user()->addHintUsed();
    coins()->add(zkui::kPropTypeCoin, 700, zkui::kPropChangeWayFree);
    user()->onSpecialCompleted(31);
    user()->onChallengeCardCollected(12, 1);
    user()->increaseChallengeProgress(12, 1);
    user()->setSpecialCatalogProgress(4, 2);
    Settings::set(Settings::kTutorialShown, true);
    // Pushes from the preparation must be sent before the log is cleared, or they would be
    // mistaken for requests made by the reset.
    waitIdle();
    apiServer().clearRequests();
    listener.calls = 0;

    user()->clearData();
    waitIdle();
    // Both callbacks run while the level is still 30, with coins and tasks already reset. The
    // level goes to 0 afterwards and its listeners are told once.
    EXPECT_EQ(calls, (std::vector<std::string>{"challenge, tasks 0/0 coins 200", "event lv 30"}));
    EXPECT_EQ(user()->getCurrentLevel(), 0);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(user()->getCurrentStage(), 0);
    EXPECT_EQ(user()->getHintUsed(), 1);
    EXPECT_EQ(coins()->get(zkui::kPropTypeCoin), 200);
    EXPECT_FALSE(user()->isSpecialCompleted(31));
    EXPECT_FALSE(user()->isChallengeCardCollected(12, 1));
    EXPECT_EQ(user()->getChallengeProgress(12, 1), 0);
    EXPECT_FALSE(SpecialRecordManager::shared()->isCompleted(31));
    EXPECT_EQ(user()->getSpecialCatalogProgress(4), 0);
    EXPECT_FALSE(Settings::getBool(Settings::kTutorialShown, false));
    // The player is bound, yet the reset sends nothing, so the cleared values are not pushed to
    // the account.
    EXPECT_EQ(apiServer().requestCount(), 0u);
    user()->removeCurrentLevelChangedListener(&listener);
}

TEST_F(UserDataTest, AnAccountChangeStartsTheLevelAtItsFirstStage) {
    user()->setCurrentStage(3);
    user()->onAccountChanged();
    EXPECT_EQ(user()->getCurrentStage(), 0);
}

TEST_F(UserDataTest, ReopeningADatabaseKeepsItsRows) {
    SpecialRecordManager::shared()->saveRecord({5, 77});
    // Saving keeps the first time, 77, whereas `updateRecord` replaces the time of an existing
    // card row, here 50 by 40, and never adds a row.
    SpecialRecordManager::shared()->saveRecord({5, 99});  // an existing row never changes
    ChallengeRecordManager::shared()->saveRecord({12, 0, 50});
    ChallengeRecordManager::shared()->updateRecord({12, 0, 40});
    ChallengeRecordManager::shared()->updateRecord({12, 9, 40});  // no row: nothing
    // Opening the same file again must find the tables with their rows and not start them afresh.
    // The checks after it therefore read data written before the reopening.
    ASSERT_TRUE(SpecialRecordManager::shared()->open(SpecialRecordManager::kFileName));
    ASSERT_TRUE(ChallengeRecordManager::shared()->open(ChallengeRecordManager::kFileName));
    EXPECT_TRUE(user()->isSpecialCompleted(5));
    EXPECT_EQ(user()->getSpecialRecordData()["l"], json::parse(R"([{"id":5,"date":77}])"));
    EXPECT_EQ(user()->getChallengeCardRecord(12, 0).create_time, 40);
    EXPECT_FALSE(user()->isChallengeCardCollected(12, 9));
}

}  // namespace
}  // namespace account_test
