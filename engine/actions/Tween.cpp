/*
 * Computes eased progress without keeping any state. ease() settles the two ends and the curve's
 * parameter, and then builds the requested mode from the "in" shape that inCurve() gives.
 */
#include "engine/actions/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::tween {

namespace {

constexpr double kPi = std::numbers::pi;

// Four arcs of the same parabola, shifted so that they meet at 1. At t = 1 / 2.75 the first gives
// 7.5625 / 7.5625 = 1, and the second gives 0.25 + 0.75 = 1.
double bounceOutCurve(double t) {
    constexpr double k = 7.5625, w = 2.75;
    if (t < 1 / w) return k * t * t;
    if (t < 2 / w) { t -= 1.5 / w; return k * t * t + 0.75; }
    if (t < 2.5 / w) { t -= 2.25 / w; return k * t * t + 0.9375; }
    t -= 2.625 / w;
    return k * t * t + 0.984375;
}

// Each curve as its "in" shape; the other modes are built from it.
double inCurve(Curve curve, double t, double param) {
    switch (curve) {
        case Curve::Linear: return t;
        case Curve::Rate: return std::pow(t, param);
        case Curve::Sine: return 1 - std::cos(t * kPi / 2);
        case Curve::Quad: return t * t;
        case Curve::Cubic: return t * t * t;
        case Curve::Quart: return t * t * t * t;
        case Curve::Quint: return t * t * t * t * t;
        // The power alone would give 2^-10, about 0.001, at t = 0.
        case Curve::Expo: return t <= 0 ? 0 : std::pow(2.0, 10 * (t - 1));
        case Curve::Circ: return 1 - std::sqrt(std::max(0.0, 1 - t * t));
        case Curve::Back: return t * t * ((param + 1) * t - param);
        case Curve::Elastic: {
            if (t <= 0) return 0;
            double u = t - 1;
            return -std::pow(2.0, 10 * u) * std::sin((u - param / 4) * 2 * kPi / param);
        }
        case Curve::Bounce: return 1 - bounceOutCurve(1 - t);
    }
    return t;
}

}  // namespace

float ease(Curve curve, Mode mode, float t, float param) {
    if (!(t > 0)) return 0;  // NaN too
    // With both ends settled here, the formulas below need not hit 0 and 1 exactly.
    if (t >= 1) return 1;
    double p = param;
    if (curve == Curve::Back) p = mode == Mode::InOut ? kBackOvershoot * 1.525 : kBackOvershoot;
    if (curve == Curve::Elastic && !(p > 0 && std::isfinite(p))) p = kElasticPeriod;
    double x = t, y;
    // Rate's "out" is the inverse power, not the mirror: at rate 2, 0.25 becomes 0.5, where
    // mirroring would give 0.4375.
    if (curve == Curve::Rate && mode == Mode::Out) {
        y = std::pow(x, 1 / p);
    } else if (mode == Mode::In) {
        y = inCurve(curve, x, p);
    } else if (mode == Mode::Out) {
        y = 1 - inCurve(curve, 1 - x, p);
    } else {
        // Quad at 0.75 takes the second half: 1 - 0.5 * 0.5 / 2 = 0.875.
        y = x < 0.5 ? inCurve(curve, 2 * x, p) / 2 : 1 - inCurve(curve, 2 - 2 * x, p) / 2;
    }
    return static_cast<float>(y);
}

}  // namespace engine::tween
