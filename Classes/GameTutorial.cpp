// Scaffold until the tutorial lands: ends at once.
#include "Classes/GameTutorial.h"

#include "Classes/GameScene.h"

bool GameTutorial::init(GameScene* scene) {
    if (!engine::Node::init()) return false;
    _scene = scene;
    return true;
}
void GameTutorial::showNextStep() {}
bool GameTutorial::onTouchBegin(engine::Touch*) { return false; }
void GameTutorial::moveToPinch() {}
void GameTutorial::endPinch() {}
void GameTutorial::endTutorial() {}
