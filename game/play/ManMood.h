#pragma once
#include "engine/scene/Component.h"

namespace douse {

// The man's face, for the player: worried once the fuse burns into its last star phase, cheering
// once water has put it out, calm otherwise (also when blown apart). It drives the bools
// "worried" and "cheer" of the animator on the man's root, which shows and moves the overlay
// sprites under "head/mood"; nothing of it touches the figure's bodies.
class ManMood : public Component {
public:
    static constexpr const char* kWorried = "worried";
    static constexpr const char* kCheer = "cheer";

    void update() override;
    // Whether the fuse has burnt into the one-star phase.
    bool isFuseLow() const;
};

}  // namespace douse
