// The player's progress against the account server: the merges of card pieces, collected cards
// and special records, the pull-merge-push of pieces, and the full sync after a sign-in, with
// the server's answers failing one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "Classes/ChallengeManager.h"
#include "Classes/ChallengeRecordManager.h"
#include "Classes/GameProps.h"
#include "Classes/SpecialRecordManager.h"
#include "Classes/TaskManager.h"
#include "Classes/UserData.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "engine/platform/Clock.h"
#include "tests/zkui/account/AccountFixture.h"

namespace account_test {
namespace {

// Each test sets up the phone's side in the record tables, supplies the server's side as a merge
// argument or a routed reply, and then reads three places: the UserData caches, the tables and the
// request bodies that reached the local server. Caches and tables are checked separately because a
// merge may change one and leave the other alone. The managers are shared singletons, so a test
// that runs several cases must reset them itself.
class ProgressSyncTest : public AccountTest {
protected:
    // The base fixture goes first, since the lines below use its server. The catch-all POST route
    // lets each push succeed unless a test says otherwise; no GET is routed here, so a test that
    // pulls has to route its own answer.
    void SetUp() override {
        AccountTest::SetUp();
        apiServer().route("POST", api("accountData/.*"), Reply::json("{}"));
        engine::Clock::setEpoch(1767225600);
        // The task manager is shared, so the task pointers are emptied before the user data is
        // initialised; the tests then don't start from another test's tasks.
        TaskManager::shared()->gameTask = nullptr;
        TaskManager::shared()->specialTask = nullptr;
        user()->initialize();
    }
    static UserData* user() { return UserData::shared(); }
    static ChallengeRecordManager* cardsDb() { return ChallengeRecordManager::shared(); }
    static SpecialRecordManager* specialDb() { return SpecialRecordManager::shared(); }
    static zkui::PropStore* coins() { return setUpDefaultPropStore(); }

