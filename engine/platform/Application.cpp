/*
 * Keeps the pointer to the current application and runs the start-up and the background and
 * foreground moves around the game's hooks.
 */
#include "engine/platform/Application.h"

#include "engine/base/Director.h"
#include "engine/platform/AppEvents.h"

namespace engine {

namespace {
Application* gInstance = nullptr;
}

Application* Application::getInstance() { return gInstance; }

Application::Application() { gInstance = this; }

Application::~Application() {
    // A newer instance made before this one went stays the instance.
    if (gInstance == this) gInstance = nullptr;
}

bool Application::launch(float frameWidth, float frameHeight) {
    initGLAttributes();
    if (GLView* view = Director::getInstance()->getOpenGLView()) view->setFrameSize(frameWidth, frameHeight);
    return onLaunch();
}

void Application::enterBackground() { onEnterBackground(); }

void Application::enterForeground() {
    onEnterForeground();
    // Sent after the game's hook, so listeners run when the game has already done its own return
    // work.
    sendComeToForeground();
}

}  // namespace engine
