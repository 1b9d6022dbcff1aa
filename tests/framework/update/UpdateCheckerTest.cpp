// The update check against the API stand-in: which answers are accepted, when the message is
// shown (answer before or after home's factory, no running scene), and that a failure ends the
// check while a shown message lets a later check ask again.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/base/Director.h"
#include "framework/strings/Language.h"
#include "tests/framework/update/UpdateTestSupport.h"

namespace update_test {
namespace {

using engine::test::Reply;
using kavren::UpdateChecker;

// Gives the tests an engine with an empty request log and short forms for asking and showing. No
// scene runs until a test calls `runScene`.
class UpdateCheckerTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Several tests expect an exact number of requests, so earlier ones must not be counted.
        engine::test::apiServer().clearRequests();
    }

    // Starts the check and waits for its answer.
    void check() {
        UpdateChecker::startCheck();
        waitIdle();
    }
    // The result says that a message was held, not that a dialog appeared: without a running scene
    // it is true and nothing is shown. Tests therefore look at `shown()` as well.
    bool showIfAny() { return UpdateChecker::showUpdateIfAny(&makeKitDialog); }
    std::vector<zkui::UpdateDialog*> shown() const { return dialogsOn(director()->getRunningScene()); }
};

// --- acceptance ---

struct AnswerCase {
    const char* name;
    json answer;
    int skipped;  // "skip_update" before the check; -1: none stored
    bool accepted;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

// Takes the inner message and returns the whole answer with "result" around it. The message is a
// copy, so the caller's object stays as it was.
json with(json result, const char* key, json value) {
    result[key] = std::move(value);
    return {{"result", std::move(result)}};
}
// Returns the wrapped answer too, so removing two keys means taking "result" out again in between.
json without(json result, const char* key) {
    result.erase(key);
    return {{"result", std::move(result)}};
}

// Each row tests one rule. A missing id is fine even when 7 is stored as skipped, but an explicit
// null is not. 8.0 is refused because JSON keeps it as a float, and 4294967296 because it is 2^32
// and would not fit a 32-bit int. An unknown action passes, since the rule asks for a text and not
// for a known word.
const AnswerCase kAnswerCases[] = {
    // 1: an object with a "result" object
    {"three_buttons", {{"result", message(3)}}, -1, true},
    {"no_result", json::object(), -1, false},
    {"result_null", {{"result", nullptr}}, -1, false},
    {"result_array", {{"result", json::array({message(1)})}}, -1, false},
    {"answer_array", json::array({message(1)}), -1, false},
    // 2: an id that is an int and not the skipped one
    {"id_skipped", {{"result", message(1, 7)}}, 7, false},
    {"other_id_than_skipped", {{"result", message(1, 8)}}, 7, true},
    {"no_id", {{"result", message(1, nullptr)}}, 7, true},
    {"id_text", {{"result", message(1, "7")}}, -1, false},
    {"id_fraction", {{"result", message(1, 7.5)}}, -1, false},
    {"id_whole_float", {{"result", message(1, 8.0)}}, -1, false},
    {"id_beyond_int", {{"result", message(1, 4294967296LL)}}, -1, false},
    {"id_null", with(message(1), "id", nullptr), -1, false},
    // 3: texts when present
    {"title_number", with(message(1), "title", 12), -1, false},
    {"msg_object", with(message(1), "msg", json::object()), -1, false},
    {"no_title_no_msg", without(without(message(2), "title")["result"], "msg"), -1, true},
    // 4: 1 to 3 buttons
    {"one_button", {{"result", message(1)}}, -1, true},
    {"zero_buttons", with(message(1), "buttons", json::array()), -1, false},
    {"four_buttons", with(message(1), "buttons", json::array({button("a", "update"), button("b", "cancel"),
                                                              button("c", "skip"), button("d", "cancel")})),
     -1, false},
    {"buttons_object", with(message(1), "buttons", button("a", "update")), -1, false},
    {"no_buttons", without(message(1), "buttons"), -1, false},
    // 5: each button an object with a text "title" and "action"
    {"button_without_action", with(message(1), "buttons", json::array({{{"title", "Update"}}})), -1, false},
    {"button_title_number", with(message(1), "buttons", json::array({{{"title", 3}, {"action", "update"}}})), -1,
     false},
    {"button_text", with(message(1), "buttons", json::array({"update"})), -1, false},
    {"unknown_action", with(message(1), "buttons", json::array({button("Later", "later")})), -1, true},
};

class UpdateAnswerTest : public UpdateCheckerTest, public ::testing::WithParamInterface<AnswerCase> {};

// Tests the verdict twice, directly and by way of server, check and dialog, so a rule that is
// right in itself but not applied to the real answer fails too.
TEST_P(UpdateAnswerTest, IsShownOnlyWhenEveryRuleHolds) {
    const AnswerCase& c = GetParam();
    runScene();
    // Stored before the check starts, so the skipped id is in place when the answer arrives.
    if (c.skipped >= 0) engine::PreferenceStore::getInstance()->setIntegerForKey("skip_update", c.skipped);
    EXPECT_EQ(kavren::UpdateCheckerImpl::verifyResponse(c.answer), c.accepted);
    answerWith(c.answer);
    check();
    EXPECT_EQ(showIfAny(), c.accepted);
    EXPECT_EQ(shown().size(), c.accepted ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Answers, UpdateAnswerTest, ::testing::ValuesIn(kAnswerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateCheckerTest, AsksWithTheLanguageCode) {
    answerWith(json{{"result", message(1)}});
    check();
    const auto requests = engine::test::apiServer().requests();
    // Also keeps the loop below from passing without having looked at any request.
    ASSERT_EQ(checkRequests(), 1u);
    for (const auto& seen : requests) {
        if (seen.path != "/api/checkUpdate") continue;
        EXPECT_EQ(seen.method, "GET");
        EXPECT_EQ(seen.param("language"), kavren::getLanguageCode());
        // Two empty codes would be equal, so the comparison above is not enough.
        EXPECT_FALSE(seen.param("language").empty());
    }
}

// --- when it is shown ---

TEST_F(UpdateCheckerTest, WithoutACheckHomeShowsNothing) {
    runScene();
    EXPECT_FALSE(showIfAny());
    EXPECT_TRUE(shown().empty());
    // Offering a factory does not start a check by itself.
    EXPECT_EQ(checkRequests(), 0u);
}

// The answer is held until a factory is offered. Showing it uses the message up and ends the
// checker, so `current()` is null and a second offer returns false.
TEST_F(UpdateCheckerTest, AnAnswerBeforeHomeIsShownByHomesFactoryOnce) {
    runScene();
    answerWith(json{{"result", message(2)}});
    check();
    EXPECT_TRUE(shown().empty());
    ASSERT_NE(kavren::UpdateCheckerImpl::current(), nullptr);
    EXPECT_FALSE(kavren::UpdateCheckerImpl::current()->getResult().is_null());

    EXPECT_TRUE(showIfAny());
    auto dialogs = shown();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->getLocalZOrder(), kavren::kDialogZOrder);
    EXPECT_EQ(dialogs[0]->getButtonCount(), 2);
    EXPECT_EQ(kavren::UpdateCheckerImpl::current(), nullptr);
    // Home coming back later finds nothing more to show.
    EXPECT_FALSE(showIfAny());
    // Lets a frame pass, so a dialog added late would be counted as well.
    tick(1);
    EXPECT_EQ(shown().size(), 1u);
}

TEST_F(UpdateCheckerTest, AnAnswerAfterHomeIsShownAtOnce) {
    runScene();
    // Holds the reply back on the server, which fixes the order: the factory is offered first and
    // the answer comes second.
    auto gate = engine::test::apiServer().makeGate();
    engine::test::apiServer().route("GET", "/api/checkUpdate", [gate](const engine::test::SeenRequest&) {
        gate->wait();
        return Reply::json(json{{"result", message(3)}}.dump());
    });
    UpdateChecker::startCheck();
    EXPECT_FALSE(showIfAny());  // nothing held yet; the factory is kept
    EXPECT_TRUE(shown().empty());
    // The gate must open before `waitIdle`, since the request cannot finish while the handler is
    // waiting.
    gate->open();
    waitIdle();
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0]->getButtonCount(), 3);
    // The kept factory has already shown the message, so this offer must not bring up a second
    // dialog.
    EXPECT_FALSE(showIfAny());
    EXPECT_EQ(shown().size(), 1u);
}

