#pragma once
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace douse {

// A one-shot effect's picture: grows from startScale to endScale (times the scale it started
// with), rises, fades out every sprite under it, and the object goes away after lifetime
// seconds (scaled time, so it freezes under a dialog).
class EffectFade : public Component {
public:
    float lifetime = 1.0f;   // seconds
    float startScale = 1.0f;
    float endScale = 1.0f;
    float rise = 0.0f;       // world units over the lifetime

    void start() override;
    void update() override;

private:
    struct Faded {
        Ref<SpriteRenderer> sprite;
        float alpha;  // what it started with
    };
    float age_ = 0;
    Vec2 origin_;
    Vec2 baseScale_{1, 1};
    std::vector<Faded> sprites_;
};

}  // namespace douse
