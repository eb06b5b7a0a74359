/*
 * Computes a track's value at a given time from its sorted keys.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace douse {

Vec2 AnimationTrack::sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // First key strictly after time; the one before it starts the segment.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    // The early returns leave a key on both sides of time. Keys 0 at 0 s and 10 at 2 s give 2.5 at
    // 0.5 s.
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (property == AnimatedProperty::Active) return a.value;
    float span = b.time - a.time;
    float f = span > 0.0f ? (time - a.time) / span : 1.0f;
    return Vec2::lerp(a.value, b.value, f);
}

}  // namespace douse