// With no scene the message is kept and the checker stays alive, so it can be offered again.
TEST_F(UpdateCheckerTest, TheMessageWaitsWhileNoSceneRuns) {
    ASSERT_EQ(director()->getRunningScene(), nullptr);
    answerWith(json{{"result", message(1)}});
    check();
    EXPECT_TRUE(showIfAny());  // held, but nowhere to show it
    ASSERT_NE(kavren::UpdateCheckerImpl::current(), nullptr);
    EXPECT_FALSE(kavren::UpdateCheckerImpl::current()->getResult().is_null());

    runScene();
    // Starting a scene does not show the message on its own; home has to offer its factory once
    // more.
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(showIfAny());
    EXPECT_EQ(shown().size(), 1u);
    EXPECT_EQ(kavren::UpdateCheckerImpl::current(), nullptr);
}

TEST_F(UpdateCheckerTest, AFactoryThatMakesNothingKeepsTheMessage) {
    runScene();
    answerWith(json{{"result", message(1)}});
    check();
    // The return type is spelled out because a bare `nullptr` would give the lambda the type
    // `std::nullptr_t`, which does not match the factory's. The message survives the null and the
    // next factory gets it.
    EXPECT_TRUE(UpdateChecker::showUpdateIfAny([]() -> kavren::BaseUpdateDialog* { return nullptr; }));
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(showIfAny());
    EXPECT_EQ(shown().size(), 1u);
}

