#pragma once
// The scripted scene change: the animations of the incoming and the outgoing scene come from a
// transition description. The description N is the file N + ".xml": root "Transition" with the
// optional "isInSceneOnTop" (absent: true) and the action sets "SceneIn" (run on the incoming
// scene) and "SceneOut" (run on the outgoing one); a later child of the same type replaces an
// earlier one. The transition has duration 0 and ends only when "SceneIn" calls its callback
// "finish". The incoming scene starts one visible width to the left, so "SceneIn" must bring it
// to the origin. Nodes on the TransitionKeepList move into the incoming scene when it starts
// (drawn on top) or at the finish (drawn below).
// Safeguard: when nothing could call "finish" (no description, another root, no runnable
// "SceneIn", or a "SceneIn" without a CallFunc "finish"), the transition is logged and finishes
// at once with the incoming scene at the origin, so input never stays off.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Transition.h"

namespace kavren {

class TransitionCustom : public engine::TransitionScene {
public:
    // Into `scene`, with the description `name` (".xml" appended) read now; autoreleased; null
    // when the transition cannot be made (no scene, or the scene already running).
    static TransitionCustom* create(engine::Scene* scene, const std::string& name);
    // Into `scene` without a description: the action files are read when it starts.
    static TransitionCustom* create(engine::Scene* scene, const std::string& inFile, const std::string& outFile,
                                    bool inSceneOnTop);

    // The "finish" callback: moves the kept nodes now when the incoming scene is drawn below,
    // then hands the screen to the incoming scene. Only the first call counts.
    void finishTransition();

    const nlohmann::json& getInActionDescription() const { return _inAction; }
    const nlohmann::json& getOutActionDescription() const { return _outAction; }

    void onEnter() override;

protected:
    TransitionCustom() = default;
    bool initWithDescription(engine::Scene* scene, const std::string& name);
    bool initWithFiles(engine::Scene* scene, const std::string& inFile, const std::string& outFile,
                       bool inSceneOnTop);
    void sceneOrder() override { _isInSceneOnTop = _inSceneOnTopFromFile; }
    // The incoming scene at (-visible width, 0).
    virtual void initScenes();

private:
    void readDescription(const std::string& name);
    // The in or out description, or else the file's, as it will run.
    nlohmann::json actionsToRun(const nlohmann::json& description, const std::string& file) const;

    bool _inSceneOnTopFromFile = true;
    std::string _inActionFile;
    std::string _outActionFile;
    nlohmann::json _inAction;
    nlohmann::json _outAction;
};

}  // namespace kavren
