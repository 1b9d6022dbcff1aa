/*
 * Plays a colour change built from timed actions that need no later call: everything is set up in
 * one pass and the shared start delay keeps the parts in step. The new colour is applied to the
 * streamer at once and stays hidden under a grey copy in the old colour until the stencil slides
 * away.
 */
#include "Classes/StreamerColourChange.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/ParticleSystem.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/NodeHelpers.h"

using namespace engine;
using namespace streamer_colour;

namespace {

void pulse(Node* node) {
    // The targets are absolute, so a node ends at scale 1.0 whatever it had before. With the wait
    // the whole run lasts 0.5 + 0.1333 + 0.9333 + 0.6 + 0.2667 = 2.4333 seconds.
    node->runAction(Sequence::create({DelayTime::create(kStartDelay),
                                      EaseSineInOut::create(ScaleTo::create(kPulseTimes[0], kPulseScales[0])),
                                      EaseSineOut::create(ScaleTo::create(kPulseTimes[1], kPulseScales[1])),
                                      EaseSineInOut::create(ScaleTo::create(kPulseTimes[2], kPulseScales[2])),
                                      EaseSineInOut::create(ScaleTo::create(kPulseTimes[3], kPulseScales[3]))}));
}

FiniteTimeAction* slideRight(float width) {
    return EaseSineOut::create(MoveBy::create(kWipeTime, Vec2(width, 0)));
}

}  // namespace

ClippingNode* runStreamerColourChange(Sprite* streamer, const Color3B& previous, const Color3B& next,
                                      std::initializer_list<Node*> pulsing) {
    if (!streamer) return nullptr;
    pulse(streamer);
    for (Node* node : pulsing)
        if (node) pulse(node);

    const Size size = streamer->getContentSize();
    const Vec2 middle(size.width / 2, size.height / 2);
    ClippingNode* wipe = nullptr;
    Sprite* grey = kavren::makeSprite(nullptr, kGreyStreamer);
    Scale9Sprite* mask = grey ? Scale9Sprite::create(kMask, Rect(5, 5, 1, 1)) : nullptr;
    if (grey && mask) {
        mask->setContentSize(size);
        wipe = ClippingNode::create(mask);
    }
    // Fallback distance for the sparkle, which still runs when no wipe could be made.
    float width = size.width;
    if (wipe) {
        wipe->setAlphaThreshold(0.5f);
        wipe->setInverted(false);
        wipe->setPosition(middle);
        grey->setColor(previous);
        wipe->addChild(grey);
        streamer->addChild(wipe, kWipeZOrder);
        width = grey->getContentSize().width;
        mask->runAction(Sequence::create(DelayTime::create(kStartDelay), slideRight(width)));
    }
    streamer->setColor(next);

    if (ParticleSystemQuad* sparkle = ParticleSystemQuad::create(kSparkle)) {
        sparkle->setLife(kSparkleLife);
        sparkle->setVisible(false);
        sparkle->setPosition(0, middle.y);
        streamer->addChild(sparkle, kSparkleZOrder);
        // Same delay, distance and easing as the stencil, so both move together; Show comes after
        // the wait to keep the sparkle hidden until then.
        sparkle->runAction(Sequence::create(
            {DelayTime::create(kStartDelay), Show::create(), slideRight(width), RemoveSelf::create()}));
    }
    return wipe;
}
