#pragma once
// The starter of a special play: an invisible node that shows the loading overlay, has the
// puzzle's package supplied by the special downloader and loaded, then opens the special play
// scene: pushed over the running scene with its state saved when the play came from the special
// list, replacing it when it came from the offer after a level win. The overlay goes 1 s after
// the package is loaded. A failure is reported ("Sp_game_load_fail") and shown with the
// no-connection dialog above the overlay: at once after a failed download, no earlier than 1 s
// after `init` after a broken package; when that dialog leaves, the overlay and the loader go.
// Answers arriving after the loader has left the scene it was added to do nothing. The caller
// adds it at z 500 to the current scene. Main thread only.
#include <string>

#include "Classes/PuzzleLoadResult.h"
#include "Classes/SpecialGameData.h"
#include "Classes/ZindleTransitionLayer.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace kavren {
class DialogBase;
}

class SpecialGameLoader : public engine::Node {
public:
    static constexpr float kMinErrorSeconds = 1.0f;
    static constexpr float kOverlaySeconds = 1.0f;
    static constexpr float kHomeOverlaySeconds = 0.5f;
    static constexpr int kDialogZOrder = ZindleTransitionLayer::kDialogAboveZOrder;
    static constexpr const char* kTransition = "trans/trans_loading";
    static constexpr const char* kFailEvent = "Sp_game_load_fail";
    static constexpr const char* kErrorTimerKey = "showError";

    SpecialGameLoader();
    ~SpecialGameLoader() override;
    std::string getDescription() const override { return "SpecialGameLoader"; }

    // False only when the node cannot be made, or without a play or puzzle (nothing started).
    bool init(SpecialGameData* data);
    using engine::Node::init;
    void onEnter() override;
    void onExit() override;

    void showError(PuzzleLoadResult result);
    void showStorageFull();
    void showNetworkError();
    void showComingSoon();
    // The overlay at once (no animation), then the loader leaves its parent, at its next action step.
    void dismissSelf();

    SpecialGameData* getData() const { return _data.get(); }
    bool hasLeft() const { return _left; }

private:
    double elapsed() const;
    void onDownloaded(PuzzleLoadResult result);
    void onLoaded(PuzzleLoadResult result);
    void openScene();
    void reportFailure();
    // Adds `dialog` above the overlay with `onExit` as its exit callback; without a dialog or a
    // scene, dismissSelf() at once.
    void presentDialog(kavren::DialogBase* dialog, std::function<void()> onExit);
    // The answer runs only while the loader is on its scene (or not yet added to one).
    std::function<void(PuzzleLoadResult)> guarded(void (SpecialGameLoader::*step)(PuzzleLoadResult));

    double _startTime = 0;
    engine::RefPtr<SpecialGameData> _data;
    bool _entered = false;
    bool _left = false;
};
