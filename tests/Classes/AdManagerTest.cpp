/*
 * Tests AdManager with faked Java calls, a clock set by hand and recorded analytics events. A test
 * sets config values, level and time, drives the manager through its show calls and the callbacks
 * the Java side would make, and then reads the Java calls, the events, the listeners' notes or the
 * saved counter file. Time matters throughout: the frequency rule and the installed-day counters
 * both work from the clock, so a test moves it on explicitly.
 */
#include <cctype>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/AdManager.h"
#include "Classes/Settings.h"
#include "Classes/UserData.h"
#include "bridge/Melvo.h"
#include "bridge/MelvoAds.h"
#include "bridge/ZarvickAd.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaCalls.h"
#include "framework/base/Json.h"
#include "framework/dialog/DialogBase.h"
#include "framework/layout/LayoutLinks.h"
#include "engine/label/Label.h"
#include "framework/strings/StringTables.h"
#include "framework/widget/LoadingLayer.h"
#include "framework/widget/Toast.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SentEvents.h"

namespace {

using engine::JavaCalls;
using engine::JavaValue;
using kavren::exp::AdListener;

// A fixed start makes the second and day sums exact; tests set later times as kStart plus an
// offset.
constexpr int64_t kStart = 1'700'000'000;

// Records what a screen would hear, in order.
struct RecordingListener : AdListener {
    // Kind and placement go into one text, so a single vector comparison checks what was heard,
    // for which placement and in which order.
    std::vector<std::string> heard;
    void onRewardReceived(int placement) override { heard.push_back("received " + std::to_string(placement)); }
    void onRewardFailed(int placement) override { heard.push_back("failed " + std::to_string(placement)); }
    void onInterstitialShowing() override { heard.push_back("interstitial showing"); }
    void onInterstitialClosed() override { heard.push_back("interstitial closed"); }
    void onOpenAdShowing() override { heard.push_back("open showing"); }
    void onOpenAdClosed() override { heard.push_back("open closed"); }
};

// Gives each test the same start: the clock at kStart, config answers taken from two maps, and an
// empty list of sent events.
class AdManagerTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        setNow(kStart);
        // The map is read when the manager asks, so a test can change a config value between two
        // calls. A key that is not set answers 0.
        setJava(melvo::kMelvoClass, "getIntConfig", [this](const std::vector<JavaValue>& args) {
            auto it = ints.find(std::get<std::string>(args.at(0)));
            return JavaValue(it == ints.end() ? 0 : it->second);
        });
        setJava(melvo::kMelvoClass, "getStringConfig", [this](const std::vector<JavaValue>& args) {
            auto it = texts.find(std::get<std::string>(args.at(0)));
            return JavaValue(it == texts.end() ? std::string() : it->second);
        });
        stats_test::clearSent();
    }

    static void setNow(int64_t seconds) { engine::Clock::setEpoch(static_cast<double>(seconds)); }
    static AdManager* ads() { return AdManager::shared(); }
    // Looks at one receiver, "firebase", and keeps the order of sending.
    static std::vector<std::string> eventNames() {
        std::vector<std::string> names;
        for (const auto& sent : stats_test::sentTo("firebase")) names.push_back(sent.name);
        return names;
    }
    // Reads the file back from disk, so it shows what was really saved and not what the manager
    // holds in memory.
    static nlohmann::json savedState() {
        return kavren::parseMsgPackFile(engine::FileUtils::getInstance()->getWritablePath() + "ad_data");
    }
    // Plays whole watched videos without a showRewarded, which is enough for the counters because
    // they go up on the close.
    void closeRewarded(int times = 1) {
        for (int i = 0; i < times; ++i) {
            ads()->onRewardAdCompleted();
            ads()->onRewardAdClosed();
        }
    }

    std::map<std::string, int> ints;
    std::map<std::string, std::string> texts;
};

// --- frequency rule ---

enum class LastAd { None, Interstitial, Rewarded, OpenAd };

// One row of the frequency table. The last ad happens at kStart and the question is asked
// secondsSinceLastAd later; `blocked` is the expected answer of freqCtrl, so true means the ad may
// not show.
struct FreqCase {
    const char* name;
    int placement;
    int level;
    std::map<std::string, int> ints;
    std::string breakStage;
    int loginDays;
    LastAd lastAd;
    int secondsSinceLastAd;
    bool blocked;
};

