#include "Classes/MiniEventManager.h"

#include "Classes/MiniEvent.h"

MiniEventManager* MiniEventManager::shared() {
    static MiniEventManager* manager = new MiniEventManager();
    return manager;
}

void MiniEventManager::init() {}
bool MiniEventManager::isLocked() const { return true; }

MiniEvent* MiniEventManager::getActiveEvent() {
    if (_activeEvent) _activeEvent->retain();
    return _activeEvent.get();
}

bool MiniEventManager::isEventGoing() { return false; }
bool MiniEventManager::hasEventReward() const { return _activeEvent && _activeEvent->hasReward(); }
void MiniEventManager::checkState() {}
int64_t MiniEventManager::getInterval() const { return 0; }
std::string MiniEventManager::getFirstBoardBg() { return "res/event/event0/bg_event.astc"; }

void MiniEventManager::showStartDialogIfNeed(const std::function<void()>& then) {
    if (then) then();
}

void MiniEventManager::showCompleteDialogIfNeed(const std::function<void()>& then) {
    if (then) then();
}

void MiniEventManager::clearData() {}
int MiniEventManager::eventIdOfRound(int round) { return ((round % kEventCount) + kEventCount) % kEventCount; }
std::string MiniEventManager::getDataRootPath() { return {}; }
std::string MiniEventManager::getInfoFilePath() { return {}; }
void MiniEventManager::loadData() {}
void MiniEventManager::saveData() {}
void MiniEventManager::setActiveEvent(MiniEvent* event) { _activeEvent = event; }
