/*
 * Counts touches that begin in a node's widened box and opens the easter egg when one ends with
 * the count at the threshold. startTrigger fills the single static slot and then starts the
 * detector, whose listener feeds the begin and end handlers. The hit test here also serves the
 * cheat mode's tap run.
 */
#include "framework/easteregg/EasterEggTrigger.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/Node.h"
#include "framework/base/GameLinks.h"
#include "framework/base/Kavren.h"
#include "framework/easteregg/EasterEggDialog.h"

namespace kavren {

bool hitsWidenedBox(const engine::Node* node, const engine::Vec2& location, float minWidth, float minHeight) {
    if (!node) return false;
    const engine::Size size = node->getContentSize();
    const engine::Vec2 centre = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    // Each side is widened on its own: a 60 x 120 node with the default minimums accepts 50 to
    // either side of its centre and 60 above and below, edges included.
    const float width = std::max(size.width, minWidth), height = std::max(size.height, minHeight);
    return location.x >= centre.x - width / 2 && location.x <= centre.x + width / 2 &&
           location.y >= centre.y - height / 2 && location.y <= centre.y + height / 2;
}

void EasterEggTrigger::startTrigger(engine::Node* node, int threshold) {
    EasterEggDetector*& detector = EasterEggDetector::pointer();
    // Checked before the threshold is written, so a refused call cannot change the number a
    // running detector is counting towards.
    if (detector || !node) return;
    EasterEggDetector::threshold = threshold;
    detail::armOnNode(detector, node)->startDetector(node);
}

EasterEggDetector*& EasterEggDetector::pointer() {
    static EasterEggDetector* detector = nullptr;
    return detector;
}

EasterEggDetector* EasterEggDetector::current() { return pointer(); }

EasterEggDetector::~EasterEggDetector() {
    if (_listener) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_listener.get());
}

void EasterEggDetector::startDetector(engine::Node* node) {
    _target = node;
    _listener = detail::listenToTaps(this, node);
}

bool EasterEggDetector::detectTarget(const engine::Touch* touch) const {
    return touch && hitsWidenedBox(_target, touch->getLocation(), kMinWidth, kMinHeight);
}

bool EasterEggDetector::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!_target) return false;
    if (!detectTarget(touch)) {
        _count = 0;
        return false;
    }
    ++_count;
    engine::logf(engine::LogLevel::Debug, "Easter Egg: Current count is %d", _count);
    return true;
}

void EasterEggDetector::onTouchEnded(engine::Touch*, engine::Event*) {
    if (_count < threshold) return;
    // Cleared so that the next tap starts a new run: with a threshold of 10, the tenth tap opens
    // the dialog and the eleventh counts as 1.
    _count = 0;
    show<EasterEggDialog>();
    sendEvent("Easter_egg_shown");
}

}  // namespace kavren
