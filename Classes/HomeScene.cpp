/*
 * Builds the home screen from its layout, then looks up each widget by id and wires it, going on
 * without those that are not found. A level change only rewrites the Play label, while a language
 * or account change replaces the running scene with a newly made one. Listeners are held from
 * onEnter to onExit. Dialogs, pending links and music wait until the entering transition has
 * finished.
 */
#include "Classes/HomeScene.h"

#include <memory>

#include "Classes/AccountStore.h"
#include "Classes/Challenge.h"
#include "Classes/ChallengeHomeDialog.h"
#include "Classes/ChallengeManager.h"
#include "Classes/CoinHud.h"
#include "Classes/Daisy.h"
#include "Classes/DeeplinkHelper.h"
#include "Classes/ExitGameDialog.h"
#include "Classes/GameLoader.h"
#include "Classes/IapRoute.h"
#include "Classes/MiniEventManager.h"
#include "Classes/SettingDialog.h"
#include "Classes/ShopDialog.h"
#include "Classes/Sounds.h"
#include "Classes/SpecialListScene.h"
#include "Classes/SplashScene.h"
#include "Classes/Stats.h"
#include "Classes/TaskManager.h"
#include "Classes/UserData.h"
#include "Classes/ZindlePlayButton.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "Melvo/Classes/zkui/dialog/AdTrackingDialog.h"
#include "Melvo/Classes/zkui/dialog/BonusDialog.h"
#include "Melvo/Classes/zkui/dialog/UpdateDialog.h"
#include "Melvo/Classes/zkui/reward/RewardAnimation.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/Device.h"
#include "framework/base/Kavren.h"
#include "framework/base/Listeners.h"
#include "framework/effects/Motion.h"
#include "framework/scene/SceneNavigation.h"
#include "framework/strings/CheckedFormat.h"
#include "framework/strings/StringTables.h"
#include "framework/update/UpdateChecker.h"
#include "framework/widget/CountDownController.h"
#include "framework/widget/FlatButton.h"

namespace {

engine::Director* director() { return engine::Director::getInstance(); }

void setMultiTouch(bool enabled) {
    if (engine::GLView* view = director()->getOpenGLView()) view->setMultipleTouchEnabled(enabled);
}

// Scaled down, never up, so that the label is at most `width` wide.
void fitWidth(engine::Node* node, float width) {
    // The content size leaves out the node's scale, so repeated calls do not shrink it further. A
    // label 200 wide with a limit of 130 gets scale 0.65.
    const float own = node->getContentSize().width;
    node->setScale(own > width ? width / own : 1.0f);
}

}  // namespace

HomeScene::~HomeScene() {
    // The three registries were given this object's address, so a scene destroyed without a
    // matching onExit must still be taken out of them.
    if (_listening) stopListening();
}

bool HomeScene::init(kavren::SceneState* state) {
    MiniEventManager::shared()->checkState();
    if (!StatefulScene::init(state)) return false;
    // The layout has to be in place before the lookups below, which search this scene's children.
    setContent(kLayout);

    if (auto* setting = kavren::findChildById<kavren::FlatButton>(this, kSettingId))
        setting->setCallBack([] { kavren::show<SettingDialog>(SettingDialog::kRouterHome); });

    if (auto* hud = kavren::findChildById<CoinHud>(this, kCoinHudId)) {
        kavren::resetParent(hud, this);
        hud->setRoute(kavren::exp::kRouteHomeCoinHud);
    }

    auto* special = kavren::findChildById<kavren::FlatButton>(this, kSpecialId);
    if (special) {
        special->setCallBack([] {
            if (auto* list = SpecialListScene::create()) director()->replaceScene(list);
        });
        // Decided once, when the scene is built. The shop button further down reads this
        // visibility to choose its height, so this must stay ahead of it.
        special->setVisible(TaskManager::shared()->isSpecialUnlocked());
    }

    if (auto* challenge = kavren::findChildById<kavren::FlatButton>(this, kChallengeId))
        challenge->setCallBack([] {
            Stats::onEvent("Coll_entrance_click", {{"from", "home"}});
            kavren::show<ChallengeHomeDialog>(ChallengeHomeDialog::kSourceHome);
        });
    startChallengeCountDown();

    if (auto* play = kavren::findChildById<ZindlePlayButton>(this, kPlayId)) {
        // Stored before the relabel, which works through the member and does nothing while it is
        // null.
        _playButton = play;
        relabelPlayButton();
        play->enableOutline(engine::Color4B(22, 100, 31, 255), 3);
        play->setCallBack([this] { startPlay(); });
        play->runFlashAni(0);
    }

    if (auto* shop = kavren::findChildById<kavren::FlatButton>(this, kShopId)) {
        shop->setCallBack([] { kavren::show<ShopDialog>(kavren::exp::kRouteHomeShop); });
        // The special button's row stays empty without it: the shop takes its place.
        if (!special || !special->isVisible()) shop->setPositionY(shop->getPositionY() + kShopRaise);
    }

    if (auto* dog = kavren::findChildById<Daisy>(this, kDaisyId)) dog->play(Daisy::kAnimLogoLoop);

    setCascadeOpacityEnabled(true);
    kavren::registerKeyboardEvents(this);
    return true;
}

kavren::SceneState* HomeScene::getState() { return kavren::makeState<HomeScene>(); }

