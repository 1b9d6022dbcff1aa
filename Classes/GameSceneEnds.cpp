// Scaffold until the level's ends land.
#include "Classes/GameScene.h"

void GameScene::onLastHeartLost() {}
void GameScene::onGameDone() {}
void GameScene::gameRevive() {}
