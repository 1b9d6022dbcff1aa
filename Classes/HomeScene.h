#pragma once
// The game's hub: the Play button with the player's level number, the coin display, the settings,
// special-puzzle, challenge and shop buttons, the challenge countdown and the mascot. Every road
// back from play ends here, restored from the scene stack or built new. Listens to level,
// language and account changes only while on stage. Main thread only.
#include <cstdint>
#include <string>

#include "Classes/Challenge.h"
#include "Classes/CurrentLevelChangedListener.h"
#include "Melvo/Classes/zkui/account/AccountListener.h"
#include "engine/events/Event.h"
#include "engine/scene/ChildRef.h"
#include "framework/scene/StatefulScene.h"
#include "framework/strings/Language.h"

class ZindlePlayButton;

class HomeScene : public kavren::StatefulScene,
                  public CurrentLevelChangedListener,
                  public kavren::LanguageChangeListener,
                  public zkui::AccountListener {
public:
    static constexpr const char* kLayout = "scene_home";
    static constexpr const char* kBackgroundTexture = "res/img_home_bg.astc";
    // How far the shop button moves up when the special button is hidden.
    static constexpr float kShopRaise = 160;
    // A running challenge ends this long after its start.
    static constexpr int64_t kChallengeSeconds = Challenge::kRunSeconds;
    static constexpr float kCollectionMaxWidth = 130;
    static constexpr int kTrackingBonusCoins = 100;
    // Ids of the home layout.
    static constexpr const char* kSettingId = "btn_setting";
    static constexpr const char* kCoinHudId = "coin_hud";
    static constexpr const char* kSpecialId = "btn_special";
    static constexpr const char* kChallengeId = "btn_challenge";
    static constexpr const char* kCountDownId = "challenge";
    static constexpr const char* kPlayId = "btn_play";
    static constexpr const char* kShopId = "btn_shop";
    static constexpr const char* kDaisyId = "daisy";

    HomeScene() = default;
    ~HomeScene() override;
    std::string getDescription() const override { return "HomeScene"; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onExitTransitionDidStart() override;

    using kavren::StatefulScene::init;
    // Creators pass null; a restored home reads nothing from its state.
    bool init(kavren::SceneState* state) override;
    kavren::SceneState* getState() override;

    void onCurrentLevelChanged() override;
    void onLanguageChanged() override;
    void onAccountChanged() override;

    // Opens the level loader for the player's current level over the running scene.
    void startPlay();

    // The coins of the ad-tracking reward: a bonus dialog on the current scene, and the coins
    // granted once whatever it answers.
    static void showTrackingBonus();

    void onKeyPressed(engine::KeyCode code, engine::Event* event);
    void onKeyReleased(engine::KeyCode code, engine::Event* event);

    ZindlePlayButton* getPlayButton() const { return _playButton.get(); }

private:
    void relabelPlayButton();
    void startChallengeCountDown();
    void stopListening();

    engine::ChildRef<ZindlePlayButton> _playButton;
    bool _listening = false;
};
