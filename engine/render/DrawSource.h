#pragma once
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"

namespace douse {

class Camera;

// What a frame is drawn through, handed to every draw source.
struct FrameView {
    const Camera* camera = nullptr;  // the main camera, or null when the scene has none
    WorldToPixels world;             // world units to output pixels (the camera's, or a default)
    PixelRect gameRect;              // the reference screen fitted in the view, output pixels
    PixelRect viewRect;              // what the frame fills, output pixels
    PixelRect safeArea;              // the view less a tall phone's status and gesture bars
    int outputWidth = 0;
    int outputHeight = 0;
};

// Something other than a scene renderer that adds items to the frame: UI canvases, ad
// overlays, debug drawing. Sources run after the world's renderers and before sorting, in the
// order they were added; they choose their place through DrawOrder (layer 1 and above draw
// over the world).
class DrawSource {
public:
    virtual ~DrawSource() = default;
    virtual void addDrawItems(DrawList& list, const FrameView& view) = 0;
};

}  // namespace douse
