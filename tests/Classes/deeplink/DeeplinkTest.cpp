// Deep links against the test process's API stand-in: which paths redeem which token, the link
// held until home, what each redemption answer grants, and that a token pays once (in flight,
// after a success, after a restart).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/BonusManager.h"
#include "Classes/DeeplinkHelper.h"
#include "Classes/GameProps.h"
#include "Classes/UserData.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "Melvo/Classes/zkui/dialog/BonusDialog.h"
#include "Melvo/Classes/zkui/dialog/ConfirmDialog.h"
#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/Json.h"
#include "framework/base/Kavren.h"
#include "framework/strings/StringTables.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LocalServer.h"

namespace {

using engine::test::apiServer;
using engine::test::Reply;
using engine::test::SeenRequest;
using nlohmann::json;

// One pattern serves both requests about a token: the redemption GET, whose path ends in
// "/multiple", and the consumption POST without that ending. The method tells them apart.
constexpr const char* kConsumeRoute = "/api/bonus/consume/.*";

// Direct children of type T in child order. A null scene gives an empty list, so callers can
// compare sizes without a check of their own.
template <class T>
std::vector<T*> shownOn(engine::Node* scene) {
    std::vector<T*> found;
    if (!scene) return found;
    for (engine::Node* child : scene->getChildren())
        if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
    return found;
}

class DeeplinkTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The message boxes are compared with texts from L_STR, so the tables must be loaded
        // before a dialog is built.
        kavren::loadStrings();
        // The server is not owned by the fixture, so requests left from earlier would otherwise
        // turn up in the first takeRequests.
        apiServer().clearRequests();
        // A default answer for the POST that follows a grant. The GET is left to the tests, which
        // set it through answer or a route of their own.
        apiServer().route("POST", kConsumeRoute, Reply::json("{}"));
        _scene = runScene();
    }

    // Sets the reply for later redemptions, whatever the token. Calling it again replaces the
    // reply, which the tests with several answers depend on.
    static void answer(const Reply& reply) { apiServer().route("GET", kConsumeRoute, reply); }
    static void answer(const json& body) { answer(Reply::json(body.dump())); }
    // "METHOD path" of every request since the last call, as the server decoded the path.
    static std::vector<std::string> takeRequests() {
        std::vector<std::string> seen;
        for (const SeenRequest& request : apiServer().requests()) seen.push_back(request.method + " " + request.path);
        // Reading also empties the record, so a check sees just the requests of its own step. Call
        // waitIdle first, or a request still under way is missed.
        apiServer().clearRequests();
        return seen;
    }
    static bool open(const std::string& url) { return DeeplinkHelper::open(url); }
    // Stands for reaching the home scene. Until this has run, open holds a link back and returns
    // false, so tests that want a link to act at once call it first.
    static void home() { DeeplinkHelper::openPendingUrl(); }
    std::vector<zkui::ConfirmDialog*> notices() const { return shownOn<zkui::ConfirmDialog>(_scene); }
    std::vector<zkui::BonusDialog*> bonuses() const { return shownOn<zkui::BonusDialog>(_scene); }
    // Takes away the dialogs of a finished round, so the counts from notices and bonuses start
    // from none again.
    void clearScene() {
        _scene->removeAllChildren();
        tick(0);
    }

    engine::Scene* _scene = nullptr;
};

// --- paths ---

struct PathCase {
    const char* name;
    std::string url;
    bool opened;
    const char* request;  // the redemption GET as the server decoded it; null: none
};

