#pragma once
#include <memory>
#include <string>

#include "engine/math/Vec2.h"
#include "engine/render/Texture.h"

namespace douse {

// A rectangle of a texture with a pivot, a scale (pixels per world unit) and a nine-slice
// border. Rect and border are in texture pixels; the rect's origin is the texture's top left.
struct Sprite {
    TexturePtr texture;
    float x = 0, y = 0, width = 0, height = 0;
    Vec2 pivot{0.5f, 0.5f};  // 0..1 of the rect, from its bottom left
    float pixelsPerUnit = 100.0f;
    // Nine-slice border widths: left, bottom, right, top.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    std::string name;

    Vec2 sizeInUnits() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
    bool hasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace douse
