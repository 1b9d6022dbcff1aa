/*
 * Drives Stats and reads back what each receiver got: Firebase, ThinkingData and Adjust through
 * recorded Java calls, the own engine through a recording link. SetUp installs that link and
 * empties the record; a test then sends events and reads the record through sentEvents, sentTo or
 * receivers. Common parameters are static state in Stats that is merged into later events, so they
 * have to be added before the event they should reach.
 */
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/Stats.h"
#include "bridge/Melvo.h"
#include "engine/platform/JavaCalls.h"
#include "tests/support/SentEvents.h"
#include "tests/support/EngineTest.h"

namespace {

using nlohmann::json;
using stats_test::Sent;
using stats_test::sentEvents;
using stats_test::sentTo;

class StatsTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        stats_test::recordOwnEngine();
        // Clearing comes last, so the record starts empty for the test body.
        stats_test::clearSent();
    }

    // Reduces the record to receiver names in sending order, so one comparison checks both who was
    // called and in which order.
    static std::vector<std::string> receivers() {
        std::vector<std::string> result;
        for (const Sent& sent : sentEvents()) result.push_back(sent.receiver);
        return result;
    }
};

struct FanOutCase {
    const char* label;
    const char* name;
    // An empty object is not nullopt: it still takes the call with parameters, as the retention
    // case does.
    std::optional<json> params;  // nullopt: the parameterless call
    std::vector<std::string> receivers;
    const char* adjustToken;  // null: no Adjust call
};

// Firebase, ThinkingData, the own engine, then Adjust when the name has a token.
TEST_F(StatsTest, EventsFanOutInOrderAndAdjustGetsOnlyItsToken) {
    const std::vector<std::string> withAdjust = {"firebase", "thinking", "own", "adjust"};
    const std::vector<std::string> withoutAdjust = {"firebase", "thinking", "own"};
    const FanOutCase cases[] = {
        {"tokened name, no params", "Level_clear_5", std::nullopt, withAdjust, "vdgaj8"},
        {"tokened name with money params", "Level_clear_5", json{{"currency", "EUR"}, {"value", 3}}, withAdjust,
         "vdgaj8"},
        {"level without an entry", "Level_clear_11", std::nullopt, withoutAdjust, nullptr},
        {"plain event with params", "Gameplay", json{{"a", 1}}, withoutAdjust, nullptr},
        {"retention day", "Day_3_retention", json::object(), withAdjust, "pzz5fk"},
    };
    for (const FanOutCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The record grows with each event, so without this a case would also see the events of
        // the cases before it.
        stats_test::clearSent();
        if (c.params) Stats::onEvent(c.name, *c.params);
        else Stats::onEvent(c.name);

        EXPECT_EQ(receivers(), c.receivers);
        for (const Sent& sent : sentEvents()) {
            // For Adjust the name field holds the token and no parameters are passed on, even when
            // the caller gave some, so the checks below the continue don't apply to it.
            if (sent.receiver == "adjust") {
                EXPECT_EQ(sent.name, c.adjustToken);
                EXPECT_EQ(sent.rawText, "");  // null parameters travel as empty text
                continue;
            }
            EXPECT_EQ(sent.name, c.name);
            // Both sides are optional, so this also tells the two call forms apart: nullopt equals
            // only nullopt, not an empty object.
            EXPECT_EQ(sent.params, c.params);
        }
    }
}

