/*
 * Shows one layout on a scene and turns it into a saved state and back. Both init overloads go
 * through showLayout, which keeps the path and parameters of the last layout that built; getState
 * writes those two texts and init reads them again.
 */
#include "host/LayoutScene.h"

#include "engine/base/Log.h"
#include "framework/base/Json.h"
#include "framework/scene/SceneNavigation.h"

namespace host {

// The cast gives the null a type, so that the init taking a state is the one chosen.
LayoutScene* LayoutScene::createEmpty() { return kavren::create<LayoutScene>(static_cast<kavren::SceneState*>(nullptr)); }

bool LayoutScene::init(kavren::SceneState* state) {
    if (!StatefulScene::init(state)) return false;
    if (!state) return true;
    std::string layout = kavren::opt<std::string>(state->getJson(), "layout", "");
    if (layout.empty()) return true;
    LayoutScreen screen = showLayout(layout, kavren::opt<std::string>(state->getJson(), "params", ""));
    if (!screen.ok()) engine::log(engine::LogLevel::Warn, "host: saved scene does not restore: " + screen.error);
    return screen.ok();
}

bool LayoutScene::init(const std::string& layout, const std::string& params, std::string* error) {
    if (!StatefulScene::init(static_cast<kavren::SceneState*>(nullptr))) return false;
    LayoutScreen screen = showLayout(layout, params);
    if (!screen.ok() && error) *error = screen.error;
    return screen.ok();
}

kavren::SceneState* LayoutScene::getState() {
    kavren::SceneState* state = kavren::makeState<LayoutScene>();
    state->putValue("layout", _layout);
    state->putValue("params", _params);
    return state;
}

LayoutScreen LayoutScene::showLayout(const std::string& layout, const std::string& params) {
    LayoutScreen screen = buildLayoutScreen(this, layout, params);
    // A failed build leaves the three fields alone, so the state still names the layout that built
    // before.
    if (screen.ok()) {
        _layout = layout;
        _params = params;
        _root = screen.root;
    }
    return screen;
}

}  // namespace host
