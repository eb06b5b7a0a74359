#pragma once
#include <string>

#include "game/ui/ButtonBase.h"

namespace douse {

// Plays a rewarded video for the feature tagged VideoFrom. Without a ready video the player
// is told why: the video-loading dialog online, the no-internet dialog offline.
class ButtonVideo : public ButtonBase {
public:
    std::string VideoFrom;

    void OnClick() override;
};

}  // namespace douse
