/*
 * Builds a small node tree on the running scene and starts several action sequences on it at once:
 * scale, vertical path, horizontal path and turn on the node, a swell on the glow, and delayed
 * calls for the light bursts. The sequences are tied together by time alone, so their delays and
 * durations have to add up to the same landing; changing one leg means adjusting the others.
 */
#include "Classes/RewardFlight.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "Classes/SharedEffects.h"
#include "Classes/Sounds.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Director.h"
#include "engine/scene/Scene.h"
#include "framework/base/NodeHelpers.h"
#include "framework/layout/Align.h"
#include "framework/spine/SpineAnimation.h"

using namespace engine;

namespace {

constexpr const char* kGlow = "done/star_light.png";
constexpr int kPictureZOrder = 20;
constexpr int kBurstZOrder = 10;

// A negative delay counts as zero. `fn` runs as the node's own action, so callers may capture the
// node bare.
void after(Node* node, float delay, std::function<void()> fn) {
    node->runAction(Sequence::create(DelayTime::create(std::max(delay, 0.0f)), CallFunc::create(std::move(fn))));
}

}  // namespace

Node* runRewardFlight(const std::string& image, const Vec2& from, const Vec2& to, float t, int zOrder,
                      bool landingSound) {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    // Made without a parent first, because the node's size, and from it `middle`, comes from the
    // picture.
    Sprite* picture = kavren::makeSprite(nullptr, image);
    Node* node = Node::create();
    node->setContentSize(picture ? picture->getContentSize() : Size::ZERO);
    node->setAnchorPoint({0.5f, 0.5f});
    node->setScale(0);
    const Vec2 middle = kavren::getCenter(node);
    Sprite* glow = kavren::makeSprite(node, kGlow);
    if (glow) {
        glow->setPosition(middle);
        glow->setScale(0);
    }
    if (picture) {
        node->addChild(picture, kPictureZOrder);
        picture->setPosition(middle);
    }
    node->setPosition(from);
    scene->addChild(node, zOrder);

    const float t1 = t + 1.5f;
    // From t1 the scale overshoots to 1.25, settles at 1 and shrinks to 0.4; the steps last 1.499
    // s, ending with the flight.
    node->runAction(Sequence::create(
        {DelayTime::create(t1), CallFunc::create([] { Sounds::playEffect(Sounds::kSfxLevelStar); }),
         EaseSineInOut::create(ScaleTo::create(0.233f, 1.25f)), EaseSineInOut::create(ScaleTo::create(0.133f, 0.98f)),
         EaseSineInOut::create(ScaleTo::create(0.2f, 1.02f)), EaseSineInOut::create(ScaleTo::create(0.333f, 1.0f)),
         DelayTime::create(0.133f), EaseQuadraticActionIn::create(ScaleTo::create(0.467f, 0.4f))}));
    after(node, t1, [node, middle] {
        if (auto* burst = makeLightCollectSpine()) {
            node->addChild(burst, kBurstZOrder);
            burst->setPosition(middle);
        }
    });

    // The last leg of each path takes what is left to the target.
    const float dy = to.y - (from.y + 5 + 1 - 78 + 21);
    // Relative moves on one axis let this run beside the horizontal path. The fixed legs sum to
    // -51: from y 100 to 400 they end at 49, and dy is 351. All legs together last 1.5 s.
    node->runAction(Sequence::create(
        {DelayTime::create(t1), EaseSineInOut::create(MoveBy::create(0.367f, Vec2(0, 5))),
         EaseSineInOut::create(MoveBy::create(0.2f, Vec2(0, 1))), EaseSineInOut::create(MoveBy::create(0.333f, Vec2(0, -78))),
         EaseCubicActionIn::create(MoveBy::create(0.267f, Vec2(0, 21))),
         EaseQuadraticActionIn::create(MoveBy::create(0.333f, Vec2(0, dy)))}));
    // The fixed legs sum to -79, so from x 300 to 500 dx is 279. Starting 0.367 s after the
    // vertical path and lasting 1.133 s, this one ends with it.
    const float dx = to.x - (from.x + 1 - 118 + 38);
    node->runAction(Sequence::create(
        {DelayTime::create(t + 1.867f), EaseSineInOut::create(MoveBy::create(0.2f, Vec2(1, 0))),
         EaseSineInOut::create(MoveBy::create(0.333f, Vec2(-118, 0))), EaseSineIn::create(MoveBy::create(0.267f, Vec2(38, 0))),
         EaseCircleActionIn::create(MoveBy::create(0.333f, Vec2(dx, 0)))}));
    node->runAction(Sequence::create(DelayTime::create(t + 2.067f), EaseSineInOut::create(RotateTo::create(0.467f, -22)),
                                     EaseSineIn::create(RotateTo::create(0.467f, 29))));
    // Fires 0.033 s before the landing. The burst goes to the parent because the node, and its
    // children with it, is removed 0.033 s later.
    after(node, t + 2.967f, [node, to, landingSound] {
        if (Node* parent = node->getParent())
            if (auto* burst = makeLightCollectSpine()) {
                parent->addChild(burst, node->getLocalZOrder());
                burst->setPosition(to);
            }
        if (landingSound) Sounds::playEffect(Sounds::kSfxLevelStarCollect);
        node->runAction(Sequence::create(DelayTime::create(0.033f), RemoveSelf::create()));
    });
    if (glow)
        glow->runAction(Sequence::create(DelayTime::create(t1), EaseSineInOut::create(ScaleTo::create(0.333f, 0.8f)),
                                         EaseSineInOut::create(ScaleTo::create(0.233f, 0.6f)),
                                         EaseSineInOut::create(ScaleTo::create(0.533f, 0))));
    // The scene holds the node, which removes itself; a caller that keeps the pointer past the
    // landing has to retain it.
    return node;
}
