#include "framework/widget/CountDownController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/label/Label.h"
#include "engine/platform/Clock.h"
#include "framework/base/Kavren.h"
#include "framework/utils/TimeUtils.h"

namespace kavren {

namespace {
int64_t nowSeconds() { return static_cast<int64_t>(std::floor(engine::Clock::systemSeconds())); }
}  // namespace

CountDownController* CountDownController::create(engine::Node* label) {
    if (!label) return nullptr;
    return make<CountDownController>(label);
}

void CountDownController::setEndTime(int64_t unixSeconds) {
    _endTime = unixSeconds;
    refreshTimer();
}

void CountDownController::setSecondsLeft(int seconds) { setEndTime(nowSeconds() + seconds); }

void CountDownController::setRefreshInterval(int seconds) {
    if (seconds < 0) return;
    _refreshInterval = seconds;
    refreshTimer();
}

void CountDownController::refreshTimer() {
    unschedule(kRefreshKey);
    updateCountDownLabel();
    schedule([this](float) { onRefresh(); }, static_cast<float>(_refreshInterval), kRefreshKey);
}

void CountDownController::updateCountDownLabel() {
    if (!_label) return;
    const int64_t left = std::clamp<int64_t>(_endTime - nowSeconds(), 0, std::numeric_limits<int32_t>::max());
    const int seconds = static_cast<int>(left);
    _label->setString(formatter ? formatter(seconds) : formatDuration(seconds));
}

void CountDownController::onEnter() {
    Node::onEnter();
    _label = dynamic_cast<engine::Label*>(getParent());
    refreshTimer();
}

void CountDownController::onRefresh() {
    updateCountDownLabel();
    if (nowSeconds() < _endTime) return;
    unschedule(kRefreshKey);
    if (onFinish) onFinish();
}

}  // namespace kavren
