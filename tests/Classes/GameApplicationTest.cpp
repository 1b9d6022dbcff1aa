// The application object: the launch on a fresh and on a returning writable folder with each
// step's effect (dialog style, coins only when none are stored, no missing-file popups, the 33
// languages before the strings load, analytics linked before the launch event, the managers, the
// design size from the frame, the start-up scene and its music), a view made when the engine has
// none, the background and foreground hooks in their order, and the entry function.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Classes/AdManager.h"
#include "Classes/GameApplication.h"
#include "Classes/Settings.h"
#include "Classes/Sounds.h"
#include "Classes/SplashScene.h"
#include "Classes/TaskManager.h"
#include "Classes/UserTimeTracker.h"
#include "Classes/UserTimeTrackerImpl.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "bridge/MelvoAds.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/JavaCalls.h"
#include "engine/platform/FileUtils.h"
#include "framework/analytics/ZKStats.h"
#include "framework/base/GameLinks.h"
#include "framework/dialog/DialogBase.h"
#include "framework/storage/UserProperty.h"
#include "framework/strings/Language.h"
#include "framework/strings/StringTables.h"
#include "natives/AppEntry.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LocalServer.h"

namespace {

using engine::AudioEngine;
using engine::Size;

class GameApplicationTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The start-up scene's sign-in goes to the local stand-in, never out.
        ASSERT_GT(engine::test::apiServer().port(), 0);
        AudioEngine::clearCalls();
    }
    // The engine's start-up on a phone of `frame` pixels, then one frame: the first scene runs.
    bool launch(GameApplication& app, Size frame = Size(1080, 1920)) {
        const bool launched = app.launch(frame.width, frame.height);
        tick(0);
        return launched;
    }
    static int coins() { return kavren::UserProperty::shared()->getInt(zkui::kPropTypeCoin); }
};

TEST_F(GameApplicationTest, TheDesignSizeKeepsTheNarrowSideOfTheDesign) {
    struct Case {
        Size frame, design;
    };
    const Case cases[] = {
        {Size(1080, 1920), Size(750.375f, 1334)},
        {Size(1080, 2400), Size(750, 1666.6667f)},
        {Size(1536, 2048), Size(1000.5f, 1334)},
        {Size(750, 1334), Size(750, 1334)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame.width) + "x" + std::to_string(c.frame.height));
        const Size design = GameApplication::designSizeFor(c.frame);
        EXPECT_FLOAT_EQ(design.width, c.design.width);
        EXPECT_FLOAT_EQ(design.height, c.design.height);
    }
    // The reference frame itself, exactly.
    const Size exact = GameApplication::designSizeFor(Size(750, 1334));
    EXPECT_EQ(exact.width, 750.0f);
    EXPECT_EQ(exact.height, 1334.0f);
}

// A writable folder as the launch finds it: what it holds of coins, and the frame of the phone.
struct Folder {
    const char* name;
    std::optional<int> storedCoins;
    Size frame;
};
void PrintTo(const Folder& folder, std::ostream* out) { *out << folder.name; }

class LaunchTest : public GameApplicationTest, public ::testing::WithParamInterface<Folder> {};

