#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Screen.h"

namespace douse {

// Straight-alpha RGBA pixels, rows top first: a level preview or section picture being made.
struct PreviewImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// The part of a rendered frame a picture shows: the full width of the game rectangle and the
// height the picture's aspect (width / height) asks for, centred on `content` (the pixels the
// level's objects cover), or from just above its top when it is taller than that, and kept
// inside the game rectangle; `subject` (the man), when not empty, is kept whole even if the top
// of the content is lost, and `pieces` (the objects' own rectangles) that the top edge would
// slice are left out where that is possible. A game rectangle too short for that height
// narrows the picture.
PixelRect framePicture(const PixelRect& content, const PixelRect& subject, const std::vector<PixelRect>& pieces,
                       const PixelRect& gameRect, float aspect);

// Cuts `crop` out of RGB rows (top first) and scales it to width x height by averaging the
// covered source area, so small scales keep thin lines instead of dropping them.
PreviewImage cropAndScale(const std::vector<uint8_t>& rgb, int frameWidth, int frameHeight, const PixelRect& crop,
                          int width, int height);

// Makes the corners transparent outside a rounded rectangle of `radius` pixels (edges
// antialiased), and paints a band of `border` pixels inside its edge in `borderColor`.
void roundCorners(PreviewImage& image, float radius, float border = 0, Color borderColor = Color::white());

}  // namespace douse
