#pragma once
// The base of every modal dialog: a full-window black colour layer (the dimmer) that swallows
// every touch and key while it is in the running scene, with one content node on top that a
// subclass builds in `makeContent()`. The base owns the enter and exit animations of six styles,
// dismissal by a touch ending outside the content or by the back keys (6, 7) where enabled, the
// integer result callback, the process-wide count of dialogs in a running scene and the list of
// dialogs a custom transition carries into the incoming scene.
// Contract: shown with `kavren::show<T>()` (the current scene, z 500) or made by hand the same
// way; `init(delay)` returns false only when the colour layer fails to initialise. During the
// enter delay nothing of the dialog is visible and touches are swallowed but never dismiss.
// `dismiss()` acts once; the exit animation ends by removing the dialog from its parent. The
// base never calls the callback; subclasses report their own codes with `notifyCallback`.
// Main thread only; the showing count is the one atomic.
#include <atomic>
#include <cstdint>
#include <functional>

#include "engine/base/Types.h"
#include "engine/events/Event.h"
#include "engine/events/Touch.h"
#include "engine/scene/Scene.h"

namespace engine::ui {
class Scale9Sprite;
}

namespace kavren {

class FlatButton;

class DialogBase : public engine::LayerColor {
public:
    enum AnimationStyle : int {
        kAnimPop = 0,
        kAnimSlideFromTop = 1,
        kAnimSlideFromRight = 2,
        kAnimSlideFromBottom = 3,
        kAnimSlideFromLeft = 4,
        kAnimFadeIn = 5,
    };

    static constexpr int kShieldZOrder = 1000;
    static constexpr uint8_t kInitialBgOpacity = 102;
    static constexpr const char* kBgFrame = "dialog/bg.png";
    static constexpr const char* kCloseIcon = "ic_close_white.png";
    // The close button's centre stands this far from the content's right and top edges.
    static constexpr float kCloseButtonInset = 48;

    // Dialogs in a running scene (an acquire load).
    static int getShowingCount() { return s_showingCount.load(std::memory_order_acquire); }
    // Moves every dialog kept for the transition into `scene`, each keeping its z order and
    // standing where it stood once the scene has settled. Called by the custom transition.
    static void transit2NewSceneIfAny(engine::Scene* scene);
    // A nine-slice sprite of "dialog/bg.png" (the cached frame, else the file) with cap insets
    // (30, 30, 10, 10), sized `size`, at the centre of the visible size, added nowhere; null
    // when neither the frame nor the file exists.
    static engine::ui::Scale9Sprite* createBg(const engine::Size& size);

    // Style and dimmer opacity come from the process-wide defaults at this moment.
    DialogBase();
    ~DialogBase() override;
    std::string getDescription() const override { return "Dialog"; }

    // The base's other overloads stay out of callers' reach, as when they were hidden.
protected:
    using engine::LayerColor::init;

public:
    // Clears both dismiss flags, becomes the dimmer, builds and adds the content, starts the
    // enter animation after `delay` seconds (a negative delay counts as 0).
    virtual bool init(float delay);
    virtual void setCallback(const std::function<void(int)>& callback) { _callback = callback; }
    // Creates `_content`; empty in the base.
    virtual void makeContent() {}
    virtual void showEnterAnimation(float delay) { showEnterAnimation(static_cast<AnimationStyle>(_animationStyle), delay); }
    // An override must end by removing the dialog from its parent.
    virtual void showExitAnimation() { showExitAnimation(static_cast<AnimationStyle>(_animationStyle)); }
    virtual void showEnterAnimation(AnimationStyle style, float delay);
    virtual void showExitAnimation(AnimationStyle style);

    // Calls the callback with `code` when one is set.
    void notifyCallback(int code) const {
        if (_callback) _callback(code);
    }
    // Carries this dialog through the next custom transition (listed once however often called).
    void setKeepDuringTransition();
    bool isKeptDuringTransition() const;
    // The first call shields the dialog from input and runs the exit animation; later calls do
    // nothing.
    void dismiss();
    // A close button on the content at (W - 48, H - 48) of the content's scaled size: the icon
    // "ic_close_white.png" tinted black, dismissing on click. Null without content.
    FlatButton* createCloseBtn();

    engine::Node* getContent() const { return _content; }
    int getAnimationStyle() const { return _animationStyle; }
    uint8_t getBgOpacity() const { return _bgOpacity; }
    bool isDismissOnTouchOutside() const { return _dismissOnTouchOutside; }
    bool isDismissOnBackKey() const { return _dismissOnBackKey; }
    bool isDismissing() const { return _dismissing; }

    // Listens (touches swallowed) and counts while in the running scene.
    void onEnter() override;
    // Uncounts, drops its listeners and leaves the transition list.
    void onExit() override;

    // Claims every touch.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event) {}
    // Dismisses when visible, enabled and the touch ends outside the content's bounding box.
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event) {}
    // Remembers the press and stops the event.
    virtual void onKeyPressed(engine::KeyCode code, engine::Event* event);
    // After a press this dialog saw: keys 6 and 7 dismiss when visible and enabled; the event is
    // stopped. Without such a press the event goes on untouched.
    virtual void onKeyReleased(engine::KeyCode code, engine::Event* event);

protected:
    engine::Node* _content = nullptr;
    std::function<void(int)> _callback;
    bool _dismissOnTouchOutside = false;
    bool _dismissOnBackKey = false;
    bool _dismissing = false;
    bool _keyDown = false;
    int _animationStyle = kAnimPop;
    uint8_t _bgOpacity = kInitialBgOpacity;

private:
    friend void setDefaultDialogAnimation(AnimationStyle style);
    friend void setDefaultDialogBgOpacity(unsigned char opacity);

    static inline std::atomic<int> s_showingCount{0};
    static inline int s_defaultAnimationStyle = kAnimPop;
    static inline uint8_t s_defaultBgOpacity = kInitialBgOpacity;
};

// Dialogs constructed afterwards take this style (0 at load; the game sets kAnimFadeIn).
void setDefaultDialogAnimation(DialogBase::AnimationStyle style);
// Dialogs constructed afterwards take this dimmer opacity (102 at load).
void setDefaultDialogBgOpacity(unsigned char opacity);

}  // namespace kavren