TEST_F(StatsTest, VendorCallsUseTheDeclaredSignatures) {
    Stats::onEvent("Level_clear_1");
    Stats::onEvent("Level_clear_1", json{{"k", 1}});
    // JNI writes a signature as the argument types in brackets and then the return type, V for
    // void. The vendor calls for Firebase and ThinkingData take one string without parameters and
    // two with them, while the Adjust call takes two strings in both forms.
    const std::string s = "Ljava/lang/String;";
    std::vector<std::pair<std::string, std::string>> seen;
    for (const auto& call : engine::JavaCalls::getCalls()) seen.emplace_back(call.methodName, call.signature);
    // The own engine has no entry here, because it is not reached through JavaCalls.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"onFirebaseEvent", "(" + s + ")V"},     {"onThinkingEvent", "(" + s + ")V"},
        {"onAdjustEvent", "(" + s + s + ")V"},   {"onFirebaseEvent", "(" + s + s + ")V"},
        {"onThinkingEvent", "(" + s + s + ")V"}, {"onAdjustEvent", "(" + s + s + ")V"},
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(StatsTest, CommonParametersTurnAParameterlessEventIntoTheParameterForm) {
    Stats::addCommonParameters({{"coll_state", 1}});
    Stats::onEvent("Level_clear_2");
    const std::vector<std::string> expected = {"firebase", "thinking", "own", "adjust"};
    EXPECT_EQ(receivers(), expected);
    for (const Sent& sent : sentEvents()) {
        if (sent.receiver == "adjust") continue;
        // Needed before the optional is dereferenced on the next line.
        ASSERT_TRUE(sent.params) << sent.receiver;
        EXPECT_EQ(*sent.params, (json{{"coll_state", 1}})) << sent.receiver;
    }
}

TEST_F(StatsTest, CommonParameterWinsOverTheCallersKey) {
    Stats::addCommonParameters({{"k", "common"}, {"evt_state", 2}});
    Stats::onEvent("Tutorial_step", {{"k", "caller"}, {"own", true}});
    // The key "k" is in both objects and keeps the common value; keys held by one side only are
    // all kept.
    const json expected = {{"k", "common"}, {"evt_state", 2}, {"own", true}};
    for (const char* receiver : {"firebase", "thinking", "own"}) {
        auto sent = sentTo(receiver);
        ASSERT_EQ(sent.size(), 1u) << receiver;
        EXPECT_EQ(sent[0].params, expected) << receiver;
    }
}

TEST_F(StatsTest, UsdPriceAddsCurrencyAndValueForFirebaseOnly) {
    Stats::onEvent("shop_buy", {{"usdPrice", 1.99}, {"value", 5}});
    auto firebase = sentTo("firebase");
    ASSERT_EQ(firebase.size(), 1u);
    // The price replaces the caller's own value of 5 in Firebase's copy. The other two receivers
    // keep 5 and get no currency, so the change must not be made on the shared parameters.
    EXPECT_EQ(firebase[0].params, (json{{"usdPrice", 1.99}, {"value", 1.99}, {"currency", "USD"}}));
    for (const char* receiver : {"thinking", "own"}) {
        auto sent = sentTo(receiver);
        ASSERT_EQ(sent.size(), 1u) << receiver;
        EXPECT_EQ(sent[0].params, (json{{"usdPrice", 1.99}, {"value", 5}})) << receiver;
    }
}

TEST_F(StatsTest, UsdPriceTakenFromTheCallerEvenWhenACommonParameterSharesTheKey) {
    Stats::addCommonParameters({{"usdPrice", 9.0}});
    Stats::onEvent("shop_buy", {{"usdPrice", 0.99}});
    auto firebase = sentTo("firebase");
    ASSERT_EQ(firebase.size(), 1u);
    // The merge puts the common 9.0 under "usdPrice", yet "value" is 0.99. The price must
    // therefore be taken from the caller's parameters, not from the merged result.
    EXPECT_EQ(firebase[0].params, (json{{"usdPrice", 9.0}, {"value", 0.99}, {"currency", "USD"}}));
    // A usdPrice that only the common parameters hold adds nothing.
    stats_test::clearSent();
    Stats::onEvent("shop_view");
    EXPECT_EQ(sentTo("firebase").at(0).params, (json{{"usdPrice", 9.0}}));
}

struct CommonStateCase {
    const char* label;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*prepare)();
    bool parameterForm;
};

TEST_F(StatsTest, OnlyNonEmptyCommonParametersCount) {
    const CommonStateCase cases[] = {
        {"never set", [] {}, false},
        {"empty object added", [] { Stats::addCommonParameters(json::object()); }, false},
        {"a non-object is ignored", [] { Stats::addCommonParameters(json::array({1})); }, false},
        {"only key cleared",
         [] {
             Stats::addCommonParameters({{"a", 1}});
             Stats::clearCommonParameter("a");
         },
         false},
        {"listed keys cleared, absent ones ignored",
         [] {
             Stats::addCommonParameters({{"a", 1}, {"b", 2}, {"c", 3}});
             Stats::clearCommonParameters({"a", "c", "zzz"});
         },
         true},
    };
    for (const CommonStateCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Common parameters outlast a case, so the keys used in this table are removed before the
        // next case is prepared.
        Stats::clearCommonParameters({"a", "b", "c"});
        c.prepare();
        stats_test::clearSent();
        Stats::onEvent("Game_start");
        auto firebase = sentTo("firebase");
        ASSERT_EQ(firebase.size(), 1u);
        // The parameterless call is used throughout, so Firebase can get parameters here only if
        // common ones exist.
        EXPECT_EQ(firebase[0].params.has_value(), c.parameterForm);
        EXPECT_EQ(Stats::hasCommonParameters(), c.parameterForm);
    }
    // Reads what the last case left behind: "a" and "c" were cleared and "b" stayed. A case added
    // after it would change this result.
    EXPECT_EQ(Stats::getCommonParameters(), (json{{"b", 2}}));
}

TEST_F(StatsTest, LaterCommonParametersReplaceEarlierKeys) {
    Stats::addCommonParameters({{"coll_state", 1}, {"evt_state", 0}});
    Stats::addCommonParameters({{"coll_state", 3}});
    // The merge goes key by key: "coll_state" takes the later value and "evt_state" survives the
    // second call.
    EXPECT_EQ(Stats::getCommonParameters(), (json{{"coll_state", 3}, {"evt_state", 0}}));
}

