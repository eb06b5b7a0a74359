#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace douse {

// A sprite (or a plain colour when it has none) drawn over its rect.
//   Simple: stretched over the rect (preserveAspect fits it, placed by the pivot).
//   Sliced: nine-slice by the sprite's border; corners keep their size.
//   Tiled: the sprite repeated at its native size from the lower-left corner.
//   Filled: a part of the sprite, by fillMethod from fillOrigin, fillAmount 0..1. A linear fill
//           of a sprite with a border draws the whole sprite nine-sliced over the filled part,
//           so a bar keeps its rounded ends instead of being cut square.
// Sizes in canvas units: one sprite pixel is 100 / sprite.pixelsPerUnit canvas units, so a
// sprite at the usual 100 pixels per unit shows at its pixel size on the reference screen.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin per method: Horizontal 0 left, 1 right (the other way round in a language
    // that reads right to left); Vertical 0 bottom, 1 top;
    // Radial360 0 bottom, 1 right, 2 top, 3 left.
    enum FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
    enum RadialOrigin { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

    SpritePtr sprite;
    SpritePtr overrideSprite;  // drawn instead of sprite while set
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // A sprite named by path in a scene file; resolved on first draw through the resolver.
    std::string spritePath;

    const Sprite* activeSprite();
    // Sizes the rect to the sprite's native size (and puts both anchors at anchorMin).
    void setNativeSize();

    void populate(UiDrawContext& ctx) override;

    // How sprite paths from scene files become sprites (the sprite loader wires this).
    static void setSpriteResolver(std::function<SpritePtr(const std::string&)> resolver);
    static SpritePtr resolveSprite(const std::string& path);
    // Sprites that will be resolved soon (the pictures of the next screen): the sprite loader
    // may decode them ahead, off the main thread.
    static void setSpritePreparer(std::function<void(const std::vector<std::string>&)> preparer);
    static void prepareSprites(const std::vector<std::string>& paths);
    static constexpr float kReferencePixelsPerUnit = 100.0f;
};

}  // namespace douse