// gtest finds this by argument type and prints the row's name in a failure message instead of its
// raw bytes.
void PrintTo(const FreqCase& c, std::ostream* os) { *os << c.name; }

class AdFreqCtrlTest : public AdManagerTest, public ::testing::WithParamInterface<FreqCase> {};

TEST_P(AdFreqCtrlTest, BlocksByLevelIntervalAndBreakStage) {
    const FreqCase& c = GetParam();
    ints = c.ints;
    texts["ad_break_stage"] = c.breakStage;
    UserData::shared()->setCurrentLevel(c.level, false);
    Settings::set(Settings::kLoginDays, c.loginDays);
    // The last ad is recorded while the clock still stands at kStart; only then does the clock
    // move on.
    switch (c.lastAd) {
        case LastAd::None: break;
        case LastAd::Interstitial: ads()->onInterstitialClosed(); break;
        // The start callback alone has to set the last-ad time; neither a completion nor a close
        // follows here.
        case LastAd::Rewarded: ads()->onRewardAdStarted(); break;
        case LastAd::OpenAd: ads()->onOpenAdClosed(); break;
    }
    setNow(kStart + c.secondsSinceLastAd);
    EXPECT_EQ(ads()->freqCtrl(c.placement), c.blocked) << c.name;
}

const std::map<std::string, int> kFirst10 = {{"first_interstitial", 10}};
// Takes the map by value, so kFirst10 itself stays unchanged from row to row.
std::map<std::string, int> with(std::map<std::string, int> base, const char* key, int value) {
    base[key] = value;
    return base;
}

