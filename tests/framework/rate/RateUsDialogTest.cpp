// The rate dialog as the player meets it: its three steps with the stars and texts they show,
// the store jump after five stars, the comment sent to the game's API server and, once per
// dialog, to the feedback service, its results and events; taps on a step being hidden and
// answers after the dialog has gone change nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/AdManager.h"
#include "Classes/FeedbackHelper.h"
#include "bridge/Melvo.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/platform/JavaCalls.h"
#include "engine/ui/EditBox.h"
#include "framework/base/Kavren.h"
#include "framework/feedback/RateUsDialog.h"
#include "framework/strings/StringTables.h"
#include "framework/widget/FlatButton.h"
#include "framework/widget/LoadingLayer.h"
#include "tests/support/EditBoxInput.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LocalServer.h"
#include "tests/support/SentEvents.h"

namespace {

using engine::test::apiServer;
using engine::test::Reply;
using engine::test::SeenRequest;
using kavren::RateUsDialog;
using nlohmann::json;

// Path on the shared API server that receives the stars and the comment together. The dialog's
// move to the thanks waits for this answer.
constexpr const char* kFeedbackRoute = "/api/feedback";
constexpr const char* kMessageRoute = "/api/v2/feedbackinsert";

// Runs the dialog against two local servers, the shared apiServer() and the fixture's own
// _service, so a test can fail or delay one while the other answers normally. Taps go through the
// step nodes, and the results come back through the callback that open() installs.
class RateUsDialogTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The tests compare labels with L_STR() texts, so the string tables are loaded before a
        // dialog is built.
        kavren::loadStrings();
        AdManager::shared();
        // The API server is shared between tests, and requests left from an earlier one would be
        // counted by feedbackPosts().
        apiServer().clearRequests();
        // Set again for each test, because some tests replace this route with a failing or a gated
        // reply.
        apiServer().route("POST", kFeedbackRoute, Reply::json(R"({"code": 0})"));
        stats_test::clearSent();
        // The feedback service's address is fixed at its first use, once per test process.
        ASSERT_TRUE(_service.start());
        ::setenv("GAME_FEEDBACK_BASE_URL", (_service.baseUrl() + "/").c_str(), 1);
        _service.route("POST", kMessageRoute, Reply::json(R"({"code": 0})"));
        _scene = runScene();
    }

    // The feedback messages the service received, parsed.
    std::vector<json> messages() const {
        std::vector<json> found;
        for (const SeenRequest& seen : _service.requests())
            if (seen.path == kMessageRoute) found.push_back(json::parse(seen.body, nullptr, false));
        return found;
    }
    // The comment a message carries: its one "content" object's first answer.
    static std::string answerOf(const json& message) {
        // at() throws on a missing key, a short array or a wrong type, and get() on a value that
        // is not a string. These all derive from json::exception, so a misshapen message ends as a
        // readable mismatch instead of stopping the test.
        try {
            return message.at("content").at(0).at("answer").at(0).get<std::string>();
        } catch (const json::exception&) {
            return "<none>";
        }
    }

    // A dialog on the scene with its results recorded, its greet step popped in.
    RateUsDialog* open(kavren::FeedbackHelperBase* helper = FeedbackHelper::shared()) {
        auto* dialog = kavren::create<RateUsDialog>(helper);
        // An EXPECT followed by a return, because gtest's ASSERT macros return without a value and
        // do not compile in a function that returns a pointer. Callers check the null themselves.
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        dialog->setCallback([this](int result) { _results.push_back(result); });
        _scene->addChild(dialog, kavren::kDialogZOrder);
        tick(0.5f);
        return dialog;
    }
    // The search starts at the given step because ids repeat: "star_2" and "btn_close" are found
    // in both the greet and the comment step.
    static void tapIn(engine::Node* step, const std::string& id) { tapNode(kavren::findChildById(step, id)); }
    // The filled stars of the current step, as their icons show.
    static int filledStars(RateUsDialog* dialog) {
        // Follows the dialog's current step, since getStarButtons() changes with it; on the thanks
        // step the list is empty and the count is 0.
        int filled = 0;
        // The comparison adds 1 or 0, and a null button adds 0.
        for (kavren::FlatButton* star : dialog->getStarButtons())
            filled += star && star->getIconName() == dialog->getOption().starSelected;
        return filled;
    }
    static std::string text(engine::Node* step, const std::string& id) {
        auto* label = kavren::findChildById<engine::Label>(step, id);
        return label ? label->getString() : "<none>";
    }
    static engine::ui::EditBox* editBox(RateUsDialog* dialog) {
        return kavren::findChildById<engine::ui::EditBox>(dialog->getCommentNode(), "editbox");
    }
    // An event without parameters is kept as a null json, so size() still counts events such as
    // "Rate_show".
    static std::vector<json> sent(const std::string& name) {
        std::vector<json> found;
        for (const auto& event : stats_test::sentTo("firebase"))
            if (event.name == name) found.push_back(event.params.value_or(json()));
        return found;
    }
    static std::vector<SeenRequest> feedbackPosts() {
        std::vector<SeenRequest> found;
        for (const SeenRequest& seen : apiServer().requests())
            if (seen.path == kFeedbackRoute) found.push_back(seen);
        return found;
    }
    // Counts the recorded Java calls since the last clearCalls(), so a test that loops has to
    // clear them between rounds.
    static size_t reviews() { return engine::JavaCalls::getCalls(melvo::kMelvoClass, "rateInApp").size(); }
    // A comment step with `stars` chosen on the greet step and its pop-in played.
    RateUsDialog* toComment(int stars) {
        // Meant for 1 to 4 stars: five on the greet step dismiss the dialog for the store, and
        // there is then no comment step to return.
        RateUsDialog* dialog = open();
        if (!dialog) return nullptr;
        tapIn(dialog->getGreetNode(), "star_" + std::to_string(stars));
        // Covers the 0.2 s wait before the comment step appears as well as its pop-in.
        tick(0.6f);
        return dialog;
    }
    // Needs the comment step to exist. An empty comment leaves the edit box untouched, which
    // stands for a player who typed nothing.
    void submit(RateUsDialog* dialog, const std::string& comment) {
        if (!comment.empty()) editBox(dialog)->setText(comment);
        tapIn(dialog->getCommentNode(), "btn_submit");
    }

    engine::test::LocalServer _service;
    engine::Scene* _scene = nullptr;
    // Results in the order the callback reported them, from every dialog opened by the test; loops
    // clear it so that one round does not see the other's.
    std::vector<int> _results;
};

