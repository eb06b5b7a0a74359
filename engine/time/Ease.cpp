/*
 * Maps linear progress to eased progress, and curves to names and back. applyEase settles NaN and
 * everything at or beyond the ends itself, so interior and its helpers see only t strictly between
 * 0 and 1. Names come from a table indexed by the enum value, so a new curve needs an enum entry,
 * a name at the same position and a case in interior.
 */
#include "engine/time/Ease.h"

#include <cmath>

#include "engine/math/Vec2.h"

namespace douse {
namespace {

// Overshoot of the Back curves (about 10 %), and its stronger form for InOutBack.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// One elastic wobble every third of the curve.
constexpr float kElasticPeriod = 2.0f * kPi / 3.0f;

// Four parabolas of the same steepness, joined where each reaches 1. Since n is d squared, the
// first gets to 1 at t = 1/d. The second is centred on 1.5/d with its low point at 0.75; half a
// unit of 1/d to either side adds 0.25, so it starts and ends at 1. Changing one constant alone
// breaks the joins.
float outBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float power(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

float inPow(float t, int n) { return power(t, n); }
float outPow(float t, int n) { return 1.0f - power(1.0f - t, n); }
float inOutPow(float t, int n) {
    // Both halves meet at 0.5: for n = 3 and t = 0.5 the first gives 4 * 0.125 and the second 1 -
    // 1 / 2.
    return t < 0.5f ? power(2.0f, n - 1) * power(t, n) : 1.0f - power(-2.0f * t + 2.0f, n) / 2.0f;
}

float interior(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine: return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad: return inPow(t, 2);
        case Ease::OutQuad: return outPow(t, 2);
        case Ease::InOutQuad: return inOutPow(t, 2);
        case Ease::InCubic: return inPow(t, 3);
        case Ease::OutCubic: return outPow(t, 3);
        case Ease::InOutCubic: return inOutPow(t, 3);
        case Ease::InQuart: return inPow(t, 4);
        case Ease::OutQuart: return outPow(t, 4);
        case Ease::InOutQuart: return inOutPow(t, 4);
        case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            // u runs from 0 to 1 in the first half and, after the shift by 2, from -1 to 0 in the
            // second; both formulas give 0.5 in the middle.
            float u = 2.0f * t;
            if (t < 0.5f) return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
            u -= 2.0f;
            return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
        }
        case Ease::InElastic:
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElasticPeriod);
        case Ease::OutElastic:
            // Swings around 1 with shrinking height, first crossing it at t = 0.075, where the
            // sine is zero.
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kElasticPeriod) + 1.0f;
        case Ease::OutBounce: return outBounce(t);
        case Ease::InBounce: return 1.0f - outBounce(1.0f - t);
    }
    // Reached only by a value outside the enum, which then acts as Linear.
    return t;
}

// Same order as Ease. A name too few still compiles and leaves a null pointer at the end.
constexpr const char* kNames[kEaseCount] = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InExpo", "OutExpo", "InOutExpo",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic",
    "OutBounce", "InBounce",
};

}  // namespace

float applyEase(Ease ease, float t) {
    // The endpoints are pinned: the exponential and elastic formulas only come close to them,
    // and a tween must land exactly on its end value.
    if (!(t > 0.0f)) return 0.0f;  // also NaN
    if (t >= 1.0f) return 1.0f;
    return interior(ease, t);
}

const char* easeName(Ease ease) {
    int i = static_cast<int>(ease);
    return i >= 0 && i < kEaseCount ? kNames[i] : "Linear";
}

std::optional<Ease> easeFromName(std::string_view name) {
    // The match is exact, including case: "outquad" gives nullopt.
    for (int i = 0; i < kEaseCount; ++i)
        if (name == kNames[i]) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace douse
