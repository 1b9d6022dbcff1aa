// The home scene as the player meets it: the Play button with the level number, the buttons and
// what they open, the challenge countdown, the hooks of the entering and leaving transitions,
// the back keys, and the rebuilds after a language or an account change.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Classes/AccountStore.h"
#include "Classes/Challenge.h"
#include "Classes/ChallengeHomeDialog.h"
#include "Classes/ChallengeManager.h"
#include "Classes/CoinHud.h"
#include "Classes/Daisy.h"
#include "Classes/ExitGameDialog.h"
#include "Classes/GameLoader.h"
#include "Classes/GameProps.h"
#include "Classes/GameScene.h"
#include "Classes/HomeScene.h"
#include "Classes/IapRoute.h"
#include "Classes/SettingDialog.h"
#include "Classes/SpecialListScene.h"
#include "Classes/SplashScene.h"
#include "Classes/ShopDialog.h"
#include "Classes/Sounds.h"
#include "Classes/TaskManager.h"
#include "Classes/UserData.h"
#include "Classes/ZindlePlayButton.h"
#include "Melvo/Classes/zkui/account/AccountInfo.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "Melvo/Classes/zkui/dialog/BonusDialog.h"
#include "Melvo/Classes/zkui/reward/RewardAnimation.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/media/Image.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/Device.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/Kavren.h"
#include "framework/layout/NodeMaker.h"
#include "framework/scene/SceneNavigation.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/base/Json.h"
#include "framework/strings/Language.h"
#include "framework/strings/StringTables.h"
#include "framework/utils/TimeUtils.h"
#include "framework/widget/CountDownController.h"
#include "framework/widget/FlatButton.h"
#include "tests/Classes/home/HomeTests.h"
#include "tests/framework/scene/ProbeScenes.h"
#include "tests/support/ChallengeSetUp.h"
#include "tests/support/DialogTaps.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SentEvents.h"

namespace {

using engine::Node;
using engine::Vec2;
using home_test::childrenOf;
using kavren::test::ProbeHomeScene;

// The flag belongs to the GL view and not to a scene, so a value set by one scene stays until
// something sets it again.
bool multiTouch() { return engine::Director::getInstance()->getOpenGLView()->isMultipleTouchEnabled(); }

// The node must have a parent, as its position is given in the parent's space. World coordinates
// allow a comparison between nodes that hang under different parents.
Vec2 worldPosition(Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }

// Each test starts from the same state: no challenge, special mode unlocked, stored level 0, and
// empty records of audio calls and sent events. Much of that state sits in shared objects that
// outlive a test, so it is set before a home is created and undone afterwards. The helpers below
// build a home, read its Play label, and prepare a string table, an account or a challenge.
class HomeSceneTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        kavren::loadStrings();
        challenge_test::resetChallenges();
        setSpecialUnlocked(true);
        // Levels are stored from 0 and shown from 1, so 0 appears as "LEVEL 1" on the Play button.
        UserData::shared()->setCurrentLevel(0, false);
        // Cleared after the state is set, so nothing recorded by the steps above can be counted in
        // a test.
        engine::AudioEngine::clearCalls();
        stats_test::clearSent();
    }
    void TearDown() override {
        // The task hangs on the shared TaskManager, so without this it would still be there for
        // the next test.
        TaskManager::shared()->gameTask = nullptr;
        challenge_test::resetChallenges();
        kavren::setExtraStringTableDir("");
        EngineTest::TearDown();
    }

    // Puts a fresh task in place whose claimed value, 1 or 0, decides whether special mode is
    // open. Home reads this at set-up only, so call it before enterHome().
    static void setSpecialUnlocked(bool unlocked) {
        TaskManager* tasks = TaskManager::shared();
        tasks->gameTask = engine::adoptRef(new GameTask());
        tasks->gameTask->claimed = unlocked ? 1 : 0;
    }
    // A new home as the first scene, entered with its transition's end.
    HomeScene* enterHome() {
        // The cast gives the null its pointer type, which a bare nullptr passed through a template
        // would lose.
        auto* home = kavren::create<HomeScene>(static_cast<kavren::SceneState*>(nullptr));
        // An EXPECT with a return of its own, because gtest's ASSERT macros return without a value
        // and do not compile in a function that returns a pointer.
        EXPECT_NE(home, nullptr);
        if (!home) return nullptr;
        director()->runWithScene(home);
        // A pass of the main loop with no time elapsed: the scene is entered, but nothing that
        // waits for time moves on.
        tick(0);
        return home;
    }
    // Null until a first scene runs. During a transition it is the transition and not the scene
    // being entered, which the tests use to tell when one has ended.
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
    static std::string playLabel(HomeScene* home) {
        ZindlePlayButton* play = home ? home->getPlayButton() : nullptr;
        return play && play->getLabel() ? play->getLabel()->getString() : "<none>";
    }
    // The home layout alone, as the layout places it, for where the scene moves things from.
    Node* bareLayout() {
        engine::Scene* scene = engine::Scene::create();
        // This scene is never run, so the member is what keeps it alive while a test reads places
        // from it. A second call lets go of the first scene.
        _bare = scene;
        return kavren::makeNodeWithXml(scene, "layout/scene_home.xml", nlohmann::json::object());
    }
    // A French table read with the game's tables from now on.
    void frenchTable(const nlohmann::json& texts) {
        // The counter gives every table a directory of its own, "fr_1/", then "fr_2/", so a test
        // can switch tables without overwriting a file that was already read.
        const std::string dir = writablePath() + "fr_" + std::to_string(++_tables) + "/";
        auto* files = engine::FileUtils::getInstance();
        files->createDirectory(dir + "i18n/");
        // A failure here leaves only this helper, not the test that called it. The test then runs
        // on without the French table.
        ASSERT_TRUE(files->writeStringToFile(texts.dump(), dir + "i18n/fr.json"));
        // The directory is passed without its closing slash: ".../fr_1/" becomes ".../fr_1".
        kavren::setExtraStringTableDir(dir.substr(0, dir.size() - 1));
    }
    static void signIn(int type) {
        ASSERT_TRUE(kavren::writeMsgPackFile(zkui::getAccountFile(), {{"id", 7}, {"token", "tok-7"}, {"name", "Ann"},
                                                                     {"avatar", ""}, {"type", type}, {"ts", 100}}));
        // The account is taken from the file written above, so the order matters.
        AccountStore::shared()->loadData();
    }
    // The active challenge, its run started at `start`.
    static engine::RefPtr<Challenge> challenge(int64_t start) { return challenge_test::activate(start, {10}, 0); }

    engine::RefPtr<engine::Scene> _bare;
    int _tables = 0;
};