TEST_F(RateUsDialogTest, FourStarsThenTwoThenASubmitLeadToTheThanksAndItsOk) {
    RateUsDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(sent("Rate_show").size(), 1u);
    EXPECT_EQ(dialog->getStep(), RateUsDialog::kStepGreet);
    EXPECT_EQ(dialog->getOpacity(), 128) << "the option's dimmer";
    EXPECT_EQ(filledStars(dialog), 0);
    EXPECT_FALSE(dialog->isDismissOnTouchOutside());
    EXPECT_FALSE(dialog->isDismissOnBackKey());

    tapIn(dialog->getGreetNode(), "star_4");
    ASSERT_EQ(dialog->getStep(), RateUsDialog::kStepComment);
    // The buttons are now those of the comment step, which takes over the four stars chosen on the
    // greet step.
    EXPECT_EQ(filledStars(dialog), 4);
    EXPECT_EQ(text(dialog->getCommentNode(), "title"), kavren::L_STR("MELVO_RATE_US_V2_HIGH_STAR_TITLE"));
    EXPECT_EQ(text(dialog->getCommentNode(), "desc"), kavren::L_STR("MELVO_RATE_US_V2_HIGH_STAR_DESC"));
    EXPECT_EQ(editBox(dialog)->getPlaceHolder(), kavren::L_STR("MELVO_RATE_US_V2_HIGH_STAR_HOLDER"));
    EXPECT_FALSE(dialog->getCommentNode()->isVisible()) << "pops in 0.2 s later";
    tick(0.6f);
    EXPECT_TRUE(dialog->getCommentNode()->isVisible());
    EXPECT_FALSE(dialog->getGreetNode()->isVisible());

    // Going from 4 stars to 2 stays on the same step but crosses from the high to the low texts,
    // so title, description and placeholder must all be rewritten.
    tapIn(dialog->getCommentNode(), "star_2");
    EXPECT_EQ(dialog->getStars(), 2);
    EXPECT_EQ(filledStars(dialog), 2);
    EXPECT_EQ(text(dialog->getCommentNode(), "title"), kavren::L_STR("MELVO_RATE_US_V2_LOW_STAR_TITLE"));
    EXPECT_EQ(text(dialog->getCommentNode(), "desc"), kavren::L_STR("MELVO_RATE_US_V2_LOW_STAR_DESC"));
    EXPECT_EQ(editBox(dialog)->getPlaceHolder(), kavren::L_STR("MELVO_RATE_US_V2_LOW_STAR_HOLDER"));

    // Typed through the edit box's own input path, unlike submit(), which sets the text directly.
    engine::test::openEditBox(editBox(dialog));
    engine::test::typeText(editBox(dialog), "Too few levels");
    engine::test::pressReturn(editBox(dialog));
    tapIn(dialog->getCommentNode(), "btn_submit");
    // Checked before waitIdle(), which lets the answer arrive and the dialog move on.
    EXPECT_NE(_scene->getChildByName(kavren::exp::LoadingLayer::kNodeName), nullptr) << "while the answer is awaited";
    waitIdle();
    const auto posts = feedbackPosts();
    ASSERT_EQ(posts.size(), 1u);
    // The post carries the last choice, 2, and not the 4 that opened the step.
    EXPECT_EQ(json::parse(posts[0].body), (json{{"star", 2}, {"content", "Too few levels"}}));
    EXPECT_EQ(posts[0].header("Content-Type"), "application/json");
    EXPECT_EQ(sent("Rate_submit"), (std::vector<json>{json{{"stars", 2}}}));
    ASSERT_EQ(dialog->getStep(), RateUsDialog::kStepThank);
    EXPECT_TRUE(dialog->getStarButtons().empty());
    tick(0.6f);
    EXPECT_TRUE(dialog->getThankNode()->isVisible());
    // Reaching the thanks reports nothing yet; the result comes with the tap on OK.
    EXPECT_TRUE(_results.empty());

    // The scene drops its reference when the dialog has faded out, so this one keeps the object
    // alive for the getParent() check.
    engine::RefPtr<RateUsDialog> kept(dialog);
    tapIn(dialog->getThankNode(), "btn_ok");
    EXPECT_EQ(_results, std::vector<int>{RateUsDialog::kResultRated});
    tick(0.5f);
    EXPECT_EQ(kept->getParent(), nullptr) << "faded out and removed";
    EXPECT_TRUE(sent("Rate_later").empty());
}

