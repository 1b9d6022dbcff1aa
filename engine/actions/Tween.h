#pragma once
// Easing curves as pure functions of progress t in [0, 1]. Every curve gives exactly 0 at 0 and
// exactly 1 at 1 (t outside [0, 1] is held to the nearer end); in between, back and elastic may
// leave [0, 1]. "Out" mirrors "in" (1 - in(1 - t)), "in-out" runs "in" on the first half and
// "out" on the second. Rate is t to the power rate (its "out" is t to the power 1 / rate);
// back overshoots by 1.70158 (1.70158 x 1.525 in-out); elastic takes a period (0.3 by default).
namespace engine::tween {

enum class Curve { Linear, Rate, Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce };
enum class Mode { In, Out, InOut };

inline constexpr float kBackOvershoot = 1.70158f;
inline constexpr float kElasticPeriod = 0.3f;

// `param` is the rate of Rate and the period of Elastic (0 or less: the default period);
// other curves ignore it.
float ease(Curve curve, Mode mode, float t, float param = 0);

// The curve that plays `mode` backwards in time: in and out swap, in-out stays.
constexpr Mode reversed(Mode mode) {
    return mode == Mode::In ? Mode::Out : mode == Mode::Out ? Mode::In : Mode::InOut;
}

inline float linear(float t) { return ease(Curve::Linear, Mode::In, t); }
inline float easeIn(float t, float rate) { return ease(Curve::Rate, Mode::In, t, rate); }
inline float easeOut(float t, float rate) { return ease(Curve::Rate, Mode::Out, t, rate); }
inline float easeInOut(float t, float rate) { return ease(Curve::Rate, Mode::InOut, t, rate); }
inline float sineIn(float t) { return ease(Curve::Sine, Mode::In, t); }
inline float sineOut(float t) { return ease(Curve::Sine, Mode::Out, t); }
inline float sineInOut(float t) { return ease(Curve::Sine, Mode::InOut, t); }
inline float quadIn(float t) { return ease(Curve::Quad, Mode::In, t); }
inline float quadOut(float t) { return ease(Curve::Quad, Mode::Out, t); }
inline float quadInOut(float t) { return ease(Curve::Quad, Mode::InOut, t); }
inline float cubicIn(float t) { return ease(Curve::Cubic, Mode::In, t); }
inline float cubicOut(float t) { return ease(Curve::Cubic, Mode::Out, t); }
inline float cubicInOut(float t) { return ease(Curve::Cubic, Mode::InOut, t); }
inline float quartIn(float t) { return ease(Curve::Quart, Mode::In, t); }
inline float quartOut(float t) { return ease(Curve::Quart, Mode::Out, t); }
inline float quartInOut(float t) { return ease(Curve::Quart, Mode::InOut, t); }
inline float quintIn(float t) { return ease(Curve::Quint, Mode::In, t); }
inline float quintOut(float t) { return ease(Curve::Quint, Mode::Out, t); }
inline float quintInOut(float t) { return ease(Curve::Quint, Mode::InOut, t); }
inline float expoIn(float t) { return ease(Curve::Expo, Mode::In, t); }
inline float expoOut(float t) { return ease(Curve::Expo, Mode::Out, t); }
inline float expoInOut(float t) { return ease(Curve::Expo, Mode::InOut, t); }
inline float circIn(float t) { return ease(Curve::Circ, Mode::In, t); }
inline float circOut(float t) { return ease(Curve::Circ, Mode::Out, t); }
inline float circInOut(float t) { return ease(Curve::Circ, Mode::InOut, t); }
inline float backIn(float t) { return ease(Curve::Back, Mode::In, t); }
inline float backOut(float t) { return ease(Curve::Back, Mode::Out, t); }
inline float backInOut(float t) { return ease(Curve::Back, Mode::InOut, t); }
inline float elasticIn(float t, float period = kElasticPeriod) { return ease(Curve::Elastic, Mode::In, t, period); }
inline float elasticOut(float t, float period = kElasticPeriod) { return ease(Curve::Elastic, Mode::Out, t, period); }
inline float elasticInOut(float t, float period = kElasticPeriod) { return ease(Curve::Elastic, Mode::InOut, t, period); }
inline float bounceIn(float t) { return ease(Curve::Bounce, Mode::In, t); }
inline float bounceOut(float t) { return ease(Curve::Bounce, Mode::Out, t); }
inline float bounceInOut(float t) { return ease(Curve::Bounce, Mode::InOut, t); }

}  // namespace engine::tween
