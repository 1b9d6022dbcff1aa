/*
 * Finds the coin display by node name; dynamic_cast is needed to cross from Node to the unrelated
 * interface.
 */
#include "Melvo/Classes/zkui/reward/CoinHudProtocol.h"

#include "engine/base/Director.h"
#include "engine/scene/Scene.h"
#include "framework/base/Kavren.h"

namespace zkui {

CoinHudProtocol* CoinHudProtocol::findCurrent() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return dynamic_cast<CoinHudProtocol*>(kavren::findChildById<engine::Node>(scene, kCoinHudName));
}

}  // namespace zkui