TEST_F(RateUsDialogTest, FiveStarsGoToTheStoreReviewAFifthOfASecondLater) {
    struct Row {
        const char* name;
        bool fromComment;
    };
    for (const Row& row : {Row{"greet", false}, Row{"comment", true}}) {
        SCOPED_TRACE(row.name);
        // Both rounds share one fixture, so events, Java calls and results are cleared to let the
        // exact counts below hold for the second round too.
        stats_test::clearSent();
        engine::JavaCalls::clearCalls();
        _results.clear();
        auto* ads = kavren::exp::BaseAdManager::getInstance();
        ASSERT_NE(ads, nullptr);
        RateUsDialog* dialog = row.fromComment ? toComment(3) : open();
        ASSERT_NE(dialog, nullptr);
        tapIn(row.fromComment ? dialog->getCommentNode() : dialog->getGreetNode(), "star_5");
        EXPECT_EQ(sent("Rate_submit"), (std::vector<json>{json{{"stars", 5}}}));
        // The result and the event come at once with the tap, ahead of the store review.
        EXPECT_EQ(_results, std::vector<int>{RateUsDialog::kResultRated});
        EXPECT_TRUE(dialog->isDismissing());
        EXPECT_EQ(reviews(), 0u);
        tick(0.1f);
        EXPECT_EQ(reviews(), 0u);
        // 0.1 + 0.15 = 0.25 s have now passed, just beyond the 0.2 s delay, while the check at 0.1
        // s came before it.
        tick(0.15f);
        EXPECT_EQ(reviews(), 1u);
        EXPECT_TRUE(ads->isJumpToStoreToRate()) << "told before the review starts";
        // A further second shows that the review is asked for once and does not repeat while or
        // after the dialog fades.
        tick(1.0f);
        EXPECT_EQ(reviews(), 1u);
        EXPECT_TRUE(feedbackPosts().empty());
    }
}

TEST_F(RateUsDialogTest, ClosingTheGreetOrTheCommentStepIsLater) {
    for (bool fromComment : {false, true}) {
        SCOPED_TRACE(fromComment ? "comment" : "greet");
        stats_test::clearSent();
        _results.clear();
        RateUsDialog* dialog = fromComment ? toComment(1) : open();
        ASSERT_NE(dialog, nullptr);
        // In the comment round one star is already chosen, yet closing still counts as later and
        // sends no submit event.
        tapIn(fromComment ? dialog->getCommentNode() : dialog->getGreetNode(), "btn_close");
        EXPECT_EQ(_results, std::vector<int>{RateUsDialog::kResultLater});
        EXPECT_EQ(sent("Rate_later").size(), 1u);
        EXPECT_TRUE(sent("Rate_submit").empty());
        EXPECT_TRUE(dialog->isDismissing());
    }
}