TEST_F(DeeplinkTest, OnlyAPathWithBThenATokenRedeemsIt) {
    answer(json{{"payload", {{"status", 1}}}});
    home();
    // The rows that open have tokens of their own, so none is refused as already in flight or
    // spent by an earlier row. Tokens are judged after decoding, which is why "%2E%2E" is refused
    // as "..". The longest token accepted is 256 bytes.
    const PathCase cases[] = {
        {"token", "https://zindle.example/b/ABC", true, "GET /api/bonus/consume/ABC/multiple"},
        {"further_pieces", "https://zindle.example/b/ABD/more?x=1", true, "GET /api/bonus/consume/ABD/multiple"},
        {"scheme_and_host_ignored", "zindle://anything/b/ABE", true, "GET /api/bonus/consume/ABE/multiple"},
        {"dot_segment_resolved", "https://zindle.example/b/./ABF", true, "GET /api/bonus/consume/ABF/multiple"},
        {"other_first_piece", "https://zindle.example/x/ABC", false, nullptr},
        {"no_token", "https://zindle.example/b", false, nullptr},
        {"empty_token", "https://zindle.example/b//", false, nullptr},
        {"capital_b", "https://zindle.example/B/ABC", false, nullptr},
        // A decoded '?' stays inside the token's one segment; a raw one would have cut the path.
        {"encoded_question_mark", "https://zindle.example/b/%3Fq%3D1", true, "GET /api/bonus/consume/?q=1/multiple"},
        // A decoded "%2F" stays one segment too (the server decodes once).
        {"encoded_escape", "https://zindle.example/b/x%252Fy", true, "GET /api/bonus/consume/x%2Fy/multiple"},
        {"encoded_dot_dot", "https://zindle.example/b/%2E%2E", false, nullptr},
        {"encoded_dot_dot_then_more", "https://zindle.example/b/%2E%2E/multiple", false, nullptr},
        {"token_of_256_bytes", "https://zindle.example/b/" + std::string(256, 'k'), true, nullptr},
        {"token_of_257_bytes", "https://zindle.example/b/" + std::string(257, 'k'), false, nullptr},
        {"not_a_url", "https://[zindle/b/ABC", false, nullptr},
        {"empty_text", "", false, nullptr},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(open(c.url), c.opened);
        waitIdle();
        const std::vector<std::string> seen = takeRequests();
        if (c.request) {
            // The whole list is compared, so a second request for the same link would fail the row
            // too.
            EXPECT_EQ(seen, std::vector<std::string>{c.request});
        } else {
            // A null request does not always mean a refusal: the 256-byte token opens and must
            // send one request, whose long path is not spelled out. A refused link must send none.
            EXPECT_EQ(seen.size(), c.opened ? 1u : 0u);
        }
        clearScene();
    }
}

TEST_F(DeeplinkTest, TheTokenEntersBothPathsAsOneEncodedSegment) {
    // A raw '/' would split the token into two segments, and a raw '?' or '#' would end the path
    // early. The '%' itself becomes "%25", so the server's single decoding gives back the exact
    // token.
    EXPECT_EQ(BonusManager::redemptionPath("a/b?c#d%e f"), "bonus/consume/a%2Fb%3Fc%23d%25e%20f/multiple");
    EXPECT_EQ(BonusManager::consumptionPath("a/b"), "bonus/consume/a%2Fb");
    // Letters, digits and "-", "_", ".", "~" are unreserved in URLs and pass through unchanged.
    EXPECT_EQ(BonusManager::consumptionPath("ABC-1_2.x~"), "bonus/consume/ABC-1_2.x~");
}

// --- before home ---

TEST_F(DeeplinkTest, ALinkBeforeHomeWaitsForItAndTheLaterOneWins) {
    answer(json{{"payload", {{"status", 1}}}});
    // The link has the right shape, yet the result is false because nothing was opened. The second
    // link then takes the place of the first, and FIRST is never requested.
    EXPECT_FALSE(open("https://zindle.example/b/FIRST"));
    EXPECT_FALSE(open("https://zindle.example/b/SECOND"));
    waitIdle();
    EXPECT_TRUE(takeRequests().empty()) << "nothing opens before home";

    EXPECT_TRUE(DeeplinkHelper::openPendingUrl());
    waitIdle();
    EXPECT_EQ(takeRequests(), std::vector<std::string>{"GET /api/bonus/consume/SECOND/multiple"});

    EXPECT_FALSE(DeeplinkHelper::openPendingUrl()) << "opened once";
    waitIdle();
    EXPECT_TRUE(takeRequests().empty());
    // Nothing is pending by now, so true here shows that having reached home is remembered apart
    // from the held link.
    EXPECT_TRUE(open("https://zindle.example/b/THIRD")) << "from now on at once";
}

