/*
 * Runs the frame loop and the scene stack, and maps the window to design coordinates. Each tick()
 * runs posted functions, then the scheduler and actions, then a pending scene change, then the
 * visit of the running scene, and finally empties the autorelease pool. pushScene(),
 * replaceScene() and popScene() only edit the stack and note the next scene; setNextScene() makes
 * the switch later in a tick, so a scene that calls them from its own update is not torn down
 * there.
 */
#include "engine/base/Director.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Transition.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach it.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()),
      _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()),
      _view(std::make_unique<GLView>()) {}

void Director::runOnMainThread(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard lock(_queueMutex);
    _mainThreadQueue.push_back(std::move(fn));
}

size_t Director::pendingMainThreadFunctions() const {
    std::lock_guard lock(_queueMutex);
    return _mainThreadQueue.size();
}

void Director::tick(float dt) {
    if (_ended) return;
    // A negative step counts as zero, so the clock is not moved backwards.
    if (dt < 0) dt = 0;
    ++_frameCount;
    _inTick = true;
    _deltaTime = dt;
    Clock::advance(dt);

    // Only what was posted before this frame began; later posts wait for the next one.
    std::deque<std::function<void()>> batch;
    {
        // The lock is released before the functions run, so one of them can call runOnMainThread()
        // without deadlocking.
        std::lock_guard lock(_queueMutex);
        batch.swap(_mainThreadQueue);
    }
    for (auto& fn : batch) {
        // Caught per function, so that one failure does not drop the rest of the batch.
        try {
            fn();
        } catch (const std::exception& e) {
            log(LogLevel::Error, std::string("main thread: function threw: ") + e.what());
        }
    }

    // While not animating, posted functions still run but scene changes wait.
    if (_animating) {
        // Pausing holds back only the scheduler and actions; scene changes and visits go on.
        if (!_paused) {
            _scheduler->update(dt, _frameCount);
            _actionManager->update(dt, _frameCount);
        }
        // A purge wins over a pending scene, which dropScenes() discards.
        if (_purgeRequested) {
            purge();
        } else if (_nextScene) {
            setNextScene();
        }
        if (_runningScene) _runningScene->visit();
    }
    _inTick = false;
    // Comes last, so that objects autoreleased during the frame stay alive until its end.
    AutoreleasePool::current().clear();
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (_runningScene) {
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (_sceneStack.empty()) {
        pushScene(scene);
        return;
    }
    _sendCleanupToScene = true;
    // Only the top entry changes; _runningScene still holds the old scene until setNextScene().
    _sceneStack.back() = scene;
    _nextScene = scene;
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    // The covered scene stays on the stack to be returned to, so it exits without cleanup().
    _sendCleanupToScene = false;
    _sceneStack.emplace_back(scene);
    _nextScene = scene;
}

void Director::popScene() {
    if (_sceneStack.empty()) return;
    _sceneStack.pop_back();
    if (_sceneStack.empty()) {
        end();
        return;
    }
    _sendCleanupToScene = true;
    _nextScene = _sceneStack.back();
}

void Director::setNextScene() {
    bool runningIsTransition = dynamic_cast<TransitionScene*>(_runningScene.get()) != nullptr;
    bool newIsTransition = dynamic_cast<TransitionScene*>(_nextScene.get()) != nullptr;
    // Keeps the outgoing scene alive past the reassignment of _runningScene, until this function
    // returns.
    RefPtr<Scene> old = _runningScene;
    // A transition handles the exit of the scene it leaves.
    if (old && !newIsTransition) {
        old->onExitTransitionDidStart();
        old->onExit();
        if (_sendCleanupToScene) old->cleanup();
    }
    _runningScene = _nextScene;
    _nextScene = nullptr;
    // The incoming scene of a finished transition has entered already.
    if (_runningScene && !runningIsTransition) {
        _runningScene->onEnter();
        _runningScene->onEnterTransitionDidFinish();
    }
}

void Director::dropScenes() {
    if (_runningScene) {
        // The exit callbacks go only to a scene that is still running, while cleanup() is called
        // either way.
        if (_runningScene->isRunning()) {
            _runningScene->onExitTransitionDidStart();
            _runningScene->onExit();
        }
        _runningScene->cleanup();
    }
    _runningScene = nullptr;
    _nextScene = nullptr;
    _sceneStack.clear();
}

// After this, tick() returns at once until reset() clears _ended.
void Director::purge() {
    _purgeRequested = false;
    dropScenes();
    _ended = true;
}

void Director::reset() {
    // Scenes go first, so that whatever their exit callbacks schedule or register is swept by the
    // calls below.
    dropScenes();
    _scheduler->unscheduleAll();
    _actionManager->removeAllActions();
    _eventDispatcher->removeAllEventListeners();
    _eventDispatcher->setEnabled(true);
    {
        std::lock_guard lock(_queueMutex);
        _mainThreadQueue.clear();
    }
    AutoreleasePool::current().clear();
    _view = std::make_unique<GLView>();
    _animating = true;
    _paused = false;
    _purgeRequested = false;
    _ended = false;
    _sendCleanupToScene = false;
}

void Director::setOpenGLView(std::unique_ptr<GLView> view) { _view = std::move(view); }

// Without a view, the sizes and the origin are zero.
Size Director::getWinSize() const { return _view ? _view->getDesignResolutionSize() : Size(); }
Size Director::getVisibleSize() const { return _view ? _view->getVisibleSize() : Size(); }
Vec2 Director::getVisibleOrigin() const { return _view ? _view->getVisibleOrigin() : Vec2::ZERO; }

// --- GLView ---

namespace {
GLSurfaceAttributes gSurfaceAttributes;
}

void GLView::setSurfaceAttributes(const GLSurfaceAttributes& attributes) { gSurfaceAttributes = attributes; }
GLSurfaceAttributes GLView::getSurfaceAttributes() { return gSurfaceAttributes; }

void GLView::setFrameSize(float width, float height) {
    _frameSize = Size(width, height);
    updateScale();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // updateScale() divides by the design size, so such values are ignored and the previous size
    // stays.
    if (width <= 0 || height <= 0) return;
    _designSize = Size(width, height);
    _policy = policy;
    updateScale();
}

// With a 1920 x 1080 frame and a 960 x 640 design, sx is 2 and sy is 1.6875: NO_BORDER takes 2 and
// crops, SHOW_ALL takes 1.6875 and leaves bars.
void GLView::updateScale() {
    float sx = _frameSize.width / _designSize.width;
    float sy = _frameSize.height / _designSize.height;
    switch (_policy) {
        case ResolutionPolicy::EXACT_FIT: _scaleX = sx; _scaleY = sy; break;
        case ResolutionPolicy::NO_BORDER: _scaleX = _scaleY = std::max(sx, sy); break;
        case ResolutionPolicy::SHOW_ALL: _scaleX = _scaleY = std::min(sx, sy); break;
        case ResolutionPolicy::FIXED_HEIGHT:
            _scaleX = _scaleY = sy;
            // Replaces the requested width with what the frame shows at this scale: 1920 / 1.6875,
            // rounded up, is 1138.
            _designSize.width = std::ceil(_frameSize.width / sy);
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            _scaleX = _scaleY = sx;
            _designSize.height = std::ceil(_frameSize.height / sx);
            break;
    }
}

Size GLView::getVisibleSize() const {
    // Only NO_BORDER crops the design: at scale 2, a 1920 x 1080 frame shows 960 x 540 of a 960 x
    // 640 design.
    if (_policy == ResolutionPolicy::NO_BORDER)
        return Size(_frameSize.width / _scaleX, _frameSize.height / _scaleY);
    return _designSize;
}

Vec2 GLView::getVisibleOrigin() const {
    if (_policy == ResolutionPolicy::NO_BORDER) {
        Size v = getVisibleSize();
        // Half of the cropped part lies on each side, so in that example the origin is (0, 50).
        return Vec2((_designSize.width - v.width) / 2, (_designSize.height - v.height) / 2);
    }
    return Vec2::ZERO;
}

// Removes the centred viewport's margin, undoes the scale and flips y, as frame points count from
// the top and design points from the bottom. With SHOW_ALL in the example above, the side margin
// is (1920 - 1620) / 2 = 150, so (150, 1080) maps to (0, 0).
Vec2 GLView::frameToDesign(const Vec2& p) const {
    float viewportX = (_frameSize.width - _designSize.width * _scaleX) / 2;
    float viewportY = (_frameSize.height - _designSize.height * _scaleY) / 2;
    return Vec2((p.x - viewportX) / _scaleX, (_frameSize.height - p.y - viewportY) / _scaleY);
}

}  // namespace engine
