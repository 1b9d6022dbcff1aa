/*
 * Fills a node with up to four particle systems, one per numbered file, and hangs that node on the
 * running scene. A file that fails to load costs only its own firework: init() logs it, goes on
 * with the next number and still succeeds.
 */
#include "Melvo/Classes/zkui/reward/WinFirework.h"

#include <cstdio>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/ParticleSystem.h"
#include "framework/base/Kavren.h"
#include "framework/layout/Align.h"

namespace zkui {

bool WinFirework::init() {
    if (!Node::init()) return false;
    for (int i = 1; i <= kFireworkCount; ++i) {
        char file[64];
        // Numbering starts at 1, so i = 3 gives "particle/Endfire3.plist".
        std::snprintf(file, sizeof file, kParticleFormat, i);
        engine::ParticleSystemQuad* fire = engine::ParticleSystemQuad::create(file);
        if (!fire) {
            engine::logf(engine::LogLevel::Warn, "WinFirework: no particle file %s", file);
            continue;
        }
        fire->setAutoRemoveOnFinish(true);
        addChild(fire);
        kavren::Align align(fire);
        // Numbers 1 and 2 go to the left edge, 3 and 4 to the right.
        if (i <= 2)
            fire->setPositionX(0);
        else
            align.right(0);
        align.centerY(-100);
    }
    return true;
}

WinFirework* WinFirework::show() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    WinFirework* firework = kavren::create<WinFirework>();
    if (firework) scene->addChild(firework);
    return firework;
}

}  // namespace zkui
