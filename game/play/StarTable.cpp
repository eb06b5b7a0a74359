#include "game/play/StarTable.h"

namespace douse {
namespace {

constexpr float kTwoThirds = 0.6666667f;
constexpr float kOneThird = 0.33333334f;

// Share of a phase still to burn; a phase of no length has none.
float remaining(float left, float phase) { return phase > 0 ? left / phase : 0.0f; }

}  // namespace

StarState starStateAt(float t, float time1, float time2, float time3) {
    float total = time1 + time2 + time3;
    if (t <= time3) return {3, remaining(time3 - t, time3) / 3 + kTwoThirds};
    if (t <= time3 + time2) return {2, remaining(time2 - (t - time3), time2) / 3 + kOneThird};
    if (total - t > 0) return {1, remaining(time1 - (t - time3 - time2), time1) / 3};
    return {0, 0.0f};
}

}  // namespace douse