// --- set-up ---------------------------------------------------------------------------------

TEST_F(HomeSceneTest, SetUpWiresEveryPartOfTheLayout) {
    Node* bare = bareLayout();
    ASSERT_NE(bare, nullptr);
    // Measured in the bare layout, before home has touched anything. Home makes the hud its own
    // direct child, so the local positions may differ, and only world coordinates can show that it
    // has not moved on screen.
    const Vec2 hudPlace = worldPosition(kavren::findChildById(bare, HomeScene::kCoinHudId));

    HomeScene* home = enterHome();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->getDescription(), "HomeScene");
    EXPECT_TRUE(home->isCascadeOpacityEnabled());

    ZindlePlayButton* play = home->getPlayButton();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(kavren::findChildById<ZindlePlayButton>(home, HomeScene::kPlayId), play);
    EXPECT_EQ(playLabel(home), "LEVEL 1") << "stored level 0 is the first level";
    EXPECT_EQ(play->getLabel()->getOutlineColor(), engine::Color4B(22, 100, 31, 255));
    EXPECT_FLOAT_EQ(play->getLabel()->getOutlineSize(), 3);
    EXPECT_NE(play->getFlashClip(), nullptr) << "the sweep starts at once";

    auto* hud = kavren::findChildById<CoinHud>(home, HomeScene::kCoinHudId);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->getParent(), home);
    EXPECT_EQ(hud->getRoute(), kavren::exp::kRouteHomeCoinHud);
    EXPECT_EQ(worldPosition(hud), hudPlace) << "the same place on screen";

    auto* dog = kavren::findChildById<Daisy>(home, HomeScene::kDaisyId);
    ASSERT_NE(dog, nullptr);
    ASSERT_NE(dog->getSkeleton(), nullptr);
    EXPECT_EQ(home_test::playing(dog), "logo_loop");

    for (const char* id : {HomeScene::kSettingId, HomeScene::kSpecialId, HomeScene::kChallengeId, HomeScene::kShopId})
        EXPECT_NE(kavren::findChildById<kavren::FlatButton>(home, id), nullptr) << id;
    EXPECT_NE(kavren::findChildById<engine::Label>(home, HomeScene::kCountDownId), nullptr);
    EXPECT_NE(kavren::findChildById(home, "version"), nullptr);
}

