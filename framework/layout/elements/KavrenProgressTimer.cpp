/*
 * Extends the engine's progress timer so that fades reach the picture it draws, and builds it from
 * a layout element as a bar or a radial timer.
 */
#include "framework/layout/elements/KavrenProgressTimer.h"

#include "framework/base/NodeHelpers.h"
#include "framework/layout/ValueReaders.h"

namespace kavren {

KavrenProgressTimer* KavrenProgressTimer::create(engine::Sprite* sprite) {
    auto* timer = new KavrenProgressTimer();
    return engine::autoreleasedIf(timer, timer->initWithSprite(sprite));
}

// The two opacities multiply: 128 under a parent at 128 gives 128 * 128 / 255 = 64. The product is
// computed as int, so it does not overflow eight bits.
void KavrenProgressTimer::updateDisplayedOpacity(uint8_t parentOpacity) {
    // What the timer is about to display, so that a fade of the timer itself reaches the picture.
    if (engine::Sprite* sprite = getSprite())
        sprite->updateDisplayedOpacity(static_cast<uint8_t>(_realOpacity * parentOpacity / 255));
    ProgressTimer::updateDisplayedOpacity(parentOpacity);
}

engine::Node* KavrenProgressTimer::buildElement(NodeMaker&, engine::Node*, const nlohmann::json& element) {
    KavrenProgressTimer* timer = create(makeSprite(nullptr, getString(element, "img")));
    if (!timer) return nullptr;
    if (getBool(element, "radial", false)) {
        timer->setType(Type::RADIAL);
    } else {
        timer->setType(Type::BAR);
        // By default the bar grows from its left edge, and only in width.
        timer->setMidpoint({0, 0.5f});
        timer->setBarChangeRate({1, 0});
    }
    // Read after the defaults so that the element can override them, for a radial timer too.
    if (element.contains("midpoint")) timer->setMidpoint(getVec2(element, "midpoint"));
    if (element.contains("changeRate")) timer->setBarChangeRate(getVec2(element, "changeRate"));
    timer->setPercentage(getFloat(element, "percent", 0));
    return timer;
}

}  // namespace kavren
