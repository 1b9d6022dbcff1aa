#pragma once
// The host's stand-in for the level scene until the real one exists: layout/scene_game.xml bound
// to the level's data (the picture with its items between the stage dots and the footer with
// its goal slots), so a run shows what a loaded level holds. Made by the level loader's link in
// the host. Main thread.
#include <string>

#include "Classes/GameData.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

class GameFooter;
class PictureWidget;
class StageIndicator;

namespace host {

class LevelPreviewScene : public engine::Scene {
public:
    static constexpr const char* kLayout = "layout/scene_game.xml";
    static constexpr float kFooterHeight = 380;
    static constexpr float kTopBand = 260;

    std::string getDescription() const override { return "LevelPreviewScene"; }
    bool init(GameData* data);
    using engine::Scene::init;

    GameData* getData() const { return _data.get(); }
    GameFooter* getFooter() const { return _footer; }
    StageIndicator* getStageIndicator() const { return _stages; }
    PictureWidget* getPicture() const { return _picture; }

private:
    engine::RefPtr<GameData> _data;
    GameFooter* _footer = nullptr;
    StageIndicator* _stages = nullptr;
    PictureWidget* _picture = nullptr;
};

// Installs the preview as the level scene the loader opens.
void installLevelPreview();

}  // namespace host
