/*
 * Plays a burst of coins flying to the coin display and credits the amount. rewardCoin() creates
 * the node, and init() then starts everything: it tells the display, launches the coins, queues
 * finish() and schedules the credit. The credit runs on the scheduler, apart from the node's
 * actions, so removing the animation early does not cancel it. The completion callback belongs to
 * the node and is run by finish().
 */
#include "Melvo/Classes/zkui/reward/RewardAnimation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Melvo/Classes/zkui/data/DataStores.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "Melvo/Classes/zkui/reward/CoinHudProtocol.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Director.h"
#include "engine/base/Random.h"
#include "engine/base/Scheduler.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Scene.h"
#include "framework/base/GameLinks.h"
#include "framework/base/Kavren.h"
#include "framework/base/NodeHelpers.h"
#include "framework/effects/Motion.h"
#include "framework/layout/Align.h"
#include "framework/widget/ShallowTouches.h"

namespace zkui {
namespace {

// Scheduler target of the credits: they belong to no node, so no scene change can drop them.
char gCreditTarget = 0;

std::string coinFrameName(int i) {
    char name[64];
    std::snprintf(name, sizeof name, RewardAnimation::kCoinFrameFormat, i);
    return name;
}

// The roll animation reads the sprite-frame cache only; loose frame files are put there first.
void cacheCoinFrames() {
    auto* frames = engine::SpriteFrameCache::getInstance();
    for (int i = 1; i <= RewardAnimation::kCoinFrameCount; ++i) {
        const std::string name = coinFrameName(i);
        if (frames->getSpriteFrameByName(name)) continue;
        engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(name);
        // A frame that cannot be loaded is left out and the remaining ones are still cached.
        if (!texture) continue;
        frames->addSpriteFrame(engine::SpriteFrame::create(texture, engine::Rect(engine::Vec2(0, 0), texture->getContentSize())), name);
    }
}

void scheduleCredit(int amount, const std::string& changeWay) {
    static unsigned serial = 0;
    // The timers share one target, so the key must tell them apart. The serial keeps overlapping
    // rewards separate, and the ".sound" suffix separates a reward's sound from its credit.
    const std::string key = "zkui.rewardCoin." + std::to_string(++serial);
    auto* scheduler = engine::Director::getInstance()->getScheduler();
    scheduler->scheduleOnce([](float) { kavren::playEffect(kavren::EffectSound::CoinCollect); }, &gCreditTarget,
                            RewardAnimation::kCollectSoundDelay, key + ".sound");
    // Amount and reason are copied into the closure, and the store is looked up when the timer
    // fires, so nothing here depends on the animation still existing.
    scheduler->scheduleOnce(
        [amount, changeWay](float) {
            if (PropStore* store = DataStores::getDefault()->getPropStore()) store->add(kPropTypeCoin, amount, changeWay);
        },
        &gCreditTarget, RewardAnimation::kCreditDelay, key);
}

}  // namespace

// With no current scene, or an amount below 1 (which init() refuses), nothing is credited, the
// callback runs at once and null is returned. On success the scene holds the node, which removes
// itself at the end, so the returned pointer must not be kept beyond that.
RewardAnimation* RewardAnimation::rewardCoin(int amount, const std::string& changeWay,
                                             std::function<void()> onCompleted) {
    engine::Scene* scene = kavren::getCurrentScene();
    RewardAnimation* animation = scene ? kavren::create<RewardAnimation>(amount, changeWay) : nullptr;
    if (!animation) {
        if (onCompleted) onCompleted();
        return nullptr;
    }
    scene->addChild(animation, kZOrder);
    // Can be set after init() because finish() is queued behind a delay there and has not run yet.
    animation->setCompletedCallback(std::move(onCompleted));
    return animation;
}

// One coin per five units, rounded up and held to 15 to 25, with 0 and 1 as special cases. Amount
// 10 gives 2, raised to 15; 101 gives 21; 500 gives 100, cut to 25.
int RewardAnimation::coinCount(int amount) {
    if (amount < 1) return 0;
    if (amount == 1) return 1;
    const int count = static_cast<int>(std::ceil(static_cast<float>(amount) * 0.2f));
    return std::clamp(count, 15, 25);
}

bool RewardAnimation::init(int amount, const std::string& changeWay) {
    if (amount < 1 || !Node::init()) return false;
    const int count = coinCount(amount);
    kavren::make<kavren::ShallowTouches>(this);

    const engine::Size visible = kavren::getVisibleSize();
    const engine::Vec2 start(visible.width / 2, visible.height / 2 + 50);
    // Without a coin display the coins leave through the top edge, 50 units above it.
    engine::Vec2 end(visible.width / 2, visible.height + 50);
    if (CoinHudProtocol* hud = CoinHudProtocol::findCurrent()) {
        end = hud->getCoinIconWorldPosition();
        hud->showCoinCollect(amount, count, kFlightTime);
    }

    cacheCoinFrames();
    // The first coin starts exactly at the centre point with no delay; the loop scatters the
    // others around it.
    createAnimation(start, end, 0);
    for (int i = 1; i < count; ++i) {
        const int g = engine::randomInt(25, 120);
        const int h = engine::randomInt(25, 120);
        // The two low bits of i pick the quadrant, so the coins spread evenly: 1 goes left and
        // down, 2 right and up, 3 right and down, 4 left and up.
        const engine::Vec2 offset((i & 2) ? g : -g, (i & 1) ? -h : h);
        createAnimation(start + offset, end, static_cast<float>(i) * kCoinInterval);
    }

    // Kept in a member because finish() takes it out after the callback; the one made at the start
    // goes with the node.
    _lateBlocker = kavren::make<kavren::ShallowTouches>(this);
    kavren::playEffect(kavren::EffectSound::CoinShow);

    // The last coin starts at (count - 1) * kCoinInterval, so this wait leaves one interval to
    // spare. finish() must precede RemoveSelf, as it still uses the node's members.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(static_cast<float>(count) * kCoinInterval + kFlightTime),
        engine::CallFunc::create([this] { finish(); }), engine::RemoveSelf::create()));
    scheduleCredit(amount, changeWay);
    return true;
}

