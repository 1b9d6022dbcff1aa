/*
 * Exercises the ad bridge in both directions. Outward, the melvo and ZarvickAd functions are
 * called and JavaCalls shows which Java method, signature and arguments they led to. Inward, the
 * natives are called directly, as Java would call them, and their effect is read from the manager
 * instance, the ad_data file and a listener. Several tests first assert that no manager exists, so
 * they rely on a manager made by one test not carrying over into the next.
 */
#include <functional>
#include <string>
#include <vector>

#include "Classes/AdManager.h"
#include "Classes/Settings.h"
#include "bridge/MelvoAds.h"
#include "bridge/ZarvickAd.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaCalls.h"
#include "framework/ads/BaseAdManager.h"
#include "natives/NativeAdCallbacks.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::JavaCalls;
using engine::JavaValue;
using Args = std::vector<JavaValue>;
namespace natives = melvo::natives;

// Base of the plain and the parameterized tests here; it starts each of them with an empty list of
// recorded Java calls.
class AdBridgeTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Cleared after the base set-up, so that calls recorded during it cannot be counted as the
        // test's own.
        JavaCalls::clearCalls();
    }
    // The file shows from outside whether the manager has stored anything: absent while the
    // natives did nothing, present once a close was counted.
    bool adDataExists() const { return engine::FileUtils::getInstance()->isFileExist(writablePath() + "ad_data"); }
};

// One row pairs a C++ call with the single Java call it has to cause. The signature is in JNI
// form: "(ILjava/lang/String;)V" takes an int and a String and returns nothing.
struct CallCase {
    const char* cls;
    const char* method;
    std::string signature;
    Args args;
    std::function<void()> call;
};

// The signature is compared as text because JNI finds a method by name and signature together; a
// wrong letter would make the lookup fail on a device although the C++ side compiles.
TEST_F(AdBridgeTest, EveryAdCallReachesItsMethodWithItsSignature) {
    const char* m = melvo::kMelvoAdsClass;
    const char* z = kZarvickAdsClass;
    // The Java names are not always the C++ ones: showBanner calls showBannerAd, hideBanner calls
    // hideBannerAd and setGameLevelForAd calls setGameLevel. Renaming one side must leave the
    // other as it is.
    const std::vector<CallCase> cases = {
        {m, "isAdReady", "(I)Z", {7}, [] { melvo::isAdReady(7); }},
        {m, "isAdSdkInited", "()Z", {}, [] { melvo::isAdSdkInited(); }},
        {m, "showAd", "(ILjava/lang/String;)V", {3, std::string("stage_break")}, [] { melvo::showAd(3, "stage_break"); }},
        {m, "isSubjectToGDPR", "()Z", {}, [] { melvo::isSubjectToGDPR(); }},
        {m, "showGdprDialog", "(Z)V", {true}, [] { melvo::showGdprDialog(true); }},
        {m, "enableShowGdpr", "()V", {}, [] { melvo::enableShowGdpr(); }},
        {m, "showBannerAd", "()V", {}, [] { melvo::showBanner(); }},
        {m, "hideBannerAd", "()V", {}, [] { melvo::hideBanner(); }},
        {m, "setGameLevel", "(I)V", {12}, [] { melvo::setGameLevelForAd(12); }},
        {m, "getBannerHeight", "()I", {}, [] { melvo::getBannerHeight(); }},
        {m, "showAdDebugUI", "()V", {}, [] { melvo::showAdDebugUI(); }},
        {m, "getAdLTV", "()D", {}, [] { melvo::getAdLTV(); }},
        {m, "getAdTop30Count", "()I", {}, [] { melvo::getAdTop30Count(); }},
        {z, "isInterstitialReady", "()Z", {}, [] { ZarvickAd::isInterstitialReady(); }},
        {z, "isRewardReady", "()Z", {}, [] { ZarvickAd::isRewardReady(); }},
        {z, "showInterstitial", "()V", {}, [] { ZarvickAd::showInterstitial(); }},
        {z, "showReward", "()V", {}, [] { ZarvickAd::showReward(); }},
        {z, "isMRectReady", "()Z", {}, [] { ZarvickAd::isMRectReady(); }},
    };
    for (const CallCase& c : cases) {
        // Emptied for each row, so a size of 1 means that this row's call reached Java exactly
        // once.
        JavaCalls::clearCalls();
        c.call();
        const auto calls = JavaCalls::getCalls();
        // An ASSERT rather than an EXPECT, since the lines below read calls[0] and need it to
        // exist.
        ASSERT_EQ(calls.size(), 1u) << c.method;
        EXPECT_EQ(calls[0].className, c.cls) << c.method;
        EXPECT_EQ(calls[0].methodName, c.method);
        EXPECT_EQ(calls[0].signature, c.signature) << c.method;
        EXPECT_EQ(calls[0].args, c.args) << c.method;
    }
    // Granting and revoking consent make no Java call at all, which is why they have no row in the
    // table.
    JavaCalls::clearCalls();
    melvo::grantGdprConsent();
    melvo::revokeGdprConsent();
    EXPECT_TRUE(JavaCalls::getCalls().empty());
}

