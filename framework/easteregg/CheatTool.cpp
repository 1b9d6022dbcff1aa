/*
 * Runs two touch detectors, each held in its own static slot. One counts quick taps on a node and
 * opens the password dialog; the other follows a stroke through a small state machine and calls a
 * stored callback. The tap detector goes when its node leaves the scene, after which it can be
 * armed again, while the stroke detector is made once and stays. Both hand the engine lambdas
 * holding a raw pointer to the detector, so each destructor takes its listener out of the
 * dispatcher.
 */
#include "framework/easteregg/CheatTool.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/platform/Clock.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Node.h"
#include "framework/base/GameLinks.h"
#include "framework/base/Kavren.h"
#include "framework/easteregg/CheatPasswordDialog.h"
#include "framework/easteregg/EasterEggTrigger.h"
#include "framework/utils/Digest.h"

#ifndef GAME_CHEAT_CODE_SHA256
#error "GAME_CHEAT_CODE_SHA256 must come from the build (CMake cache variable GAME_CHEAT_CODE_SHA256)"
#endif

namespace kavren {
namespace {

engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

}  // namespace

bool CheatTool::isEnabled() { return engine::PreferenceStore::getInstance()->getBoolForKey(kCheatingKey, false); }

bool CheatTool::isAccessCode(const std::string& text) {
    // size() counts bytes, so a character that takes two bytes in UTF-8 uses up two of the eight.
    // Text of another length is refused without being hashed.
    if (text.size() != kAccessCodeLength) return false;
    return equalInConstantTime(computeSHA256Hex(text), GAME_CHEAT_CODE_SHA256);
}

void CheatTool::detectEnableGuesture(engine::Node* node) {
    // A reference to the static slot, not a copy: armOnNode stores the new detector through it and
    // nulls it when the node exits. While the slot is filled, a call for a different node changes
    // nothing.
    EnableGuestureDetector*& detector = EnableGuestureDetector::pointer();
    if (!node || isEnabled() || detector) return;
    detail::armOnNode(detector, node)->startMonitor(node);
}

void CheatTool::startMonitor(const std::function<void()>& callback) {
    CheatGuestureDetector*& detector = CheatGuestureDetector::pointer();
    // The constructor registers the listener itself, so unlike the tap detector this one needs no
    // separate start call.
    if (!detector) detector = new CheatGuestureDetector(callback);  // kept for the process
    sendEvent("Cheat_enabled");
}

// --- the tap run ---

EnableGuestureDetector*& EnableGuestureDetector::pointer() {
    // Static storage outlives the node's exit callback, which keeps a reference to this pointer
    // and writes to it later.
    static EnableGuestureDetector* detector = nullptr;
    return detector;
}

EnableGuestureDetector* EnableGuestureDetector::current() { return pointer(); }

EnableGuestureDetector::~EnableGuestureDetector() {
    if (_listener) dispatcher()->removeEventListener(_listener.get());
}

void EnableGuestureDetector::startMonitor(engine::Node* node) {
    _target = node;
    _listener = detail::listenToTaps(this, node);
}

bool EnableGuestureDetector::hitTest(const engine::Touch* touch) const {
    return touch && hitsWidenedBox(_target, touch->getLocation(), EasterEggDetector::kMinWidth,
                                   EasterEggDetector::kMinHeight);
}

bool EnableGuestureDetector::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!_target) return false;
    const double now = engine::Clock::steadySeconds();
    // The optional is tested for presence, so the very first touch is never quick. Touches in the
    // box at 0.0, 0.2, 0.4 and 0.8 s leave the count at 0, 1, 2 and 0, since the last gap is 0.4
    // s.
    const bool quick = _lastTouchTime && now - *_lastTouchTime < kMaxGapSeconds;
    // Stored after the gap is computed but before a touch can be rejected, so even a touch outside
    // the box starts the gap for the next one.
    _lastTouchTime = now;
    if (!quick || !hitTest(touch)) {
        _count = 0;
        return false;
    }
    ++_count;
    return true;
}

void EnableGuestureDetector::onTouchEnded(engine::Touch*, engine::Event*) {
    engine::logf(engine::LogLevel::Debug, "count = %d", _count);
    // The count is not cleared here, unlike in EasterEggDetector; only a slow touch or one outside
    // the box takes it back to 0.
    if (_count >= kTapsNeeded) show<CheatPasswordDialog>();
}

// --- the V stroke ---

CheatGuestureDetector*& CheatGuestureDetector::pointer() {
    static CheatGuestureDetector* detector = nullptr;
    return detector;
}

CheatGuestureDetector* CheatGuestureDetector::current() { return pointer(); }

CheatGuestureDetector::CheatGuestureDetector(std::function<void()> callback) : _callback(std::move(callback)) {
    _listener = engine::RefPtr<engine::EventListenerTouchOneByOne>(engine::EventListenerTouchOneByOne::create());
    _listener->setSwallowTouches(false);
    _listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    _listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    _listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    // A fixed priority ties the listener to no node, so it needs no target and no node's exit ends
    // it.
    dispatcher()->addEventListenerWithFixedPriority(_listener.get(), kListenerPriority);
}

CheatGuestureDetector::~CheatGuestureDetector() {
    if (_listener) dispatcher()->removeEventListener(_listener.get());
}

bool CheatGuestureDetector::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!touch) return false;
    // Each new touch wipes the result of the last stroke, including kFailed, and becomes the point
    // from which the first leg is measured.
    _state = kStart;
    _anchor = touch->getLocation();
    return true;
}

void CheatGuestureDetector::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!touch) return;
    const engine::Vec2 delta = touch->getDelta();
    const engine::Vec2 at = touch->getLocation();
    switch (_state) {
        case kStart:
            // y grows upwards, so a move down has a negative delta.y. A zero delta on either axis
            // still passes.
            _state = delta.x >= 0 && delta.y <= 0 ? kFirstLeg : kFailed;
            break;
        case kFirstLeg:
            if (delta.x < 0) {
                _state = kFailed;
            } else if (delta.y <= 0) {
                _state = kFirstLeg;
            } else if (at.x - _anchor.x >= kMinLeg && _anchor.y - at.y >= kMinLeg) {
                _state = kSecondLeg;
                _anchor = at;
            } else {
                _state = kFailed;
            }
            break;
        case kSecondLeg:
            // One move to the left or down is enough to spoil the second leg, however small it is.
            if (!(delta.x >= 0 && delta.y >= 0)) _state = kFailed;
            break;
        default:
            _state = kFailed;
            break;
    }
}

void CheatGuestureDetector::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!touch || _state != kSecondLeg) return;
    const engine::Vec2 at = touch->getLocation();
    // Measured from the turn, not the start: with the turn at (175, 226), an end at (240, 290) is
    // 65 right and 64 up and fires the callback. Exactly 50 is enough, and an empty callback is
    // passed over.
    if (at.x - _anchor.x >= kMinLeg && at.y - _anchor.y >= kMinLeg && _callback) _callback();
}

}  // namespace kavren
