#pragma once
#include "engine/math/Vec2.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Transform.h"

namespace douse {

// An object's local space straight to output pixels: its transform (parents included) and
// then the frame's world-to-pixels mapping, folded into one affine map so that a renderer
// walks the parent chain once per draw, not once per vertex.
struct LocalToPixels {
    Vec2 origin;
    Vec2 axisX;  // pixels per local unit along local x
    Vec2 axisY;

    static LocalToPixels of(const Transform& transform, const WorldToPixels& view) {
        Vec2 o = view.map(transform.transformPoint({0, 0}));
        return {o, view.map(transform.transformPoint({1, 0})) - o, view.map(transform.transformPoint({0, 1})) - o};
    }
    Vec2 map(Vec2 local) const { return origin + axisX * local.x + axisY * local.y; }
};

}  // namespace douse