// --- redemption answers ---

struct AnswerCase {
    const char* name;
    Reply reply;
    int levelBefore;
    int bonusCoins;     // the bonus dialog's amount; 0: none
    bool notice;        // a message box (claimed or restored)
    // String table key of the expected message, read only when notice is true and therefore null
    // in the other rows.
    const char* noticeKey;
    int levelAfter;
    bool consumed;
};

// Wraps the rewards in a payload with status 0, the status that grants. The callers' outermost
// braces form the JSON array, since a list of key and value pairs alone would become a single
// object.
Reply granted(const json& rewards) { return Reply::json(json{{"payload", {{"status", 0}, {"rewards", rewards}}}}.dump()); }

TEST_F(DeeplinkTest, EachAnswerGrantsWhatItHoldsAndSpendsTheTokenOnlyThen) {
    // A COIN of 0 does not stand in the way of the LEVEL 12 behind it, while LEVEL 9 leaves the
    // COIN 10 after it unpaid. A level equal to or below the current 5 changes nothing but still
    // spends the token. A reward of unknown type or with a text count grants nothing and leaves
    // the token unspent.
    const AnswerCase cases[] = {
        {"coins", granted({{{"type", "COIN"}, {"count", 50}}}), 5, 50, false, nullptr, 5, true},
        {"zero_coins_then_level", granted({{{"type", "COIN"}, {"count", 0}}, {{"type", "LEVEL"}, {"count", 12}}}), 5, 0,
         true, "PROGRESS_RESTORED", 12, true},
        {"level_not_above", granted({{{"type", "LEVEL"}, {"count", 5}}}), 5, 0, false, nullptr, 5, true},
        {"level_below", granted({{{"type", "LEVEL"}, {"count", 2}}}), 5, 0, false, nullptr, 5, true},
        {"first_match_only", granted({{{"type", "LEVEL"}, {"count", 9}}, {{"type", "COIN"}, {"count", 10}}}), 5, 0,
         true, "PROGRESS_RESTORED", 9, true},
        {"other_type", granted({{{"type", "GEM"}, {"count", 3}}}), 5, 0, false, nullptr, 5, false},
        {"count_as_text", granted({{{"type", "COIN"}, {"count", "50"}}}), 5, 0, false, nullptr, 5, false},
        {"reward_not_an_object", granted({7, "COIN"}), 5, 0, false, nullptr, 5, false},
        {"no_rewards", Reply::json(R"({"payload": {"status": 0}})"), 5, 0, false, nullptr, 5, false},
        {"status_claimed", Reply::json(R"({"payload": {"status": 2, "rewards": [{"type": "COIN", "count": 9}]}})"), 5,
         0, true, BonusManager::kClaimedKey, 5, false},
        {"status_as_text", Reply::json(R"({"payload": {"status": "0"}})"), 5, 0, true, BonusManager::kClaimedKey, 5,
         false},
        {"no_payload", Reply::json("{}"), 5, 0, true, BonusManager::kClaimedKey, 5, false},
        {"not_json", Reply::brokenJson(), 5, 0, true, BonusManager::kClaimedKey, 5, false},
        {"body_array", Reply::json("[1, 2]"), 5, 0, false, nullptr, 5, false},
        {"payload_text", Reply::json(R"({"payload": "yes"})"), 5, 0, false, nullptr, 5, false},
        {"server_error", Reply::json(R"({"payload": {"status": 0}})", 500), 5, 0, false, nullptr, 5, false},
    };
    home();
    int n = 0;
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh token for each row, T0, T1 and so on, because a spent one would be refused
        // without a request.
        const std::string token = "T" + std::to_string(n++);
        // Set again in each round, since an earlier row may have raised the level, for example to
        // 12.
        UserData::shared()->setCurrentLevel(c.levelBefore, false);
        answer(c.reply);
        ASSERT_TRUE(open("https://zindle.example/b/" + token));
        waitIdle();

        auto shownBonuses = bonuses();
        ASSERT_EQ(shownBonuses.size(), c.bonusCoins > 0 ? 1u : 0u);
        if (c.bonusCoins > 0) {
            EXPECT_EQ(shownBonuses[0]->getAmount(), c.bonusCoins);
            EXPECT_EQ(shownBonuses[0]->getIcon(), "zkui/coin/3.png");
            EXPECT_EQ(shownBonuses[0]->getLocalZOrder(), kavren::kDialogZOrder);
        }
        // A missing or non-numeric status and a reply that is not JSON show the claimed message,
        // just as status 2 does. An array as body, a text as payload and a server error stay
        // silent.
        auto shownNotices = notices();
        ASSERT_EQ(shownNotices.size(), c.notice ? 1u : 0u);
        if (c.notice) {
            EXPECT_EQ(shownNotices[0]->getMessage(), kavren::L_STR(c.noticeKey));
        }
        EXPECT_EQ(UserData::shared()->getCurrentLevel(), c.levelAfter);
        EXPECT_EQ(BonusManager::shared()->isTokenConsumed(token), c.consumed);
        std::vector<std::string> expected = {"GET /api/bonus/consume/" + token + "/multiple"};
        // The server is told after the redemption, and just for a spent token: T0 expects the GET
        // and then the POST, while T5, the unknown type, expects the GET alone.
        if (c.consumed) expected.push_back("POST /api/bonus/consume/" + token);
        EXPECT_EQ(takeRequests(), expected);
        clearScene();
    }
}

