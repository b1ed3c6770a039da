/*
 * Turns a tween's normalized time into progress along a named curve, and converts curves to names
 * and back. Evaluate settles the ends itself and passes only times strictly between 0 and 1 to
 * EvaluateInside, so the formulas there need not be exact at the ends. The power and bounce
 * families are mirrored and halved from shared helpers, while the others are written out as closed
 * forms. Names is indexed by the enum's value, so its order must match Ease.
 */
#include "platform/tween/Easing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

float Pow2(float x) { return x * x; }

// The In half of each family; the Out and InOut forms are derived from it
// for the polynomial families, so the three never drift apart.
float InPower(float t, int power) {
    float result = t;
    for (int i = 1; i < power; ++i) result *= t;
    return result;
}
// Turns the In curve half a turn about its middle: OutPower(0.25, 2) = 1 - 0.75 * 0.75 = 0.4375.
float OutPower(float t, int power) { return 1.0f - InPower(1.0f - t, power); }
float InOutPower(float t, int power) {
    // Each half is a whole curve squeezed to half the time and half the height, so the two meet at
    // 0.5. For t = 0.75 and power 2, the second gives 1 - 0.25 / 2 = 0.875.
    return t < 0.5f ? InPower(2.0f * t, power) / 2.0f : 1.0f - InPower(2.0f - 2.0f * t, power) / 2.0f;
}

// Four parabolas of the same curvature. The first climbs from 0 to 1; the others dip to 0.75,
// 0.9375 and 0.984375 and return to 1 at their edges. They join because n equals d * d: the second
// arc is 0.5 / d wide on either side of its centre, so it rises by exactly 0.25. Changing one
// constant alone breaks the joins.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        // Measures t from the arc's centre: t = 0.5 becomes about -0.0455, giving 0.015625 + 0.75
        // = 0.765625.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Here `s` is the overshoot, which only the three Back curves read.
float EvaluateInside(Ease ease, float t, float s) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * std::numbers::pi_v<float> / 2.0f);
        case Ease::OutSine: return std::sin(t * std::numbers::pi_v<float> / 2.0f);
        case Ease::InOutSine: return -(std::cos(std::numbers::pi_v<float> * t) - 1.0f) / 2.0f;
        case Ease::InQuad: return InPower(t, 2);
        case Ease::OutQuad: return OutPower(t, 2);
        case Ease::InOutQuad: return InOutPower(t, 2);
        case Ease::InCubic: return InPower(t, 3);
        case Ease::OutCubic: return OutPower(t, 3);
        case Ease::InOutCubic: return InOutPower(t, 3);
        case Ease::InQuart: return InPower(t, 4);
        case Ease::OutQuart: return OutPower(t, 4);
        case Ease::InOutQuart: return InOutPower(t, 4);
        case Ease::InQuint: return InPower(t, 5);
        case Ease::OutQuint: return OutPower(t, 5);
        case Ease::InOutQuint: return InOutPower(t, 5);
        // Near t = 0 this is about 0.001 (2 to the power -10), so the curve takes a tiny step up
        // from the pinned 0.
        case Ease::InExpo: return std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(10.0f - 20.0f * t)) / 2.0f;
        // The max keeps a negative argument, and so a NaN, out of the square root, as in the other
        // Circ forms.
        case Ease::InCirc: return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
        case Ease::OutCirc: return std::sqrt(std::max(0.0f, 1.0f - Pow2(t - 1.0f)));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(std::max(0.0f, 1.0f - Pow2(2.0f * t)))) / 2.0f
                            : (std::sqrt(std::max(0.0f, 1.0f - Pow2(2.0f - 2.0f * t))) + 1.0f) / 2.0f;
        // For a positive `s` this is below 0 until t = s / (s + 1): with s = 1, t = 0.25 gives
        // 0.0625 * -0.5 = -0.03125. With s = 0 it is a plain cubic.
        case Ease::InBack: return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            // InBack mirrored, with u running from -1 to 0: s = 1 and t = 0.75 give 1.03125, as
            // far above 1 as InBack dips below 0.
            const float u = t - 1.0f;
            return 1.0f + u * u * ((s + 1.0f) * u + s);
        }
        case Ease::InOutBack: {
            // The usual InOut form scales the overshoot so that each half
            // overshoots by about as much as the whole In/Out curve does.
            const float k = s * 1.525f;
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return u * u * ((k + 1.0f) * u - k) / 2.0f;
            }
            // The OutBack shape again, halved and raised to run from 0.5 to 1, so it meets the
            // first half.
            const float u = 2.0f * t - 2.0f;
            return (u * u * ((k + 1.0f) * u + k) + 2.0f) / 2.0f;
        }
        case Ease::InElastic: {
            constexpr float c = 2.0f * std::numbers::pi_v<float> / 3.0f;
            // A sine wave with a period of 0.3 under an envelope that doubles every 0.1. The phase
            // 10.75 puts the sine at -1 when t = 1, so the curve arrives at 1.
            return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c);
        }
        case Ease::OutElastic: {
            constexpr float c = 2.0f * std::numbers::pi_v<float> / 3.0f;
            return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * c) + 1.0f;
        }
        case Ease::InOutElastic: {
            constexpr float c = 2.0f * std::numbers::pi_v<float> / 4.5f;
            // Both halves share this wave; at t = 0.5 it is -1 and both envelopes are 1, so each
            // half gives 0.5 there.
            const float wave = std::sin((20.0f * t - 11.125f) * c);
            return t < 0.5f ? -std::exp2(20.0f * t - 10.0f) * wave / 2.0f
                            : std::exp2(10.0f - 20.0f * t) * wave / 2.0f + 1.0f;
        }
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the enum, which then moves linearly, matching the fallback
    // of Name.
    return t;
}

// A name left out would still compile and leave an empty entry at the end, with the later names
// shifted by one.
constexpr std::array<std::string_view, EaseCount> Names = {
    "Linear",     "InSine",     "OutSine",      "InOutSine",  "InQuad",    "OutQuad",     "InOutQuad",
    "InCubic",    "OutCubic",   "InOutCubic",   "InQuart",    "OutQuart",  "InOutQuart",  "InQuint",
    "OutQuint",   "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo", "InCirc",      "OutCirc",
    "InOutCirc",  "InBack",     "OutBack",      "InOutBack",  "InElastic", "OutElastic",  "InOutElastic",
    "InBounce",   "OutBounce",  "InOutBounce",
};

}  // namespace

float Easing::Evaluate(Ease ease, float t, float overshoot) {
    // Pinned ends: the closed forms of Expo, Elastic and Bounce miss 0 or 1
    // by a rounding error, and a completed tween must sit exactly on its end.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return EvaluateInside(ease, t, overshoot);
}

std::string_view Easing::Name(Ease ease) {
    const auto index = static_cast<std::size_t>(ease);
    return index < Names.size() ? Names[index] : std::string_view("Linear");
}

// The match is exact, including case: "inquad" finds nothing.
std::optional<Ease> Easing::Parse(std::string_view name) {
    for (std::size_t i = 0; i < Names.size(); ++i) {
        if (Names[i] == name) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

}  // namespace platform
