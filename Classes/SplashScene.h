#pragma once
// The first scene of every run, and the one swapped in when the account changes: a white
// "content" layer with the logo and the privacy and terms links. Once its entering transition
// has finished it loads the next screens' textures and sheets, records the privacy acceptance,
// asks for the notification permission, signs in anonymously (a success starts the update check,
// the level preload, the special-catalogue refresh and the account sync) and asks for ad-tracking
// authorisation; 1 s after that answer it shows the banner and hands off: home when the tutorial
// has been seen, else the first level's loader over itself. A sign-in answer arriving after the
// scene has gone still runs its follow-up once and touches nothing of the scene. Main thread only.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Scene.h"

class SplashScene : public engine::Scene {
public:
    static constexpr const char* kContentName = "content";
    static constexpr const char* kLogo = "res/logo.astc";
    static constexpr const char* kMainSheet = "res/main.plist";
    static constexpr const char* kKitSheet = "zkui/zkui.plist";
    static constexpr const char* kNotificationTimer = "notification";
    static constexpr const char* kStartTimer = "start";
    static constexpr float kNotificationDelay = 0.5f;
    static constexpr float kStartDelay = 1.0f;
    static constexpr float kLogoAboveCentre = 125;
    static constexpr float kLinkFontSize = 26;
    static constexpr float kLinkMaxWidth = 300;
    static constexpr float kLinkSideMargin = 60;
    static constexpr float kLinkBottomMargin = 100;
    static constexpr int kLoaderZOrder = 500;
    static constexpr std::array<const char*, 15> kTextures = {
        "res/main.astc",
        "zkui/zkui.webp",
        "spine/dog/dog.png",
        "res/img_home_bg.astc",
        "res/bg_loading.astc",
        "res/special_bg_bottom.astc",
        "res/special_popup_bg_1.astc",
        "res/special_popup_bg_2.astc",
        "res/special_popup_bg_3.astc",
        "res/challenge/img_bg.astc",
        "res/challenge/img_info_1.astc",
        "res/challenge/img_info_3.astc",
        "res/event/common/img_info_1.astc",
        "res/event/common/img_info_3.astc",
        "res/event/common/bg_tittle.astc",
    };

    SplashScene();
    ~SplashScene() override;
    std::string getDescription() const override { return "SplashScene"; }

    // Builds the content; false when the scene cannot initialise.
    bool init() override;
    // Starts the texture load; the rest of the start-up follows once all have completed.
    void onEnterTransitionDidFinish() override;

    // Loads the textures through the engine's texture cache; the completion that makes the
    // counter reach their number adds the two sheets and then calls `done`.
    void loadRes(const std::function<void()>& done);
    // Anonymous sign-in; only a success runs the follow-ups. Safe to answer after the scene left.
    void checkUpdate();
    // One-shot timer "start" calling doStart() after `seconds`.
    void scheduleStartDelayed(float seconds);
    // The hand-off to home or to the first level's loader.
    void doStart();

    int getLoadedTextureCount() const { return _loadedTextures; }

private:
    void onResourcesLoaded();

    int _loadedTextures = 0;
    // Shared with pending texture answers so that an answer after the scene's end reaches nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