TEST_F(HomeSceneTest, ALockedSpecialModeHidesItsButtonAndRaisesTheShop) {
    // With special mode open the shop button keeps the height the layout gives it. Locked, the
    // special button is hidden and the shop goes up by kShopRaise.
    struct Case {
        bool unlocked;
        float raise;
    } cases[] = {{true, 0}, {false, HomeScene::kShopRaise}};
    Node* bare = bareLayout();
    ASSERT_NE(bare, nullptr);
    // The starting height comes from the layout itself, so moving the button there does not break
    // this test.
    const float shopY = kavren::findChildById(bare, HomeScene::kShopId)->getPositionY();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlocked ? "unlocked" : "locked");
        setSpecialUnlocked(c.unlocked);
        HomeScene* home = enterHome();
        ASSERT_NE(home, nullptr);
        auto* special = kavren::findChildById<kavren::FlatButton>(home, HomeScene::kSpecialId);
        auto* shop = kavren::findChildById<kavren::FlatButton>(home, HomeScene::kShopId);
        ASSERT_TRUE(special && shop);
        EXPECT_EQ(special->isVisible(), c.unlocked);
        EXPECT_FLOAT_EQ(shop->getPositionY(), shopY + c.raise);
        // Decided at set-up only.
        setSpecialUnlocked(!c.unlocked);
        tick(0.5f);
        EXPECT_EQ(special->isVisible(), c.unlocked);
        // Ends the scene, so that the next round's home is again the first one and is set up with
        // the new lock state.
        director()->reset();
    }
}