TEST_F(RateUsDialogTest, TapsOnAStepBeingHiddenDoNothing) {
    RateUsDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    // Fetched before the switch, so that the old step can still be tapped after the dialog has
    // moved on.
    engine::Node* greet = dialog->getGreetNode();
    tapIn(greet, "star_2");
    ASSERT_EQ(dialog->getStep(), RateUsDialog::kStepComment);
    // Short enough to stay inside the hiding animation: once the node is invisible, the taps below
    // would prove nothing about the guard.
    tick(0.05f);
    ASSERT_TRUE(greet->isVisible()) << "still shrinking";
    tapIn(greet, "star_5");
    tapIn(greet, "btn_close");
    // If the old step still listened, the star tap would make this 5 and start the store jump, and
    // the close tap would report later.
    EXPECT_EQ(dialog->getStars(), 2);
    EXPECT_TRUE(_results.empty());
    EXPECT_TRUE(sent("Rate_submit").empty());
    EXPECT_TRUE(sent("Rate_later").empty());
    EXPECT_FALSE(dialog->isDismissing());

    // The comment step, hidden behind the thanks.
    tick(0.6f);
    engine::Node* comment = dialog->getCommentNode();
    // An empty comment is enough to reach the thanks and sends nothing to the feedback service.
    submit(dialog, "");
    waitIdle();
    ASSERT_EQ(dialog->getStep(), RateUsDialog::kStepThank);
    tick(0.05f);
    ASSERT_TRUE(comment->isVisible());
    tapIn(comment, "btn_close");
    tapIn(comment, "btn_submit");
    // Gives a second post time to arrive; without the wait the count below could pass too early.
    waitIdle();
    EXPECT_TRUE(_results.empty());
    EXPECT_EQ(feedbackPosts().size(), 1u);
}

TEST_F(RateUsDialogTest, AnEmptyCommentIsPostedWithEmptyContentAndAFailureStillThanks) {
    apiServer().route("POST", kFeedbackRoute, Reply::json(R"({"error": "down"})", 500));
    RateUsDialog* dialog = toComment(3);
    ASSERT_NE(dialog, nullptr);
    submit(dialog, "");
    waitIdle();
    const auto posts = feedbackPosts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(json::parse(posts[0].body), (json{{"star", 3}, {"content", ""}}));
    EXPECT_EQ(dialog->getStep(), RateUsDialog::kStepThank);
    EXPECT_TRUE(sent("Rate_submit").empty()) << "only a success counts";
    // canSendFeedback() is static, so it is state shared by all dialogs; an empty comment must not
    // use up the one message.
    EXPECT_TRUE(RateUsDialog::canSendFeedback()) << "no message for an empty comment";
    EXPECT_TRUE(messages().empty());
    tick(0.5f);
    EXPECT_EQ(_scene->getChildByName(kavren::exp::LoadingLayer::kNodeName), nullptr);
}

TEST_F(RateUsDialogTest, ALongCommentIsCutAtTwoThousandBytesForTheServerAndNineHundredNinetyForTheMessage) {
    struct Row {
        const char* name;
        std::string comment;
        std::string posted;
        std::string message;  // what the feedback message carries: at most 990 bytes
    };
    const std::string ascii(2500, 'a');
    // 1999 bytes plus the two of "é" make 2001, so a cut at 2000 would keep half a character,
    // which is not valid UTF-8. The cut steps back to 1999.
    const std::string split = std::string(1999, 'b') + "\xC3\xA9" + "tail";  // "é" across the limit
    // 1998 + 2 = 2000 bytes, exactly the limit, so the last character stays whole.
    const std::string fits = std::string(1998, 'c') + "\xC3\xA9";
    // In these rows byte 990 falls among plain one-byte letters, so the message is a simple prefix
    // of the comment.
    for (const Row& row : {Row{"ascii", ascii, ascii.substr(0, 2000), ascii.substr(0, 990)},
                           Row{"split", split, split.substr(0, 1999), split.substr(0, 990)},
                           Row{"fits", fits, fits, fits.substr(0, 990)}}) {
        SCOPED_TRACE(row.name);
        apiServer().clearRequests();
        // A new dialog in each round makes sending possible again; a reused one would have spent
        // its one message.
        RateUsDialog* dialog = toComment(2);
        ASSERT_NE(dialog, nullptr);
        submit(dialog, row.comment);
        waitIdle();
        const auto posts = feedbackPosts();
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_EQ(json::parse(posts[0].body).value("content", std::string()), row.posted);
        const auto sentMessages = messages();
        ASSERT_EQ(sentMessages.size(), 1u) << "a new dialog, one more message";
        const std::string answer = answerOf(sentMessages[0]);
        EXPECT_EQ(answer, row.message);
        // messages() reads all requests the service has kept, so they are dropped here for the
        // next round to count one again.
        _service.clearRequests();
        _scene->removeAllChildren();
    }
}