TEST_P(LaunchTest, EveryStepLeavesItsEffectInOrder) {
    const Folder& folder = GetParam();
    if (folder.storedCoins) kavren::UserProperty::shared()->set(zkui::kPropTypeCoin, *folder.storedCoins);
    GameApplication app;
    ASSERT_TRUE(launch(app, folder.frame));

    // Dialogs made from now on fade in.
    const auto dialog = engine::adoptRef(new kavren::DialogBase());
    EXPECT_EQ(dialog->getAnimationStyle(), kavren::DialogBase::kAnimFadeIn);
    // A new player's 200 coins; a stored balance, even 0, stays.
    EXPECT_EQ(coins(), folder.storedCoins.value_or(200));
    EXPECT_FALSE(engine::FileUtils::getInstance()->isPopupNotify());
    using L = engine::LanguageType;
    const L offered[] = {L::English,   L::French,     L::German,  L::Spanish, L::Portuguese, L::Russian,
                         L::Japanese,  L::Korean,     L::ChineseSimplified, L::ChineseTraditional, L::Italian,
                         L::Turkish,   L::Dutch,      L::Thai,    L::Swedish, L::Danish,     L::Vietnamese,
                         L::Norwegian, L::Polish,     L::Finnish, L::Indonesian, L::Greek,   L::Malay,
                         L::Hindi,     L::Filipino,   L::Bengali, L::Romanian, L::Ukrainian, L::Kazakh,
                         L::Czech,     L::Arabic,     L::Persian, L::Hebrew};
    std::vector<int> expected;
    for (L language : offered) expected.push_back(static_cast<int>(language));
    EXPECT_EQ(kavren::getSupportedLangs(), expected);
    // The launch event reached the own event engine, which it makes: linked before it.
    EXPECT_NE(kavren::ZKStatsEngineFactory::getEngine(), nullptr);
    EXPECT_NE(TaskManager::shared()->gameTask, nullptr);
    ASSERT_NE(UserTimeTracker::getInstance(), nullptr);
    EXPECT_GT(UserTimeTracker::getLastLaunchTime(), 0);

    // The surface as asked for, the design from the frame, scaled whole into it.
    const engine::GLSurfaceAttributes surface = engine::GLView::getSurfaceAttributes();
    EXPECT_EQ(surface, (engine::GLSurfaceAttributes{8, 8, 8, 8, 24, 8, 0}));
    const engine::GLView* view = director()->getOpenGLView();
    const Size design = GameApplication::designSizeFor(folder.frame);
    EXPECT_EQ(view->getDesignResolutionSize().width, design.width);
    EXPECT_EQ(view->getDesignResolutionSize().height, design.height);
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::SHOW_ALL);
    EXPECT_FLOAT_EQ(view->getScaleX() * design.width, folder.frame.width);
    EXPECT_FLOAT_EQ(view->getScaleY() * design.height, folder.frame.height);

    // The start-up scene runs; the effects were preloaded before the music began.
    EXPECT_NE(dynamic_cast<SplashScene*>(director()->getRunningScene()), nullptr);
    EXPECT_TRUE(Sounds::isBackgroundMusicPlaying());
    const std::vector<AudioEngine::Call> calls = AudioEngine::getCalls();
    auto music = std::find_if(calls.begin(), calls.end(), [](const AudioEngine::Call& call) {
        return call.kind == AudioEngine::CallKind::Play && call.path == Sounds::kBackgroundMusicPath;
    });
    ASSERT_NE(music, calls.end());
    EXPECT_TRUE(music->loop);
    std::vector<std::string> preloadedBefore;
    for (auto call = calls.begin(); call != music; ++call)
        if (call->kind == AudioEngine::CallKind::Preload) preloadedBefore.push_back(call->path);
    std::vector<std::string> preloadSet;
    for (int type = 0; type < Sounds::kEffectCount; ++type)
        if (Sounds::isPreloaded(static_cast<Sounds::EffectType>(type)))
            preloadSet.push_back(Sounds::effectPath(static_cast<Sounds::EffectType>(type)));
    EXPECT_EQ(preloadedBefore, preloadSet);
}

INSTANTIATE_TEST_SUITE_P(Folders, LaunchTest,
                         ::testing::Values(Folder{"fresh", std::nullopt, Size(1080, 1920)},
                                           Folder{"returning_with_coins", 75, Size(1080, 2400)},
                                           Folder{"returning_with_none_left", 0, Size(1536, 2048)}),
                         [](const ::testing::TestParamInfo<Folder>& info) { return std::string(info.param.name); });

// The supported list is set before the strings load: a language only that list holds is spoken.
TEST_F(GameApplicationTest, TheStringsLoadInALanguageOnlyTheLaunchesListHolds) {
    const auto& before = kavren::getSupportedLangs();
    ASSERT_EQ(std::find(before.begin(), before.end(), static_cast<int>(engine::LanguageType::Turkish)), before.end());
    const std::string extra = writablePath() + "assets_extra/";
    std::filesystem::create_directories(extra + "i18n");
    std::ofstream(extra + "i18n/tr.json") << R"({"Play": "Oyna"})";
    engine::FileUtils::getInstance()->setAssetRoots({engine::test::resourcesDir(), engine::test::testDataDir(), extra});
    engine::Device::setCurrentLanguage(engine::LanguageType::Turkish);

    GameApplication app;
    ASSERT_TRUE(launch(app));
    EXPECT_EQ(kavren::getLang(), static_cast<int>(engine::LanguageType::Turkish));
    EXPECT_EQ(kavren::L_STR("Play"), "Oyna");
}

TEST_F(GameApplicationTest, WithoutAViewTheLaunchMakesOneTitledAfterTheGame) {
    director()->setOpenGLView(nullptr);
    GameApplication app;
    ASSERT_TRUE(app.onLaunch());
    const engine::GLView* view = director()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewName(), "Zindle");
    const Size design = GameApplication::designSizeFor(view->getFrameSize());
    EXPECT_EQ(view->getDesignResolutionSize().width, design.width);
    EXPECT_EQ(view->getDesignResolutionSize().height, design.height);
    tick(0);
    EXPECT_NE(dynamic_cast<SplashScene*>(director()->getRunningScene()), nullptr);
}

