#pragma once

namespace douse {

// What a number in a scene or template file may be. Every number read is finite and within
// kAnyNumber (whole numbers within kAnyWholeNumber), so no field can overflow the arithmetic
// done on it; fields that reach the physics, the renderer or a timer are held to the range that
// makes sense for them and the load fails, naming the field, outside it.
struct FieldLimits {
    static constexpr double kAnyNumber = 1e6;            // nothing of ours means anything beyond
    static constexpr double kAnyWholeNumber = 1e9;       // counts, orders, indices, seeds
    static constexpr float kWorldExtent = 1e4f;          // positions and offsets (a level is 11 x 19 units)
    static constexpr float kMaxSize = 1e3f;              // sizes, radii, lengths and scales
    static constexpr float kMaxMass = 1e5f;              // kilograms
    static constexpr float kMaxSpeed = 1e4f;             // units (or degrees) a second
    static constexpr float kMaxSeconds = 86400.0f;       // durations and delays
};

}  // namespace douse
