#pragma once
// The scene in which one level is played: the picture between the stage dots and the footer, the
// hint and pause buttons and the hearts. It decides what every touch means (pan, pinch zoom, a
// find, a mini-event item, a wrong tap), pays for hints, keeps the play clocks and idle timers,
// and carries a level through fail and revive, stage ends and the level end. Built by the level
// loader on the level's GameData; the first level runs the tutorial over it. Main thread only.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "Classes/GameData.h"
#include "Classes/PlayTouches.h"
#include "Melvo/Classes/zkui/account/AccountListener.h"
#include "engine/base/Ref.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/ChildRef.h"
#include "framework/ads/AdListener.h"
#include "framework/scene/StatefulScene.h"

namespace engine {
class Action;
class Sprite;
class Event;
}  // namespace engine
namespace kavren {
class FlatButton;
class SpineAnimation;
}

class Daisy;
class EventGameController;
class GameFooter;
class GameTutorial;
class HintButton;
class PictureWidget;
class StageIndicator;
class ZindleHpWidget;

class GameScene : public kavren::StatefulScene, public kavren::exp::AdListener, public zkui::AccountListener {
public:
    // Which parameters an analytics event carries besides "lv", "pId" and "retryCount": none
    // ("Game_enter"), the current stage's or the whole level's ("Game_finish").
    enum class EventParams { kCommon, kStage, kLevel };

    static constexpr const char* kLayout = "layout/scene_game.xml";
    static constexpr float kFooterHeight = 315;
    static constexpr const char* kShallowName = "gameShallow";
    static constexpr const char* kWinTimer = "win";
    static constexpr float kWinDelay = 1.7f;
    static constexpr float kDragInches = PlayTouches::kDragInches;
    static constexpr float kEdgeMargin = 30;
    static constexpr float kHintIdleSeconds = 30;
    static constexpr float kDogIdleSeconds = 15;
    static constexpr int kRevivePlacement = 7;
    static constexpr int kHintPlacement = 8;
    static constexpr int kEnterInterstitial = 1;
    static constexpr int kHintPrice = 100;
    static constexpr const char* kTransition = "trans/trans_loading";
    static constexpr const char* kWrongMark = PlayTouches::kWrongMark;
    static constexpr const char* kPauseImages = "game/btn_pause";
    static constexpr int kButtonZOrder = 10;
    static constexpr int kParticleZOrder = 100;
    // The flight of a found item ends in its footer slot this long after the tap.
    static constexpr float kFlySeconds = 0.967f;

    GameScene() = default;
    ~GameScene() override;
    std::string getDescription() const override { return "GameScene"; }

    using kavren::StatefulScene::init;
    bool init(GameData* data);
    bool init(kavren::SceneState* state) override;
    kavren::SceneState* getState() override;

