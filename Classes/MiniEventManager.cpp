/*
 * Turns a stored round number and start time into the event on offer. init loads both,
 * getActiveEvent builds the event object from them on demand, and checkState moves them on when an
 * event is over or completed, saving each change. A negative start time means the rotation has not
 * begun. The two gates look only at the event already held, so something must have called
 * getActiveEvent before they can show a dialog.
 */
#include "Classes/MiniEventManager.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "Classes/MiniEvent.h"
#include "Classes/MiniEventCompleteDialog.h"
#include "Classes/MiniEventGuideDialog.h"
#include "Classes/Stats.h"
#include "Classes/UserData.h"
#include "Classes/UserTimeTracker.h"
#include "bridge/Melvo.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/Json.h"
#include "framework/base/Kavren.h"

namespace {

constexpr float kGuideDelay = 0.7f;

int64_t nowSeconds() { return static_cast<int64_t>(std::floor(engine::Clock::systemSeconds())); }

// Shows `dialog` on the current scene with `then` as its result; false (nothing shown) without
// a scene or a dialog.
bool showGateDialog(kavren::DialogBase* dialog, const std::function<void()>& then) {
    engine::Scene* scene = kavren::getCurrentScene();
    if (!scene || !dialog) return false;
    // The dialog's result code is dropped: `then` follows whichever result it reports.
    dialog->setCallback([then](int) {
        if (then) then();
    });
    scene->addChild(dialog, kavren::kDialogZOrder);
    return true;
}

}  // namespace

MiniEventManager* MiniEventManager::shared() {
    static MiniEventManager* manager = new MiniEventManager();
    return manager;
}

void MiniEventManager::init() {
    auto* files = engine::FileUtils::getInstance();
    if (!files->isDirectoryExist(getDataRootPath())) files->createDirectory(getDataRootPath());
    loadData();
    // Both hooks look the manager up when called and capture nothing.
    UserTimeTracker::rotations().isEventGoing = [] { return MiniEventManager::shared()->isEventGoing(); };
    UserData::links().clearMiniEventData = [] { MiniEventManager::shared()->clearData(); };
}

bool MiniEventManager::isLocked() const { return UserData::shared()->getCurrentLevel() < kUnlockLevel; }

MiniEvent* MiniEventManager::getActiveEvent() {
    if (!_standIn) {
        if (isLocked() || _startTime < 0) return nullptr;
        if (!_activeEvent) {
            // adoptRef takes over the reference from `new`; the retain below adds a second one for
            // the caller, so a caller that doesn't adopt the result leaks the event.
            _activeEvent = engine::adoptRef(new MiniEvent());
            _activeEvent->initEvent(eventIdOfRound(_round), _startTime);
        }
    }
    if (_activeEvent) _activeEvent->retain();
    return _activeEvent.get();
}

bool MiniEventManager::isEventGoing() {
    auto event = engine::adoptRef(getActiveEvent());
    return event && event->getState() == MiniEvent::kStateRunning;
}

bool MiniEventManager::hasEventReward() const { return _activeEvent && _activeEvent->hasReward(); }

void MiniEventManager::checkState() {
    if (isLocked() || _standIn) return;
    if (_startTime < 0) {
        _startTime = nowSeconds();
        _round = 0;
        saveData();
    }
    if (auto event = engine::adoptRef(getActiveEvent());
        event && (event->getState() == MiniEvent::kStateOver || event->isCompleted())) {
        // Sent before clearData, because the parameters are read from the event's own progress.
        Stats::onEvent("Evt_end", {{"round", event->getClaimedSteps()}, {"countLv", event->getLevelsPlayed()}});
        // The start lies in the future, so the next event first waits: an "evt_interval" of 2 puts
        // it 7200 seconds from now.
        _startTime = nowSeconds() + getInterval();
        // The id goes on cycling where the counter would overflow.
        _round = _round == std::numeric_limits<int>::max() ? eventIdOfRound(_round) + 1 : _round + 1;
        saveData();
        event->clearData();
        // The local `event` still holds the old one; emptying the member makes the next
        // getActiveEvent build the new round's event.
        _activeEvent = nullptr;
    }
    // Read after the step, so the parameter describes the event that follows, not the one just
    // ended.
    Stats::addCommonParameters({{"evt_state", isEventGoing() ? 1 : 0}});
}

int64_t MiniEventManager::getInterval() const { return int64_t{melvo::getIntConfig("evt_interval")} * kHour; }

std::string MiniEventManager::getFirstBoardBg() { return "res/event/event0/bg_event.astc"; }

void MiniEventManager::showStartDialogIfNeed(const std::function<void()>& then) {
    // The scene is checked before the guide is marked as shown, so a call without a scene doesn't
    // use up the event's one showing.
    if (_activeEvent && _activeEvent->needShowGuideDialog() && kavren::getCurrentScene()) {
        Stats::onEvent("Evt_open");
        _activeEvent->setGuideDialogShown();
        if (showGateDialog(kavren::create<MiniEventGuideDialog>(MiniEventGuideDialog::kSourceGame, kGuideDelay), then))
            return;
    }
    if (then) then();
}

void MiniEventManager::showCompleteDialogIfNeed(const std::function<void()>& then) {
    if (_activeEvent && _activeEvent->isCompleted() && showGateDialog(kavren::create<MiniEventCompleteDialog>(), then))
        return;
    if (then) then();
}

void MiniEventManager::clearData() {
    // Without a held event the progress file of an earlier run may still be there.
    if (_activeEvent)
        _activeEvent->clearData();
    else
        MiniEvent::deleteDataFile();
    _activeEvent = nullptr;
    _standIn = false;
    _round = 0;
    // With -1 the next checkState at or above the unlock level begins again at round 0.
    _startTime = -1;
    saveData();
}

// C++ keeps the sign of a remainder, hence the added count: round -1 gives -1, then 19. At the
// largest int the id is 7, and checkState continues with round 8.
int MiniEventManager::eventIdOfRound(int round) { return (round % kEventCount + kEventCount) % kEventCount; }

std::string MiniEventManager::getDataRootPath() {
    return engine::FileUtils::getInstance()->getWritablePath() + "event";
}

std::string MiniEventManager::getInfoFilePath() { return getDataRootPath() + "/info"; }

void MiniEventManager::loadData() {
    const nlohmann::json info = kavren::parseMsgPackFile(getInfoFilePath());
    // With no readable object the members keep their values, at launch round 0 and start time -1.
    if (!info.is_object()) return;
    kavren::readNumber(info, "r", _round);
    kavren::readNumber(info, "t", _startTime);
}

void MiniEventManager::saveData() {
    kavren::writeMsgPackInIOThread(getInfoFilePath(), {{"r", _round}, {"t", _startTime}});
}

void MiniEventManager::setActiveEvent(MiniEvent* event) {
    _activeEvent = event;
    _standIn = event != nullptr;
}
