#include "Classes/PlayCommon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Classes/ExitLevelDialog.h"
#include "Classes/PauseDialog.h"
#include "Classes/SharedEffects.h"
#include "Classes/Sounds.h"
#include "Classes/ZindleHpWidget.h"
#include "Melvo/Classes/zkui/reward/WinFirework.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/ParticleSystem.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/base/NodeHelpers.h"
#include "framework/dialog/DialogBase.h"
#include "framework/layout/Align.h"
#include "framework/spine/KavrenCache.h"
#include "framework/spine/SpineAnimation.h"

using namespace engine;

namespace {

constexpr const char* kBigHeart = "game/icon_heart.png";
constexpr const char* kGlow = "done/star_light.png";
constexpr const char* kLightSkeletonFormat = "spine/light/%s.skel";
constexpr const char* kLightAtlas = "spine/light/level_cleared.atlas";
constexpr const char* kLightAnimation = "animation";

}  // namespace

FiniteTimeAction* findScaleTrack(float s0, const Size& size) {
    auto step = [](float duration, float scale) { return EaseSineInOut::create(ScaleTo::create(duration, scale)); };
    const float end = size.width > 0 && size.height > 0 ? std::min(140 / size.width, 140 / size.height) * 0.678f : s0;
    return Sequence::create(step(0.1f, s0 * 0.9f), step(0.133f, s0 * 1.4f), step(0.167f, s0 * 1.3f),
                            DelayTime::create(0.3f), step(0.2f, end));
}

Vec2 awayFrom(const Vec2& from, const Vec2& target, float distance) {
    const Vec2 d = from - target;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    return length > 0 ? Vec2(d.x / length * distance, d.y / length * distance) : Vec2();
}

void flyReviveHeart(Node* scene, ZindleHpWidget* counter, float swellSeconds) {
    if (!scene) return;
    const Vec2 centre = kavren::getCenter(scene);
    if (Sprite* heart = kavren::makeSprite(nullptr, kBigHeart)) {
        scene->addChild(heart, 11);
        heart->setPosition(centre);
        heart->setScale(0.3f);
        heart->setOpacity(0);
        if (Sprite* glow = kavren::makeSprite(nullptr, kGlow)) {
            heart->addChild(glow, -2);
            glow->setPosition(kavren::getCenter(heart));
            glow->setScale(0);
            glow->runAction(Sequence::create(EaseSineOut::create(ScaleTo::create(0.033f, 0.5f)),
                                             EaseSineInOut::create(ScaleTo::create(0.2f, 0.65f)),
                                             EaseQuinticActionIn::create(ScaleTo::create(0.167f, 0.4f)),
                                             ScaleTo::create(0.333f, 0)));
        }
        heart->runAction(FadeTo::create(0.033f, 255));
        heart->runAction(Sequence::create(DelayTime::create(0.4f), EaseSineOut::create(RotateTo::create(0.2f, -6)),
                                          EaseCubicActionIn::create(RotateTo::create(0.267f, 6))));
        heart->runAction(Sequence::create(
            DelayTime::create(0.033f), EaseSineOut::create(ScaleTo::create(swellSeconds, 1.16f)),
            CallFunc::create([] { Sounds::playEffect(Sounds::kSfxLifeRecover); }),
            EaseSineInOut::create(ScaleTo::create(0.1f, 0.96f)), EaseSineInOut::create(ScaleTo::create(swellSeconds, 1)),
            DelayTime::create(0.2f), EaseCircleActionIn::create(ScaleTo::create(0.267f, 0.37f))));
        Sprite* icon = counter ? counter->getHeartIcon() : nullptr;
        const Vec2 target = icon ? icon->convertToWorldSpace(Vec2()) : centre;
        const Vec2 local = scene->convertToNodeSpace(target);
        heart->runAction(Sequence::create(DelayTime::create(0.4f),
                                          EaseSineOut::create(MoveBy::create(0.2f, awayFrom(centre, local, 60))),
                                          EaseCubicActionIn::create(MoveTo::create(0.267f, local)),
                                          RemoveSelf::create()));
    }
    if (kavren::SpineAnimation* light = makeLightCollectSpine()) {
        scene->addChild(light, 10);
        light->setPosition(centre);
    }
}

