// <image>.sprite.json beside a PNG: a sprite's scale, pivot and nine-slice border, then the
// image meshes a sprite with those settings builds over rectangles of the sizes our screens use.
#include "engine/render/SpriteCache.h"
#include "engine/ui/ImageMesh.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace douse;
    fuzz::silenceLog();
    Sprite sprite;
    sprite.width = 64;
    sprite.height = 24;
    applySpriteSettings(fuzz::asText(data, size), "fuzz.sprite.json", sprite);
    const UiRect rects[] = {{0, 0, 0, 0}, {-10, 5, 3, 900}, {0, 0, 1080, 1920}, {0, 0, 1e5f, 1e5f}};
    UiDrawContext context;  // no list: the meshes go to a scratch list of their own
    for (const UiRect& r : rects) {
        UiMesh mesh(context, nullptr);
        buildSliced(mesh, r, sprite, Color{});
        buildTiled(mesh, r, sprite, Color{});
        buildFilledSliced(mesh, r, sprite, Color{}, false, false, 0.4f);
        buildFilledSliced(mesh, r, sprite, Color{}, true, true, 1.0f);
    }
    return 0;
}
