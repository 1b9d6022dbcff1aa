#pragma once
// A scene that holds the outgoing and the incoming scene while it animates between them. Input
// is off until `finish()`, which makes the incoming scene the running one. Subclasses run their
// actions in `onEnter` and call `finish()` at the end.
#include "engine/scene/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    static TransitionScene* create(float duration, Scene* scene);
    virtual bool initWithDuration(float duration, Scene* scene);
    std::string getDescription() const override { return "Transition"; }

    void finish();
    Scene* getInScene() const { return _inScene.get(); }
    Scene* getOutScene() const { return _outScene.get(); }
    float getDuration() const { return _duration; }
    bool isInSceneOnTop() const { return _isInSceneOnTop; }
    bool isFinished() const { return _finished; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit() override;

protected:
    TransitionScene() = default;
    // Decides which scene is drawn on top.
    virtual void sceneOrder() { _isInSceneOnTop = true; }

    RefPtr<Scene> _inScene;
    RefPtr<Scene> _outScene;
    float _duration = 0;
    bool _isInSceneOnTop = true;
    bool _finished = false;
    bool _sendCleanupToOutScene = true;
};

}  // namespace engine
