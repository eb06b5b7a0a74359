#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace douse {

// A pool (a trigger area): the man's body entering it wins the level, unless he already
// exploded.
class Water : public Component {
public:
    std::string particlePrefab;  // splash effect template
    bool failed = false;
    bool finish = false;

    void onFail() { failed = true; }
    void onTriggerEnter2D(Collider2D& other) override;
};

}  // namespace douse