// A level below first_interstitial blocks: 9 of 10 is refused, 10 passes. An interval of -1 blocks
// however long ago the last ad was; otherwise the elapsed time must reach the interval, so 119 of
// 120 seconds is refused and 120 passes. Placements 1, 2 and 5 read their own interval keys, 0 and
// 4 read ad_interval. Placement 3 reads "seconds,level,login days" from ad_break_stage and needs
// all three met; fewer than three numbers, or text that is no number, blocks.
INSTANTIATE_TEST_SUITE_P(
    Table, AdFreqCtrlTest,
    ::testing::Values(
        FreqCase{"below first_interstitial", 1, 9, with(kFirst10, "enter_ad_interval", 0), "", 0, LastAd::None, 0, true},
        FreqCase{"open ad below first_interstitial", 0, 9, kFirst10, "", 0, LastAd::None, 0, true},
        FreqCase{"at first_interstitial, interval 0", 1, 10, with(kFirst10, "enter_ad_interval", 0), "", 0, LastAd::Interstitial, 0, false},
        FreqCase{"interval -1 never shows", 1, 50, with(kFirst10, "enter_ad_interval", -1), "", 0, LastAd::None, 100000, true},
        FreqCase{"120 s: 119 after an interstitial", 1, 50, with(kFirst10, "enter_ad_interval", 120), "", 0, LastAd::Interstitial, 119, true},
        FreqCase{"120 s: 120 after an interstitial", 1, 50, with(kFirst10, "enter_ad_interval", 120), "", 0, LastAd::Interstitial, 120, false},
        FreqCase{"120 s: 60 after a rewarded video", 1, 50, with(kFirst10, "enter_ad_interval", 120), "", 0, LastAd::Rewarded, 60, true},
        FreqCase{"120 s: 60 after an open ad", 1, 50, with(kFirst10, "enter_ad_interval", 120), "", 0, LastAd::OpenAd, 60, true},
        FreqCase{"finish uses its own key", 2, 50, {{"finish_ad_interval", 30}, {"enter_ad_interval", 0}}, "", 0, LastAd::Interstitial, 29, true},
        FreqCase{"retry uses its own key", 5, 50, {{"retry_ad_interval", -1}, {"ad_interval", 0}}, "", 0, LastAd::None, 0, true},
        FreqCase{"quit uses ad_interval", 4, 50, {{"ad_interval", 90}, {"enter_ad_interval", 0}}, "", 0, LastAd::Interstitial, 89, true},
        FreqCase{"open ad uses ad_interval", 0, 50, {{"ad_interval", 90}}, "", 0, LastAd::Interstitial, 90, false},
        FreqCase{"break stage: all met", 3, 20, {}, "180,20,3", 3, LastAd::Interstitial, 180, false},
        FreqCase{"break stage: too soon", 3, 20, {}, "180, 20, 3", 3, LastAd::Interstitial, 179, true},
        FreqCase{"break stage: level 19", 3, 19, {}, "180,20,3", 3, LastAd::None, 1000, true},
        FreqCase{"break stage: 2 login days", 3, 20, {}, "180,20,3", 2, LastAd::None, 1000, true},
        FreqCase{"break stage: two numbers", 3, 50, {}, "180,20", 9, LastAd::None, 1000, true},
        FreqCase{"break stage: not numbers", 3, 50, {}, "a,b,c", 9, LastAd::None, 1000, true},
        FreqCase{"break stage: empty", 3, 50, {}, "", 9, LastAd::None, 1000, true},
        FreqCase{"break stage: interval 0", 3, 50, {}, "0,1,1", 1, LastAd::Interstitial, 0, false}),
    [](const auto& info) {
        // gtest allows letters, digits and underscores in a test name, so everything else becomes
        // an underscore: "interval -1 never shows" turns into "interval__1_never_shows". Two row
        // names must not become equal this way, as names have to be unique.
        std::string name;
        // The cast is needed because isalnum is undefined for negative char values.
        for (char ch : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST_F(AdManagerTest, InterstitialGoesToTheReadySourceOrIsBlocked) {
    // -1 makes the frequency rule refuse, which leaves a log line and no Java call.
    ints["enter_ad_interval"] = -1;
    engine::LogCapture logs;
    ads()->showInterstitial(1);
    EXPECT_TRUE(JavaCalls::getCalls(melvo::kMelvoAdsClass, "showAd").empty());
    EXPECT_TRUE(logs.contains("[BaseAdManager]: freq ctrl"));

    ints["enter_ad_interval"] = 0;
    ads()->showInterstitial(1);  // neither source ready: the mediation still asked
    auto shows = JavaCalls::getCalls(melvo::kMelvoAdsClass, "showAd");
    ASSERT_EQ(shows.size(), 1u);
    // The JNI signature for an int and a String returning nothing; it has to match the Java method
    // exactly or the lookup fails.
    EXPECT_EQ(shows[0].signature, "(ILjava/lang/String;)V");
    EXPECT_EQ(shows[0].args, (std::vector<JavaValue>{1, std::string("game_enter")}));

    // With the own SDK ready it gets the ad, and the mediation's count stays at the one call from
    // before.
    setJava(kZarvickAdsClass, "isInterstitialReady", true);
    ads()->showInterstitial(1);
    EXPECT_EQ(JavaCalls::getCalls(melvo::kMelvoAdsClass, "showAd").size(), 1u);
    EXPECT_EQ(JavaCalls::getCalls(kZarvickAdsClass, "showInterstitial").size(), 1u);
}

// --- rewarded videos ---

TEST_F(AdManagerTest, CompleteThenCloseRewardsOnceAndCloseAloneFails) {
    // The toast checked further down is added to the running scene, so there must be one.
    engine::Scene* scene = runScene();
    RecordingListener screen;
    ads()->addAdListener(&screen);
    ads()->showRewarded(8, nullptr);
    ads()->onRewardAdStarted();
    ads()->onRewardAdCompleted();
    ads()->onRewardAdClosed();
    EXPECT_EQ(screen.heard, (std::vector<std::string>{"received 8"}));
    // The close uses up the earned mark, which is why the next close alone fails.
    EXPECT_FALSE(ads()->isRewardEarned());

    // No new showRewarded comes in between: the manager still remembers placement 8, but the
    // reward does not carry over.
    ads()->onRewardAdClosed();
    EXPECT_EQ(screen.heard, (std::vector<std::string>{"received 8", "failed 8"}));

    ads()->showRewarded(12, {{"from", "shop"}});
    ads()->onRewardAdClosed();
    EXPECT_EQ(screen.heard.back(), "failed 12");

    ads()->showRewarded(7, nullptr);
    // A failure is reported right away, without a close after it.
    ads()->onRewardAdFailed();
    EXPECT_EQ(screen.heard.back(), "failed 7");
    const kavren::Toast* toast = nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* t = dynamic_cast<kavren::Toast*>(child)) toast = t;
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getLabel()->getString(), kavren::L_STR("MELVO_AD_NOT_LOAD"));
    ads()->removeAdListener(&screen);
}

TEST_F(AdManagerTest, OwnSdkVideoAlwaysCountsAsEarned) {
    RecordingListener screen;
    ads()->addAdListener(&screen);
    // Readiness decides the source: with the own SDK ready, the video goes there and not to the
    // mediation.
    setJava(kZarvickAdsClass, "isRewardReady", true);
    ads()->showRewarded(9, nullptr);
    EXPECT_EQ(JavaCalls::getCalls(kZarvickAdsClass, "showReward").size(), 1u);
    EXPECT_TRUE(JavaCalls::getCalls(melvo::kMelvoAdsClass, "showAd").empty());
    // Goes through the registered listener, the same way the ZarvickAds natives do. No completion
    // call is made, and the screen must still hear a received reward.
    ZarvickAd::getAdListener()->onZarvickRewardShow();
    ZarvickAd::getAdListener()->onZarvickRewardClosed();
    EXPECT_EQ(screen.heard, (std::vector<std::string>{"received 9"}));
    ads()->removeAdListener(&screen);
}

TEST_F(AdManagerTest, ShowRewardedReportsTheClickAndShowsTheOverlayUntilStart) {
    engine::Scene* scene = runScene();
    setJava(melvo::kMelvoAdsClass, "isAdReady", true);
    ads()->showRewarded(16, {{"from", "shop"}});
    const auto clicks = stats_test::sentTo("firebase");
    // Asserted, not just expected, because the next lines index into the list.
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].name, "Ad_rewarded_video_click");
    // The event carries the unit's name in place of its number: 16 is reported as "buy100Coins",
    // next to the caller's own "from".
    EXPECT_EQ(clicks[0].params->value("placement", ""), "buy100Coins");
    EXPECT_EQ(clicks[0].params->value("from", ""), "shop");
    auto shows = JavaCalls::getCalls(melvo::kMelvoAdsClass, "showAd");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].args, (std::vector<JavaValue>{16, std::string("buy100Coins")}));

    auto* overlay = dynamic_cast<kavren::exp::LoadingLayer*>(scene->getChildByName(kavren::exp::LoadingLayer::kNodeName));
    ASSERT_NE(overlay, nullptr);
    ads()->onRewardAdStarted();
    // The start callback begins the dismissal; the overlay pointer is still used here, so the node
    // must not be deleted at once.
    EXPECT_TRUE(overlay->isDismissing());
}