void RewardAnimation::finish() {
    if (_background) _background->runAction(engine::FadeOut::create(0.2f));
    // Taken out first: the callback may replace it, and must run only once.
    auto onCompleted = std::move(_onCompleted);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    _onCompleted = nullptr;
    if (onCompleted) onCompleted();
    if (_lateBlocker) {
        _lateBlocker->removeFromParent();
        _lateBlocker = nullptr;
    }
}

// Replaces an earlier background, then fades the new one in to the colour's own alpha. Layer order
// -1 keeps it behind the coins.
void RewardAnimation::setBackgroundColor(const engine::Color4B& colour) {
    if (_background) _background->removeFromParent();
    _background = engine::LayerColor::create(colour);
    _background->setOpacity(0);
    addChild(_background, -1);
    _background->runAction(engine::FadeTo::create(0.2f, colour.a));
}

// Queues one coin's life: wait for delay, pop up in 0.1 s, then roll, move, shrink and fade in
// parallel. Counted from the end of the pop, the move ends at 0.73 s, the shrinking at 0.74 s and
// the fade at 0.77 s.
void RewardAnimation::createAnimation(const engine::Vec2& start, const engine::Vec2& end, float delay) {
    engine::Sprite* coin = kavren::makeSprite(nullptr, coinFrameName(1));
    // An empty sprite stands in when the first frame is not found, so the actions below still have
    // a target.
    if (!coin) coin = engine::Sprite::create();
    addChild(coin, kCoinZOrder);
    coin->setScale(0);
    coin->setPosition(start);

    const engine::Vec2 away = start - end;
    const float length = away.length();
    // Unit vector pointing away from the target, for the short recoil before the flight. With
    // start (360, 690) and end (360, 1330) it is (0, -1), so the coin first dips 30 units. Equal
    // points give no recoil instead of a division by zero.
    const engine::Vec2 d = length > 0 ? engine::Vec2(away.x / length, away.y / length) : engine::Vec2(0, 0);

    engine::FrameAnimation* frames = kavren::createAnimation(kCoinFrameFormat, 1, kCoinFrameCount, 0.05f);
    // Enough loops for the roll to outlast the flight.
    frames->setLoops(99);
    engine::Vector<engine::FiniteTimeAction*> together;
    if (engine::Animate* roll = engine::Animate::create(frames)) together.pushBack(roll);
    // The target is a world position, while MoveTo works in this node's space, hence the
    // conversion.
    together.pushBack(engine::Sequence::create(
        engine::DelayTime::create(0.17f), engine::MoveBy::create(0.23f, engine::Vec2(d.x * 30, d.y * 30)),
        engine::EaseSineIn::create(engine::MoveTo::create(0.33f, convertToNodeSpace(end)))));
    together.pushBack(engine::Sequence::create(engine::DelayTime::create(0.57f), engine::ScaleTo::create(0.17f, 0.22f)));
    together.pushBack(engine::Sequence::create(engine::DelayTime::create(0.67f), engine::FadeOut::create(0.1f)));

    coin->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::ScaleTo::create(0.1f, 1),
                                             engine::Spawn::create(together), engine::RemoveSelf::create()));
}

}  // namespace zkui