// Checks that a bool, a double and an int come back unchanged. The answers are set by class and
// method name only, so isAdReady(8) gets the answer without 8 being mentioned in the set-up.
TEST_F(AdBridgeTest, AnswersPassThrough) {
    setJava(melvo::kMelvoAdsClass, "isAdReady", true);
    setJava(melvo::kMelvoAdsClass, "getAdLTV", 1.25);
    setJava(melvo::kMelvoAdsClass, "getAdTop30Count", 30);
    setJava(kZarvickAdsClass, "isRewardReady", true);
    EXPECT_TRUE(melvo::isAdReady(8));
    EXPECT_DOUBLE_EQ(melvo::getAdLTV(), 1.25);
    EXPECT_EQ(melvo::getAdTop30Count(), 30);
    EXPECT_TRUE(ZarvickAd::isRewardReady());
    EXPECT_FALSE(ZarvickAd::isInterstitialReady());  // no handler: the zero value
}

// The edge lies between 5 and 6: 5 is not rewarded, 6 is. Negative numbers and zero count as not
// rewarded, and large numbers have no upper limit up to the 1000 tried here.
TEST_F(AdBridgeTest, IsRewardAdAboveFive) {
    struct Case {
        int placement;
        bool rewarded;
    };
    for (const Case& c : {Case{-3, false}, Case{0, false}, Case{1, false}, Case{5, false}, Case{6, true},
                          Case{7, true}, Case{16, true}, Case{1000, true}})
        EXPECT_EQ(natives::isRewardAd(c.placement), c.rewarded) << c.placement;
    EXPECT_EQ(kavren::exp::BaseAdManager::getInstance(), nullptr);  // no manager needed
}

// Unlike the provider natives in the next test, these four do not create the manager. Without a
// listener they leave no instance, no file and no Java call behind.
TEST_F(AdBridgeTest, OwnSdkNativesBeforeAnyListenerDoNothing) {
    Settings::set(Settings::kFirstLaunchTime, static_cast<int>(engine::Clock::systemSeconds()));
    ASSERT_EQ(ZarvickAd::getAdListener(), nullptr);
    natives::zarvickOnInterstitialShow();
    natives::zarvickOnInterstitialClosed();
    natives::zarvickOnRewardShow();
    natives::zarvickOnRewardClosed();
    EXPECT_EQ(kavren::exp::BaseAdManager::getInstance(), nullptr);
    EXPECT_FALSE(adDataExists());
    EXPECT_TRUE(JavaCalls::getCalls().empty());
}

// Hears the rewards the natives lead to.
struct Screen : kavren::exp::AdListener {
    // Kept as text in order of arrival, so one comparison checks kind, placement and sequence
    // together.
    std::vector<std::string> heard;
    void onRewardReceived(int placement) override { heard.push_back("received " + std::to_string(placement)); }
    void onRewardFailed(int placement) override { heard.push_back("failed " + std::to_string(placement)); }
    void onOpenAdClosed() override { heard.push_back("open closed"); }
};

// A single close creates the manager, makes it the listener of ZarvickAd and is itself counted, so
// the event that triggers the creation is not lost.
TEST_F(AdBridgeTest, ProviderNativesMakeTheManagerOnFirstUse) {
    Settings::set(Settings::kFirstLaunchTime, static_cast<int>(engine::Clock::systemSeconds()));
    ASSERT_EQ(kavren::exp::BaseAdManager::getInstance(), nullptr);
    natives::onRewardAdClosed();
    ASSERT_NE(kavren::exp::BaseAdManager::getInstance(), nullptr);
    // The base class pointer, AdManager::shared() and the ZarvickAd listener must be one object,
    // otherwise events would be spread over separate states.
    EXPECT_EQ(kavren::exp::BaseAdManager::getInstance(), AdManager::shared());
    EXPECT_EQ(ZarvickAd::getAdListener(), AdManager::shared());
    EXPECT_TRUE(adDataExists());  // the close was counted
}