    // The ends' numbers the tests and the host read.
    static constexpr float kShowFailDelay = 0.4f;
    static constexpr float kReviveClocksDelay = 0.8f;
    static constexpr float kGiftFlightDelay = 0.3f;
    static constexpr float kStageDialogDelay = 0.967f;
    static constexpr float kWinDialogDelay = 2.2f;
    static constexpr float kClearPackageDelay = 5.5f;
    static constexpr int kStageInterstitial = 3;
    static constexpr int kFinishInterstitial = 2;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float dt) override;

    void onAccountChanged() override;
    void onRewardReceived(int placement) override;

    // The running scene when it is a level scene, or null.
    static GameScene* getCurrent();
    // Leaves the level for the saved scene under it, or a new home scene.
    static void backHome();

    void onHintClick();
    // A hint without payment or report.
    void showHint();
    void showPauseDialog();
    void pauseTimer();
    void resumeTimer();
    // Analytics with the level's common parameters; `params` (null for none) are merged over them.
    void reportEvent(const std::string& name, const nlohmann::json& params = nullptr);
    void reportEvent(const std::string& name, const nlohmann::json& params, EventParams set);
    // The parameters of a set, before any given ones are merged in.
    nlohmann::json eventParams(EventParams set) const;
    // Runs `fn` once after `delay` with touches refused meanwhile.
    void runDelayed(std::function<void()> fn, float delay);
    // False while the tutorial is at its pinch step.
    bool allowMovePicture() const;
    // Whether the running scene, or a running transition's incoming scene, is a level scene on
    // the same GameData.
    bool isRestarting() const;
    void onGoalFound(engine::Node* item);
    engine::Action* showParticle(const std::string& file, const engine::Vec2& position);
    engine::Action* showTailParticle(bool last, const engine::Vec2& from, const engine::Vec2& to, float duration);
    void setTouchShallowed(bool on);
    void updateEventController();
    // A wrong tap left no heart: the fail flow.
    void onLastHeartLost();
    // Stage or level end, run by the timer "win".
    void onGameDone();
    void gameRevive();

    // The tutorial's hand-back at the start of its end sequence: forget it and restart the
    // no-find timer.
    void onTutorialEnded();
    // The footer's next-stage animation behind the swallower (and the event game's intro when
    // one runs); the swallower goes at its end.
    void runStageEnterAnimation();
    // Whether the per-frame update (clocks and idle timers) runs.
    bool isTimerRunning() const { return _timerRunning; }

    GameData* getData() const { return _data.get(); }
    engine::Node* getRoot() const { return _root.get(); }
    PictureWidget* getPicture() const { return _picture.get(); }
    GameFooter* getFooter() const { return _footer.get(); }
    StageIndicator* getStageIndicator() const { return _stageIndicator.get(); }
    HintButton* getHintButton() const { return _hintButton.get(); }
    kavren::FlatButton* getPauseButton() const { return _pauseButton.get(); }
    ZindleHpWidget* getHpWidget() const { return _hpWidget.get(); }
    GameTutorial* getTutorial() const { return _tutorial.get(); }
    EventGameController* getEventController() const { return _eventController.get(); }
    bool isTouchEnabled() const { return _play.isEnabled(); }
    float getHintIdleTime() const { return _hintIdleTime; }
    float getDogIdleTime() const { return _dogIdleTime; }

    // The safe area's bottom above a bottom banner, and its top below a top banner.
    static float safeBottom();
    static float safeTop();

    // Touch handlers (the scene's one-by-one listener).
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);

private:
    void onWrongTap(const engine::Vec2& location);
    // A paid hint: given, then reported with its way.
    void giveHint(const char* way);
    void startFirstStage();
    Daisy* getDog() const;

    engine::ChildRef<engine::Node> _root;
    engine::ChildRef<PictureWidget> _picture;
    engine::ChildRef<GameFooter> _footer;
    engine::ChildRef<kavren::FlatButton> _pauseButton;
    engine::ChildRef<HintButton> _hintButton;
    engine::ChildRef<StageIndicator> _stageIndicator;
    engine::ChildRef<ZindleHpWidget> _hpWidget;
    engine::ChildRef<GameTutorial> _tutorial;

    // The ends (GameSceneEnds.cpp).
    void onStageEnd();
    void onLevelEnd();
    void flyGiftBox(kavren::SpineAnimation* box);
    void showStageDialog(kavren::SpineAnimation* box);
    void onStageDialogResult(int result);
    void startNextStage();
    void runCelebration();
    void showWinDialog();
    void moveButtonsAside();

    engine::ChildRef<EventGameController> _eventController;
    float _hintIdleTime = 0;
    float _dogIdleTime = 0;
    bool _dogIdlePlayed = false;
    // Fingers, drag and pinch, delayed steps and the wrong-tap marker.
    PlayTouches _play;
    engine::RefPtr<GameData> _data;
    engine::RefPtr<engine::EventListener> _touchListener;
    bool _timerRunning = false;
};

// Within 30 units of the visible area's left or right edge.
bool isAtScreenEdge(const engine::Vec2& point);

// Whether winning the level of this 0-based index reports "Level_clear_<index + 1>".
bool isLevelClearReported(int index);
