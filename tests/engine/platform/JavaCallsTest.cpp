/*
 * Checks the bridge through which native code calls static Java methods, here answered by handlers
 * that tests register. A call derives its JNI signature from the C++ types, is recorded with its
 * arguments, and then gets the handler's answer converted to the type the caller asked for. Where
 * no handler is set or the handler throws, the caller gets a zero value and a log line tells of
 * it. Handlers and recorded calls are static state, so the fixture clears both around each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/platform/JavaCalls.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

// Written with slashes, the form JNI uses for class names. Handlers, recorded calls and log lines
// all go by this exact text.
constexpr const char* kMelvo = "com/qaxgame/melvo/Melvo";

class JavaCallsTest : public test::EngineTest {
protected:
    // Clears both lists so that call counts and indexes such as calls[0] start from nothing in
    // each test.
    void SetUp() override {
        EngineTest::SetUp();
        JavaCalls::clearHandlers();
        JavaCalls::clearCalls();
    }
    void TearDown() override {
        JavaCalls::clearHandlers();
        JavaCalls::clearCalls();
        EngineTest::TearDown();
    }
};

// The first template argument is the return type and the rest are parameters, so signatureOf<void,
// int64_t, int> gives (JI)V. The three string forms, const char*, std::string and a const
// reference to it, all become java.lang.String; int64_t and long long both become J.
TEST_F(JavaCallsTest, SignaturesFollowTheNativeTypes) {
    struct Case {
        std::string derived;
        const char* expected;
    } cases[] = {
        {JavaCalls::signatureOf<void>(), "()V"},
        {JavaCalls::signatureOf<void, int>(), "(I)V"},
        {JavaCalls::signatureOf<void, int64_t, int>(), "(JI)V"},
        {JavaCalls::signatureOf<void, long long>(), "(J)V"},
        {JavaCalls::signatureOf<std::string>(), "()Ljava/lang/String;"},
        {JavaCalls::signatureOf<std::string, const std::string&>(), "(Ljava/lang/String;)Ljava/lang/String;"},
        {JavaCalls::signatureOf<int, const char*>(), "(Ljava/lang/String;)I"},
        {JavaCalls::signatureOf<bool, std::string>(), "(Ljava/lang/String;)Z"},
        {JavaCalls::signatureOf<int64_t>(), "()J"},
        {JavaCalls::signatureOf<float>(), "()F"},
        {JavaCalls::signatureOf<void, std::string, double>(), "(Ljava/lang/String;D)V"},
        {JavaCalls::signatureOf<void, float, bool>(), "(FZ)V"},
        {JavaCalls::signatureOf<std::vector<int>>(), "()[I"},
        {JavaCalls::signatureOf<std::vector<uint8_t>, std::string, std::string>(),
         "(Ljava/lang/String;Ljava/lang/String;)[B"},
        {JavaCalls::signatureOf<void, int, int, std::string, std::string, bool>(),
         "(IILjava/lang/String;Ljava/lang/String;Z)V"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.derived, c.expected);
}

TEST_F(JavaCallsTest, EveryCallIsLoggedWithItsSignatureAndArguments) {
    JavaCalls::callStaticVoidMethod(kMelvo, "vibrate", 50);
    // The explicit int64_t matters: a plain 30 would be an int and the signature would come out as
    // (II)V.
    JavaCalls::callStaticVoidMethod(kMelvo, "vibrateOneShot", int64_t{30}, 255);
    std::string url = "https://example.com";
    JavaCalls::callStaticVoidMethod(kMelvo, "openLink", url);
    // One argument is a literal and the other a std::string; both are recorded as std::string, as
    // the check on calls[3] shows.
    JavaCalls::callStaticVoidMethod(kMelvo, "onFirebaseEvent", "level_start", std::string("{\"a\":1}"));
    JavaCalls::callStaticVoidMethod(kMelvo, "setThinkingUserProperty", "tz", 8.5);

    auto calls = JavaCalls::getCalls();
    // Must stop the test on failure, since the lines below index into the list. No handler is set
    // here, so recording does not depend on an answer.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].className, kMelvo);
    EXPECT_EQ(calls[0].methodName, "vibrate");
    EXPECT_EQ(calls[0].signature, "(I)V");
    EXPECT_EQ(calls[0].args, (std::vector<JavaValue>{50}));
    EXPECT_EQ(calls[1].signature, "(JI)V");
    // The comparison covers the held type as well as the number, so 30 has to be stored as int64_t
    // and 255 as int.
    EXPECT_EQ(calls[1].args, (std::vector<JavaValue>{int64_t{30}, 255}));
    EXPECT_EQ(calls[2].signature, "(Ljava/lang/String;)V");
    EXPECT_EQ(calls[2].args, (std::vector<JavaValue>{url}));
    EXPECT_EQ(calls[3].signature, "(Ljava/lang/String;Ljava/lang/String;)V");
    EXPECT_EQ(calls[3].args, (std::vector<JavaValue>{std::string("level_start"), std::string("{\"a\":1}")}));
    EXPECT_EQ(calls[4].signature, "(Ljava/lang/String;D)V");
    EXPECT_EQ(JavaCalls::getCalls(kMelvo, "openLink").size(), 1u);

    JavaCalls::clearCalls();
    EXPECT_TRUE(JavaCalls::getCalls().empty());
}

TEST_F(JavaCallsTest, AMissingMethodYieldsTheZeroValueAndOneLogLine) {
    // Has to exist before the calls, as it counts the lines that they log.
    LogCapture capture;
    EXPECT_EQ(JavaCalls::callStaticStringMethod(kMelvo, "getCountry"), "");
    EXPECT_FALSE(JavaCalls::callStaticBooleanMethod(kMelvo, "isNotificationRejected"));
    EXPECT_EQ(JavaCalls::callStaticIntMethod(kMelvo, "getIntConfig", "ad_interval"), 0);
    EXPECT_EQ(JavaCalls::callStaticLongMethod(kMelvo, "getFreeDiskSpaceInBytes"), 0);
    EXPECT_EQ(JavaCalls::callStaticFloatMethod(kMelvo, "getScaledTouchSlop"), 0.0f);
    EXPECT_EQ(JavaCalls::callStaticDoubleMethod(kMelvo, "getSomething"), 0.0);
    EXPECT_TRUE(JavaCalls::callStaticIntArrayMethod(kMelvo, "getInsets").empty());
    EXPECT_TRUE(JavaCalls::callStaticByteArrayMethod(kMelvo, "readZipEntry", "a.zip", "b").empty());
    // Eight different methods are called once each, which gives eight lines.
    EXPECT_EQ(capture.count("no static method"), 8u);
    // The line joins class, method and derived signature, enough to find the Java method that is
    // wanted.
    EXPECT_TRUE(capture.contains("com/qaxgame/melvo/Melvo.getIntConfig(Ljava/lang/String;)I"));
    auto calls = JavaCalls::getCalls();
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_EQ(calls[2].args, (std::vector<JavaValue>{std::string("ad_interval")}));
    EXPECT_FALSE(JavaCalls::methodExists(kMelvo, "getCountry", "()Ljava/lang/String;"));
}

TEST_F(JavaCallsTest, AMissingMethodIsReportedOncePerMethodWhateverItsSignature) {
    LogCapture capture;
    // Three rounds with two calls each make the six records checked at the end, yet one log line.
    // The two calls differ in signature, which does not count as another method; the same name on
    // another class does.
    for (int i = 0; i < 3; ++i) {
        JavaCalls::callStaticVoidMethod(kMelvo, "logThinkingEvent", "level_start", "{}");
        JavaCalls::callStaticVoidMethod(kMelvo, "logThinkingEvent", "level_end");
        JavaCalls::callStaticVoidMethod("org/other/Sdk", "logThinkingEvent", "level_start");
    }
    EXPECT_EQ(capture.count("no static method com/qaxgame/melvo/Melvo.logThinkingEvent"), 1u);
    EXPECT_EQ(capture.count("no static method org/other/Sdk.logThinkingEvent"), 1u);
    // Every call is still recorded and answered.
    EXPECT_EQ(JavaCalls::getCalls(kMelvo, "logThinkingEvent").size(), 6u);
}

TEST_F(JavaCallsTest, ARegisteredHandlerAnswers) {
    // Arguments arrive as JavaValue in call order. Strings are held as std::string however the
    // caller passed them, so this std::get works for the literal and for the std::string below.
    JavaCalls::setHandler(kMelvo, "getIntConfig", [](const std::vector<JavaValue>& args) -> JavaValue {
        return std::get<std::string>(args.at(0)) == "ad_interval" ? 90 : 0;
    });
    JavaCalls::setHandler(kMelvo, "getCountry", [](const auto&) -> JavaValue { return std::string("DE"); });
    JavaCalls::setHandler(kMelvo, "readZipEntry", [](const auto&) -> JavaValue {
        return std::vector<uint8_t>{1, 2, 3};
    });
    JavaCalls::setHandler(kMelvo, "getInsets", [](const auto&) -> JavaValue { return std::vector<int>{0, 0, 0, 88}; });
    // A method exists as long as a handler is registered for it; removing the handler further down
    // turns this to false.
    EXPECT_TRUE(JavaCalls::methodExists(kMelvo, "getIntConfig", "(Ljava/lang/String;)I"));
    EXPECT_EQ(JavaCalls::callStaticIntMethod(kMelvo, "getIntConfig", "ad_interval"), 90);
    EXPECT_EQ(JavaCalls::callStaticIntMethod(kMelvo, "getIntConfig", std::string("other")), 0);
    EXPECT_EQ(JavaCalls::callStaticStringMethod(kMelvo, "getCountry"), "DE");
    EXPECT_EQ(JavaCalls::callStaticByteArrayMethod(kMelvo, "readZipEntry", "a.zip", "e"),
              (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(JavaCalls::callStaticIntArrayMethod(kMelvo, "getInsets"), (std::vector<int>{0, 0, 0, 88}));

    // Takes away one handler and leaves the others, until clearHandlers below drops them all.
    JavaCalls::removeHandler(kMelvo, "getCountry");
    EXPECT_FALSE(JavaCalls::methodExists(kMelvo, "getCountry", "()Ljava/lang/String;"));
    EXPECT_EQ(JavaCalls::callStaticStringMethod(kMelvo, "getCountry"), "");
    // After this the same call that gave 90 falls back to 0.
    JavaCalls::clearHandlers();
    EXPECT_EQ(JavaCalls::callStaticIntMethod(kMelvo, "getIntConfig", "ad_interval"), 0);
}

// Numbers convert among themselves: the int64_t 7 reads as int 7, double 7.0 and true. Nothing
// converts between numbers and text, so 7 read as a string is empty and the text 12 read as an int
// is 0, not 12.
TEST_F(JavaCallsTest, AnswersOfAnotherTypeConvertOrGiveZero) {
    JavaCalls::setHandler("c", "long", [](const auto&) -> JavaValue { return int64_t{7}; });
    JavaCalls::setHandler("c", "text", [](const auto&) -> JavaValue { return std::string("12"); });
    JavaCalls::setHandler("c", "nothing", [](const auto&) -> JavaValue { return {}; });
    // The exception must not leave the call: the caller gets 0, and the message goes to the log.
    JavaCalls::setHandler("c", "throws", [](const auto&) -> JavaValue { throw std::runtime_error("java boom"); });
    EXPECT_EQ(JavaCalls::callStaticIntMethod("c", "long"), 7);
    EXPECT_EQ(JavaCalls::callStaticDoubleMethod("c", "long"), 7.0);
    EXPECT_TRUE(JavaCalls::callStaticBooleanMethod("c", "long"));
    EXPECT_EQ(JavaCalls::callStaticStringMethod("c", "long"), "");
    EXPECT_EQ(JavaCalls::callStaticIntMethod("c", "text"), 0);
    EXPECT_EQ(JavaCalls::callStaticStringMethod("c", "nothing"), "");  // a null Java string
    LogCapture capture;
    EXPECT_EQ(JavaCalls::callStaticIntMethod("c", "throws"), 0);
    EXPECT_TRUE(capture.contains("java boom"));
}

TEST_F(JavaCallsTest, StringConversions) {
    // A null pointer becomes an empty string and is not read.
    EXPECT_EQ(JavaCalls::jstring2string(nullptr), "");
    EXPECT_EQ(JavaCalls::jstring2string("Grüße"), "Grüße");
    // Text outside ASCII must come through both conversions byte for byte.
    EXPECT_EQ(JavaCalls::jstring2string(JavaCalls::newStringUTF("日本語")), "日本語");
    // A typed variable keeps the argument a const char*, so the call is treated as one with a
    // string parameter.
    const char* none = nullptr;
    JavaCalls::callStaticVoidMethod(kMelvo, "openLink", none);
    // The null is recorded as an empty string, so handlers and checks need no separate null case
    // for strings.
    EXPECT_EQ(JavaCalls::getCalls().back().args, (std::vector<JavaValue>{std::string()}));
}

}  // namespace
}  // namespace engine
