#pragma once
// The scene in which one special puzzle is played: one picture with every clue findable from the
// start, the footer with all clue thumbnails and the dog, the hint and pause buttons and the
// hearts. It decides what every touch means (pan, pinch zoom, a find, a wrong tap), flies each
// found clue into the footer, pays for hints, keeps the play clock, and carries the play through
// fail, revive, retry and completion (SpecialGameSceneEnds.cpp). Made by the special loader on a
// SpecialGameData. Main thread only.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "Classes/PlayTouches.h"
#include "Classes/SpecialGameData.h"
#include "Melvo/Classes/zkui/account/AccountListener.h"
#include "engine/base/Ref.h"
#include "engine/events/EventListener.h"
#include "engine/scene/ChildRef.h"
#include "framework/ads/AdListener.h"
#include "framework/scene/StatefulScene.h"

namespace engine {
class Action;
class Event;
class Sprite;
class Touch;
}  // namespace engine
namespace kavren {
class FlatButton;
}

class Daisy;
class HintButton;
class SpecialGameFooter;
class SpecialPictureTreasureItem;
class SpecialPictureWidget;
class ZindleHpWidget;

class SpecialGameScene : public kavren::StatefulScene,
                         public kavren::exp::AdListener,
                         public zkui::AccountListener {
public:
    enum HintUsedWay : int { kHintCoin = 0, kHintVideo = 1 };
    // Which parameters an analytics event carries: the first six, or all ten.
    enum class EventParams { kShort, kExtended };

    static constexpr const char* kLayout = "layout/special/scene_special_game.xml";
    static constexpr float kFooterHeight = 315;
    static constexpr const char* kWinTimer = "win";
    static constexpr float kWinDelay = 1.1f;
    static constexpr float kDogIdleSeconds = 15;
    static constexpr int kHintPlacement = 12;
    static constexpr int kEnterInterstitial = 1;
    static constexpr int kHintPrice = 100;
    static constexpr const char* kTransition = "trans/trans_loading";
    static constexpr const char* kWrongMark = "game/error.png";
    static constexpr const char* kPauseImages = "game/btn_pause";
    static constexpr int kButtonZOrder = 10;
    static constexpr int kParticleZOrder = 100;
    static constexpr float kTailSeconds = 0.27f;
    // The ends' numbers the tests and the host read.
    static constexpr float kShowFailDelay = 0.4f;
    static constexpr float kReviveClocksDelay = 0.8f;
    static constexpr float kDoneDialogDelay = 2.2f;
    static constexpr float kClearPackageDelay = 5.5f;
    static constexpr int kFinishInterstitial = 2;
    static constexpr const char* kDoneSwallowName = "specialdoneSwallowTouch";

    SpecialGameScene() = default;
    ~SpecialGameScene() override;
    std::string getDescription() const override { return "SpecialGameScene"; }

    using kavren::StatefulScene::init;
    bool init(SpecialGameData* data);
    bool init(kavren::SceneState* state) override;
    kavren::SceneState* getState() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float dt) override;

    void onAccountChanged() override;
    void onRewardReceived(int placement) override;

    // The running scene when it is a special play scene (a running transition is not one), or null.
    static SpecialGameScene* getCurrent();

    void onHintClick();
    // A hint after payment: shown, counted and reported with its way.
    void showHint(HintUsedWay way);
    void pauseGame();
    void pauseTimer();
    void resumeTimer();
    void resumeGame();
    // Leaves the play for the list scene it was started from, or a new home scene.
    void backHome();

    // Runs `fn` once after `delay` with touches refused meanwhile.
    void runDelayed(std::function<void()> fn, float delay);
    // Whether the running scene, or a running transition's incoming scene, is a special play
    // scene on the same SpecialGameData.
    bool isRestarting() const;
    void onTreasureFound(SpecialPictureTreasureItem* item);
    engine::Action* showParticle(const std::string& file, const engine::Vec2& position);
    engine::Action* showTailParticle(bool last, const engine::Vec2& from, const engine::Vec2& to);

    // Analytics with the play's parameters; `params` (null for none) are merged over them.
    void reportEvent(const std::string& name, EventParams set, const nlohmann::json& params = nullptr);
    nlohmann::json eventParams(EventParams set) const;

    // The ends (SpecialGameSceneEnds.cpp).
    // A wrong tap left no heart: the fail flow.
    void onLastHeartLost();
    void gameRevive();
    void gameRetry();
    // The last clue found, run by the timer "win".
    void onGameDone();

    SpecialGameData* getData() const { return _data.get(); }
    engine::Node* getRoot() const { return _root.get(); }
    SpecialPictureWidget* getPicture() const { return _picture.get(); }
    SpecialGameFooter* getFooter() const { return _footer.get(); }
    HintButton* getHintButton() const { return _hintButton.get(); }
    kavren::FlatButton* getPauseButton() const { return _pauseButton.get(); }
    ZindleHpWidget* getHpWidget() const { return _hpWidget.get(); }
    bool isTouchEnabled() const { return _play.isEnabled(); }
    engine::Sprite* getWrongMark() const { return _play.getWrongMark(); }
    // Whether the per-frame update (play clock and dog idle timer) runs.
    bool isTimerRunning() const { return _timerRunning; }
    float getDogIdleTime() const { return _dogIdleTime; }
    bool isDogIdlePlayed() const { return _dogIdlePlayed; }

    // Touch handlers (the scene's one-by-one listener).
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);

private:
    void onWrongTap(const engine::Vec2& location);
    void flyFound(SpecialPictureTreasureItem* item, engine::Node* parent, const engine::Vec2& p0, bool done,
                  const engine::Vec2& dest);
    // The picture for the play, placed above the footer; null when it cannot be made.
    SpecialPictureWidget* makePicture();
    // The completion's 2.2 s step: interstitial, postcard, done dialog, completion record.
    void showDone();
    void slideButtonsOut();
    Daisy* getDog() const;

    engine::ChildRef<engine::Node> _root;
    engine::ChildRef<SpecialPictureWidget> _picture;
    engine::ChildRef<SpecialGameFooter> _footer;
    engine::ChildRef<HintButton> _hintButton;
    engine::ChildRef<kavren::FlatButton> _pauseButton;
    engine::ChildRef<ZindleHpWidget> _hpWidget;
    bool _dogIdlePlayed = false;
    float _dogIdleTime = 0;
    // Fingers, drag and pinch, delayed steps and the wrong-tap marker.
    PlayTouches _play;
    engine::RefPtr<SpecialGameData> _data;
    engine::RefPtr<engine::EventListener> _touchListener;
    bool _timerRunning = false;
};
