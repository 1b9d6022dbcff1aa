/*
 * Plays the entrance as separate action sequences started together on one node: tilt, position,
 * scale and a second light burst. Nothing links them but their durations, so a change to one
 * usually has to be matched in the others. The scale takes 0.167 + 0.133 + 0.367 = 0.667 s to
 * settle at 1, which is kHomeDelay, the moment the tilt and the move begin.
 */
#include "Classes/StageFlyIn.h"

#include <cmath>

#include "Classes/SharedEffects.h"
#include "Classes/Sounds.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Director.h"
#include "framework/base/NodeHelpers.h"
#include "framework/spine/SpineAnimation.h"

using namespace engine;

namespace {

constexpr const char* kStarLight = "done/star_light.png";
constexpr float kHomeDelay = 0.667f;
constexpr float kBackOff = 50;

// Goes to z -1, behind the parent's ordinary children and in front of the star light at -2.
void addLightBurst(Node* parent, float scale) {
    if (kavren::SpineAnimation* light = makeLightCollectSpine()) {
        light->setScale(scale);
        parent->addChild(light, -1);
    }
}

}  // namespace

void addStageStarLight(Node* parent) {
    Sprite* star = kavren::makeSprite(nullptr, kStarLight);
    if (!parent || !star) return;
    star->setOpacity(0);
    star->setScale(0.4f);
    parent->addChild(star, -2);
    star->runAction(EaseSineInOut::create(RotateTo::create(0.833f, -30)));
    // The scale goes 0.4, 0.6, 0.72 and then 0, ending with the fade at about 0.833 s, when the
    // star is removed.
    star->runAction(Sequence::create(DelayTime::create(0.067f), EaseSineInOut::create(ScaleBy::create(0.2f, 1.5f)),
                                     EaseSineInOut::create(ScaleBy::create(0.2f, 1.2f)),
                                     EaseSineInOut::create(ScaleTo::create(0.367f, 0))));
    star->runAction(Sequence::create(FadeTo::create(0.133f, 255), DelayTime::create(0.2f), FadeTo::create(0.5f, 0),
                                     RemoveSelf::create()));
}

void runStageFlyIn(Node* node, const Vec2& home, const StageFlyInShape& shape) {
    if (!node) return;
    addLightBurst(node, 1);
    addStageStarLight(node);

    const Size visible = Director::getInstance()->getVisibleSize();
    const Vec2 startWorld = Vec2(visible.width / 2, visible.height / 2) + shape.start;
    // `home` is in the parent's space, so the start must be too. A visible size of 720 x 1280 with
    // the default shape gives the world point (480, 787) before conversion.
    const Vec2 start = node->getParent() ? node->getParent()->convertToNodeSpace(startWorld) : startWorld;
    node->setPosition(start);
    node->setScale(0);
    Vec2 towardsHome = home - start;
    const float length = std::sqrt(towardsHome.x * towardsHome.x + towardsHome.y * towardsHome.y);
    // A start that is already home has no direction; the zero vector avoids a division by zero and
    // drops the back-off.
    towardsHome = length > 0 ? towardsHome * (1.0f / length) : Vec2();

    node->runAction(Sequence::create(DelayTime::create(kHomeDelay), EaseSineOut::create(RotateTo::create(0.233f, shape.tilt)),
                                     EaseSineIn::create(RotateTo::create(0.267f, 0))));
    // The negative factor moves the node away from home first: from (0, 100) with home at (0, 0)
    // it backs off to (0, 150), then drops.
    node->runAction(Sequence::create(DelayTime::create(kHomeDelay),
                                     EaseSineOut::create(MoveBy::create(0.233f, towardsHome * -kBackOff)),
                                     EaseSineIn::create(MoveTo::create(0.267f, home))));
    // Copied because `shape` is a reference that may have ended by the time the callback runs.
    const bool prompt = shape.promptSound;
    node->runAction(Sequence::create(
        EaseSineOut::create(ScaleTo::create(0.167f, 1.22f)), CallFunc::create([prompt] {
            if (prompt) Sounds::playEffect(Sounds::kSfxNextStagePrompt);
        }),
        EaseSineInOut::create(ScaleTo::create(0.133f, 0.9f)), EaseSineInOut::create(ScaleTo::create(0.367f, 1.0f)),
        DelayTime::create(0.233f), EaseQuarticActionIn::create(ScaleTo::create(0.267f, shape.dipScale)),
        CallFunc::create([] { Sounds::playEffect(Sounds::kSfxNextStageShow); }),
        EaseSineOut::create(ScaleTo::create(0.167f, shape.reboundScale)),
        EaseSineInOut::create(ScaleTo::create(0.133f, shape.restScale))));
    // Fires 0.067 s before the landing at 1.167 s.
    node->runAction(Sequence::create(DelayTime::create(1.1f), CallFunc::create([node] { addLightBurst(node, 0.6f); })));
}
