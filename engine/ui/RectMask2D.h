#pragma once
#include "engine/scene/Component.h"

namespace douse {

// Clips the drawing and hit-testing of its object's children to its rect (axis-aligned, in
// pixels). A ScrollRect clips to its viewport without one.
class RectMask2D : public Component {};

}  // namespace douse