TEST_F(AdManagerTest, ButtonShowReportCopiesParamsWithTheUnitName) {
    ads()->reportRvButtonShow(10, nullptr);
    // A "placement" given by the caller is replaced by the unit name of 14, while "lv" passes
    // through. The call above shows that null parameters are accepted too.
    ads()->reportRvButtonShow(14, {{"placement", "x"}, {"lv", 3}});
    const auto sent = stats_test::sentTo("firebase");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].name, "Ad_rewarded_session_show");
    EXPECT_EQ(sent[0].params->value("placement", ""), "giftbox");
    EXPECT_EQ(sent[1].params->value("placement", ""), "coll_giftbox");
    EXPECT_EQ(sent[1].params->value("lv", 0), 3);
}

// Removes itself, or another listener, while it is being told of the reward.
struct RemovingListener : RecordingListener {
    // The listener to take out during the callback; it may be the object itself, and null stands
    // for none.
    AdListener* toRemove = nullptr;
    void onRewardReceived(int placement) override {
        RecordingListener::onRewardReceived(placement);
        kavren::exp::BaseAdManager::getInstance()->removeAdListener(toRemove);
    }
};

TEST_F(AdManagerTest, ListenerRemovingItselfOrAnotherDuringACallback) {
    RemovingListener self, remover;
    RecordingListener removed, after;
    self.toRemove = &self;
    remover.toRemove = &removed;
    // The order of adding is the order of telling, and the test depends on it: `remover` must come
    // before `removed`, and `after` must come last.
    for (AdListener* l : std::vector<AdListener*>{&self, &remover, &removed, &after}) ads()->addAdListener(l);

    // In the first round `self` hears the reward and takes itself out, which must not make the
    // loop skip `remover`. That one takes out `removed` before its turn, so `removed` hears
    // nothing even though it was registered when the round began. `after` must still be told.
    ads()->showRewarded(8, nullptr);
    closeRewarded();
    EXPECT_EQ(self.heard, (std::vector<std::string>{"received 8"}));
    EXPECT_EQ(remover.heard, (std::vector<std::string>{"received 8"}));
    EXPECT_TRUE(removed.heard.empty());
    EXPECT_EQ(after.heard, (std::vector<std::string>{"received 8"}));

    // From here on `remover` asks to remove null, which must change nothing. In the second round
    // it and `after` reach two entries while `self` stays at one.
    remover.toRemove = nullptr;
    closeRewarded();
    EXPECT_EQ(self.heard.size(), 1u);
    EXPECT_EQ(remover.heard.size(), 2u);
    EXPECT_TRUE(removed.heard.empty());
    EXPECT_EQ(after.heard.size(), 2u);
    // The other two are out already, so just these two are left to remove before their stack
    // objects die.
    ads()->removeAdListener(&remover);
    ads()->removeAdListener(&after);
}

