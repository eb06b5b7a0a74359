#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace douse {

class ParticleSystem;

// On the root of a man whose parts must draw above a layer of their own: when its scene starts
// it raises the sorting order of every sprite part under it, then of each particle system of
// ps, by baseLayer.
class ManSortLayer : public Component {
public:
    int baseLayer = 0;
    std::vector<Ref<ParticleSystem>> ps;

    void start() override;
};

}  // namespace douse
