/*
 * Builds a scene around one level's data: the picture fills the space between a top band and the
 * footer, and the layout's footer and stage dots are bound to that same data.
 */
#include "host/LevelPreviewScene.h"

#include "Classes/GameFooter.h"
#include "Classes/PictureWidget.h"
#include "Classes/PlayLinks.h"
#include "Classes/StageIndicator.h"
#include "engine/base/Director.h"
#include "framework/base/Kavren.h"
#include "framework/layout/NodeMaker.h"

namespace host {

bool LevelPreviewScene::init(GameData* data) {
    if (!Scene::init() || !data) return false;
    _data = data;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The picture takes what the two fixed bands leave: a visible height of 1920 gives 1920 - 380
    // - 260 = 1280, centred at 380 + 640 = 1020.
    const float pictureHeight = visible.height - kFooterHeight - kTopBand;
    _picture = kavren::make<PictureWidget>(this, engine::Size(visible.width, pictureHeight), data);
    if (_picture) _picture->setPosition(visible.width / 2, kFooterHeight + pictureHeight / 2);
    // The layout receives the same footer height used for the picture's place, so the two agree. A
    // missing layout fails init; a missing footer or stage indicator is only left unbound.
    engine::Node* root =
        kavren::makeNodeWithXml(this, kLayout, nlohmann::json{{"footer_height", std::to_string(kFooterHeight)}});
    if (!root) return false;
    _footer = kavren::findChildById<GameFooter>(root, "footer");
    _stages = kavren::findChildById<StageIndicator>(root, "stageInd");
    if (_footer) _footer->bindData(data, GameFooter::kProgressBarNormal);
    if (_stages) _stages->bindData(data, false);
    return true;
}

// The loader opens the real level scene now; nothing is left to install.
void installLevelPreview() {}

}  // namespace host