TEST_F(HomeSceneTest, ThePlayLabelFollowsTheLevelAndNeverTrustsTheTranslationAsAFormat) {
    HomeScene* home = enterHome();
    ASSERT_NE(home, nullptr);
    // Home is on stage and listens, so the label changes within this call, without a tick: stored
    // 41 is shown as 42.
    UserData::shared()->setCurrentLevel(41, false);
    EXPECT_EQ(playLabel(home), "LEVEL 42");

    // A translation is used only if it takes exactly one integer. In a printf call "%s" would
    // treat the level as an address, a second "%d" would read an argument that was not passed, and
    // "%n" would write to memory. Each of these falls back to the English text with the same
    // number.
    struct Case {
        const char* french;
        const char* shown;
    } cases[] = {
        {"NIVEAU %d", "NIVEAU 42"},
        {"NIVEAU %s", "LEVEL 42"},
        {"NIVEAU %d %d", "LEVEL 42"},
        {"NIVEAU %n", "LEVEL 42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.french);
        frenchTable({{"LEVEL %d", c.french}});
        kavren::setLang(2);
        tick(0);
        // The language change has replaced the scene, so the new home is fetched here and the old
        // pointer is not used again.
        auto* now = dynamic_cast<HomeScene*>(running());
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(playLabel(now), c.shown);
        // Back to the first language, so that setLang(2) in the next round is a change again and
        // rebuilds home with that round's table.
        kavren::setLang(0);
        tick(0);
    }
}

TEST_F(HomeSceneTest, APlayClickAddsOneLoaderOfTheCurrentLevel) {
    HomeScene* home = enterHome();
    ASSERT_NE(home, nullptr);
    tick(1.0f);
    tapNode(home->getPlayButton());
    auto loaders = childrenOf<GameLoader>(home);
    ASSERT_EQ(loaders.size(), 1u);
    EXPECT_EQ(loaders[0]->getLocalZOrder(), kavren::kDialogZOrder);

    // Off any scene nothing is made.
    engine::RefPtr<HomeScene> held(home);
    // The reference taken above keeps home alive through the reset. It is then on no stage, and no
    // tap can reach it, so startPlay() is called directly.
    director()->reset();
    held->startPlay();
    // The one loader is the child left from the click above; the second call has added none.
    EXPECT_EQ(childrenOf<GameLoader>(held.get()).size(), 1u);
}

TEST_F(HomeSceneTest, ButtonsOpenTheirScreens) {
    HomeScene* home = enterHome();
    ASSERT_NE(home, nullptr);
    tick(1.0f);

    tapNode(kavren::findChildById(home, HomeScene::kShopId));
    auto shops = childrenOf<ShopDialog>(home);
    ASSERT_EQ(shops.size(), 1u);
    EXPECT_EQ(shops[0]->getLocalZOrder(), kavren::kDialogZOrder);
    EXPECT_EQ(shops[0]->getRoute(), kavren::exp::kRouteHomeShop);
    // Each dialog is removed before the next tap, as it lies above the buttons and would otherwise
    // be in the way.
    shops[0]->removeFromParent();

    tick(1.0f);
    tapNode(kavren::findChildById(home, HomeScene::kChallengeId));
    auto screens = childrenOf<ChallengeHomeDialog>(home);
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0]->getSource(), ChallengeHomeDialog::kSourceHome);
    EXPECT_EQ(screens[0]->getLocalZOrder(), kavren::kDialogZOrder);
    // The button's event, then the screen's own as it opens.
    const auto sent = stats_test::sentTo("firebase");
    // The click event is found by its name and not by its place, since other events may come
    // before it. Only the order of the two matters: the screen's own event must directly follow
    // the click.
    auto click = std::find_if(sent.begin(), sent.end(), [](const auto& e) { return e.name == "Coll_entrance_click"; });
    ASSERT_NE(click, sent.end());
    ASSERT_TRUE(click->params.has_value());
    EXPECT_EQ(*click->params, (nlohmann::json{{"from", "home"}}));
    // Checked before the next line reads the element, which would not exist if the click were the
    // last event.
    ASSERT_NE(std::next(click), sent.end());
    EXPECT_EQ(std::next(click)->name, "Coll_popup_show");
    screens[0]->removeFromParent();

    tick(1.0f);
    tapNode(kavren::findChildById(home, HomeScene::kSettingId));
    auto settings = childrenOf<SettingDialog>(home);
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(settings[0]->getRouter(), SettingDialog::kRouterHome);
    EXPECT_EQ(settings[0]->getLocalZOrder(), kavren::kDialogZOrder);
    settings[0]->removeFromParent();

    tick(1.0f);
    // Tested last because this button replaces the scene: home is no longer the running one, and
    // its pointer is not used after this.
    tapNode(kavren::findChildById(home, HomeScene::kSpecialId));
    tick(0);
    auto* list = dynamic_cast<SpecialListScene*>(running());
    ASSERT_NE(list, nullptr) << "replaced at once, no transition";
    EXPECT_NE(list->getListView(), nullptr);
}

// --- the challenge countdown ------------------------------------------------------------------

