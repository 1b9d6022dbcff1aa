#include "Classes/MiniEvent.h"

#include "engine/platform/Clock.h"

namespace {
int64_t nowSeconds() { return static_cast<int64_t>(engine::Clock::systemSeconds()); }
}  // namespace

MiniEventConfig MiniEventConfig::fromJson(const nlohmann::json&) { return {}; }

void MiniEvent::initEvent(int id, int64_t startTime) {
    _id = id;
    _startTime = startTime;
}

int64_t MiniEvent::getEndTime() const { return _startTime + int64_t{_config.hours} * 3600; }
int MiniEvent::getState() const {
    const int64_t now = nowSeconds();
    if (now < _startTime) return kStateWaiting;
    return now < getEndTime() ? kStateRunning : kStateOver;
}
bool MiniEvent::isStarted() const { return nowSeconds() >= _startTime; }
bool MiniEvent::isCompleted() const { return _claimedSteps >= static_cast<int>(_config.rewards.size()); }
void MiniEvent::addFoundCount(int) {}
std::pair<int, int> MiniEvent::getGoalAndProgress() const { return {0, 0}; }
MiniEventReward MiniEvent::getCurReward() const { return {}; }
bool MiniEvent::hasReward() const { return false; }
void MiniEvent::onRewardClaimed() {}
int MiniEvent::getGiftBoxIndex() const { return 0; }
std::string MiniEvent::getColor() const { return "color_orange"; }
bool MiniEvent::needShowGuideDialog() const { return false; }
void MiniEvent::setGuideDialogShown() { _guideShown = true; }
void MiniEvent::onGameFinished() { ++_levelsPlayed; }
void MiniEvent::clearData() {}
void MiniEvent::unloadAllResources() {}
std::string MiniEvent::getResource(int) const { return {}; }
std::string MiniEvent::getEventResRootPath() const { return {}; }
std::string MiniEvent::getDataPath() { return {}; }
void MiniEvent::loadConfig() {}
void MiniEvent::loadData() {}
void MiniEvent::saveData() {}
