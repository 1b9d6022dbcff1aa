/*
 * Checks anonymous registration from the caller's side: who is called back and when, how many
 * requests reach the server, and what ends up in the account file. Callers that arrive while a
 * request is under way join it, and their callbacks run during `waitIdle`. A test changes the
 * server's answer by adding a route over the fixture's.
 */
#include <gtest/gtest.h>

#include "tests/zkui/account/AccountFixture.h"

namespace account_test {
namespace {

class RegistrationTest : public AccountTest {};

TEST_F(RegistrationTest, TwoCallersShareOneRequestAndHearInOrder) {
    std::vector<std::string> heard;
    store()->signInAnonymously([&](bool ok) { heard.push_back(ok ? "a:true" : "a:false"); });
    store()->signInAnonymously([&](bool ok) { heard.push_back(ok ? "b:true" : "b:false"); });
    store()->signInAnonymously(nullptr);  // waits too, and is skipped
    // Without a token the callbacks wait for the server's answer; a store that already has one
    // calls back at once, as the next test shows.
    EXPECT_TRUE(heard.empty());
    waitIdle();

    EXPECT_EQ(heard, (std::vector<std::string>{"a:true", "b:true"}));
    auto sent = requestsTo("POST", "user/register");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(json::parse(sent[0].body), (json{{"package_name", "com.example.game"},
                                               {"country", "FR"},
                                               {"timezone", "Europe/Paris"},
                                               {"os", "14"},
                                               {"model", "Pixel 8"},
                                               {"adid", "adj-1"}}));
    EXPECT_TRUE(sent[0].header("X-ZKB-SESSION-TOKEN").empty());
    EXPECT_EQ(store()->getAccountId(), 42);
    EXPECT_EQ(store()->getToken(), "tok-42");
    EXPECT_TRUE(store()->isGuest());
    json file = readAccountFile();
    EXPECT_EQ(file["id"], 42);
    EXPECT_EQ(file["token"], "tok-42");
}

TEST_F(RegistrationTest, WithATokenTheCallbackRunsBeforeTheCallReturns) {
    startRegistered();
    bool called = false, result = false;
    store()->signInAnonymously([&](bool ok) { called = true; result = ok; });
    EXPECT_TRUE(called);
    EXPECT_TRUE(result);
    waitIdle();
    // `startRegistered` cleared the recorded requests, so zero means this call sent none.
    EXPECT_EQ(apiServer().requestCount(), 0u);
}

TEST_F(RegistrationTest, AFailedAnswerGivesFalseToEveryoneStoresNothingAndTheNextCallTriesAgain) {
    struct Case {
        const char* what;
        Reply reply;
    };
    Reply cut = Reply::json(R"({"id":42,"token":"tok-42"})");
    // Five of the 26 body bytes arrive while the announced length stays 26, so the client sees an
    // unfinished transfer.
    cut.cutAfter = 5;
    // The first two bodies are valid accounts, so only the status can make them fail.
    const Case cases[] = {
        {"server error", Reply::json(R"({"id":42,"token":"tok-42"})", 500)},
        {"forbidden", Reply::json(R"({"id":42,"token":"tok-42"})", 403)},
        {"broken JSON", Reply::brokenJson()},
        {"no token", Reply::json(R"({"id":42})")},
        {"empty token", Reply::json(R"({"id":42,"token":""})")},
        {"no id", Reply::json(R"({"token":"tok-42"})")},
        {"token of another kind", Reply::json(R"({"id":42,"token":7})")},
        {"not an object", Reply::json(R"([1,2])")},
        {"cut connection", cut},
    };
    for (const Case& c : cases) {
        // The route added last wins, so each case overrides the fixture's answer and the cases
        // before it.
        apiServer().route("POST", api("user/register"), c.reply);
        apiServer().clearRequests();
        int calls = 0, trues = 0;
        auto count = [&](bool ok) { ++calls; trues += ok; };
        store()->signInAnonymously(count);
        // Joins the first call's request, hence two callbacks but one request below.
        store()->signInAnonymously(count);
        waitIdle();
        EXPECT_EQ(calls, 2) << c.what;
        EXPECT_EQ(trues, 0) << c.what;
        EXPECT_EQ(apiServer().requestCount(), 1u) << c.what;  // each round asks anew, once
        EXPECT_EQ(store()->getAccountInfo(), nullptr) << c.what;
        EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(zkui::getAccountFile())) << c.what;
    }
}

TEST_F(RegistrationTest, CallbacksThatAskAgainWhileServedShareOneNewRequest) {
    apiServer().route("POST", api("user/register"), Reply::text("down", 500));
    std::vector<std::string> heard;
    store()->signInAnonymously([&](bool ok) {
        heard.push_back(ok ? "a:true" : "a:false");
        // Set before the retry is made, so the second request meets this route and not the 500.
        answerRegister(42, "tok-42");  // the retry succeeds
        store()->signInAnonymously([&](bool again) { heard.push_back(again ? "c:true" : "c:false"); });
    });
    // Served in the same round as the first callback, after that one has asked again. Its own
    // retry joins the request the first one started, so four callbacks need two requests: one that
    // fails and one that succeeds.
    store()->signInAnonymously([&](bool ok) {
        heard.push_back(ok ? "b:true" : "b:false");
        store()->signInAnonymously([&](bool again) { heard.push_back(again ? "d:true" : "d:false"); });
    });
    waitIdle();

    EXPECT_EQ(heard, (std::vector<std::string>{"a:false", "b:false", "c:true", "d:true"}));
    EXPECT_EQ(requestsTo("POST", "user/register").size(), 2u);
    EXPECT_EQ(store()->getToken(), "tok-42");
}

TEST_F(RegistrationTest, TheAccountFileIsOwnerOnlyAndTheTokenIsNeverLogged) {
    // Opened before registering, so it covers the request, the answer and the save.
    engine::LogCapture log;
    store()->signInAnonymously(nullptr);
    waitIdle();
    ASSERT_EQ(store()->getToken(), "tok-42");
    EXPECT_EQ(accountFileMode(), 0600u);
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("tok-42"), std::string::npos) << line;
}

TEST_F(RegistrationTest, AWriteStoppedBeforeTheRenameLeavesTheOldFileWhole) {
    startRegistered();
    const json before = readAccountFile();
    // Returning false stops the write before the new content takes the old file's place.
    engine::FileUtils::getInstance()->onBeforeRename = [](const std::string&, const std::string&) { return false; };
    store()->signOut();  // clears the record and saves
    // Removed before `waitIdle`: the registration that follows `signOut` saves there and would be
    // stopped as well.
    engine::FileUtils::getInstance()->onBeforeRename = nullptr;
    EXPECT_EQ(readAccountFile(), before);
    waitIdle();  // the new registration saves normally
    EXPECT_EQ(readAccountFile()["token"], "tok-42");
    EXPECT_EQ(accountFileMode(), 0600u);
}

}  // namespace
}  // namespace account_test
