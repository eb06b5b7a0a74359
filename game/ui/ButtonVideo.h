#pragma once
#include <string>

#include "game/ui/ButtonBase.h"

namespace douse {

// Plays the rewarded video for the feature tagged `tag`. Without a ready video the player is
// told why, over the current dialog: the video-loading dialog online, no-internet offline.
void showRewardVideoOrTellWhy(const std::string& tag);

// Plays a rewarded video for the feature tagged VideoFrom. Without a ready video the player
// is told why: the video-loading dialog online, the no-internet dialog offline.
class ButtonVideo : public ButtonBase {
public:
    std::string VideoFrom;

    void OnClick() override;
};

}  // namespace douse