TEST_F(StatsTest, NullOrNonObjectParamsAreSentAsNull) {
    Stats::onEvent("Game_a", json());
    Stats::onEvent("Game_b", json::array({1, 2}));
    auto firebase = sentTo("firebase");
    ASSERT_EQ(firebase.size(), 2u);
    // The call with parameters is still used, so the text is "null" and not the empty text of an
    // absent value.
    EXPECT_EQ(firebase[0].rawText, "null");
    EXPECT_EQ(firebase[1].rawText, "null");
    auto own = sentTo("own");
    ASSERT_EQ(own.size(), 2u);
    // This optional holds a JSON null, which is different from an empty optional.
    EXPECT_EQ(own[1].params, json());
}

TEST_F(StatsTest, InvalidUtf8IsReplacedNotThrown) {
    // The byte C3 opens a two-byte UTF-8 sequence, but "(" cannot continue it. By default
    // nlohmann::json throws when it writes such text out.
    const std::string broken = std::string("caf") + '\xC3' + "(";
    ASSERT_NO_THROW(Stats::onEvent("Game_text", {{"name", broken}}));
    for (const char* receiver : {"firebase", "thinking"}) {
        auto sent = sentTo(receiver);
        ASSERT_EQ(sent.size(), 1u) << receiver;
        // EF BF BD is U+FFFD, the replacement character. Only the broken byte is replaced and the
        // "(" after it survives.
        EXPECT_EQ(sent[0].params->at("name"), "caf\xEF\xBF\xBD(") << receiver;
    }
}

TEST_F(StatsTest, WithoutAnOwnEngineLinkEventsStillReachTheVendors) {
    // ownEngine() returns a reference to the link, so assigning an empty value removes it. Events
    // must then skip that receiver, and the lifecycle calls must do nothing.
    Stats::ownEngine() = {};
    Stats::onEvent("Level_clear_1");
    Stats::onEvent("Level_clear_1", {{"a", 1}});
    Stats::onAppLaunch();
    Stats::onAppEnterBackground();
    Stats::onAppEnterForeground();
    // Two events with a token give three receivers each; the three lifecycle calls add no entry.
    const std::vector<std::string> expected = {"firebase", "thinking", "adjust", "firebase", "thinking", "adjust"};
    EXPECT_EQ(receivers(), expected);
}

TEST_F(StatsTest, AppLifecycleGoesToTheOwnEngineOnly) {
    Stats::onAppLaunch();
    Stats::onAppEnterBackground();
    Stats::onAppEnterForeground();
    EXPECT_EQ(stats_test::ownLifecycleCalls(), (std::vector<std::string>{"launch", "background", "foreground"}));
    EXPECT_TRUE(engine::JavaCalls::getCalls().empty());
}

struct UserPropertyCase {
    const char* label;
    std::function<void()> set;
    std::string firebaseText;
    // The value keeps its type: ThinkingData gets the number itself, where Firebase gets text.
    engine::JavaValue thinkingValue;
    std::string thinkingSignature;
};

// Firebase first with text (an int rounded by its formatter), then ThinkingData.
TEST_F(StatsTest, UserPropertiesGoToFirebaseThenThinkingData) {
    // Only Firebase's text is rounded: 1234 falls under the step at 1000 with precision 100 and
    // becomes "1200", while ThinkingData still receives 1234.
    Stats::setUserPropertyPrecision("rounded", {{0, 1}, {100, 10}, {1000, 100}});
    const std::string s = "Ljava/lang/String;";
    // The literal case checks that a char pointer picks the text form, just as a std::string does.
    const UserPropertyCase cases[] = {
        {"int, default formatter", [] { Stats::setUserProperty("coins_count", 1234); }, "1234", int32_t{1234},
         "(" + s + "I)V"},
        {"int, registered formatter", [] { Stats::setUserProperty("rounded", 1234); }, "1200", int32_t{1234},
         "(" + s + "I)V"},
        {"text", [] { Stats::setUserProperty("lang", std::string("de")); }, "de", std::string("de"),
         "(" + s + s + ")V"},
        {"text literal", [] { Stats::setUserProperty("lang", "fr"); }, "fr", std::string("fr"), "(" + s + s + ")V"},
    };
    for (const UserPropertyCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case expects exactly two calls, so those of the case before must go first.
        engine::JavaCalls::clearCalls();
        c.set();
        auto calls = engine::JavaCalls::getCalls();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].methodName, "setFirebaseUserProperty");
        ASSERT_EQ(calls[0].args.size(), 2u);
        EXPECT_EQ(std::get<std::string>(calls[0].args[1]), c.firebaseText);
        EXPECT_EQ(calls[1].methodName, "setThinkingUserProperty");
        EXPECT_EQ(calls[1].signature, c.thinkingSignature);
        ASSERT_EQ(calls[1].args.size(), 2u);
        // The comparison covers the held type as well as the value, so the text "1234" would not
        // equal the number 1234.
        EXPECT_EQ(calls[1].args[1], c.thinkingValue);
    }
}

}  // namespace