TEST_F(DeeplinkTest, TheCoinsAreCreditedByTheClaimOnce) {
    zkui::PropStore* store = setUpDefaultPropStore();
    // The balance is compared with its starting value, so the test does not depend on what the
    // default store begins with.
    const int before = store->get(zkui::kPropTypeCoin);
    home();
    answer(granted({{{"type", "COIN"}, {"count", 40}}}));
    ASSERT_TRUE(open("https://zindle.example/b/COINS"));
    waitIdle();
    auto shown = bonuses();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(BonusManager::shared()->isTokenConsumed("COINS")) << "spent when the dialog shows";
    EXPECT_EQ(store->get(zkui::kPropTypeCoin), before) << "credited by the claim";
    tick(1.0f);
    shown[0]->notifyCallback(0);
    // The second callback stands for a repeated claim. The balance must end at 40 above the start,
    // not 80.
    shown[0]->notifyCallback(0);
    tick(3.0f);
    EXPECT_EQ(store->get(zkui::kPropTypeCoin), before + 40);
}

TEST_F(DeeplinkTest, AFailedRequestLeavesTheTokenForALaterLink) {
    home();
    answer(Reply::text("down", 503));
    ASSERT_TRUE(open("https://zindle.example/b/LATER"));
    waitIdle();
    // A 503 is not an answer about the token, so the player must not be told that it was claimed.
    EXPECT_TRUE(notices().empty());
    answer(granted({{{"type", "LEVEL"}, {"count", 30}}}));
    ASSERT_TRUE(open("https://zindle.example/b/LATER"));
    waitIdle();
    // This is the proof that the second link sent a request. open returns true for a matching link
    // even while its token is in flight or spent, so its result could not show it.
    EXPECT_EQ(UserData::shared()->getCurrentLevel(), 30);
    EXPECT_TRUE(BonusManager::shared()->isTokenConsumed("LATER"));
}

// --- once only ---

