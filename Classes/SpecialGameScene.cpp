#include "Classes/SpecialGameScene.h"

#include "engine/base/Director.h"

SpecialGameScene::~SpecialGameScene() = default;

bool SpecialGameScene::init(SpecialGameData* data) {
    if (!data || !kavren::StatefulScene::init(nullptr)) return false;
    _data = data;
    return true;
}

bool SpecialGameScene::init(kavren::SceneState*) { return false; }

kavren::SceneState* SpecialGameScene::getState() { return nullptr; }

SpecialGameScene* SpecialGameScene::getCurrent() {
    return dynamic_cast<SpecialGameScene*>(engine::Director::getInstance()->getRunningScene());
}

void SpecialGameScene::onEnter() { kavren::StatefulScene::onEnter(); }
void SpecialGameScene::onEnterTransitionDidFinish() { kavren::StatefulScene::onEnterTransitionDidFinish(); }
void SpecialGameScene::onExit() { kavren::StatefulScene::onExit(); }
void SpecialGameScene::update(float dt) { _data->addDuration(dt); }
void SpecialGameScene::onAccountChanged() {}
void SpecialGameScene::onRewardReceived(int) {}
void SpecialGameScene::onHintClick() {}
void SpecialGameScene::showHint(HintUsedWay) {}
void SpecialGameScene::pauseGame() {}
void SpecialGameScene::pauseTimer() {}
void SpecialGameScene::resumeTimer() {}
void SpecialGameScene::resumeGame() {}
void SpecialGameScene::backHome() {}
void SpecialGameScene::runDelayed(std::function<void()>, float) {}
bool SpecialGameScene::isRestarting() const { return false; }
void SpecialGameScene::onTreasureFound(SpecialPictureTreasureItem*) {}
engine::Action* SpecialGameScene::showParticle(const std::string&, const engine::Vec2&) { return nullptr; }
engine::Action* SpecialGameScene::showTailParticle(bool, const engine::Vec2&, const engine::Vec2&) { return nullptr; }
void SpecialGameScene::reportEvent(const std::string&, EventParams, const nlohmann::json&) {}
nlohmann::json SpecialGameScene::eventParams(EventParams) const { return nlohmann::json::object(); }
void SpecialGameScene::onLastHeartLost() {}
void SpecialGameScene::gameRevive() {}
void SpecialGameScene::gameRetry() {}
void SpecialGameScene::onGameDone() {}
bool SpecialGameScene::onTouchBegan(engine::Touch*, engine::Event*) { return false; }
void SpecialGameScene::onTouchMoved(engine::Touch*, engine::Event*) {}
void SpecialGameScene::onTouchEnded(engine::Touch*, engine::Event*) {}
void SpecialGameScene::onTouchCancelled(engine::Touch*, engine::Event*) {}
void SpecialGameScene::onWrongTap(const engine::Vec2&) {}
void SpecialGameScene::forgetTouch(engine::Touch*) {}
Daisy* SpecialGameScene::getDog() const { return nullptr; }
