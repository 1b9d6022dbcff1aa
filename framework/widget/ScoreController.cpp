#include "framework/widget/ScoreController.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Tween.h"
#include "engine/label/Label.h"
#include "framework/base/Kavren.h"
#include "framework/base/Strings.h"

namespace kavren {

ScoreController* ScoreController::create(engine::Node* label) {
    if (!label) return nullptr;
    return make<ScoreController>(label);
}

ScoreController::Easing ScoreController::linearEasing() { return engine::tween::linear; }

void ScoreController::setScore(int value) {
    _target = _current = value;
    refreshText();
}

float ScoreController::increaseBy(int delta, Easing easing) {
    _target += delta;
    return startAnimation(std::move(easing));
}

float ScoreController::increaseTo(int value, Easing easing) {
    _target = value;
    return startAnimation(std::move(easing));
}

float ScoreController::startAnimation(Easing easing) {
    _easing = easing ? std::move(easing) : linearEasing();
    _elapsed = 0;
    _start = _current;
    const float lower = std::min(minDuration, maxDuration), upper = std::max(minDuration, maxDuration);
    const double points = static_cast<double>(_target) - _current;
    _duration = std::clamp(static_cast<float>(points / 60.0 * secondsPer60), lower, upper);
    if (_duration > 0) {
        startUpdates();
        return _duration;
    }
    stopUpdates();
    if (_target > _current) {
        // No time to count in: the target at once, as the last frame of a count would show it.
        _current = _target;
        if (onUpdate) onUpdate(_current);
        refreshText();
    }
    return _duration;
}

void ScoreController::update(float dt) {
    if (_current >= _target) {
        stopUpdates();
        return;
    }
    const float t = _duration > 0 ? std::clamp(_elapsed / _duration, 0.0f, 1.0f) : 1.0f;
    const double step = std::ceil((static_cast<double>(_target) - _start) * _easing(t));
    _current = static_cast<int>(std::min<double>(_start + step, _target));
    _elapsed += dt;
    if (_current >= _target) {
        _current = _target;
        stopUpdates();
    }
    if (onUpdate) onUpdate(_current);
    refreshText();
}

void ScoreController::onEnter() {
    Node::onEnter();
    _label = dynamic_cast<engine::Label*>(getParent());
    if (_current == _target)
        refreshText();
    else
        startUpdates();
}

void ScoreController::startUpdates() {
    _counting = true;
    scheduleUpdate();
}

void ScoreController::stopUpdates() {
    _counting = false;
    unscheduleUpdate();
}

void ScoreController::refreshText() {
    if (!_label) return;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    _label->setString(format.empty() ? std::to_string(_current) : to_string(format.c_str(), _current));
#pragma GCC diagnostic pop
}

engine::Node* ScoreController::buildElement(NodeMaker&, engine::Node*, const nlohmann::json&) {
    return kavren::create<ScoreController>();
}

}  // namespace kavren
