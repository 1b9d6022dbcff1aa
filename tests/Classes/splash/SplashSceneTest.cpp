// The start-up scene as the player meets it: the white screen with the logo and the two links,
// the textures answered over frames, the permission and authorisation requests, the sign-in and
// its follow-ups against the local API server, and the hand-off one second after the
// authorisation answer.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "Classes/GameLoader.h"
#include "Classes/HomeScene.h"
#include "Classes/Settings.h"
#include "Classes/SplashScene.h"
#include "bridge/MelvoAds.h"
#include "engine/label/Label.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Transition.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/base/KavrenConstants.h"
#include "framework/strings/StringTables.h"
#include "framework/widget/FlatButton.h"
#include "tests/zkui/account/AccountFixture.h"

namespace splash_test {
namespace {

using account_test::api;
using account_test::apiServer;
using account_test::AccountTest;
using engine::test::Reply;

// Runs the start-up scene against a local API server and recorded Java calls, with time moved by
// hand. startSplash() enters the scene, which begins its loads, and loadAll() then passes frames
// without game time until all 15 textures have answered. Later ticks are therefore measured from
// the end of loading: the permission request follows at 0.5 s and the hand-off at 1 s. The sign-in
// runs beside this sequence and does not hold it up. Results are read from the Java call log, the
// sent request log and the loaders found on a scene.
class SplashSceneTest : public AccountTest {
protected:
    void SetUp() override {
        // The base set-up runs first. The request log is then emptied, so that positions and
        // counts taken from it belong to this test alone.
        AccountTest::SetUp();
        kavren::loadStrings();
        engine::network::HttpClient::getInstance()->clearSentRequests();
    }