TEST_F(RateUsDialogTest, AnAnswerAfterTheDialogHasGoneChangesNothing) {
    // The gates hold both replies back until the dialog has been removed, which fixes an order
    // that would otherwise depend on timing.
    auto gate = apiServer().makeGate();
    apiServer().route("POST", kFeedbackRoute, [gate](const SeenRequest&) {
        gate->wait();
        return Reply::json("{}");
    });
    auto serviceGate = _service.makeGate();
    _service.route("POST", kMessageRoute, [serviceGate](const SeenRequest&) {
        serviceGate->wait();
        return Reply::json(R"({"code": 1})", 500);
    });
    // Holds the dialog past removeChild(), so its step and nodes can still be read once the
    // answers are in.
    engine::RefPtr<RateUsDialog> dialog(toComment(4));
    ASSERT_NE(dialog, nullptr);
    submit(dialog.get(), "Nice");
    // The message is marked as used when it is sent, not when its answer arrives: the service is
    // still held at its gate.
    EXPECT_FALSE(RateUsDialog::canSendFeedback()) << "one message on its way";
    _scene->removeChild(dialog.get());
    gate->open();
    serviceGate->open();
    waitIdle();
    EXPECT_EQ(dialog->getStep(), RateUsDialog::kStepComment);
    // The thanks node does not exist until its step is entered, so null shows that the step was
    // never built.
    EXPECT_EQ(dialog->getThankNode(), nullptr);
    EXPECT_TRUE(sent("Rate_submit").empty());
    EXPECT_FALSE(RateUsDialog::canSendFeedback()) << "the failure of a dialog that has gone reopens nothing";
}

TEST_F(RateUsDialogTest, EachDialogSendsOneFeedbackMessageAndAFailureReopensIt) {
    RateUsDialog* first = toComment(2);
    ASSERT_NE(first, nullptr);
    submit(first, "Too hard");
    waitIdle();
    auto sentMessages = messages();
    ASSERT_EQ(sentMessages.size(), 1u);
    EXPECT_EQ(answerOf(sentMessages[0]), "Too hard");
    EXPECT_EQ(sentMessages[0].value("email", std::string("<none>")), "");
    EXPECT_FALSE(RateUsDialog::canSendFeedback()) << "sent";

    // A new dialog may send again; its failed sending reopens the way.
    _scene->removeAllChildren();
    // Just the feedback service fails from here on; the API server keeps the success reply from
    // SetUp().
    _service.route("POST", kMessageRoute, Reply::json(R"({"code": 1})", 500));
    RateUsDialog* second = toComment(1);
    ASSERT_NE(second, nullptr);
    // Making the second dialog reopened the sending that the first had used up.
    EXPECT_TRUE(RateUsDialog::canSendFeedback());
    submit(second, "Crashes");
    waitIdle();
    // Requests are not cleared between the two dialogs, so this is one message from each.
    EXPECT_EQ(messages().size(), 2u);
    EXPECT_TRUE(RateUsDialog::canSendFeedback()) << "a failure reopens it";
    EXPECT_EQ(feedbackPosts().size(), 2u);
    EXPECT_EQ(second->getStep(), RateUsDialog::kStepThank) << "the thanks follow the API server's answer alone";
}

TEST_F(RateUsDialogTest, WithoutAHelperOnlyTheServerHearsTheComment) {
    // The null is passed explicitly because open() would otherwise use FeedbackHelper::shared().
    RateUsDialog* dialog = open(nullptr);
    ASSERT_NE(dialog, nullptr);
    tapIn(dialog->getGreetNode(), "star_3");
    tick(0.6f);
    submit(dialog, "No helper");
    waitIdle();
    EXPECT_TRUE(messages().empty());
    ASSERT_EQ(feedbackPosts().size(), 1u);
    EXPECT_EQ(json::parse(feedbackPosts()[0].body), (json{{"star", 3}, {"content", "No helper"}}));
    EXPECT_EQ(dialog->getStep(), RateUsDialog::kStepThank);
}

TEST_F(RateUsDialogTest, AMissingGreetLayoutMakesNoDialog) {
    kavren::RateUsDialogOption option;
    option.greetLayout = "layout/rate/none.xml";
    // create() gives null when the dialog cannot be set up, so callers must check it before adding
    // the dialog to a scene.
    EXPECT_EQ(kavren::create<RateUsDialog>(FeedbackHelper::shared(), option, 0.0f), nullptr);
}

}  // namespace
