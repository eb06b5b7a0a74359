#pragma once
// Engine-internal: conversions between our vectors and Box2D's. Box2D angles are radians,
// ours are degrees; one world unit is one metre in both.
#include <box2d/box2d.h>

#include "engine/math/Vec2.h"

namespace douse {

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }

}  // namespace douse