void HomeScene::startChallengeCountDown() {
    auto* label = kavren::findChildById<engine::Label>(this, kCountDownId);
    Challenge* challenge = ChallengeManager::shared()->getActiveChallenge();
    // Unless a challenge is running, the label keeps the text the layout gave it.
    if (!label || !challenge || challenge->getState() != Challenge::kStateRunning) return;
    label->setScale(1);
    auto* countDown = kavren::CountDownController::create(label);
    // The controller is the label's child, so the label outlives it.
    countDown->onFinish = [label] {
        label->setString(kavren::L_STR("COLLECTION"));
        // Measured after the new text is set, because the width depends on the string and the
        // translation in use.
        fitWidth(label, kCollectionMaxWidth);
    };
    // The callback is assigned before the end time, so it is in place however soon the countdown
    // finishes.
    countDown->setEndTime(challenge->_startTime + kChallengeSeconds);
}

void HomeScene::relabelPlayButton() {
    if (!_playButton) return;
    // The stored level is raised by one for display, so a stored 0 reads as level 1.
    const int level = UserData::shared()->getCurrentLevel() + 1;
    _playButton->setText(kavren::formatLocalised("LEVEL %d", {level}, kavren::FormatUse::AtMost));
}

// --- stage hooks ------------------------------------------------------------------------------

void HomeScene::onEnter() {
    StatefulScene::onEnter();
    // A second onEnter without an onExit between them must not register the scene twice.
    if (_listening) return;
    kavren::registerLanguageChangeListener(this);
    UserData::shared()->addCurrentLevelChangedListener(this);
    AccountStore::shared()->addListener(this);
    _listening = true;
}

void HomeScene::onExit() {
    if (_listening) stopListening();
    StatefulScene::onExit();
    // Where the device cannot use ASTC textures directly, the cache gives up the background when
    // home leaves the stage, and the next home has to load it again.
    if (!engine::Device::isAstcSupported()) engine::TextureCache::getInstance()->removeTextureForKey(kBackgroundTexture);
}

// Has to undo exactly what onEnter registered; a listener added there needs its removal here.
// Clearing the flag keeps onExit and the destructor from both doing the work.
void HomeScene::stopListening() {
    kavren::removeLanguageChangeListener(this);
    UserData::shared()->removeCurrentLevelChangedListener(this);
    AccountStore::shared()->removeListener(this);
    _listening = false;
}

void HomeScene::onEnterTransitionDidFinish() {
    kavren::UpdateChecker::showUpdateIfAny([]() -> kavren::BaseUpdateDialog* {
        return kavren::create<zkui::UpdateDialog>(0.0f);
    });
    // The callback is a static function and holds no pointer to this scene, so it stays valid even
    // if home has been replaced by the time it is called.
    zkui::AdTrackingDialog::sendRewardsIfNeed(&HomeScene::showTrackingBonus);
    DeeplinkHelper::openPendingUrl();
    Sounds::playBackgroundMusic();
    // Multi-touch is off while home is on stage and is switched back on as the leaving transition
    // starts, so the next scene finds it enabled.
    setMultiTouch(false);
    StatefulScene::onEnterTransitionDidFinish();
}

void HomeScene::onExitTransitionDidStart() {
    setMultiTouch(true);
    StatefulScene::onExitTransitionDidStart();
}

void HomeScene::showTrackingBonus() {
    // Granted once, whatever the dialog answers; without a dialog the coins are not lost.
    auto grant = [granted = std::make_shared<bool>(false)](int) {
        // The lambda is copied into the dialog, so the flag sits behind a shared pointer: each
        // copy sees the same one, and a second answer grants nothing.
        if (*granted) return;
        *granted = true;
        zkui::RewardAnimation::rewardCoin(kTrackingBonusCoins, zkui::kPropChangeWayFree);
    };
    auto* dialog = kavren::show<zkui::BonusDialog>(std::string(zkui::BonusDialog::kCoinIcon), kTrackingBonusCoins);
    if (!dialog) {
        // No dialog means no answer will come, so the grant is made at once; the argument is
        // ignored.
        grant(0);
        return;
    }
    dialog->setCallback(grant);
}

// --- listeners --------------------------------------------------------------------------------

void HomeScene::onCurrentLevelChanged() { relabelPlayButton(); }

// Texts are set while the scene is built, so the language is applied by building home again.
// Nothing happens while the running scene is not a stateful one, and the present scene stays if
// the restore gives null.
void HomeScene::onLanguageChanged() {
    if (!dynamic_cast<kavren::StatefulScene*>(director()->getRunningScene())) return;
    if (engine::Scene* rebuilt = getState()->restore()) director()->replaceScene(rebuilt);
}

// A guest is sent to the splash scene. For other accounts the running scene is rebuilt from its
// own state, which need not be a home scene, unlike in onLanguageChanged.
void HomeScene::onAccountChanged() {
    if (AccountStore::shared()->isGuest()) {
        if (auto* splash = kavren::create<SplashScene>()) director()->replaceScene(splash);
        return;
    }
    auto* running = dynamic_cast<kavren::StatefulScene*>(director()->getRunningScene());
    if (!running) return;
    if (engine::Scene* rebuilt = running->getState()->restore()) director()->replaceScene(rebuilt);
}

// --- actions ----------------------------------------------------------------------------------

void HomeScene::startPlay() { kavren::show<GameLoader>(static_cast<GameData*>(nullptr)); }

void HomeScene::onKeyPressed(engine::KeyCode, engine::Event*) {}

// The exit dialog opens on release, so holding the key down does not open it repeatedly. Backspace
// counts as Back.
void HomeScene::onKeyReleased(engine::KeyCode code, engine::Event*) {
    if (code != engine::KeyCode::KEY_BACK && code != engine::KeyCode::KEY_BACKSPACE) return;
    kavren::show<ExitGameDialog>(0.0f);
}