TEST_F(AdManagerTest, InterstitialAndOpenAdOutcomesReachListeners) {
    RecordingListener screen;
    ads()->addAdListener(&screen);
    ads()->onInterstitialShowing();
    ads()->onInterstitialClosed();
    // An interstitial of the own SDK must look to the screen like one of the mediation, and it is
    // counted under the same event name.
    ZarvickAd::getAdListener()->onZarvickInterstitialShow();
    ads()->onOpenAdShowing();
    ads()->onOpenAdClosed();
    EXPECT_EQ(screen.heard, (std::vector<std::string>{"interstitial showing", "interstitial closed",
                                                      "interstitial showing", "open showing", "open closed"}));
    // Two shows give two events; the closes and the open ad add none.
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"Ad_total_interstitial_show", "Ad_total_interstitial_show"}));
    ads()->removeAdListener(&screen);
}

// --- open ads ---

TEST_F(AdManagerTest, CanShowOpenAdAnswersInOrder) {
    EXPECT_EQ(ads()->canShowOpenAd(), 4);  // no running scene
    engine::Scene* scene = runScene();
    EXPECT_EQ(ads()->canShowOpenAd(), 0);

    // The flag is set before the level is lowered, to show which answer wins when both apply.
    ads()->setJumpToStoreToRate();
    ints["first_interstitial"] = 10;
    UserData::shared()->setCurrentLevel(9, false);
    // Level 9 is below 10, so the frequency rule answers first.
    EXPECT_EQ(ads()->canShowOpenAd(), 6);
    EXPECT_TRUE(ads()->isJumpToStoreToRate());  // a 6 leaves the flag set
    UserData::shared()->setCurrentLevel(10, false);
    // Level 10 passes the rule, so the store jump answers with 7 and uses up its flag; the next
    // call gives 0.
    EXPECT_EQ(ads()->canShowOpenAd(), 7);
    EXPECT_EQ(ads()->canShowOpenAd(), 0);

    ints["ad_interval"] = 60;
    // Starts the 60 second interval at kStart: refused at once, allowed at exactly 60.
    ads()->onInterstitialClosed();
    EXPECT_EQ(ads()->canShowOpenAd(), 6);
    setNow(kStart + 60);
    EXPECT_EQ(ads()->canShowOpenAd(), 0);

    auto* dialog = new kavren::DialogBase();
    ASSERT_TRUE(dialog->init(0));
    // The scene takes over as owner when the dialog is added, so the test does not release it.
    dialog->autorelease();
    scene->addChild(dialog);
    ASSERT_EQ(kavren::DialogBase::getShowingCount(), 1);
    // Together with the lines below this fixes the order of the checks: frequency rule, then store
    // jump, then open dialog.
    EXPECT_EQ(ads()->canShowOpenAd(), 2);
    ads()->setJumpToStoreToRate();
    EXPECT_EQ(ads()->canShowOpenAd(), 7);  // the store jump goes before the dialog
    EXPECT_EQ(ads()->canShowOpenAd(), 2);
}

// --- rewarded-video counters ---

