/*
 * The needed pieces are checked first, so their loss counts even while tappable pieces remain; an
 * empty list leaves just the general test.
 */
#include "game/play/FailDetectorNeeds.h"

#include "engine/scene/GameObject.h"

namespace douse {

bool FailDetectorNeeds::lacksANeededPiece() const {
    for (const Ref<GameObject>& piece : needs)
        if (!piece || !piece->activeInHierarchy()) return true;
    return false;
}

bool FailDetectorNeeds::isFail() { return lacksANeededPiece() || FailDetector::isFail(); }

}  // namespace douse
