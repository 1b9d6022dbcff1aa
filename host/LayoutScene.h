#pragma once
// The host's own full scene: a stateful scene that shows one layout (or nothing), so that the
// host can open screens through the game's scene stack and come back to them. Its saved state is
// the layout's path and parameter text; restoring builds the layout again. A layout that no
// longer builds on restore makes the restore fail (the scene stack then opens a fresh scene).
// Made with kavren::create<LayoutScene>(...) like the game's scenes. Main thread.
#include <string>

#include "framework/scene/StatefulScene.h"
#include "host/LayoutScreen.h"

namespace host {

class LayoutScene : public kavren::StatefulScene {
public:
    // An empty scene (no layout), autoreleased; null only when the scene cannot initialise.
    static LayoutScene* createEmpty();

    using kavren::StatefulScene::init;
    // Restored from `state` (its "layout" and "params"); a null state or an empty layout gives an
    // empty scene.
    bool init(kavren::SceneState* state) override;
    // Showing `layout` with `params` (JSON object text, "" for none); false, with `*error` set
    // when `error` is not null, when the layout does not build.
    bool init(const std::string& layout, const std::string& params, std::string* error);
    kavren::SceneState* getState() override;
    std::string getDescription() const override { return "LayoutScene"; }

    // Builds `layout` on this scene and remembers it for the saved state when it builds.
    LayoutScreen showLayout(const std::string& layout, const std::string& params);

    // "" for an empty scene.
    const std::string& getLayout() const { return _layout; }
    const std::string& getParams() const { return _params; }
    engine::Node* getLayoutRoot() const { return _root; }

private:
    std::string _layout;
    std::string _params;
    engine::Node* _root = nullptr;  // held by the scene
};

}  // namespace host
