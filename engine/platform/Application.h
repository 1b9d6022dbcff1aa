#pragma once
// The application object the engine drives: the game derives from it and the engine calls its
// hooks at the platform's moments. One process-wide instance: the one constructed last that still
// lives. The start-up, as on the phone: the game's entry function constructs the object, then
// the engine asks it for the GL surface attributes, makes the surface and calls the launch hook.
// Main thread.
namespace engine {

class Application {
public:
    // Null when none lives.
    static Application* getInstance();

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Before the surface exists: sets the attributes it is made with (GLView::setSurfaceAttributes).
    virtual void initGLAttributes() {}
    // Once, when the surface is ready; false when the app cannot start.
    virtual bool onLaunch() = 0;
    // Each time the app leaves the foreground, and each time it returns.
    virtual void onEnterBackground() = 0;
    virtual void onEnterForeground() = 0;

    // The engine's side of the start-up after the entry function: the attributes query, the
    // surface of `frameWidth` x `frameHeight` pixels (the frame size of the director's view, when
    // it has one), then the launch hook; its result.
    bool launch(float frameWidth, float frameHeight);
    // The platform's moves: the background hook; the foreground hook, then the engine's
    // kEventComeToForeground.
    void enterBackground();
    void enterForeground();
};

}  // namespace engine
