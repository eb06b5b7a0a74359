#pragma once
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/TextCache.h"

namespace douse {

struct UiNode;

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
    void drawNode(const UiNode& node);

    TextCache texts_;
    DrawList* list_ = nullptr;  // while drawing
    RenderBackend* backend_ = nullptr;
    std::string source_;  // the path of the object being drawn, storage kept

};

}  // namespace douse