// What the hooks had done when analytics heard of the move, and what came after it.
struct AtAnalytics {
    bool animating = false;
    bool bannerHidden = false;
    std::optional<AudioEngine::CallKind> lastSound;
    int playSeconds = 0;
    int64_t sessionStart = 0;
};

TEST_F(GameApplicationTest, TheHooksMoveTheLoopTheBannerTheSoundsAnalyticsAndThePlayClockInOrder) {
    engine::Clock::setEpoch(1800000000.5);  // half a second off the whole ones the tracker counts
    GameApplication app;
    ASSERT_TRUE(launch(app));
    std::vector<std::pair<std::string, AtAnalytics>> heard;
    auto record = [&heard](const char* move) {
        AtAnalytics now;
        now.animating = engine::Director::getInstance()->isAnimating();
        now.bannerHidden = AdManager::shared()->isBannerTempHidden();
        const auto calls = AudioEngine::getCalls();
        if (!calls.empty()) now.lastSound = calls.back().kind;
        now.playSeconds = Settings::getInt(Settings::kAccumulateTime, 0);
        now.sessionStart = UserTimeTracker::getInstance()->getSessionStart();
        heard.emplace_back(move, now);
    };
    // Analytics' own engine is a link and the banner a Java call: stand-ins see the state at their turn.
    kavren::gameLinks().ownEngine.onAppEnterBackground = [&] { record("background"); };
    kavren::gameLinks().ownEngine.onAppEnterForeground = [&] { record("foreground"); };
    for (const char* method : {"hideBannerAd", "showBannerAd"})
        setJava(melvo::kMelvoAdsClass, method, [&record, method](const std::vector<engine::JavaValue>&) {
            record(method);
            return engine::JavaValue();
        });
    AdManager::shared()->showBanner();  // wanted, so that the return shows it again
    const int64_t launchedAt = UserTimeTracker::getInstance()->getSessionStart();
    const int playBefore = Settings::getInt(Settings::kAccumulateTime, 0);
    tick(5.0f);
    heard.clear();

    app.enterBackground();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].first, "hideBannerAd");
    EXPECT_FALSE(heard[0].second.animating) << "the frame loop stops first";
    EXPECT_NE(heard[0].second.lastSound, AudioEngine::CallKind::PauseAll) << "the sounds pause after the banner";
    EXPECT_EQ(heard[1].first, "background");
    const AtAnalytics& away = heard[1].second;
    EXPECT_FALSE(away.animating);
    EXPECT_TRUE(away.bannerHidden);
    EXPECT_EQ(away.lastSound, AudioEngine::CallKind::PauseAll);
    EXPECT_EQ(away.playSeconds, playBefore) << "the play clock comes after analytics";
    EXPECT_EQ(Settings::getInt(Settings::kAccumulateTime, 0), playBefore + 5);
    EXPECT_FALSE(director()->isAnimating());

    tick(30.0f);  // away: the time passes, nothing of the game moves
    app.enterForeground();
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[2].first, "showBannerAd");
    EXPECT_TRUE(heard[2].second.animating) << "the frame loop starts first";
    EXPECT_EQ(heard[2].second.lastSound, AudioEngine::CallKind::PauseAll) << "the sounds resume after the banner";
    EXPECT_EQ(heard[3].first, "foreground");
    const AtAnalytics& back = heard[3].second;
    EXPECT_TRUE(back.animating);
    EXPECT_FALSE(back.bannerHidden);
    EXPECT_EQ(back.lastSound, AudioEngine::CallKind::ResumeAll);
    EXPECT_EQ(back.sessionStart, launchedAt) << "the play clock restarts after analytics";
    EXPECT_EQ(UserTimeTracker::getInstance()->getSessionStart(), launchedAt + 35);
    EXPECT_EQ(Settings::getInt(Settings::kAccumulateTime, 0), playBefore + 5) << "time away is not play time";
    EXPECT_TRUE(Sounds::isBackgroundMusicPlaying());
}

TEST_F(GameApplicationTest, TheEntryFunctionLogsItsNameAndReplacesAnEarlierApplication) {
    engine::LogCapture log;
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    androidAppInit(nullptr);
    auto* first = dynamic_cast<GameApplication*>(engine::Application::getInstance());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(log.contains("main: androidAppInit"));
    androidAppInit(nullptr);
    auto* second = dynamic_cast<GameApplication*>(engine::Application::getInstance());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
}

}  // namespace
