#include "Classes/MiniEventManager.h"

#include "Classes/MiniEvent.h"

MiniEventManager* MiniEventManager::shared() {
    static MiniEventManager* manager = new MiniEventManager();
    return manager;
}

MiniEvent* MiniEventManager::getActiveEvent() {
    if (_active) _active->retain();
    return _active.get();
}

void MiniEventManager::showStartDialogIfNeed(const std::function<void()>& then) {
    if (then) then();
}

void MiniEventManager::showCompleteDialogIfNeed(const std::function<void()>& then) {
    if (then) then();
}

void MiniEventManager::setActiveEvent(MiniEvent* event) { _active = event; }
