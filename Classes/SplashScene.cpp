/*
 * Runs the start-up as a chain of callbacks: the last texture completion leads to
 * onResourcesLoaded(), the answer to the tracking request arms the start timer, and the timer
 * calls doStart(). The texture and tracking callbacks watch a weak pointer to _alive, because
 * their answers may come after the scene has been destroyed. The sign-in runs beside this chain,
 * and the hand-off does not wait for it.
 */
#include "Classes/SplashScene.h"

#include "Classes/AccountStore.h"
#include "Classes/AdManager.h"
#include "Classes/GameLoader.h"
#include "Classes/HomeScene.h"
#include "Classes/PuzzleStore.h"
#include "Classes/Settings.h"
#include "Classes/SpecialPuzzleStore.h"
#include "bridge/Melvo.h"
#include "bridge/MelvoAds.h"
#include "engine/base/Director.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "framework/base/Kavren.h"
#include "framework/base/KavrenConstants.h"
#include "framework/base/NodeHelpers.h"
#include "framework/layout/Align.h"
#include "framework/strings/StringTables.h"
#include "framework/update/UpdateChecker.h"
#include "framework/widget/FlatButton.h"

namespace {

const engine::Color4B kLinkColor(174, 174, 174, 255);

// What a successful anonymous sign-in starts. Nothing of the scene that asked is used: the
// answer may come long after that scene has gone.
void runSignInFollowUps() {
    kavren::UpdateChecker::startCheck();
    PuzzleStore::shared()->preloadPuzzles();
    SpecialPuzzleStore::shared()->refreshCatalogs();
    AccountStore::shared()->syncUserData(nullptr);
}

// Leaves anchor and position to the caller, and gives null when the button cannot be made.
kavren::FlatButton* makeLink(engine::Node* parent, const char* key, const char* url) {
    auto* button = kavren::make<kavren::FlatButton>(parent);
    if (!button) return nullptr;
    button->setText(kavren::L_STR(key), static_cast<int>(SplashScene::kLinkFontSize));
    button->enableBold();
    button->enableAutoScale(SplashScene::kLinkMaxWidth);
    button->setTextColor(kLinkColor);
    button->enableUnderline();
    // The callback holds its own copy of the address, so it does not depend on the caller's
    // pointer staying valid until a tap.
    const std::string target = url;
    button->setCallBack([target] { melvo::openLink(target); });
    return button;
}

}  // namespace

SplashScene::SplashScene() = default;
SplashScene::~SplashScene() = default;

bool SplashScene::init() {
    if (!engine::Scene::init()) return false;
    const engine::Size size = getContentSize();

    auto* content = engine::LayerColor::create(engine::Color4B::WHITE, size.width, size.height);
    if (!content) return false;
    content->setName(kContentName);
    content->setCascadeOpacityEnabled(true);
    addChild(content);

    if (engine::Sprite* logo = kavren::makeSprite(content, kLogo))
        logo->setPosition(size.width / 2, size.height / 2 + kLogoAboveCentre);

    if (kavren::FlatButton* privacy = makeLink(content, "Privacy Policy", kavren::kPrivacyUrl)) {
        privacy->setAnchorPoint(engine::Vec2(0, 0));
        privacy->setPosition(kLinkSideMargin, kLinkBottomMargin);
    }
    if (kavren::FlatButton* terms = makeLink(content, "Terms of Service", kavren::kTermsUrl)) {
        // Anchored at its right edge, so the link keeps its distance from the screen's side
        // however wide the translated text is.
        terms->setAnchorPoint(engine::Vec2(1, 0));
        terms->setPosition(size.width - kLinkSideMargin, kLinkBottomMargin);
    }
    return true;
}

void SplashScene::onEnterTransitionDidFinish() {
    engine::Scene::onEnterTransitionDidFinish();
    loadRes([this] { onResourcesLoaded(); });
}

void SplashScene::loadRes(const std::function<void()>& done) {
    // Weak on purpose: a shared copy in the callbacks would keep the flag alive after the scene
    // and the expiry test would never succeed.
    std::weak_ptr<bool> alive = _alive;
    for (const char* texture : kTextures) {
        engine::TextureCache::getInstance()->addImageAsync(texture, [this, alive, done](engine::Texture2D*) {
            // A scene that has gone counts nothing and goes on with nothing.
            if (alive.expired()) return;
            // The texture itself is not looked at, so a completion counts whatever it brings. With
            // 15 names, completions 1 to 14 return here and the 15th goes on. The counter is not
            // set back, so a scene gets through this point once.
            if (++_loadedTextures != static_cast<int>(kTextures.size())) return;
            // The sheets wait for the last texture, and `done` waits for the sheets, so what
            // follows can use their frames.
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kMainSheet);
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kKitSheet);
            if (done) done();
        });
    }
}

void SplashScene::onResourcesLoaded() {
    Settings::set(Settings::kAcceptPrivacy, true);
    scheduleOnce([](float) { melvo::requestAndroidNotificationPermission(); }, kNotificationDelay, kNotificationTimer);
    // Started before the tracking request, so that the sign-in is not held up by the time the
    // player takes to answer.
    checkUpdate();
    std::weak_ptr<bool> alive = _alive;
    melvo::requestAdTrackingAuthorization([this, alive] {
        if (alive.expired()) return;
        melvo::enableShowGdpr();
        scheduleStartDelayed(kStartDelay);
    });
}

void SplashScene::checkUpdate() {
    // A failed sign-in is passed over silently and the start-up carries on without the follow-ups.
    AccountStore::shared()->signInAnonymously([](bool ok) {
        if (ok) runSignInFollowUps();
    });
}

void SplashScene::scheduleStartDelayed(float seconds) {
    scheduleOnce([this](float) { doStart(); }, seconds, kStartTimer);
}

void SplashScene::doStart() {
    kavren::enableCascadeOpacityRecursively(this);
    // Comes before the checks below, so the banner is asked for even when there turns out to be no
    // scene to hand off from.
    AdManager::shared()->showBanner();
    engine::Director* director = engine::Director::getInstance();
    if (!director->getRunningScene()) return;
    // The default of false sends a run without a stored value to the first level.
    if (Settings::getBool(Settings::kTutorialShown, false)) {
        if (auto* home = kavren::create<HomeScene>(static_cast<kavren::SceneState*>(nullptr))) director->replaceScene(home);
        return;
    }
    engine::Scene* target = kavren::getCurrentScene();
    if (!target) return;
    // The loader becomes a child of the current scene, not a scene of its own, so that scene stays
    // in place beneath it.
    if (auto* loader = kavren::create<GameLoader>(static_cast<GameData*>(nullptr))) target->addChild(loader, kLoaderZOrder);
}
