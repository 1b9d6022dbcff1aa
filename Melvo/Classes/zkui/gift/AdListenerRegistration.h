#pragma once
// Keeps one ad listener registered with the ad manager between `add` (on entering the running
// scene) and `remove` (on leaving it, or when the holder is destroyed), so that a widget hears ad
// outcomes only while it is on screen. Registering twice has no further effect. Main thread only.
#include "framework/ads/AdListener.h"
#include "framework/ads/BaseAdManager.h"

namespace zkui {

class AdListenerRegistration {
public:
    AdListenerRegistration() = default;
    AdListenerRegistration(const AdListenerRegistration&) = delete;
    AdListenerRegistration& operator=(const AdListenerRegistration&) = delete;
    ~AdListenerRegistration() { remove(); }

    void add(kavren::exp::AdListener* listener) {
        auto* ads = kavren::exp::BaseAdManager::getInstance();
        if (_listener || !ads || !listener) return;
        ads->addAdListener(listener);
        _listener = listener;
    }
    void remove() {
        if (!_listener) return;
        if (auto* ads = kavren::exp::BaseAdManager::getInstance()) ads->removeAdListener(_listener);
        _listener = nullptr;
    }
    bool isRegistered() const { return _listener != nullptr; }

private:
    kavren::exp::AdListener* _listener = nullptr;
};

}  // namespace zkui