    // A new start-up scene run as the first scene and entered; its loads have begun.
    SplashScene* startSplash() {
        auto* splash = kavren::create<SplashScene>();
        EXPECT_NE(splash, nullptr);
        // The scene is entered in the frame that follows, so tick(0) is needed before its loads
        // can be expected to have begun.
        director()->runWithScene(splash);
        tick(0);
        return splash;
    }
    // Frames without game time until every texture has answered.
    void loadAll(SplashScene* splash) {
        // A failed ASSERT here leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(waitUntil([&] { return splash->getLoadedTextureCount() == 15; }));
    }
    static size_t melvoCalls(const char* method) { return engine::JavaCalls::getCalls(melvo::kMelvoClass, method).size(); }
    static size_t adCalls(const char* method) { return engine::JavaCalls::getCalls(melvo::kMelvoAdsClass, method).size(); }
    // Looks at direct children only, which is where the hand-off puts its loader.
    static std::vector<GameLoader*> loadersOn(engine::Node* scene) {
        std::vector<GameLoader*> found;
        for (engine::Node* child : scene->getChildren())
            if (auto* loader = dynamic_cast<GameLoader*>(child)) found.push_back(loader);
        return found;
    }
    static bool sent(const std::string& path) { return firstSent(path) >= 0; }
    // Position of the first request sent to the path (any query), -1 when none.
    static int firstSent(const std::string& path) {
        const auto& requests = engine::network::HttpClient::getInstance()->getSentRequests();
        // Matches the path anywhere in the address, so a query or a longer path counts too. The
        // index gives the order of sending, which the follow-up test compares.
        for (size_t i = 0; i < requests.size(); ++i)
            if (requests[i].url.find(api(path)) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
    // Catalogue requests of the special store's refresh (its pages excluded).
    static int catalogueRefreshes() {
        int count = 0;
        const std::string path = api("category/special");
        // The address has to end with the path, so anything with a page or query after it is left
        // out. The length check comes first because the subtraction is unsigned and would wrap
        // round for an address shorter than the path.
        for (const auto& r : engine::network::HttpClient::getInstance()->getSentRequests())
            if (r.url.size() >= path.size() && r.url.compare(r.url.size() - path.size(), path.size(), path) == 0) ++count;
        return count;
    }
    // Finds a link by its exact text among the direct children of the content layer, or gives null
    // when none has it.
    static kavren::FlatButton* link(SplashScene* splash, const std::string& text) {
        for (engine::Node* child : splash->getChildByName(SplashScene::kContentName)->getChildren())
            if (auto* button = dynamic_cast<kavren::FlatButton*>(child); button && button->getText() == text) return button;
        return nullptr;
    }
    // Converts two opposite corners, so any scale between node and scene is included. The result
    // is the node's true box only while nothing is rotated.
    static engine::Rect boxInScene(engine::Node* node) {
        const engine::Vec2 low = node->convertToWorldSpace(engine::Vec2::ZERO);
        const engine::Vec2 high = node->convertToWorldSpace(engine::Vec2(node->getContentSize().width, node->getContentSize().height));
        return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    }
};

// Places are checked against the scene's own size, so the test holds for any screen: the logo's
// middle is 125 above the centre, and the links sit 100 up and 60 in from their side.
TEST_F(SplashSceneTest, AWhiteScreenWithTheLogoAboveTheCentreAndTheTwoLinksAtTheBottom) {
    SplashScene* splash = startSplash();
    const engine::Size size = splash->getContentSize();
    auto* content = dynamic_cast<engine::LayerColor*>(splash->getChildByName(SplashScene::kContentName));
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->getFillColor(), engine::Color4B::WHITE);
    EXPECT_EQ(content->getContentSize(), size);
    EXPECT_TRUE(content->isCascadeOpacityEnabled());

    engine::Sprite* logo = nullptr;
    for (engine::Node* child : content->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) logo = sprite;
    ASSERT_NE(logo, nullptr);
    EXPECT_GT(logo->getContentSize().width, 0);
    const engine::Rect logoBox = boxInScene(logo);
    EXPECT_FLOAT_EQ(logoBox.getMidX(), size.width / 2);
    EXPECT_FLOAT_EQ(logoBox.getMidY(), size.height / 2 + 125);

    struct Case {
        const char* text;
        bool left;
    } cases[] = {{"Privacy Policy", true}, {"Terms of Service", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        kavren::FlatButton* button = link(splash, c.text);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->getLabel(), nullptr);
        EXPECT_EQ(button->getLabel()->getString(), c.text);
        EXPECT_EQ(button->getTextColor(), engine::Color4B(174, 174, 174, 255));
        EXPECT_NE(button->getUnderline(), nullptr);
        EXPECT_TRUE(button->isAutoScale());
        EXPECT_FLOAT_EQ(button->getAutoScaleWidth(), 300);
        // A label's content size leaves out its own scale, so the width on screen is the product
        // of the two; a long text has to be shrunk to 300.
        EXPECT_LE(button->getLabel()->getContentSize().width * button->getLabel()->getScaleX(), 300);
        const engine::Rect box = boxInScene(button);
        EXPECT_GT(box.size.width, 0);
        EXPECT_FLOAT_EQ(box.getMinY(), 100);
        // The left link is pinned by its left edge and the right one by its right edge, so the
        // margins hold whatever the width of the text.
        if (c.left)
            EXPECT_FLOAT_EQ(box.getMinX(), 60);
        else
            EXPECT_FLOAT_EQ(box.getMaxX(), size.width - 60);
    }
}

TEST_F(SplashSceneTest, EachLinkOpensItsPageThroughTheJavaSide) {
    SplashScene* splash = startSplash();
    struct Case {
        const char* text;
        const char* url;
    } cases[] = {{"Privacy Policy", kavren::kPrivacyUrl}, {"Terms of Service", kavren::kTermsUrl}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Drops the calls of the start-up and of the link before, so exactly one openLink has to
        // come from this tap.
        engine::JavaCalls::clearCalls();
        tapNode(link(splash, c.text));
        tick(0.6f);  // past the button's click mute
        const auto calls = engine::JavaCalls::getCalls(melvo::kMelvoClass, "openLink");
        ASSERT_EQ(calls.size(), 1u);
        ASSERT_EQ(calls[0].args.size(), 1u);
        EXPECT_EQ(std::get<std::string>(calls[0].args[0]), c.url);
    }
}

// The sheets and the privacy setting must wait for the fifteenth answer. This is watched in every
// pass of the wait, because a look at the end could not tell an early load from a timely one.
TEST_F(SplashSceneTest, TexturesAnswerOverFramesAndTheSheetsComeAfterTheLast) {
    SplashScene* splash = startSplash();
    EXPECT_LT(splash->getLoadedTextureCount(), 15) << "the answers come in later frames";
    auto* frames = engine::SpriteFrameCache::getInstance();
    bool sheetsEarly = false, privacyEarly = false;
    // The flags only gather what is seen while the count is below 15, and they are checked once
    // the wait is over.
    ASSERT_TRUE(waitUntil([&] {
        const int count = splash->getLoadedTextureCount();
        if (count < 15) {
            sheetsEarly |= frames->isSpriteFramesWithFileLoaded(SplashScene::kMainSheet) ||
                           frames->isSpriteFramesWithFileLoaded(SplashScene::kKitSheet);
            privacyEarly |= Settings::getBool(Settings::kAcceptPrivacy, false);
        }
        return count == 15;
    }));
    EXPECT_FALSE(sheetsEarly);
    EXPECT_FALSE(privacyEarly);
    for (const char* texture : SplashScene::kTextures)
        EXPECT_NE(engine::TextureCache::getInstance()->getTextureForKey(texture), nullptr) << texture;
    EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded(SplashScene::kMainSheet));
    EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded(SplashScene::kKitSheet));
    EXPECT_TRUE(Settings::getBool(Settings::kAcceptPrivacy, false));
    // Leaves time for a repeated answer to push the count past 15.
    tick(2.0f);
    EXPECT_EQ(splash->getLoadedTextureCount(), 15) << "each texture counts once";
}

// The authorisation answers as soon as it is asked for, so both delays run from the end of
// loading. The ticks stop at 0.45, 0.55, 0.95 and 1.05 s, on either side of the permission request
// at 0.5 and the start at 1.0.
TEST_F(SplashSceneTest, NotificationPermissionHalfASecondAfterTheLoadsAndTheStartOneSecondAfterTheAnswer) {
    SplashScene* splash = startSplash();
    loadAll(splash);
    EXPECT_EQ(adCalls("enableShowGdpr"), 1u) << "the authorisation answers at once here";
    EXPECT_EQ(melvoCalls("requestNotificationPermission"), 0u);
    tick(0.45f);
    EXPECT_EQ(melvoCalls("requestNotificationPermission"), 0u);
    tick(0.1f);
    EXPECT_EQ(melvoCalls("requestNotificationPermission"), 1u);
    tick(0.4f);
    EXPECT_EQ(adCalls("showBannerAd"), 0u);
    EXPECT_TRUE(loadersOn(splash).empty());
    tick(0.1f);
    EXPECT_EQ(adCalls("showBannerAd"), 1u);
    EXPECT_EQ(loadersOn(splash).size(), 1u);
    // Three more seconds show that neither step repeats.
    tick(3.0f);
    EXPECT_EQ(melvoCalls("requestNotificationPermission"), 1u);
    EXPECT_EQ(adCalls("showBannerAd"), 1u);
}

// The tutorial setting is not set here, so the start adds a loader to the scene already running
// and changes no scene.
TEST_F(SplashSceneTest, ANewPlayerGoesStraightIntoTheFirstLevelsLoaderOverTheStartUpScene) {
    SplashScene* splash = startSplash();
    loadAll(splash);
    tick(1.05f);
    EXPECT_EQ(director()->getRunningScene(), splash);
    const auto loaders = loadersOn(splash);
    ASSERT_EQ(loaders.size(), 1u);
    EXPECT_EQ(loaders[0]->getLocalZOrder(), 500);
    // Opacity has to pass down through every level for the scene to fade as one. The link is
    // checked because it lies two levels down, inside the content layer.
    EXPECT_TRUE(splash->isCascadeOpacityEnabled());
    EXPECT_TRUE(link(splash, "Privacy Policy")->isCascadeOpacityEnabled()) << "the whole tree";
}

TEST_F(SplashSceneTest, APlayerWhoHasSeenTheTutorialGoesHomeWithoutATransition) {
    // Set before the scene starts, since the hand-off picks between the home scene and the first
    // level by this setting.
    Settings::set(Settings::kTutorialShown, true);
    SplashScene* splash = startSplash();
    loadAll(splash);
    tick(0.95f);
    EXPECT_EQ(director()->getRunningScene(), splash);
    tick(0.1f);
    // The banner is asked for on this way out as well as on the way into the loader.
    EXPECT_EQ(adCalls("showBannerAd"), 1u);
    auto* home = dynamic_cast<HomeScene*>(director()->getRunningScene());
    ASSERT_NE(home, nullptr) << "no transition scene between them";
    EXPECT_TRUE(loadersOn(home).empty());
}

// While a transition runs, the running scene is the transition and not the scene it brings in. The
// loader must go on the incoming one, which is the scene that stays.
TEST_F(SplashSceneTest, DuringATransitionTheLoaderGoesOnTheIncomingScene) {
    runScene();
    auto* splash = kavren::create<SplashScene>();
    ASSERT_NE(splash, nullptr);
    director()->replaceScene(engine::TransitionScene::create(1.0f, splash));
    tick(0);
    ASSERT_NE(dynamic_cast<engine::TransitionScene*>(director()->getRunningScene()), nullptr);
    // Called directly, so the test does not have to load textures or wait out the delay within the
    // one second of the transition.
    splash->doStart();
    EXPECT_EQ(loadersOn(splash).size(), 1u);
    EXPECT_TRUE(loadersOn(director()->getRunningScene()).empty());
}

TEST_F(SplashSceneTest, WithoutARunningSceneTheHandOffMakesNothing) {
    // No director holds this scene, so the test keeps its own reference to it.
    engine::RefPtr<SplashScene> splash(kavren::create<SplashScene>());
    ASSERT_NE(splash, nullptr);
    splash->doStart();
    tick(0.1f);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_TRUE(loadersOn(splash.get()).empty());
    // Gives a request that might have been started the time to go out before the log is read.
    waitIdle();
    EXPECT_FALSE(sent("puzzles/default")) << "no loader looked for a level";
}

// The order is level list, special catalogue, account sync, read from positions in the request
// log. The catalogue's position is the fixed point for the other two.
TEST_F(SplashSceneTest, ASuccessfulSignInRunsTheFollowUpsInOrder) {
    startBound();  // signed in already: the answer comes at once
    apiServer().route("GET", api("accountData/.*"), Reply::json("{}"));
    apiServer().route("POST", api("accountData/.*"), Reply::json("{}"));
    apiServer().route("GET", api("category/special"), Reply::json(R"({"code":200,"payload":{"categories":[]}})"));
    SplashScene* splash = startSplash();
    // Starts the sign-in step directly, without waiting for the textures.
    splash->checkUpdate();
    waitIdle();
    EXPECT_EQ(catalogueRefreshes(), 1);
    const int refresh = firstSent("category/special");
    EXPECT_LT(firstSent("puzzles/default"), refresh) << "the level list refresh of the preload comes first";
    // A request that was not sent has position -1, so this also shows that the sync took place.
    EXPECT_GT(firstSent("accountData/v2"), refresh) << "the account sync comes last";
}

// The server refuses the registration with status 500. The player stays a guest and no follow-up
// goes out, yet the timed start still makes its loader and asks for the banner.
TEST_F(SplashSceneTest, AFailedSignInSkipsEveryFollowUpAndTheStartStillHappens) {
    apiServer().route("POST", api("user/register"), Reply::text("no", 500));
    SplashScene* splash = startSplash();
    loadAll(splash);
    waitIdle();
    EXPECT_EQ(catalogueRefreshes(), 0);
    // Has to be read before the hand-off below, because the first level's loader may ask for the
    // same path.
    EXPECT_FALSE(sent("puzzles/default"));
    EXPECT_TRUE(store()->isGuest());
    tick(1.05f);
    EXPECT_EQ(loadersOn(splash).size(), 1u);
    EXPECT_EQ(adCalls("showBannerAd"), 1u);
    waitIdle();
    // Looked at again after the start, in case the hand-off sets off a refresh that the failed
    // sign-in had skipped.
    EXPECT_EQ(catalogueRefreshes(), 0);
}

TEST_F(SplashSceneTest, ALateSignInAnswerAfterTheSceneHasGoneRunsItsFollowUpsOnce) {
    // The gate keeps the server's answer back until it is opened. The handler holds its own copy,
    // so the gate lives as long as the route does.
    auto gate = apiServer().makeGate();
    apiServer().route("POST", api("user/register"), [gate](const engine::test::SeenRequest&) {
        gate->wait();
        return Reply::json(R"({"id":42,"token":"tok-42","name":"","avatar":"","type":0})");
    });
    {
        SplashScene* splash = startSplash();
        loadAll(splash);
        tick(1.05f);
        EXPECT_EQ(loadersOn(splash).size(), 1u) << "the start does not wait for the sign-in";
    }
    // Another scene takes over, and the two empty frames let the old one be released. The inner
    // block has already ended the use of its pointer.
    runScene();  // the start-up scene goes and is destroyed
    tick(0);
    tick(0);
    EXPECT_EQ(catalogueRefreshes(), 0);

    // The answer arrives with no start-up scene left, so the follow-ups cannot depend on that
    // scene being alive. They still run once, and the new token is stored.
    gate->open();
    waitIdle();
    EXPECT_EQ(catalogueRefreshes(), 1);
    EXPECT_EQ(store()->getToken(), "tok-42");
}

// The scene is made with new and released by hand, so the moment it is destroyed is certain: after
// its loads were asked for and before an answer is handled.
TEST_F(SplashSceneTest, TextureAnswersAfterTheSceneHasGoneChangeNothing) {
    runScene();
    bool done = false;
    {
        auto* splash = new SplashScene();
        ASSERT_TRUE(splash->init());
        // Called directly with a callback of the test's own, which must stay silent because its
        // scene is gone.
        splash->loadRes([&done] { done = true; });
        splash->release();  // gone before any texture answered
    }
    waitIdle();
    // Goes well past the half-second and one-second delays, so a timer left over from the scene
    // would show up as well.
    tick(2.0f);
    EXPECT_FALSE(done);
    EXPECT_FALSE(engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(SplashScene::kMainSheet));
    EXPECT_FALSE(Settings::getBool(Settings::kAcceptPrivacy, false));
    EXPECT_EQ(adCalls("showBannerAd"), 0u);
}

// The textures are already cached for the second instance, but its own count still has to reach 15
// and its delays start afresh.
TEST_F(SplashSceneTest, EveryNewInstanceRepeatsTheSequenceOnTheCachedTextures) {
    SplashScene* first = startSplash();
    loadAll(first);
    tick(1.05f);
    auto* second = kavren::create<SplashScene>();
    ASSERT_NE(second, nullptr);
    director()->replaceScene(second);
    tick(0);
    ASSERT_EQ(director()->getRunningScene(), second);
    loadAll(second);
    tick(1.05f);
    EXPECT_EQ(loadersOn(second).size(), 1u);
    // One banner request from each instance, as the call log is not cleared between them.
    EXPECT_EQ(adCalls("showBannerAd"), 2u);
}

}  // namespace
}  // namespace splash_test
