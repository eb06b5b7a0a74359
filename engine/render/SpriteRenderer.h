#pragma once
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace douse {

enum class SpriteDrawMode {
    Simple,  // the sprite at its own size (pixels / pixelsPerUnit)
    Sliced,  // nine-slice: borders keep their size, the middle stretches to fill size
    Tiled,   // borders as sliced, the middle repeated at its own size (last tile cut)
};

// Draws a sprite at its object's transform (position, rotation, scale, parents included),
// tinted by color. Nothing is drawn without a sprite.
class SpriteRenderer : public Renderer, public AlphaTarget {
public:
    SpritePtr sprite;
    Color color = Color::white();
    bool flipX = false;  // mirrors about the object's origin
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size{1, 1};  // world units (before the transform's scale), for Sliced and Tiled

    void draw(DrawList& list, const WorldToPixels& view) override;

    float alpha() const override { return color.a; }
    void setAlpha(float a) override { color.a = a; }

    // The drawn rectangle's size in local units for the current mode and sprite.
    Vec2 drawnSize() const;

    // Upper bound of tiles along one axis; a tiny tile over a large size is stretched instead.
    static constexpr int kMaxTilesPerAxis = 256;
};

}  // namespace douse
