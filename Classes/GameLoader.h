#pragma once
// The starter of every level: an invisible node that shows the loading overlay, finds the
// player's current level (or takes a retried level's data), has its package loaded and, at least
// 1.5 s after `init`, opens the level scene: replacing a running play scene, else pushed over the
// running scene with its state saved. A failure is reported ("Game_load_fail") and, at least 1 s
// after `init`, shows the storage-full, coming-soon or no-connection dialog above the overlay;
// when that dialog leaves, the overlay and the loader go (coming soon inside a level goes home).
// Answers arriving after the loader has left the scene it was added to do nothing. Actions and
// timers started by an answer inside `init` wait until the loader is in the running scene.
// Added by its creator at z 500 to the current scene. Main thread only.
#include <functional>
#include <string>

#include "Classes/GameData.h"
#include "Classes/PuzzleLoadResult.h"
#include "Classes/ZindleTransitionLayer.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace kavren {
class DialogBase;
}

class GameLoader : public engine::Node {
public:
    static constexpr float kMinLoadingSeconds = 1.5f;
    static constexpr float kMinErrorSeconds = 1.0f;
    static constexpr int kDialogZOrder = ZindleTransitionLayer::kDialogAboveZOrder;
    static constexpr const char* kTransition = "trans/trans_loading";
    static constexpr const char* kFailEvent = "Game_load_fail";
    static constexpr const char* kErrorTimerKey = "showError";

    GameLoader();
    ~GameLoader() override;
    std::string getDescription() const override { return "GameLoader"; }

    // Null: the player's current level; a level's data: that level again. False only when the
    // node cannot be made.
    bool init(GameData* data);
    using engine::Node::init;
    void onEnter() override;
    void onExit() override;

    void loadPuzzleData();
    void startGame();
    void showError(PuzzleLoadResult result);
    void showNetworkError();
    void showStorageFull();
    void showComingSoon();
    // The overlay at once, then the loader itself.
    void dismissSelf();

    GameData* getData() const { return _data.get(); }
    // Whether the scene it was added to has been left.
    bool hasLeft() const { return _left; }

private:
    double elapsed() const;
    void openLevel();
    // Adds `dialog` above the overlay with `onExit` as its exit callback; without a dialog or a
    // scene the overlay and the loader go at once.
    void presentDialog(kavren::DialogBase* dialog, std::function<void()> onExit);
    void goHome();
    // The overlay and then the loader go, run as an action of the loader.
    void leaveLater();

    double _startTime = 0;
    engine::RefPtr<GameData> _data;
    bool _entered = false;
    bool _left = false;
};