TEST_F(HomeSceneTest, TheCountdownRunsOnlyForARunningChallenge) {
    // A fixed time, so the hours left can be worked out exactly. A challenge runs for 72 hours:
    // one started 25 hours ago has 47 left, and one started 73 hours ago ended an hour ago.
    const int64_t now = 1'800'000'000;
    struct Case {
        const char* what;
        bool present;
        int64_t start;
        bool counts;
    } cases[] = {
        {"no challenge", false, 0, false},
        {"not started", true, now + 3600, false},
        // Started a day and an hour ago: 47 hours left.
        {"running", true, now - 25 * 3600, true},
        {"ended", true, now - 73 * 3600, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew in every round, because the running case moves the clock 47 hours ahead.
        engine::Clock::setEpoch(static_cast<double>(now));
        challenge_test::resetChallenges();
        // Holds the challenge for the whole round; without one it stays null.
        engine::RefPtr<Challenge> active = c.present ? challenge(c.start) : nullptr;
        HomeScene* home = enterHome();
        ASSERT_NE(home, nullptr);
        auto* label = kavren::findChildById<engine::Label>(home, HomeScene::kCountDownId);
        ASSERT_NE(label, nullptr);
        auto controllers = childrenOf<kavren::CountDownController>(label);
        // Without a running challenge no controller is attached, and the label keeps its word and
        // the layout's scale of 0.9. A running one sets the scale to 1, so the scale also tells
        // the two cases apart.
        if (!c.counts) {
            EXPECT_TRUE(controllers.empty());
            EXPECT_EQ(label->getString(), "COLLECTION");
            EXPECT_FLOAT_EQ(label->getScale(), 0.9f) << "as the layout left it";
            director()->reset();
            continue;
        }
        ASSERT_EQ(controllers.size(), 1u);
        // The end is counted from the challenge's start and not from the moment home opens, so
        // entering home again does not extend it.
        EXPECT_EQ(controllers[0]->getEndTime(), now - 25 * 3600 + HomeScene::kChallengeSeconds);
        EXPECT_FLOAT_EQ(label->getScale(), 1.0f);
        EXPECT_EQ(label->getString(), kavren::formatDuration(47 * 3600));
        // One second past the end. The label changes only when the controller is next updated,
        // which the tick below brings about.
        engine::Clock::advance(47 * 3600 + 1);
        tick(1.1f);
        EXPECT_EQ(label->getString(), "COLLECTION");
        // Label width times scale is the width on screen. The finished word is shrunk until it
        // fits the limit; the small margin allows for float rounding.
        EXPECT_LE(label->getContentSize().width * label->getScale(), HomeScene::kCollectionMaxWidth + 1e-3f);
        EXPECT_LE(label->getScale(), 1.0f);
        director()->reset();
    }
}

TEST_F(HomeSceneTest, TheFinishedCountdownNeverEnlargesAShortWord) {
    // A word far shorter than the limit. Scaling it to the full width would need a factor above 1,
    // so this shows that the fit only ever shrinks.
    frenchTable({{"COLLECTION", "ALL"}});
    kavren::setLang(2);
    const int64_t now = 1'800'000'000;
    engine::Clock::setEpoch(static_cast<double>(now));
    // The start is chosen so that two seconds are left: start + kChallengeSeconds = now + 2. The
    // tick of 3.1 seconds below takes it past the end.
    auto c = challenge(now - HomeScene::kChallengeSeconds + 2);
    HomeScene* home = enterHome();
    ASSERT_NE(home, nullptr);
    auto* label = kavren::findChildById<engine::Label>(home, HomeScene::kCountDownId);
    ASSERT_NE(label, nullptr);
    tick(3.1f);
    EXPECT_EQ(label->getString(), "ALL");
    EXPECT_FLOAT_EQ(label->getScale(), 1.0f);
}

// --- entering and leaving -----------------------------------------------------------------------

TEST_F(HomeSceneTest, MusicAndSingleTouchComeWithTheEndOfTheEnteringTransition) {
    // A scene has to be running already, so that home is entered by a transition and its start and
    // end can be told apart.
    director()->runWithScene(kavren::create<ProbeHomeScene>(static_cast<kavren::SceneState*>(nullptr)));
    tick(0);
    // Multi-touch must be on beforehand, or its being off later would prove nothing.
    ASSERT_TRUE(multiTouch());
    auto* home = kavren::create<HomeScene>(static_cast<kavren::SceneState*>(nullptr));
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(kavren::pushSceneWithTransition(home, GameScene::kTransition));
    tick(0);
    ASSERT_TRUE(home->isRunning()) << "entered with the transition's start";
    EXPECT_FALSE(Sounds::isBackgroundMusicPlaying());
    EXPECT_TRUE(multiTouch());

    // Small steps up to a limit of 200 x 0.05 = 10 seconds. If the transition never ends, the
    // check below fails and the test does not hang.
    for (int i = 0; i < 200 && running() != home; ++i) tick(0.05f);
    ASSERT_EQ(running(), home);
    EXPECT_TRUE(Sounds::isBackgroundMusicPlaying());
    EXPECT_FALSE(multiTouch());

    // Leaving by a transition switches multi-touch back on as soon as it starts.
    auto* next = kavren::create<ProbeHomeScene>(static_cast<kavren::SceneState*>(nullptr));
    ASSERT_TRUE(kavren::pushSceneWithTransition(next, GameScene::kTransition));
    tick(0);
    EXPECT_TRUE(multiTouch());
    EXPECT_NE(running(), next) << "the transition still runs";
}

TEST_F(HomeSceneTest, LeavingDropsTheBackgroundTextureOnlyWithoutAstcSupport) {
    // Without ASTC support the background texture is dropped as home leaves; with it the texture
    // stays cached.
    struct Case {
        bool astc;
        bool kept;
    } cases[] = {{false, false}, {true, true}};
    auto* cache = engine::TextureCache::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.astc ? "ASTC" : "no ASTC");
        engine::Device::setAstcSupported(c.astc);
        engine::Image image;
        // Any image will do, since the cache is asked only for the key under which it is stored.
        ASSERT_TRUE(image.initWithImageFile("home/btn_setting_nor.png"));
        ASSERT_NE(cache->addImage(&image, HomeScene::kBackgroundTexture), nullptr);
        ASSERT_NE(enterHome(), nullptr);
        EXPECT_NE(cache->getTextureForKey(HomeScene::kBackgroundTexture), nullptr) << "kept while home stands";
        director()->replaceScene(kavren::create<ProbeHomeScene>(static_cast<kavren::SceneState*>(nullptr)));
        tick(0);
        EXPECT_EQ(cache->getTextureForKey(HomeScene::kBackgroundTexture) != nullptr, c.kept);
        // In the ASTC round the texture is still cached, so it is removed by hand and cannot
        // affect a later test.
        cache->removeTextureForKey(HomeScene::kBackgroundTexture);
        director()->reset();
    }
    // The support flag belongs to the device and not to a scene, and the last round left it on.
    engine::Device::setAstcSupported(false);
}

