#pragma once
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

namespace douse {

class FieldReader;
class Image;

// A sprite that a scene file names by path, for components that swap an image's sprite. The
// path is kept so an image shown it before the sprite loader is up loads it on its first draw.
struct SpriteField {
    SpritePtr sprite;
    std::string path;

    // Shows this sprite in image (nothing without an image).
    void showIn(Image* image) const;
};

void readSpriteField(FieldReader& f, std::string_view field, SpriteField& out);

}  // namespace douse
