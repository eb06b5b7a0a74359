#include "game/play/mechanisms/TileContent.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace douse {

void TileContent::start() {
    auto* own = gameObject()->getComponent<SpriteRenderer>();
    Transform* parent = transform().parent();
    auto* outer = parent ? parent->gameObject().getComponent<SpriteRenderer>() : nullptr;
    if (!own || !outer) {
        Log::warning("TileContent on \"" + gameObject()->path() + "\": needs a sprite on itself and on its parent");
        return;
    }
    // A sliced or tiled parent is as large as its size says, even while its picture is not
    // loaded (headless runs).
    Vec2 outerSize = outer->drawMode == SpriteDrawMode::Simple ? outer->drawnSize() : outer->size;
    Vec2 size = outerSize - offset;
    own->size = {std::max(size.x, 0.0f), std::max(size.y, 0.0f)};
    own->sortingOrder = outer->sortingOrder + 1;
}

}  // namespace douse
