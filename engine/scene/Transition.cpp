/*
 * Stands in as the running scene while holding references to two others, and passes the enter,
 * exit, cleanup and visit calls on to them. The order is initWithDuration(), onEnter(), finish(),
 * then onExit() once the director swaps scenes.
 */
#include "engine/scene/Transition.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"

namespace engine {

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    auto* t = new TransitionScene();
    if (t->initWithDuration(duration, scene)) {
        t->autorelease();
        return t;
    }
    // After a failed init the object was not autoreleased, so it is deleted directly.
    delete t;
    return nullptr;
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene || !Scene::init()) {
        log(LogLevel::Error, "transition: no incoming scene");
        return false;
    }
    _duration = duration;
    _inScene = scene;
    _outScene = Director::getInstance()->getRunningScene();
    // With nothing running, an empty scene takes the outgoing role. It is entered here so that the
    // onExit() it gets later has a matching enter.
    if (!_outScene) {
        _outScene = Scene::create();
        _outScene->onEnter();
    }
    if (_inScene == _outScene) {
        log(LogLevel::Error, "transition: incoming and outgoing scene are the same");
        return false;
    }
    // Runs after both scenes are set, so an override may look at them.
    sceneOrder();
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    _sendCleanupToOutScene = Director::getInstance()->isSendCleanupToScene();
    Director::getInstance()->getEventDispatcher()->setEnabled(false);
    _outScene->onExitTransitionDidStart();
    _inScene->onEnter();
}

void TransitionScene::finish() {
    // A second call would ask the director for the same replacement again.
    if (_finished) return;
    _finished = true;
    _inScene->setVisible(true);
    _outScene->setVisible(false);
    Director::getInstance()->replaceScene(_inScene.get());
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::getInstance()->getEventDispatcher()->setEnabled(true);
    // The outgoing scene gets its exit here, since the director had the transition as its running
    // scene. The incoming scene was already entered in onEnter() and just needs its final hook.
    _outScene->onExit();
    _inScene->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (_sendCleanupToOutScene) _outScene->cleanup();
}

void TransitionScene::visit() {
    if (_isInSceneOnTop) {
        _outScene->visit();
        _inScene->visit();
    } else {
        _inScene->visit();
        _outScene->visit();
    }
    // The transition's own children come last, over both scenes.
    Scene::visit();
}

}  // namespace engine