kavren::SpineAnimation* addLightEffect(Node* scene, const char* name, const Vec2& position) {
    if (!scene) return nullptr;
    char skeleton[64];
    std::snprintf(skeleton, sizeof skeleton, kLightSkeletonFormat, name);
    auto* effect = kavren::make<kavren::SpineAnimation>(nullptr, skeleton, kLightAtlas);
    if (!effect) return nullptr;
    scene->addChild(effect, kCelebrationZOrder);
    effect->setPosition(position);
    effect->setOnCompleteCallback([effect](const std::string&) { effect->runAction(RemoveSelf::create()); });
    if (!effect->setAnimation(1, kLightAnimation, false)) {
        effect->removeFromParent();
        return nullptr;
    }
    return effect;
}

void addWinFirework(Node* scene) {
    if (!scene) return;
    if (auto* firework = kavren::create<zkui::WinFirework>()) {
        scene->addChild(firework, kFireworkZOrder);
        firework->setPositionY(firework->getPositionY() - 140);
    }
    Sounds::playEffect(Sounds::kSfxWinFirework);
}

void slideOutDarkening(Node* node, float dx) {
    if (!node) return;
    node->setLocalZOrder(kButtonsOutZOrder);
    kavren::setCascadeColorRecursively(node, true);
    node->runAction(Spawn::create(EaseSineIn::create(MoveBy::create(0.333f, Vec2(dx, 0))), TintTo::create(0.333f, 68, 68, 68)));
}

Action* showParticleAction(Node* scene, const std::string& file, const Vec2& position) {
    RefPtr<Node> self(scene);
    return CallFunc::create([self, file, position] {
        ParticleSystem* particle = self ? KavrenCache::getParticle(file) : nullptr;
        if (!particle) return;
        particle->setAutoRemoveOnFinish(true);
        self->addChild(particle, kPlayParticleZOrder);
        particle->setPosition(position);
    });
}

Action* showTailParticleAction(Node* scene, bool last, const Vec2& from, const Vec2& to, float duration) {
    RefPtr<Node> self(scene);
    return CallFunc::create([self, last, from, to, duration] {
        ParticleSystem* particle =
            self ? KavrenCache::getParticle(last ? "particle/light_tailing_last.plist" : "particle/light_tailing.plist")
                 : nullptr;
        if (!particle) return;
        particle->setAutoRemoveOnFinish(true);
        self->addChild(particle, kPlayParticleZOrder);
        particle->setPosition(from);
        particle->stopAllActions();
        RefPtr<ParticleSystem> held(particle);
        particle->runAction(
            Sequence::create(MoveTo::create(duration, to), CallFunc::create([held] { held->stopSystem(); })));
    });
}

void runPauseFlow(std::function<void()> resume, std::function<void()> leave) {
    Scene* target = kavren::getCurrentScene();
    PauseDialog* pause = target ? kavren::create<PauseDialog>(0.0f) : nullptr;
    if (!pause) {
        if (resume) resume();
        return;
    }
    pause->setCallback([resume, leave](int result) {
        if (result != PauseDialog::kResultHome) {
            if (resume) resume();
            return;
        }
        Scene* scene = kavren::getCurrentScene();
        ExitLevelDialog* exit = scene ? kavren::create<ExitLevelDialog>(0.0f) : nullptr;
        if (!exit) {
            if (resume) resume();
            return;
        }
        exit->setCallback([resume, leave](int answer) {
            if (answer == ExitLevelDialog::kResultLeave) {
                if (leave) leave();
            } else if (resume) {
                resume();
            }
        });
        scene->addChild(exit, kavren::kDialogZOrder);
    });
    target->addChild(pause, kavren::kDialogZOrder);
}