TEST_F(HomeSceneTest, TheTrackingBonusGrantsItsCoinsWhateverTheDialogAnswers) {
    zkui::PropStore* store = setUpDefaultPropStore();
    // Read beforehand so that the check at the end measures the gain, whatever the default store
    // holds.
    const int before = store->get(zkui::kPropTypeCoin);
    HomeScene* home = enterHome();
    ASSERT_NE(home, nullptr);
    // A static call that is given no scene: the dialog ends up on the running one, so home has to
    // be on stage first.
    HomeScene::showTrackingBonus();
    auto bonuses = childrenOf<zkui::BonusDialog>(home);
    ASSERT_EQ(bonuses.size(), 1u);
    EXPECT_EQ(bonuses[0]->getLocalZOrder(), kavren::kDialogZOrder);
    EXPECT_EQ(bonuses[0]->getIcon(), "zkui/coin/3.png");
    EXPECT_EQ(bonuses[0]->getAmount(), HomeScene::kTrackingBonusCoins);
    tick(1.0f);
    // Two different answers in a row. The first grants the coins and the second must do nothing,
    // which shows as a single reward animation.
    bonuses[0]->notifyCallback(1);
    bonuses[0]->notifyCallback(0);
    EXPECT_EQ(childrenOf<zkui::RewardAnimation>(home).size(), 1u) << "granted once";
    tick(3.0f);
    // The literal 100 pins the amount. The check against kTrackingBonusCoins above would go along
    // with any change to that constant.
    EXPECT_EQ(store->get(zkui::kPropTypeCoin), before + 100);
}

TEST_F(HomeSceneTest, ListenersOnlyWhileOnStage) {
    // For a signed-in player an account change rebuilds the running scene, which is the effect
    // that has to stay away while home is off stage.
    signIn(zkui::kAccountGoogle);
    // The test goes on using home after it has left the stage, so it needs a reference of its own.
    engine::RefPtr<HomeScene> home(kavren::create<HomeScene>(static_cast<kavren::SceneState*>(nullptr)));
    ASSERT_NE(home, nullptr);
    // Before entering: no relabel, no rebuild.
    UserData::shared()->setCurrentLevel(4, false);
    AccountStore::shared()->notifyChanged();
    tick(0);
    // The label still shows the level from set-up. Had home been listening, the stored 4 would
    // read "LEVEL 5".
    EXPECT_EQ(playLabel(home.get()), "LEVEL 1");
    EXPECT_EQ(running(), nullptr);

    director()->runWithScene(home.get());
    tick(0);
    UserData::shared()->setCurrentLevel(5, false);
    EXPECT_EQ(playLabel(home.get()), "LEVEL 6");

    director()->replaceScene(kavren::create<ProbeHomeScene>(static_cast<kavren::SceneState*>(nullptr)));
    tick(0);
    ASSERT_FALSE(home->isRunning());
    UserData::shared()->setCurrentLevel(8, false);
    // A relabel would have given "LEVEL 9" for the stored 8; the text from the last change on
    // stage remains.
    EXPECT_EQ(playLabel(home.get()), "LEVEL 6");
    engine::Scene* probe = running();
    AccountStore::shared()->notifyChanged();
    kavren::setLang(2);
    tick(0);
    EXPECT_EQ(running(), probe) << "a scene off stage rebuilds nothing";
    kavren::setLang(0);
}

