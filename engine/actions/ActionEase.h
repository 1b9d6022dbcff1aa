/*
 * Wraps an interval action so that linear progress is bent by a curve before the wrapped action
 * sees it. ActionEase holds the wrapped action and the curve settings; EaseCurve fixes curve and
 * mode at compile time and adds creation, copying and reversal. All three of those go through one
 * private factory, so the same argument checks apply to each.
 */
#pragma once
// Eases: an interval action whose progress goes through a curve of engine::tween first. Same
// duration as the wrapped action. `create` returns an autoreleased ease, or nullptr for no
// action or a parameter that is not a finite number (rate, elastic period above 0). Reversed,
// an ease wraps the reversed action in the mirrored curve (in and out swap).

#include "engine/actions/Action.h"
#include "engine/actions/Tween.h"

namespace engine {

// Still abstract: clone and reverse need the concrete curve and mode, which EaseCurve supplies.
class ActionEase : public ActionInterval {
public:
    // Must succeed before the ease is run. A refusal on the action or parameter leaves the members
    // as they were; the duration is copied from the wrapped action once, so a later change of that
    // action's duration does not reach the ease.
    bool initWithAction(ActionInterval* action, tween::Curve curve, tween::Mode mode, float param);
    ActionEase* clone() const override = 0;
    ActionEase* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    // The ease keeps its own reference; the caller gets a plain pointer and must retain the action
    // to use it beyond the ease's life.
    ActionInterval* getInnerAction() const { return _inner.get(); }
    tween::Curve getCurve() const { return _curve; }
    tween::Mode getMode() const { return _mode; }
    float getParam() const { return _param; }

protected:
    // Held by reference count because the wrapped action usually arrives autoreleased and must
    // last as long as the ease.
    RefPtr<ActionInterval> _inner;
    tween::Curve _curve = tween::Curve::Linear;
    tween::Mode _mode = tween::Mode::In;
    float _param = 0;
};

// One named ease per curve and mode (aliases below). Rate eases need their rate; the elastic
// period may be left out (0.3).
template <tween::Curve C, tween::Mode M>
class EaseCurve : public ActionEase {
public:
    // Decides which create overloads exist. Rate has only the one with a parameter, Elastic has
    // both, and the other curves have only the one without.
    static constexpr bool kTakesParam = C == tween::Curve::Rate || C == tween::Curve::Elastic;

    // Calling this on a rate ease such as EaseIn does not compile, so a missing rate shows up at
    // build time.
    static EaseCurve* create(ActionInterval* action)
        requires(!kTakesParam || C == tween::Curve::Elastic)
    {
        return make(action, C == tween::Curve::Elastic ? tween::kElasticPeriod : 0.0f);
    }
    static EaseCurve* create(ActionInterval* action, float param)
        requires(kTakesParam)
    {
        return make(action, param);
    }
    // The wrapped action is cloned as well, because its target and start values belong to one run
    // and two eases must not share them. If that clone is null, make refuses it and the result is
    // null.
    EaseCurve* clone() const override { return _inner ? make(_inner->clone(), _param) : nullptr; }
    // The return type is the base class because the swapped mode makes a different class. An
    // EaseIn of rate 2 around a MoveBy of (100, 0) becomes an EaseOut of rate 2 around a MoveBy of
    // (-100, 0). An inner action that cannot be reversed gives null.
    ActionEase* reverse() const override {
        ActionInterval* r = _inner ? _inner->reverse() : nullptr;
        return r ? EaseCurve<C, tween::reversed(M)>::make(r, _param) : nullptr;
    }

private:
    // Each curve and mode pair is a separate class, so reverse could not call the private make of
    // its mirrored class without this.
    template <tween::Curve, tween::Mode>
    friend class EaseCurve;
    static EaseCurve* make(ActionInterval* action, float param) {
        auto* e = new EaseCurve;
        return autoreleasedIf(e, e->initWithAction(action, C, M, param));
    }
};

using EaseIn = EaseCurve<tween::Curve::Rate, tween::Mode::In>;
using EaseOut = EaseCurve<tween::Curve::Rate, tween::Mode::Out>;
using EaseInOut = EaseCurve<tween::Curve::Rate, tween::Mode::InOut>;
using EaseSineIn = EaseCurve<tween::Curve::Sine, tween::Mode::In>;
using EaseSineOut = EaseCurve<tween::Curve::Sine, tween::Mode::Out>;
using EaseSineInOut = EaseCurve<tween::Curve::Sine, tween::Mode::InOut>;
using EaseQuadraticActionIn = EaseCurve<tween::Curve::Quad, tween::Mode::In>;
using EaseQuadraticActionOut = EaseCurve<tween::Curve::Quad, tween::Mode::Out>;
using EaseQuadraticActionInOut = EaseCurve<tween::Curve::Quad, tween::Mode::InOut>;
using EaseCubicActionIn = EaseCurve<tween::Curve::Cubic, tween::Mode::In>;
using EaseCubicActionOut = EaseCurve<tween::Curve::Cubic, tween::Mode::Out>;
using EaseCubicActionInOut = EaseCurve<tween::Curve::Cubic, tween::Mode::InOut>;
using EaseQuarticActionIn = EaseCurve<tween::Curve::Quart, tween::Mode::In>;
using EaseQuarticActionOut = EaseCurve<tween::Curve::Quart, tween::Mode::Out>;
using EaseQuarticActionInOut = EaseCurve<tween::Curve::Quart, tween::Mode::InOut>;
using EaseQuinticActionIn = EaseCurve<tween::Curve::Quint, tween::Mode::In>;
using EaseQuinticActionOut = EaseCurve<tween::Curve::Quint, tween::Mode::Out>;
using EaseQuinticActionInOut = EaseCurve<tween::Curve::Quint, tween::Mode::InOut>;
using EaseExponentialIn = EaseCurve<tween::Curve::Expo, tween::Mode::In>;
using EaseExponentialOut = EaseCurve<tween::Curve::Expo, tween::Mode::Out>;
using EaseExponentialInOut = EaseCurve<tween::Curve::Expo, tween::Mode::InOut>;
using EaseCircleActionIn = EaseCurve<tween::Curve::Circ, tween::Mode::In>;
using EaseCircleActionOut = EaseCurve<tween::Curve::Circ, tween::Mode::Out>;
using EaseCircleActionInOut = EaseCurve<tween::Curve::Circ, tween::Mode::InOut>;
using EaseBackIn = EaseCurve<tween::Curve::Back, tween::Mode::In>;
using EaseBackOut = EaseCurve<tween::Curve::Back, tween::Mode::Out>;
using EaseBackInOut = EaseCurve<tween::Curve::Back, tween::Mode::InOut>;
using EaseElasticIn = EaseCurve<tween::Curve::Elastic, tween::Mode::In>;
using EaseElasticOut = EaseCurve<tween::Curve::Elastic, tween::Mode::Out>;
using EaseElasticInOut = EaseCurve<tween::Curve::Elastic, tween::Mode::InOut>;
using EaseBounceIn = EaseCurve<tween::Curve::Bounce, tween::Mode::In>;
using EaseBounceOut = EaseCurve<tween::Curve::Bounce, tween::Mode::Out>;
using EaseBounceInOut = EaseCurve<tween::Curve::Bounce, tween::Mode::InOut>;

}  // namespace engine
