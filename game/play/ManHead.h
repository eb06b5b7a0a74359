#pragma once
#include "game/play/ManBodyItem.h"

namespace douse {

// The bomb head: rain on it wins the level; a broken neck blows the man up.
class ManHead : public ManBodyItem {
public:
    bool failed = false;  // the man exploded: water can no longer win
    bool finish = false;  // rain already won the level

    void onFail() { failed = true; }
    void onParticleCollision(GameObject& particleSystemObject) override;
    void onJointBreak2D(Joint2D& joint) override;
};

}  // namespace douse