// --- keys -----------------------------------------------------------------------------------------

TEST_F(HomeSceneTest, BackKeysOpenTheExitQuestion) {
    // Keys 6 and 7 both ask the exit question, and other keys do nothing. The question comes on
    // the release, so each row checks once between press and release and once after.
    struct Case {
        int key;
        bool opens;
    } cases[] = {{6, true}, {7, true}, {8, false}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        HomeScene* home = enterHome();
        ASSERT_NE(home, nullptr);
        keyPress(c.key);
        EXPECT_TRUE(childrenOf<ExitGameDialog>(home).empty()) << "only on release";
        keyRelease(c.key);
        auto dialogs = childrenOf<ExitGameDialog>(home);
        ASSERT_EQ(dialogs.size(), c.opens ? 1u : 0u);
        if (c.opens) {
            EXPECT_EQ(dialogs[0]->getLocalZOrder(), kavren::kDialogZOrder);
            // The open question swallows the next back key, and stays: no second question.
            tick(1.0f);
            keyBack();
            EXPECT_EQ(childrenOf<ExitGameDialog>(home).size(), 1u);
            // The second back key neither closes the question nor passes through to home, so the
            // player has to answer it in the dialog.
            EXPECT_FALSE(dialogs[0]->isDismissing());
        }
        director()->reset();
    }
}

// --- rebuilds -------------------------------------------------------------------------------------

TEST_F(HomeSceneTest, ALanguageChangeRebuildsHomeInTheNewLanguage) {
    // The table is in place from the start, yet the first label is English: it is used only once
    // the language is switched.
    frenchTable({{"LEVEL %d", "NIVEAU %d"}});
    HomeScene* home = enterHome();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(playLabel(home), "LEVEL 1");
    kavren::setLang(2);
    tick(0);
    auto* rebuilt = dynamic_cast<HomeScene*>(running());
    ASSERT_NE(rebuilt, nullptr);
    // The old home has been replaced and may be gone, so its pointer is only compared here and not
    // followed.
    EXPECT_NE(rebuilt, home);
    EXPECT_EQ(playLabel(rebuilt), "NIVEAU 1");
}

TEST_F(HomeSceneTest, ALanguageChangeOverAPlainSceneLeavesItStanding) {
    HomeScene* home = enterHome();
    ASSERT_NE(home, nullptr);
    engine::RefPtr<HomeScene> held(home);
    // The running scene is no stateful one: nothing is rebuilt.
    engine::Scene* plain = engine::Scene::create();
    director()->replaceScene(plain);
    tick(0);
    // Called directly, because a home that has left the stage no longer hears of language changes.
    // The reference held above keeps it valid for the call.
    home->onLanguageChanged();
    tick(0);
    EXPECT_EQ(running(), plain);
}

TEST_F(HomeSceneTest, AnAccountChangeToAGuestStartsOverWithTheStartUpScene) {
    // A new test starts as a guest unless signIn() was called. This makes sure of it, as the
    // account decides between starting over and a rebuild.
    ASSERT_TRUE(AccountStore::shared()->isGuest());
    // Held so that isRunning() can still be asked once the scene has been replaced.
    engine::RefPtr<HomeScene> home(enterHome());
    ASSERT_NE(home, nullptr);
    AccountStore::shared()->notifyChanged();
    tick(0);
    EXPECT_NE(dynamic_cast<SplashScene*>(running()), nullptr) << "at once, no transition";
    EXPECT_FALSE(home->isRunning());
}

TEST_F(HomeSceneTest, AnAccountChangeRebuildsTheRunningSceneForASignedInPlayer) {
    signIn(zkui::kAccountGoogle);
    // Checks that signIn() worked, since a failed ASSERT inside it ends only the helper.
    ASSERT_FALSE(AccountStore::shared()->isGuest());
    HomeScene* home = enterHome();
    ASSERT_NE(home, nullptr);
    UserData::shared()->setCurrentLevel(2, false);
    AccountStore::shared()->notifyChanged();
    tick(0);
    auto* rebuilt = dynamic_cast<HomeScene*>(running());
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, home);
    // The rebuilt home reads the stored level at its own set-up: 2 is shown as 3.
    EXPECT_EQ(playLabel(rebuilt), "LEVEL 3");
}

}  // namespace
