/*
 * Resolves a sprite from the path in scene data and puts both on an image; without a path the
 * sprite stays unchanged.
 */
#include "game/ui/SpriteField.h"

#include "engine/scene/FieldReader.h"
#include "engine/ui/Image.h"

namespace douse {

void SpriteField::showIn(Image* image) const {
    if (!image) return;
    image->sprite = sprite;
    image->spritePath = path;
}

void readSpriteField(FieldReader& f, std::string_view field, SpriteField& out) {
    if (f.read(field, out.path)) out.sprite = Image::resolveSprite(out.path);
}

}  // namespace douse