// `name` serves as the suffix of the generated test name and as the text in failure messages.
struct FirstCallCase {
    const char* name;
    std::function<void()> call;
};

// Each native works as the very first touch of the ad manager.
class AdFirstNativeTest : public AdBridgeTest, public ::testing::WithParamInterface<FirstCallCase> {};

// Every native gets a test of its own because only one call per test can be the first; in a shared
// loop the first row would create the manager for the others.
TEST_P(AdFirstNativeTest, WorksBeforeAnythingElse) {
    ASSERT_EQ(kavren::exp::BaseAdManager::getInstance(), nullptr);
    GetParam().call();
    EXPECT_NE(kavren::exp::BaseAdManager::getInstance(), nullptr) << GetParam().name;
}

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FirstCallCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const FirstCallCase& c, std::ostream* os) { *os << c.name; }

// The last three rows also check the answer inside their lambda. googletest needs the generated
// names to be unique and made of letters, digits or underscores, which holds for the function
// names used here.
INSTANTIATE_TEST_SUITE_P(
    Natives, AdFirstNativeTest,
    ::testing::Values(FirstCallCase{"onRewardAdStarted", [] { natives::onRewardAdStarted(); }},
                      FirstCallCase{"onRewardAdShowing", [] { natives::onRewardAdShowing(); }},
                      FirstCallCase{"onRewardAdCompleted", [] { natives::onRewardAdCompleted(); }},
                      FirstCallCase{"onRewardAdClosed", [] { natives::onRewardAdClosed(); }},
                      FirstCallCase{"onRewardAdFailed", [] { natives::onRewardAdFailed(); }},
                      FirstCallCase{"onInterstitialShowing", [] { natives::onInterstitialShowing(); }},
                      FirstCallCase{"onInterstitialClosed", [] { natives::onInterstitialClosed(); }},
                      FirstCallCase{"onOpenAdShowing", [] { natives::onOpenAdShowing(); }},
                      FirstCallCase{"onOpenAdClosed", [] { natives::onOpenAdClosed(); }},
                      FirstCallCase{"isAdEnabled", [] { EXPECT_TRUE(natives::isAdEnabled()); }},
                      FirstCallCase{"canShowOpenAd", [] { EXPECT_EQ(natives::canShowOpenAd(), 4); }},
                      FirstCallCase{"getInstalledDays", [] { EXPECT_EQ(natives::getInstalledDays(), 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Completed followed by closed gives "received 0". The second close has no completion before it
// and gives "failed 0". The show and close of ZarvickAd give "received 0" again, and the open ad
// adds "open closed".
TEST_F(AdBridgeTest, NativesReachTheManagerAndItsListeners) {
    Screen screen;
    // The listener is a local object registered by address, so it is removed at the end of the
    // test, before it goes out of scope.
    AdManager::shared()->addAdListener(&screen);
    natives::onRewardAdCompleted();
    natives::onRewardAdClosed();
    natives::onRewardAdClosed();
    natives::zarvickOnRewardShow();
    natives::zarvickOnRewardClosed();
    natives::onOpenAdClosed();
    EXPECT_EQ(screen.heard, (std::vector<std::string>{"received 0", "failed 0", "received 0", "open closed"}));

    runScene();
    // The answer depends on state: 4 in the first-call table, where the test starts no scene, 0
    // here with a scene running, and 7 after the jump to the store.
    EXPECT_EQ(natives::canShowOpenAd(), 0);
    AdManager::shared()->setJumpToStoreToRate();
    EXPECT_EQ(natives::canShowOpenAd(), 7);
    // The launch is set back 3 * 86400 = 259200 seconds, exactly three days, and the answer is 4,
    // one more than the days elapsed. The first-call table, which stores no launch time, expects
    // 0.
    Settings::set(Settings::kFirstLaunchTime, static_cast<int>(engine::Clock::systemSeconds()) - 3 * 86400);
    EXPECT_EQ(natives::getInstalledDays(), 4);
    AdManager::shared()->removeAdListener(&screen);
}

}  // namespace
