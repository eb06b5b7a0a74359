#pragma once
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"

namespace douse {

// A component that draws something in the world: sprites, lines, particles. The render system
// calls draw for every active renderer once per frame, in scene order; DrawOrder sorts after.
class Renderer : public Component {
public:
    int sortingOrder = 0;

    virtual void draw(DrawList& list, const WorldToPixels& view) = 0;
};

// Anything whose alpha an animation or a fade can drive (sprites, images, texts, groups).
class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    virtual float alpha() const = 0;
    virtual void setAlpha(float alpha) = 0;
};

}  // namespace douse
