/*
 * Builds three visual effects from engine actions and one timer, keeping no state between calls.
 * The burst is a pooled node that arranges its own removal once its animation completes. The sweep
 * hangs two clipped beams on a button and runs one repeating action that pulses the button and
 * relaunches the beams. The coin counter fixes its tick count up front, then a keyed timer on the
 * label rewrites the text until it cancels itself.
 */
#include "Classes/SharedEffects.h"

#include <cstdint>
#include <memory>
#include <string>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/Scale9Sprite.h"
#include "framework/layout/elements/ImageElements.h"
#include "framework/spine/KavrenCache.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/widget/FlatButton.h"

namespace {

constexpr const char* kLightCollectSkeleton = "spine/light_collect.json";
constexpr const char* kLightCollectAnimation = "light_collect";

constexpr const char* kSweepMask = "home/img_splashlight_mask.png";
constexpr const char* kSweepBeam = "home/img_splashlight.png";
constexpr int kSweepZOrder = 1000;
constexpr float kSweepBeamStartX = -200;
constexpr float kSweepDistance = 900;
constexpr float kSweepSeconds = 1.5f;
constexpr float kSweepRestSeconds = 3;
// For the button's lifetime: the largest finite repeat count.
constexpr unsigned kSweepRounds = 0xfffffffeu;

constexpr const char* kCoinTimerKey = "coinIncreaseAni";
constexpr float kCoinTickSeconds = 1.0f / 30.0f;

engine::ui::Scale9Sprite* makeBeam(engine::Node* clip, uint8_t opacity, const engine::Vec2& start) {
    auto* beam = kavren::makeScale9Sprite(kSweepBeam, engine::Rect(101, 4, 1, 1));
    if (!beam) return nullptr;
    beam->setContentSize({96, 400});
    beam->setRotation(30);
    beam->setScale(2);
    beam->setOpacity(opacity);
    beam->setPosition(start);
    clip->addChild(beam);
    return beam;
}

}  // namespace

kavren::SpineAnimation* makeLightCollectSpine() {
    kavren::SpineAnimation* light = KavrenCache::getSpineAnimation(kLightCollectSkeleton);
    if (!light) return nullptr;
    light->setAnimation(1, kLightCollectAnimation, false);
    // Removal goes through an action, so it happens in an action step and not inside the
    // animation's own callback.
    light->setOnCompleteCallback([light](const std::string&) { light->runAction(engine::RemoveSelf::create()); });
    // A pooled node may still carry the scale and position of its last use.
    light->setScale(1);
    light->setPosition(0, 0);
    return light;
}

void runBtnFlashAndScaleAnim(kavren::FlatButton* button, float delay) {
    if (!button) return;
    const engine::Size size = button->getContentSize();
    const engine::Vec2 centre(size.width / 2, size.height / 2);

    auto* mask = kavren::makeScale9Sprite(kSweepMask, engine::Rect(52, 34, 2, 2));
    if (mask) {
        mask->setContentSize(size);
        mask->setPosition(centre);
    }
    auto* clip = engine::ClippingNode::create(mask);
    clip->setAlphaThreshold(0.5f);
    clip->setInverted(false);
    clip->setCascadeOpacityEnabled(true);
    clip->setName(kavren::FlatButton::kFlashLightName);
    button->addChild(clip, kSweepZOrder);

    const engine::Vec2 start(kSweepBeamStartX, centre.y);
    // Counted references, because the sweep keeps the beams for as long as the button's action
    // exists. An entry is null when its sprite could not be made.
    engine::RefPtr<engine::Node> beams[2] = {makeBeam(clip, 140, start), makeBeam(clip, 65, start)};
    if (auto* glow = dynamic_cast<engine::Sprite*>(beams[1].get())) glow->setBlendFunc(engine::BlendFunc::ADDITIVE);

    auto sweep = [beams, start] {
        for (const auto& beam : beams) {
            if (!beam) continue;
            // One run takes a beam from x -200 to 700, then Place puts it back for the next round.
            beam->runAction(engine::Sequence::create(
                {engine::EaseCubicActionInOut::create(engine::MoveBy::create(kSweepSeconds, {kSweepDistance, 0})),
                 engine::Place::create(start)}));
        }
    };
    using engine::ScaleTo;
    // A round lasts 3.8 s: 0.8 s of pulses, then a 3 s rest in which the beams make their 1.5 s
    // run. A run must end before the next starts, since MoveBy is relative and overlapping runs
    // would add up. The ScaleTo targets are absolute, so the button ends each pulse at scale 1.
    auto* round = engine::Sequence::create(
        {ScaleTo::create(0.16f, 1.2f), ScaleTo::create(0.16f, 0.98f), ScaleTo::create(0.08f, 1.0f),
         ScaleTo::create(0.16f, 1.18f), ScaleTo::create(0.16f, 0.98f), ScaleTo::create(0.08f, 1.0f),
         engine::CallFunc::create(sweep), engine::DelayTime::create(kSweepRestSeconds)});
    // The delay stands outside the repeat, so it is waited only once.
    button->runAction(
        engine::Sequence::create({engine::DelayTime::create(delay), engine::Repeat::create(round, kSweepRounds)}));
}

void increaseCoinsTo(engine::Label* label, int baseCoins, int multiplier) {
    if (!label) return;
    // In 64 bits: a large reward must not overflow on its way to the label.
    const int64_t base = baseCoins;
    const int64_t target = base * multiplier;
    // Multiplier 2 gives 0.2 s, or 6 ticks; each further step adds 0.025 s, so 10 gives 0.4 s, or
    // 12 ticks.
    const float seconds = static_cast<float>((multiplier - 2.0) * 0.025 + 0.2);
    const double exactTicks = static_cast<double>(seconds) / (1.0 / 30.0);
    // Fewer than one tick: the first tick shows the target (the timer must still end).
    const int64_t ticks = exactTicks < 1 ? 1 : static_cast<int64_t>(exactTicks);
    // Integer division drops the remainder and the last tick makes it up: 50 x 2 has step 50 / 6 =
    // 8, so the label shows 58, 66, 74, 82, 90, then 100.
    const int64_t step = (target - base) / ticks;
    // Shared, so that copies of the timer's closure advance one count.
    auto done = std::make_shared<int64_t>(0);
    label->schedule(
        [label, base, target, ticks, step, done](float) {
            const int64_t k = ++*done;
            if (k < ticks) {
                label->setString(std::to_string(base + step * k));
                return;
            }
            label->setString(std::to_string(target));
            label->unschedule(kCoinTimerKey);
        },
        kCoinTickSeconds, kCoinTimerKey);
}
