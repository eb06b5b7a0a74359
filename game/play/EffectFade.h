#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

namespace douse {

// A one-shot effect's picture: grows from startScale to endScale, rises, fades out, and the
// object goes away after lifetime seconds (scaled time, so it freezes under a dialog).
class EffectFade : public Component {
public:
    float lifetime = 1.0f;   // seconds
    float startScale = 1.0f;
    float endScale = 1.0f;
    float rise = 0.0f;       // world units over the lifetime

    void start() override;
    void update() override;

private:
    float age_ = 0;
    Vec2 origin_;
};

}  // namespace douse
