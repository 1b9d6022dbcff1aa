#pragma once
// The frame loop. Nothing moves unless `tick(dt)` is called: one call is one frame.
// Order of a frame: main-thread queue (what was posted before the tick began), scheduler,
// actions, a pending scene change, the visit of the running scene, the autorelease pool.
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Scene;
class Scheduler;
class ActionManager;
class EventDispatcher;
class GLView;

class Director {
public:
    static Director* getInstance();

    // --- frame loop ---
    void tick(float dt);
    uint64_t getFrameCount() const { return _frameCount; }
    bool isInTick() const { return _inTick; }
    float getDeltaTime() const { return _deltaTime; }
    // Background and foreground: a stopped loop drains the main-thread queue and nothing else;
    // game time still passes (as the phone's clock does in the background), but no update,
    // timer, action, scene change or visit runs until it starts again.
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }
    void pause() { _paused = true; }
    void resume() { _paused = false; }
    bool isPaused() const { return _paused; }

    // Thread safe. The function runs on the main thread in a later tick.
    void runOnMainThread(std::function<void()> fn);
    size_t pendingMainThreadFunctions() const;

    // --- scenes ---
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);  // takes effect in the next frame's scene-change step
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const { return _runningScene.get(); }
    Scene* getNextScene() const { return _nextScene.get(); }
    size_t getSceneStackSize() const { return _sceneStack.size(); }
    // The app quits: the running scene exits at the next frame and `isEnded()` turns true.
    void end() { _purgeRequested = true; }
    // Whether the scene being replaced is cleaned up (replace: yes; push: no).
    bool isSendCleanupToScene() const { return _sendCleanupToScene; }
    bool isEnded() const { return _ended; }
    // An end asked for that the next frame carries out.
    bool isEnding() const { return _purgeRequested; }

    // --- view ---
    // A view exists from the start (the phone's surface); a platform that makes its window at
    // launch may take it away (null) and set its own. Sizes are zero while there is none.
    GLView* getOpenGLView() const { return _view.get(); }
    void setOpenGLView(std::unique_ptr<GLView> view);
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }

    // Drops every scene, listener, action and timer: a fresh director for the next test.
    void reset();

private:
    Director();
    void setNextScene();
    void purge();
    // The running scene exits and is cleaned up; no scene is left.
    void dropScenes();

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    std::unique_ptr<GLView> _view;

    RefPtr<Scene> _runningScene;
    RefPtr<Scene> _nextScene;
    bool _sendCleanupToScene = false;
    std::vector<RefPtr<Scene>> _sceneStack;

    mutable std::mutex _queueMutex;
    std::deque<std::function<void()>> _mainThreadQueue;

    uint64_t _frameCount = 0;
    float _deltaTime = 0;
    bool _inTick = false;
    bool _animating = true;
    bool _paused = false;
    bool _purgeRequested = false;
    bool _ended = false;
};

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH };

// Bits of the GL surface the engine makes, as the application asks for them before it exists.
struct GLSurfaceAttributes {
    int red = 5, green = 6, blue = 5, alpha = 0;
    int depth = 16, stencil = 0;
    int multisampling = 0;
    bool operator==(const GLSurfaceAttributes&) const = default;
};

// The phone's view: frame size in pixels and the design resolution that maps onto it.
class GLView {
public:
    // `name`: the window title where the platform has windows.
    explicit GLView(std::string name = "") : _name(std::move(name)) {}
    const std::string& getViewName() const { return _name; }
    // Process-wide: what the next surface is made with.
    static void setSurfaceAttributes(const GLSurfaceAttributes& attributes);
    static GLSurfaceAttributes getSurfaceAttributes();

    void setFrameSize(float width, float height);
    Size getFrameSize() const { return _frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Frame-pixel point (origin top left, as touches arrive) to design units (origin bottom left).
    Vec2 frameToDesign(const Vec2& framePoint) const;
    // Multi-touch (on by default): while off, a touch that begins while another is down is not
    // delivered, nor are its moves and end.
    void setMultipleTouchEnabled(bool enabled) { _multipleTouch = enabled; }
    bool isMultipleTouchEnabled() const { return _multipleTouch; }

private:
    void updateScale();
    std::string _name;
    Size _frameSize{1080, 2340};
    Size _designSize{1080, 2340};
    ResolutionPolicy _policy = ResolutionPolicy::SHOW_ALL;
    float _scaleX = 1, _scaleY = 1;
    bool _multipleTouch = true;
};

}  // namespace engine