TEST_F(DeeplinkTest, ALinkDeliveredTwicePaysOnce) {
    home();
    auto gate = apiServer().makeGate();
    // The server holds its answer back until the gate opens, so the first redemption is certainly
    // still in flight when the second link arrives.
    apiServer().route("GET", kConsumeRoute, [gate](const SeenRequest&) {
        gate->wait();
        return granted({{{"type", "COIN"}, {"count", 25}}});
    });
    ASSERT_TRUE(open("https://zindle.example/b/TWICE"));
    EXPECT_TRUE(BonusManager::shared()->isRedeeming("TWICE"));
    EXPECT_TRUE(open("https://zindle.example/b/TWICE")) << "still a matching link";
    // Must come before waitIdle, which would otherwise wait for an answer that cannot arrive.
    gate->open();
    waitIdle();
    EXPECT_EQ(bonuses().size(), 1u);
    // One GET and one POST for two links: the second was dropped while the first was in flight,
    // not queued behind it.
    EXPECT_EQ(takeRequests(),
              (std::vector<std::string>{"GET /api/bonus/consume/TWICE/multiple", "POST /api/bonus/consume/TWICE"}));

    // The bonus dialog of the first payment is removed, so the empty list below shows that no new
    // one appeared.
    clearScene();
    ASSERT_TRUE(open("https://zindle.example/b/TWICE"));
    waitIdle();
    EXPECT_TRUE(takeRequests().empty()) << "spent: no request";
    EXPECT_TRUE(bonuses().empty());
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_EQ(notices()[0]->getMessage(), kavren::L_STR(BonusManager::kClaimedKey));
}

TEST_F(DeeplinkTest, TheSpentTokensAreWrittenWholeAndRefusedAfterARestart) {
    // What an earlier run left: tokens read on first use, a wrong entry skipped.
    const std::string file = engine::FileUtils::getInstance()->getWritablePath() + BonusManager::kDataFile;
    // The file has to be in place before the first link, because the tokens are read on first use
    // and a later write would go unnoticed. The 5 is the wrong entry.
    ASSERT_TRUE(kavren::writeMsgPackFile(file, {{"tokens", {"OLD", 5, "OLDER"}}}));
    home();
    ASSERT_TRUE(open("https://zindle.example/b/OLDER"));
    waitIdle();
    EXPECT_TRUE(takeRequests().empty());
    EXPECT_EQ(notices().size(), 1u);

    clearScene();
    // A LEVEL reward spends its token whether or not it raises the level, so the count of 3 does
    // not matter here.
    answer(granted({{{"type", "LEVEL"}, {"count", 3}}}));
    ASSERT_TRUE(open("https://zindle.example/b/NEW"));
    waitIdle();
    // The file is written anew from the known tokens: OLD and OLDER are kept, NEW is sorted in
    // before them, and the 5 is gone.
    EXPECT_EQ(kavren::parseMsgPackFile(file), (json{{"tokens", {"NEW", "OLD", "OLDER"}}})) << "ascending, whole";
}

struct FileCase {
    const char* name;
    std::string bytes;
};

TEST_F(DeeplinkTest, ATokenFileOfAnotherShapeKnowsNoToken) {
    // Three contents that give no list under "tokens". OLD is readable in two of them and still
    // must not be taken for a spent token.
    for (const FileCase& c : {FileCase{"tokens_not_an_array", std::string("\x81\xa6tokens\xa3OLD", 12)},
                              FileCase{"not_msgpack", std::string("\xc1\xc1", 2)}, FileCase{"array", "\x91\xa3OLD"}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(
            c.bytes, engine::FileUtils::getInstance()->getWritablePath() + BonusManager::kDataFile));
        BonusManager* manager = BonusManager::shared();
        // Called directly because links load the file on first use, while here each round puts a
        // different file in place.
        manager->loadConsumedTokens();
        EXPECT_TRUE(manager->getConsumedTokens().empty());
    }
}

}  // namespace
