#pragma once
#include <string>
#include <vector>

#include "engine/math/Vec2.h"

namespace douse {

// What a track drives on its target object.
enum class AnimatedProperty {
    Position,  // local position (x, y), world units
    Scale,     // local scale (x, y)
    Rotation,  // local rotation, degrees counter-clockwise
    Alpha,     // every AlphaTarget component on the object, 0..1
    Active,    // the object's active flag; step keys
};

// One key: a time in seconds from the clip start and a value. Scalar properties (rotation,
// alpha, active as 0/1) use value.x only.
struct Keyframe {
    float time = 0.0f;
    Vec2 value;
};

// Keys for one property of one object, sorted by time. path is the object below the animator's
// object ("" for the animator's own object, "a/b" for a grandchild).
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<Keyframe> keys;

    // The value at a clip time: linear between keys, held before the first and after the last;
    // Active holds each key's value until the next key.
    Vec2 sample(float time) const;
};

// A call to a method by name on the animator's object when the clip passes a time.
struct AnimationEvent {
    float time = 0.0f;  // seconds from the clip start
    std::string functionName;
    std::string argument;
};

// Keyed property tracks and events over a length in seconds.
struct AnimationClip {
    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // sorted by time; equal times keep file order
};

}  // namespace douse