TEST_F(AdManagerTest, DayCountersSendAtFiveEightTenAndTotalFifty) {
    // Without a first launch time the installed day would be 0, so it is set before any video is
    // counted.
    Settings::set(Settings::kFirstLaunchTime, static_cast<int>(kStart));
    setNow(kStart + 100);
    ASSERT_EQ(ads()->getInstalledDays(), 1);
    std::vector<std::string> seenAt;
    for (int video = 1; video <= 11; ++video) {
        // Cleared for each video, so an event can be tied to the video that caused it.
        stats_test::clearSent();
        closeRewarded();
        for (const auto& name : eventNames()) seenAt.push_back(std::to_string(video) + " " + name);
    }
    // The day count sends when it hits 5, 8 or 10 exactly; video 11 sends nothing.
    EXPECT_EQ(seenAt, (std::vector<std::string>{"5 total_OneDay_rv_5", "8 total_OneDay_rv_8", "10 total_OneDay_rv_10"}));
    // The file maps the installed day to its count, beside the total over all days.
    EXPECT_EQ(savedState(), (nlohmann::json{{"1", 11}, {"total_rv_count", 11}}));

    setNow(kStart + 86400 + 5);  // day 2 starts its own count; the total goes on
    stats_test::clearSent();
    // These 38 videos bring day 2 to 38 and the total to 49. Day 2 sends its own events at 5, 8
    // and 10 on the way, which the next clearSent drops.
    for (int video = 12; video <= 49; ++video) closeRewarded();
    EXPECT_EQ(savedState()["total_rv_count"], 49);
    stats_test::clearSent();
    // Video 50 sends the total's event alone, since day 2 stands at 39. Video 51 sends nothing and
    // leaves 11 + 40 = 51.
    closeRewarded();
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"total_7Days_rv_50"}));
    stats_test::clearSent();
    closeRewarded();
    EXPECT_TRUE(eventNames().empty());
    EXPECT_EQ(savedState(), (nlohmann::json{{"1", 11}, {"2", 40}, {"total_rv_count", 51}}));
}

TEST_F(AdManagerTest, CountsReadTheSavedStateAndCountFailedClosesToo) {
    Settings::set(Settings::kFirstLaunchTime, static_cast<int>(kStart));
    // Written before this test first uses the manager. The day count goes on from 4 to 5 and sends
    // its event; the total is text instead of a number, so it starts again from 0 and ends at 1.
    ASSERT_TRUE(kavren::writeMsgPackFile("ad_data", {{"1", 4}, {"total_rv_count", "bad"}}));
    setNow(kStart + 10);
    ads()->onRewardAdClosed();  // not earned: still counted
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"total_OneDay_rv_5"}));
    EXPECT_EQ(savedState(), (nlohmann::json{{"1", 5}, {"total_rv_count", 1}}));
}

TEST_F(AdManagerTest, WeekBoundaryCountsDayEightThenDeletesTheFile) {
    Settings::set(Settings::kFirstLaunchTime, static_cast<int>(kStart));
    ASSERT_TRUE(kavren::writeMsgPackFile("ad_data", {{"8", 4}, {"total_rv_count", 49}}));
    // 604800 seconds are exactly seven days, which makes this day 8, and videos are still counted
    // at that second. One close takes day 8 from 4 to 5 and the total from 49 to 50, so both
    // events go out.
    setNow(kStart + 604800);
    EXPECT_EQ(ads()->getInstalledDays(), 8);
    closeRewarded();
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"total_OneDay_rv_5", "total_7Days_rv_50"}));
    EXPECT_EQ(savedState(), (nlohmann::json{{"8", 5}, {"total_rv_count", 50}}));

    // One second later counting is over. Five more videos would have taken day 8 from 5 to 10 and
    // sent the events for 8 and 10; instead nothing is sent and the file is removed.
    setNow(kStart + 604801);
    stats_test::clearSent();
    closeRewarded(5);
    EXPECT_TRUE(eventNames().empty());
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(writablePath() + "ad_data"));
}

TEST_F(AdManagerTest, StateFileIsReplacedWholeOrNotAtAll) {
    Settings::set(Settings::kFirstLaunchTime, static_cast<int>(kStart));
    closeRewarded();
    ASSERT_EQ(savedState(), (nlohmann::json{{"1", 1}, {"total_rv_count", 1}}));
    std::string seenTemp;
    // The hook runs after the new state has gone to a temporary file and stops the rename, so the
    // old file must stay as it was.
    engine::FileUtils::getInstance()->onBeforeRename = [&](const std::string& temp, const std::string&) {
        seenTemp = temp;
        return false;  // a crash just before the rename
    };
    closeRewarded();
    // The hook refers to a local of this test, so it is taken off before anything else can call
    // it.
    engine::FileUtils::getInstance()->onBeforeRename = nullptr;
    EXPECT_NE(seenTemp, writablePath() + "ad_data");
    EXPECT_FALSE(seenTemp.empty());
    // Still the first video's state: the second one is neither saved nor half written.
    EXPECT_EQ(savedState(), (nlohmann::json{{"1", 1}, {"total_rv_count", 1}}));
}

