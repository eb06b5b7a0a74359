#pragma once
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/TextCache.h"

namespace douse {

// Draws the canvases. The render system calls addDrawItems once per frame, after the world's
// renderers; the UI lays itself out over UiScreen (size and game rect, which the window or the
// headless screen sets). Items go to layer 1 at their canvas's sorting order; text textures are
// made through the backend and kept in the cache while they are drawn.
class UiSystem {
public:
    void addDrawItems(DrawList& list, RenderBackend& backend);
    // Applies layout groups and size fitters now (drawing and hit-testing also do).
    static void updateLayout();
    TextCache& textCache() { return texts_; }

private:
    TextCache texts_;
};

}  // namespace douse
