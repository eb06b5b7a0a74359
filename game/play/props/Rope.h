#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

namespace douse {

enum class SegmentSelectionMode : int32_t { RoundRobin = 0, Random = 1 };
enum class LineOverflowMode : int32_t { Round = 0, Shrink = 1, Extend = 2 };

// The settings a rope was built from. The segments, their bodies and hinges are made ahead of
// time by tools/build_rope.py and stored in the scene as this object's children; at run time
// the component does nothing (it keeps the settings for the next rebuild).
class Rope : public Component {
public:
    std::vector<std::string> SegmentsPrefabs;  // segment templates, one picture each
    SegmentSelectionMode SegmentsMode = SegmentSelectionMode::RoundRobin;
    LineOverflowMode OverflowMode = LineOverflowMode::Round;
    bool useBendLimit = true;
    int32_t bendLimit = 45;  // degrees either way between neighbouring segments
    bool HangFirstSegment = false;
    Vec2 FirstSegmentConnectionAnchor{};
    Vec2 LastSegmentConnectionAnchor{};
    bool HangLastSegment = false;
    bool BreakableJoints = false;
    float BreakForce = 100.0f;  // N
    float overlapFactor = 0.0f;  // share of a segment's length that overlaps the next one
    std::vector<Vec2> nodes{{-3.0f, 0.0f}, {3.0f, 0.0f}};  // the rope's path, local to the object
    bool WithPhysics = true;
};

}  // namespace douse