TEST_F(AdManagerTest, InstalledDaysFromTheFirstLaunch) {
    // No first launch time is stored yet, which gives 0 and not day 1.
    EXPECT_EQ(ads()->getInstalledDays(), 0);
    Settings::set(Settings::kFirstLaunchTime, static_cast<int>(kStart));
    // The day is one plus the whole days elapsed: 86399 seconds are still day 1, 86400 begin day
    // 2.
    setNow(kStart + 86399);
    EXPECT_EQ(ads()->getInstalledDays(), 1);
    setNow(kStart + 86400);
    EXPECT_EQ(ads()->getInstalledDays(), 2);
}

// --- names, banner ---

TEST_F(AdManagerTest, UnitNames) {
    EXPECT_EQ(ads()->getUnitName(1), "game_enter");
    EXPECT_EQ(ads()->getUnitName(15), "Evt_giftbox");
    // Placement 6 has an entry whose name is empty, so an empty name does not by itself mean an
    // unknown placement.
    EXPECT_EQ(ads()->getUnitName(6), "");
    EXPECT_EQ(adPlacementNames().count(6), 1u);
}

TEST_F(AdManagerTest, BannerHeightIsInDesignUnitsWhetherShownOrNot) {
    setJava(melvo::kMelvoAdsClass, "getBannerHeight", 150);
    // Called just to have the manager made before the banner height is asked for.
    ads();
    const float scaleY = director()->getOpenGLView()->getScaleY();
    ASSERT_GT(scaleY, 0);
    // Java gives the height in screen pixels; dividing by the view's vertical scale turns it into
    // the design units that layouts use.
    EXPECT_FLOAT_EQ(kavren::exp::getBannerAdHeight(), 150 / scaleY);
    EXPECT_FLOAT_EQ(kavren::layoutLinks().bannerHeight(), 150 / scaleY);
    EXPECT_FALSE(kavren::layoutLinks().bannerOnTop());
    EXPECT_FALSE(kavren::exp::isBannerOnTop());
    // Showing the banner must not change the height, so a layout does not jump when it appears.
    ads()->showBanner();
    EXPECT_FLOAT_EQ(kavren::exp::getBannerAdHeight(), 150 / scaleY);
}

TEST_F(AdManagerTest, BannerFollowsTheBackgroundAndForeground) {
    // Counts the Java calls made so far, so the numbers below are running totals and not per step.
    auto count = [](const char* method) { return JavaCalls::getCalls(melvo::kMelvoAdsClass, method).size(); };
    ads()->onForeground();
    EXPECT_EQ(count("showBannerAd"), 0u);  // not wanted yet
    ads()->showBanner();
    EXPECT_EQ(count("showBannerAd"), 1u);
    EXPECT_TRUE(kavren::exp::isBannerShowing());
    // Takes the banner off the screen but keeps the wish for it, which is why isBannerShowing
    // stays true below.
    ads()->tempHideBanner();
    EXPECT_EQ(count("hideBannerAd"), 1u);
    EXPECT_TRUE(ads()->isBannerShowing());
    ads()->showBanner();  // wanted, but the app is in the background
    EXPECT_EQ(count("showBannerAd"), 1u);
    // Brings back the banner that is still wanted, which makes the second Java call.
    ads()->restoreBanner();
    EXPECT_EQ(count("showBannerAd"), 2u);
    // Withdraws the wish itself, so coming to the foreground afterwards shows nothing.
    ads()->hideBanner();
    EXPECT_FALSE(ads()->isBannerShowing());
    ads()->onForeground();
    EXPECT_EQ(count("showBannerAd"), 2u);
}

TEST_F(AdManagerTest, DelayedInterstitialFiresOnceAfterTheDelay) {
    // With no config set the interval is 0 and no level is required, so the frequency rule lets
    // the ad through when the delay ends.
    ads()->showInterstitialDelayed(2, 0.5f);
    tick(0.4f);
    EXPECT_TRUE(JavaCalls::getCalls(melvo::kMelvoAdsClass, "showAd").empty());
    // 0.4 seconds fall short of 0.5, and 0.6 pass it. The long tick after that would reveal a
    // timer that repeats.
    tick(0.2f);
    tick(2.0f);
    auto shows = JavaCalls::getCalls(melvo::kMelvoAdsClass, "showAd");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].args, (std::vector<JavaValue>{2, std::string("game_finish")}));
}

}  // namespace
