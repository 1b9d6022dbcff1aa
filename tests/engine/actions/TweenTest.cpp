/*
 * Checks the curve functions as plain arithmetic, without nodes or frames. Loops over curves and
 * modes test shared rules such as exact ends, mirror symmetry and clamping through the general
 * ease(), while a table pins single values of the named functions.
 */
#include "engine/actions/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace engine::tween {
namespace {

constexpr Curve kCurves[] = {Curve::Linear, Curve::Rate, Curve::Sine,  Curve::Quad,    Curve::Cubic,  Curve::Quart,
                             Curve::Quint,  Curve::Expo, Curve::Circ,  Curve::Back,    Curve::Elastic, Curve::Bounce};
constexpr Mode kModes[] = {Mode::In, Mode::Out, Mode::InOut};

// Enumerators have no names at run time, so a failure shows their numbers, counted in the order of
// the enum.
std::string label(Curve c, Mode m, float param) {
    return "curve " + std::to_string(static_cast<int>(c)) + " mode " + std::to_string(static_cast<int>(m)) +
           " param " + std::to_string(param);
}

TEST(Tween, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
    // Rate and elastic with a few parameters, the others ignore it.
    const float params[] = {0.0f, 0.3f, 2.0f, 5.0f};
    for (Curve c : kCurves)
        for (Mode m : kModes)
            for (float p : params) {
                SCOPED_TRACE(label(c, m, p));
                // Exact equality matters at the ends, where rounding would leave an action off its
                // goal. A rate of 0 is the hard case: a bare pow(0, 0) is 1, not 0.
                EXPECT_EQ(ease(c, m, 0.0f, p), 0.0f);
                EXPECT_EQ(ease(c, m, 1.0f, p), 1.0f);
            }
}

TEST(Tween, InOutCurvesPassTheMiddleAndOutMirrorsIn) {
    const float samples[] = {0.1f, 0.3f, 0.45f, 0.7f, 0.9f};
    for (Curve c : kCurves) {
        // Rate needs a real exponent; for elastic, 0 selects the default period.
        float p = c == Curve::Rate ? 2.5f : 0;
        SCOPED_TRACE(label(c, Mode::InOut, p));
        EXPECT_NEAR(ease(c, Mode::InOut, 0.5f, p), 0.5f, 1e-6);
        if (c == Curve::Rate) continue;  // its "out" is t^(1/rate) instead
        // Out is In turned by half a turn: bounceOut(0.5) = 0.765625 = 1 - bounceIn(0.5), with
        // bounceIn(0.5) = 0.234375.
        for (float t : samples) EXPECT_NEAR(ease(c, Mode::Out, t, p), 1 - ease(c, Mode::In, 1 - t, p), 1e-6) << t;
    }
}

TEST(Tween, KnownValuesInsideTheCurves) {
    struct Case {
        const char* name;
        float value;
        float expected;
    };
    // The in-out form of back scales the constant, so its expected value is computed from this and
    // not from 1.70158 alone.
    const float backInOutS = 1.70158f * 1.525f;
    // Values are worked out by hand from the formulas. For example, quintInOut(0.75) is 1 - (2 *
    // 0.25)^5 / 2 = 0.984375, and bounceOut(0.2) is 7.5625 * 0.2^2 = 0.3025. Bounce gets one
    // sample per piece, because each piece has its own formula. With period 0.4 the elastic wave
    // crosses zero at 0.5, leaving exactly 1.
    const Case cases[] = {
        {"linear(0.3)", linear(0.3f), 0.3f},
        {"rate in 2 (0.5)", easeIn(0.5f, 2), 0.25f},
        {"rate in 0.3 (0.5)", easeIn(0.5f, 0.3f), std::pow(0.5f, 0.3f)},
        {"rate out 2 (0.25)", easeOut(0.25f, 2), 0.5f},
        {"rate in-out 2 (0.25)", easeInOut(0.25f, 2), 0.125f},
        {"sine in (0.5)", sineIn(0.5f), 1 - std::sqrt(0.5f)},
        {"sine out (0.5)", sineOut(0.5f), std::sqrt(0.5f)},
        {"sine in-out (0.25)", sineInOut(0.25f), (1 - std::sqrt(0.5f)) / 2},
        {"quad in-out (0.25)", quadInOut(0.25f), 0.125f},
        {"cubic out (0.5)", cubicOut(0.5f), 0.875f},
        {"quart in (0.5)", quartIn(0.5f), 0.0625f},
        {"quint in-out (0.75)", quintInOut(0.75f), 0.984375f},
        {"expo in (0.5)", expoIn(0.5f), 0.03125f},
        {"expo out (0.5)", expoOut(0.5f), 0.96875f},
        {"circ out (0.5)", circOut(0.5f), std::sqrt(0.75f)},
        {"back in (0.5)", backIn(0.5f), -0.0876975f},
        {"back out (0.5)", backOut(0.5f), 1.0876975f},
        {"back in-out (0.25)", backInOut(0.25f), 0.25f * ((backInOutS + 1) * 0.5f - backInOutS) / 2},
        {"elastic in (0.5)", elasticIn(0.5f), -0.015625f},
        {"elastic out (0.5)", elasticOut(0.5f), 1.015625f},
        {"elastic out, period 0.4 (0.5)", elasticOut(0.5f, 0.4f), 1.0f},
        {"bounce out (0.2), first piece", bounceOut(0.2f), 0.3025f},
        {"bounce out (0.5), second piece", bounceOut(0.5f), 0.765625f},
        {"bounce out (0.8), third piece", bounceOut(0.8f), 0.94f},
        {"bounce out (0.95), fourth piece", bounceOut(0.95f), 0.98453125f},
        {"bounce in (0.5)", bounceIn(0.5f), 0.234375f},
        {"bounce in-out (0.75)", bounceInOut(0.75f), 0.5f + 0.765625f / 2},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.value, c.expected, 1e-5) << c.name;
}

TEST(Tween, ProgressOutsideTheRangeIsHeldToTheNearerEnd) {
    for (Curve c : kCurves) {
        SCOPED_TRACE(label(c, Mode::Out, 2));
        EXPECT_EQ(ease(c, Mode::Out, -0.5f, 2), 0.0f);
        EXPECT_EQ(ease(c, Mode::Out, 1.5f, 2), 1.0f);
        // Comparisons with NaN are false, so it slips through a simple range check; it has to
        // count as the start.
        EXPECT_EQ(ease(c, Mode::Out, std::nanf(""), 2), 0.0f);
    }
}

TEST(Tween, ElasticWithoutAUsablePeriodUsesTheDefault) {
    EXPECT_EQ(ease(Curve::Elastic, Mode::Out, 0.5f, 0), elasticOut(0.5f));
    EXPECT_EQ(ease(Curve::Elastic, Mode::Out, 0.5f, -1), elasticOut(0.5f));
    // Shows that the period does matter at this point (1.0 against 1.015625); otherwise the two
    // checks above would pass even if it were ignored.
    EXPECT_NE(elasticOut(0.5f, 0.4f), elasticOut(0.5f));
}

}  // namespace
}  // namespace engine::tween