    // Empty tables and caches, no requests seen.
    static void resetRecords() {
        // Tables and caches have to be cleared together: a loaded cache goes on answering after
        // its table is emptied, so a case would otherwise see the previous case's cards.
        cardsDb()->clearData();
        specialDb()->clearData();
        user()->clearAllChallengeProgressCache();
        user()->clearAllChallengeRecordCache();
        user()->clearAllSpecialRecordCache();
    }
    // The account document holds the cards as JSON text inside a string, not as a nested object,
    // hence the dump(): {"cards": "{\"12\":[...]}"}.
    static json cardsPayload(const json& cards) { return {{"cards", cards.dump()}}; }
    static std::vector<json> pushes(const std::string& path) {
        std::vector<json> bodies;
        // A push without a body is kept as null, because json::parse throws on empty text; the
        // list therefore still has one entry per request.
        for (const SeenRequest& r : requestsTo("POST", path)) bodies.push_back(r.body.empty() ? json() : json::parse(r.body));
        return bodies;
    }
    // Rows of challenge_record by (challenge, card).
    static std::map<std::pair<int, int>, int> recordRows() {
        // The multimap holds one entry per card under the same challenge id, so the rows are
        // re-keyed by the pair. The ordered result can be compared with a literal.
        std::unordered_multimap<int, ChallengeRecord> rows;
        cardsDb()->loadRecords(rows);
        std::map<std::pair<int, int>, int> dates;
        for (const auto& [id, r] : rows) dates[{r.challenge_id, r.card_index}] = r.create_time;
        return dates;
    }
    static std::map<int, int> specialRows() {
        std::unordered_map<int, SpecialRecord> rows;
        specialDb()->loadRecords(rows);
        std::map<int, int> dates;
        for (const auto& [pid, r] : rows) dates[pid] = r.create_time;
        return dates;
    }
    // A group with its entries sorted by id (caches yield them in no fixed order).
    static json sortedGroup(json group) {
        // Ids are compared in 64 bits, as collection ids such as 2147483647001 don't fit in 32. A
        // group without an "l" array comes back unchanged, so a malformed one shows up in the
        // comparison instead of throwing here.
        if (group.is_object() && group.contains("l") && group["l"].is_array())
            std::sort(group["l"].begin(), group["l"].end(),
                      [](const json& a, const json& b) { return a["id"].get<int64_t>() < b["id"].get<int64_t>(); });
        return group;
    }
    // Sorts inside each group only. The order of the groups themselves stays as sent and is part
    // of what the tests compare.
    static json sortedAchievements(json body) {
        if (body.is_object() && body.contains("achievements"))
            for (json& group : body["achievements"]) group = sortedGroup(group);
        return body;
    }
};

// One card's merge, with its outcome given twice: the count in the cache, and whether the table
// row was rewritten to match.
struct PieceCase {
    const char* what;
    int cardIndex;
    int local;     // -1: the card has no progress on the phone
    int server;
    int expected;  // in the cache afterwards
    bool written;  // the row was set
};

// The expected count is the larger of both sides, cut to the card's total: local 1 and server 3
// give 3, local 8 and server 2 give 8 and then 6. The row is written only if that differs from the
// local count, so local 4 against server 7 on a card of 4 pieces writes nothing.
TEST_F(ProgressSyncTest, ServerPiecesAreCappedAndNeverLowerALocalCard) {
    const PieceCase cases[] = {
        {"server above the total, local below it", 0, 2, 7, 4, true},
        {"local above the total comes down to it", 0, 5, 7, 4, true},
        {"local at the total stays", 0, 4, 7, 4, false},
        {"server behind the phone", 1, 5, 2, 5, false},
        {"server ahead of the phone", 1, 1, 3, 3, true},
        {"local above the total, server behind", 1, 8, 2, 6, true},
        {"card only on the server, capped", 3, -1, 9, 6, true},
        {"card only on the server", 2, -1, 2, 2, true},
    };
    constexpr int kUntouched = 99;  // a row value no merge would write
    for (const PieceCase& c : cases) {
        SCOPED_TRACE(c.what);
        resetRecords();
        if (c.local >= 0) cardsDb()->setProgress(12, c.cardIndex, c.local);
        // This read must come before the next write. It loads the cache with the case's real
        // count, and a card without progress reads as 0, hence the max().
        ASSERT_EQ(user()->getChallengeProgress(12, c.cardIndex), std::max(c.local, 0));  // the cache is loaded
        // Changes the row behind the loaded cache. The merge still works from the cached count, so
        // a 99 left in the table afterwards proves that no write took place, which an equal value
        // could not show.
        if (c.local >= 0) cardsDb()->setProgress(12, c.cardIndex, kUntouched);
        user()->mergeChallengeProgress(cardsPayload({{"12", {{{"idx", c.cardIndex}, {"p", c.server}}}}}));
        EXPECT_EQ(user()->getChallengeProgress(12, c.cardIndex), c.expected);
        EXPECT_EQ(cardsDb()->getProgress(12, c.cardIndex), c.written ? c.expected : kUntouched);
    }
}

// Neither challenge has local pieces, so only the cap can change the server's numbers: 9 becomes 4
// on card 0 and 6 on card 2, while 5 on card 3 is below the total and passes as it is.
TEST_F(ProgressSyncTest, MergedPiecesStopAtTheCardsTotalInAnyChallenge) {
    // Card 0 of every challenge has 4 pieces, every other card 6, whatever the id.
    user()->mergeChallengeProgress(
        cardsPayload({{"40", {{{"idx", 0}, {"p", 9}}}}, {"41", {{{"idx", 2}, {"p", 9}}, {{"idx", 3}, {"p", 5}}}}}));
    EXPECT_EQ(user()->getChallengeProgress(40, 0), 4);
    EXPECT_EQ(user()->getChallengeProgress(41, 2), 6);
    EXPECT_EQ(user()->getChallengeProgress(41, 3), 5);
}

TEST_F(ProgressSyncTest, CardsNotOfTheExpectedFormMergeNothingAndSparTheRest) {
    // Payloads refused as a whole: "cards" missing, not a string, empty, cut off, or holding
    // something other than an object, and payloads that aren't objects themselves.
    const json nothing[] = {
        json::object(),
        json{{"cards", 5}},
        json{{"cards", nullptr}},
        json{{"cards", ""}},
        json{{"cards", "null"}},
        json{{"cards", "{\"12\":[{\"idx\":0,"}},
        json{{"cards", "[{\"idx\":0,\"p\":1}]"}},
        json{{"lv", 3}},
        json::array(),
        json(),
    };
    for (const json& payload : nothing) {
        user()->mergeChallengeProgress(payload);
        // Empty text, not "{}", stands for no progress at all.
        EXPECT_EQ(user()->getChallengeProgressData(), "") << payload;
    }
    // Here bad parts sit beside good ones. A key must be a plain decimal number that fits the
    // challenge id, so "12x", "+5" and the empty key are dropped, and its value must be an array.
    // In "12" only the last entry survives; the others lack a field, have a wrong type, a negative
    // count or a value out of range. Index 1000 is one above 999, the highest a collection id can
    // hold. A whole number written as 1.0 is accepted.
    user()->mergeChallengeProgress(cardsPayload(json::parse(R"({
        "abc": [{"idx": 0, "p": 1}], "12x": [{"idx": 0, "p": 1}], "": [{"idx": 0, "p": 1}],
        "99999999999": [{"idx": 0, "p": 1}], "+5": [{"idx": 0, "p": 1}], "14": {"idx": 0, "p": 1},
        "12": [{"idx": "1", "p": 2}, {"p": 2}, {"idx": 1}, {"idx": 1, "p": -3}, {"idx": 1000, "p": 1},
               {"idx": 1e10, "p": 1}, {"idx": 1, "p": 1e20}, 7, {"idx": 1, "p": 2}],
        "13": [{"idx": 2, "p": 1.0}]
    })")));
    // Parsed before comparing, so the spacing and key order of the text don't matter.
    EXPECT_EQ(json::parse(user()->getChallengeProgressData()),
              json::parse(R"({"12":[{"idx":1,"p":2}],"13":[{"idx":2,"p":1}]})"));
    EXPECT_EQ(cardsDb()->getProgress(12, 1), 2);
    EXPECT_EQ(cardsDb()->getProgress(13, 2), 1);
}

// The decoded pair is meaningful only where fits is true; refused ids carry zeros that are not
// compared.
struct IdCase {
    int64_t id;
    bool fits;
    int32_t challengeId, cardIndex;
};

// An id is challenge * 1000 + card index + 1. So 12003 gives 12002, which is challenge 12 and card
// 2, and 1000 gives 999, still challenge 0. The largest id that fits is 2147483648000; one more
// would need challenge 2147483648, past the 32-bit range. Zero and below are refused.
TEST_F(ProgressSyncTest, CollectionIdsAreDecodedIn64BitsAndNeverWrap) {
    const IdCase cases[] = {
        {12003, true, 12, 2},
        {12001, true, 12, 0},
        {1, true, 0, 0},
        {1000, true, 0, 999},
        {1001, true, 1, 0},
        {2147483647001, true, 2147483647, 0},
        {2147483648000, true, 2147483647, 999},
        {2147483648001, false, 0, 0},  // challenge 2147483648
        {0, false, 0, 0},
        {-999, false, 0, 0},
        {INT64_MAX, false, 0, 0},
    };
    for (const IdCase& c : cases) {
        int32_t challengeId = -1, cardIndex = -1;
        ASSERT_EQ(UserData::decodeCollectionId(c.id, challengeId, cardIndex), c.fits) << c.id;
        if (!c.fits) continue;
        EXPECT_EQ(challengeId, c.challengeId) << c.id;
        EXPECT_EQ(cardIndex, c.cardIndex) << c.id;
        // Encoding the decoded pair must give back the same id, which also covers the
        // multiplication in 64 bits.
        EXPECT_EQ(UserData::collectionId(challengeId, cardIndex), c.id);
    }

    // The same limits seen through the merge. Each bad entry is skipped by itself, be it an id out
    // of range or given as text, a missing date or a date such as 1e12 that is too large; the good
    // entry after them is still taken.
    user()->mergeChallengeData(json::parse(R"([
        {"id": 12003, "date": 100}, {"id": 2147483647001, "date": 5}, {"id": 2147483648001, "date": 6},
        {"id": 0, "date": 1}, {"id": -999, "date": 1}, {"id": "12005", "date": 1}, {"id": 12006},
        {"id": 12007, "date": 1e12}, {"id": 1e30, "date": 1}, "junk", {"id": 12001, "date": 200}
    ])"));
    EXPECT_EQ(recordRows(), (std::map<std::pair<int, int>, int>{{{12, 0}, 200}, {{12, 2}, 100}, {{2147483647, 0}, 5}}));
    EXPECT_EQ(user()->getChallengeCardCollectedCount(12), 2);
    EXPECT_EQ(user()->getChallengeCardRecord(2147483647, 0).create_time, 5);
    // Asking for an impossible challenge id is simply a miss.
    EXPECT_FALSE(user()->isChallengeCardCollected(INT32_MIN, 0));
    // The way out has to use 64 bits too: challenge 2147483647 with card 0 goes back to the server
    // as 2147483647001.
    EXPECT_EQ(sortedGroup(user()->getChallengeRecordData()),
              json::parse(R"({"t":"collection","l":[{"id":12001,"date":200},{"id":12003,"date":100},
                                                   {"id":2147483647001,"date":5}]})"));
}

// Card 2 has 500 on the phone and 400 on the server, so 400 wins; card 0 has 500 against 900 and
// stays. The rule also holds between duplicates in one list: 13001 comes with 50 and then 40, and
// ends at 40. Table and cache must agree on each date.
TEST_F(ProgressSyncTest, ACollectedCardKeepsTheEarlierDate) {
    cardsDb()->saveRecord({12, 2, 500});
    cardsDb()->saveRecord({12, 0, 500});
    user()->mergeChallengeData(json::parse(R"([{"id":12003,"date":400},{"id":12001,"date":900},
                                               {"id":13001,"date":50},{"id":13001,"date":40}])"));
    const std::map<std::pair<int, int>, int> expected{{{12, 0}, 500}, {{12, 2}, 400}, {{13, 0}, 40}};
    EXPECT_EQ(recordRows(), expected);
    for (const auto& [card, date] : expected)
        EXPECT_EQ(user()->getChallengeCardRecord(card.first, card.second).create_time, date);
    // A null list merges nothing but still fills the caches.
    user()->clearAllChallengeRecordCache();
    user()->mergeChallengeData(nullptr);
    // With the table emptied after the merge, only a filled cache can still know the card.
    cardsDb()->clearData();
    EXPECT_TRUE(user()->isChallengeCardCollected(13, 0));
}

// Unlike collected cards, a special record known to both sides ends with two dates: id 5 is sent
// out with the server's 50 while its row keeps 100. Id 7 is new to the phone and gets a row.
// Entries without an id or date, with a text id or with an id out of range are skipped.
TEST_F(ProgressSyncTest, ServerSpecialRecordsJoinThePhonesAndTheTableKeepsItsOwnDates) {
    specialDb()->saveRecord({5, 100});
    specialDb()->saveRecord({6, 100});
    user()->mergeSpecialData(json::parse(R"([{"id":5,"date":50},{"id":7,"date":70},{"id":8},{"date":9},
                                             {"id":"9","date":9},{"id":1e11,"date":9},null])"));
    EXPECT_EQ(sortedGroup(user()->getSpecialRecordData()),
              json::parse(R"({"t":"special","l":[{"id":5,"date":50},{"id":6,"date":100},{"id":7,"date":70}]})"));
    EXPECT_EQ(specialRows(), (std::map<int, int>{{5, 100}, {6, 100}, {7, 70}}));
    // A list that is null, an object or a number leaves the three rows as they were.
    for (const json& list : {json(), json::object(), json(3)}) user()->mergeSpecialData(list);
    EXPECT_EQ(specialRows().size(), 3u);
}

// The "t" of a group chooses the merge. An unknown kind, a missing kind, a group without "l" and
// elements that aren't objects are passed over without stopping the rest.
TEST_F(ProgressSyncTest, AchievementGroupsGoToTheirMergesByKind) {
    user()->mergeAchievementGroups(json::parse(R"([
        {"t":"special","l":[{"id":7,"date":70}]}, {"t":"collection","l":[{"id":12003,"date":40}]},
        {"t":"other","l":[{"id":8,"date":1}]}, {"t":"special"}, {"l":[{"id":9,"date":1}]}, "junk", 4
    ])"));
    EXPECT_EQ(specialRows(), (std::map<int, int>{{7, 70}}));
    EXPECT_EQ(recordRows(), (std::map<std::pair<int, int>, int>{{{12, 2}, 40}}));
}

// One answer to the pull, with the bodies that must be pushed after it; an empty list means that
// no push may follow.
struct PieceSyncCase {
    const char* what;
    Reply answer;  // to GET "accountData/v2"
    int local;     // pieces of card 0 of challenge 12 before the piece; -1 none
    std::vector<json> pushes;
};

// The new piece is counted on the phone before the merge, and the merge takes the larger count,
// not the sum. With 3 on the server and none here, 1 against 3 pushes 3; with 3 on both sides, 4
// against 3 pushes 4. An answer that arrives but can't be used still leads to a push of the
// phone's own cards, whereas a failed pull leads to none.
TEST_F(ProgressSyncTest, APiecePullsTheServersPiecesMergesAndPushesTheLevelAndCards) {
    const std::string server = json{{"payload", cardsPayload({{"12", {{{"idx", 0}, {"p", 3}}}}, {"13", {{{"idx", 1}, {"p", 2}}}}})}}.dump();
    const PieceSyncCase cases[] = {
        {"server ahead", Reply::json(server), -1,
         {json{{"lv", 6}, {"cards", R"({"12":[{"idx":0,"p":3}],"13":[{"idx":1,"p":2}]})"}}}},
        {"phone ahead", Reply::json(server), 3,
         {json{{"lv", 6}, {"cards", R"({"12":[{"idx":0,"p":4}],"13":[{"idx":1,"p":2}]})"}}}},
        {"server without cards", Reply::json(R"({"payload":{"lv":2}})"), -1,
         {json{{"lv", 6}, {"cards", R"({"12":[{"idx":0,"p":1}]})"}}}},
        {"answer not JSON", Reply::brokenJson(), 1, {json{{"lv", 6}, {"cards", R"({"12":[{"idx":0,"p":2}]})"}}}},
        {"answer without payload", Reply::json(R"({"cards":"{}"})"), -1,
         {json{{"lv", 6}, {"cards", R"({"12":[{"idx":0,"p":1}]})"}}}},
        {"failed pull", Reply::text("no", 500), -1, {}},
    };
    startBound();
    // Set once for all cases, since resetRecords() leaves the level alone. The server's "lv" of 2
    // in one case doesn't change the 6 that is pushed.
    user()->setCurrentLevel(6, false);
    for (const PieceSyncCase& c : cases) {
        SCOPED_TRACE(c.what);
        resetRecords();
        if (c.local >= 0) cardsDb()->setProgress(12, 0, c.local);
        apiServer().route("GET", api("accountData/v2"), c.answer);
        // Forgets the previous case's requests, so that the first line and the pushes below belong
        // to this case.
        apiServer().clearRequests();
        user()->increaseChallengeProgress(12, 0);
        waitIdle();
        EXPECT_EQ(requestLines().front(), "GET /api/accountData/v2");
        EXPECT_EQ(pushes("accountData/v2"), c.pushes);
        EXPECT_TRUE(pushes("accountData/achievement").empty());
    }
}

// The piece sync pulls once, finds no cards on either side and stays silent. The common sync
// pushes without a pull of its own, which is why one GET is expected in total, and it includes
// "cards" only once there is progress. The server's level 9 is not taken over on this path: both
// pushes say 6.
TEST_F(ProgressSyncTest, CardsAreLeftOutWithoutCardProgress) {
    startBound();
    user()->setCurrentLevel(6, false);
    apiServer().route("GET", api("accountData/v2"), Reply::json(R"({"payload":{"lv":9,"coins":5}})"));
    user()->syncChallengeProgressDataToServer();  // nothing on either side: no push
    user()->syncCommonDataToServer(nullptr);
    waitIdle();
    // Written straight to the table between the two syncs; the second push must already contain
    // it.
    cardsDb()->setProgress(12, 2, 1);
    user()->syncCommonDataToServer(nullptr);
    waitIdle();
    EXPECT_EQ(requestsTo("GET", "accountData/v2").size(), 1u);
    EXPECT_EQ(pushes("accountData/v2"),
              (std::vector<json>{json{{"lv", 6}, {"coins", kInitialCoins}},
                                 json{{"lv", 6}, {"coins", kInitialCoins}, {"cards", R"({"12":[{"idx":2,"p":1}]})"}}}));
}

// The two pulls succeed or fail independently, which gives four combinations.
struct FullSyncCase {
    const char* what;
    bool cloudAnswers, achievementsAnswer;
};

// The account data comes first: level 10 against 12 becomes 12, card 0 goes from 2 to the capped
// 4, and the result is pushed. The achievements are then pulled, merged and pushed. A failure in
// the first half doesn't stop the second, and a failed achievements pull still pushes what the
// phone has.
TEST_F(ProgressSyncTest, TheFullSyncMergesBothDocumentsAndPushesTheMergedStateInOrder) {
    const FullSyncCase cases[] = {
        {"both answer", true, true},
        {"account data fails", false, true},
        {"achievements fail", true, false},
        {"both fail", false, false},
    };
    const std::string cloud = json{{"payload",
                                    {{"lv", 12},
                                     {"coins", 300},
                                     {"cards", R"({"12":[{"idx":0,"p":7}],"13":[{"idx":1,"p":2}]})"}}}}
                                  .dump();
    const std::string achievements =
        R"({"payload":{"accountAchievements":[{"t":"collection","l":[{"id":12003,"date":400}]},
                                              {"t":"special","l":[{"id":7,"date":70}]}]}})";
    startBound();
    for (const FullSyncCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Brings the tasks back to level 0, so the claimed count checked below can only come from
        // a rebuild during the sync.
        user()->clearData();  // also the tasks, at level 0
        ASSERT_NE(TaskManager::shared()->gameTask, nullptr);
        user()->setCurrentLevel(10, false);
        coins()->sync(zkui::kPropTypeCoin, 500);
        specialDb()->saveRecord({6, 100});
        cardsDb()->setProgress(12, 0, 2);
        apiServer().route("GET", api("accountData/v2"), c.cloudAnswers ? Reply::json(cloud) : Reply::text("no", 500));
        apiServer().route("GET", api("accountData/achievement"),
                          c.achievementsAnswer ? Reply::json(achievements) : Reply::text("no", 503));
        apiServer().clearRequests();
        std::vector<bool> results;
        store()->syncUserData([&](bool ok) { results.push_back(ok); });
        waitIdle();

        // The callback runs exactly once, and its value follows the achievements alone: a failed
        // account data pull still reports true.
        EXPECT_EQ(results, (std::vector<bool>{c.achievementsAnswer}));
        const std::vector<std::string> lines = requestLines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), "GET /api/accountData/v2");
        // A line that isn't there yields the list's size, so a missing pull fails the comparison
        // below. A missing push is caught later by at(0), which throws.
        auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
        EXPECT_LT(at("GET /api/accountData/achievement"), at("POST /api/accountData/achievement"));
        for (const SeenRequest& r : apiServer().requests()) EXPECT_EQ(r.header("X-ZKB-SESSION-TOKEN"), "tok-7") << r.path;

        if (c.cloudAnswers) {
            EXPECT_EQ(user()->getCurrentLevel(), 12);
            EXPECT_EQ(TaskManager::shared()->gameTask->claimed, 2);  // rebuilt for level 12
            // Both sent before the achievements' pull; they may arrive in either order.
            std::vector<json> common = pushes("accountData/v2");
            std::vector<json> expected{json{{"lv", 12}},
                                       json{{"lv", 12},
                                            {"coins", 500},
                                            {"cards", R"({"12":[{"idx":0,"p":4}],"13":[{"idx":1,"p":2}]})"}}};
            std::sort(common.begin(), common.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(common, expected);
        } else {
            EXPECT_EQ(user()->getCurrentLevel(), 10);
            // Without the server's account data nothing is pushed over it.
            EXPECT_TRUE(pushes("accountData/v2").empty());
        }
        // The phone's 500 coins stand in all four cases; the server's 300 is not merged in.
        EXPECT_EQ(coins()->get(zkui::kPropTypeCoin), 500);

        const json pushedAchievements = sortedAchievements(pushes("accountData/achievement").at(0));
        if (c.achievementsAnswer)
            EXPECT_EQ(pushedAchievements, json::parse(R"({"achievements":[
                {"t":"collection","l":[{"id":12003,"date":400}]},
                {"t":"special","l":[{"id":6,"date":100},{"id":7,"date":70}]}]})"));
        else
            EXPECT_EQ(pushedAchievements, json::parse(R"({"achievements":[{"t":"special","l":[{"id":6,"date":100}]}]})"));
    }
}

// The account here is registered but not bound. Both callbacks must have answered before
// waitIdle(), so a caller isn't left waiting for a request that won't be made. Pieces are still
// counted on the phone, from 1 to 2, with nothing sent.
TEST_F(ProgressSyncTest, AGuestSendsNothingAndTheFullSyncAnswersFalseAtOnce) {
    startRegistered();
    cardsDb()->setProgress(12, 0, 1);
    std::vector<bool> results;
    store()->syncUserData([&](bool ok) { results.push_back(ok); });
    user()->syncAchievementDataFromServer([&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    user()->syncChallengeProgressDataToServer();
    user()->syncCommonDataToServer(nullptr);
    user()->increaseChallengeProgress(12, 0);
    waitIdle();
    EXPECT_EQ(apiServer().requestCount(), 0u);
    EXPECT_EQ(user()->getChallengeProgress(12, 0), 2);
}

}  // namespace
}  // namespace account_test
