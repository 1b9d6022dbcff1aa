#pragma once
// Actions that move a progress timer's percentage over time: ProgressTo from wherever the timer
// stands when the action starts, ProgressFromTo between two given values. On a target that is
// not a progress timer they do nothing.
#include "engine/actions/Action.h"

namespace engine {

class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);
    bool initWithDuration(float duration, float percent);
    ProgressTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    float getTo() const { return _to; }

protected:
    float _from = 0, _to = 0;
};

class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
    bool initWithDuration(float duration, float fromPercent, float toPercent);
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;
    void update(float t) override;

protected:
    float _from = 0, _to = 0;
};

}  // namespace engine