// --- checking again ---

struct FailureCase {
    const char* name;
    Reply reply;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// The last row is a well-formed answer with no buttons. It shows that a refused message ends the
// check just as a failed request does.
const FailureCase kFailureCases[] = {
    {"server_error", Reply::json("{}", 500)},
    {"not_found", Reply::text("", 404)},
    {"not_json", Reply::brokenJson()},
    {"rejected", Reply::json(R"({"result":{"buttons":[]}})")},
};

class UpdateFailureTest : public UpdateCheckerTest, public ::testing::WithParamInterface<FailureCase> {};

// The second answer is a good one, so a dialog would appear if the checker asked again. The count
// of one request shows that it did not even try.
TEST_P(UpdateFailureTest, EndsTheCheckForTheProcess) {
    runScene();
    answerWith(GetParam().reply);
    check();
    EXPECT_FALSE(showIfAny());
    answerWith(json{{"result", message(1)}});
    check();
    EXPECT_EQ(checkRequests(), 1u);
    EXPECT_FALSE(showIfAny());
    EXPECT_TRUE(shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Failures, UpdateFailureTest, ::testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Three starts lead to one request: the second comes while the first is still asking, and the
// third while its message is held and waits to be shown.
TEST_F(UpdateCheckerTest, AStartWhileAskingAsksOnce) {
    answerWith(json{{"result", message(1)}});
    UpdateChecker::startCheck();
    UpdateChecker::startCheck();
    waitIdle();
    UpdateChecker::startCheck();  // the message is held, not yet shown
    waitIdle();
    EXPECT_EQ(checkRequests(), 1u);
}

// Showing the dialog ends the checker, so the next start creates a new one and sends a second
// request. A failure, by contrast, stops later checks.
TEST_F(UpdateCheckerTest, AfterTheDialogWasShownALaterCheckAsksAgain) {
    runScene();
    answerWith(json{{"result", message(1, 7)}});
    check();
    ASSERT_TRUE(showIfAny());
    answerWith(json{{"result", message(2, 8)}});
    check();
    EXPECT_EQ(checkRequests(), 2u);
    EXPECT_TRUE(showIfAny());
    auto dialogs = shown();
    ASSERT_EQ(dialogs.size(), 2u);
    // The first dialog is still on the scene; the newer one is recognised by the two buttons of
    // the second message.
    EXPECT_EQ(dialogs[1]->getButtonCount(), 2);
}

}  // namespace
}  // namespace update_test
