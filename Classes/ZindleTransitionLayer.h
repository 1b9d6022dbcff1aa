#pragma once
// The loading overlay: a full-screen loading picture with the loading dog and a "LOADING" label
// whose dots grow every half second (none, one, two, three, again every 2 s). At most one live
// overlay per scene answers to the node id "zindle_trans"; its dismissal gives the id up at once,
// so a `show` during a pending dismissal builds a fresh overlay. It swallows every touch and key
// below it and is never dismissed by a touch or the back key.
// Where: the current scene (the incoming one while a transition runs), at z 1001 above the
// dialogs; `dismissDelayed`, `dismissNoAnimation` and `findTransitionLayer` look in the same
// place. A scripted transition carries it into the incoming scene with its timers running.
// Main thread only.
#include <functional>
#include <string>

#include "engine/label/Label.h"
#include "engine/scene/ChildRef.h"
#include "framework/dialog/DialogBase.h"

class ZindleTransitionLayer : public kavren::DialogBase {
public:
    static constexpr const char* kNodeName = "zindle_trans";
    static constexpr int kZOrder = 1001;
    static constexpr int kDialogAboveZOrder = kZOrder + 1;
    static constexpr const char* kLabelTimerKey = "updateLabel";
    static constexpr const char* kDismissTimerKey = "dismiss";
    static constexpr float kLabelSeconds = 0.5f;
    static constexpr const char* kBackground = "res/bg_loading.astc";
    static constexpr const char* kDogBackground = "common/img_dog_bg.png";

    // Nothing when the current scene already holds a live overlay, or when there is no scene.
    static void show();
    // The live overlay gives up its id and dismisses itself after `seconds` (timer "dismiss").
    static void dismissDelayed(float seconds);
    // The live overlay leaves at once.
    static void dismissNoAnimation();
    // A loader's error dialog, above the overlay on the current scene, with `onExit` as its exit
    // callback; false (nothing added) without a dialog or a scene.
    static bool showDialogAbove(kavren::DialogBase* dialog, std::function<void()> onExit);

    ZindleTransitionLayer() = default;
    std::string getDescription() const override { return "ZindleTransitionLayer"; }

    void makeContent() override;
    // Starts the dots; the delay is ignored.
    void showEnterAnimation(float delay) override;
    // Stops the dots and leaves at once, without fading.
    void showExitAnimation() override;
    using kavren::DialogBase::showEnterAnimation;
    using kavren::DialogBase::showExitAnimation;

    engine::Label* getLoadingLabel() const { return _label.get(); }
    int getTickCount() const { return _ticks; }

private:
    void updateLoadingLabel();

    engine::ChildRef<engine::Label> _label;
    int _ticks = 0;
};

// The live overlay of the current scene, or null.
ZindleTransitionLayer* findTransitionLayer();
