#pragma once
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

namespace douse {

class VideoPlayer;

// Shows a video player's picture over its rect on a canvas (stretched to the rect; size the
// rect to the clip's shape). Draws nothing before the player's first picture, so a canvas can
// put its own backdrop behind. player defaults to a VideoPlayer on the same object.
class VideoImage : public Graphic {
public:
    Ref<VideoPlayer> player;

    void populate(UiDrawContext& ctx) override;

private:
    VideoPlayer* source();
};

}  // namespace douse
