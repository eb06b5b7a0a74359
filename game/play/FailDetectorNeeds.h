#pragma once
#include <vector>

#include "engine/scene/Ref.h"
#include "game/play/FailDetector.h"

namespace douse {

class GameObject;

// The general test, and one more: the level is lost as soon as a piece it needs is gone, such
// as a movable block taken away by a drag too short to move it. Every level with movable
// pieces names the ones its solution drags, so that such a loss shows the retry countdown at
// once instead of leaving the player with a level that can no longer be won. (A piece that
// only hides for a while, a TimeDismissAppear, does not belong here.)
class FailDetectorNeeds : public FailDetector {
public:
    std::vector<Ref<GameObject>> needs;

    bool isFail() override;
    // Whether one of the needed pieces is gone (destroyed or switched off).
    bool lacksANeededPiece() const;
};

}  // namespace douse
