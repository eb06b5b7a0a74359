#pragma once
#include "engine/render/Sprite.h"
#include "engine/ui/UiDrawContext.h"

namespace douse {

// The texture region of a sprite: uv of any point given as fractions of the sprite (fx from the
// left, fy from the bottom). No sprite: the whole of nothing, uv 0..1.
struct SpriteUv {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v0 top, v1 bottom

    static SpriteUv of(const Sprite* sprite);
    Vec2 at(float fx, float fy) const { return {u0 + (u1 - u0) * fx, v1 - (v1 - v0) * fy}; }
};

// Geometry for each image type, in local canvas units.
void buildSimple(UiMesh& mesh, const UiRect& r, const SpriteUv& uv, Color color);
void buildSliced(UiMesh& mesh, const UiRect& r, const Sprite& sprite, Color color);
void buildTiled(UiMesh& mesh, const UiRect& r, const Sprite& sprite, Color color);
void buildFilledLinear(UiMesh& mesh, const UiRect& r, const SpriteUv& uv, Color color, bool vertical,
                       bool fromFarEnd, float amount);
// The filled part of a bordered sprite, drawn nine-sliced over just that part, so a bar keeps
// its rounded ends at every amount (the ends shrink evenly once the part is shorter than them).
void buildFilledSliced(UiMesh& mesh, const UiRect& r, const Sprite& sprite, Color color, bool vertical,
                       bool fromFarEnd, float amount);
void buildFilledRadial(UiMesh& mesh, const UiRect& r, const SpriteUv& uv, Color color, int origin,
                       bool clockwise, float amount);

}  // namespace douse
