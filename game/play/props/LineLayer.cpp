/*
 * Copies the configured sorting order onto the object's LineRenderer once at start; without one,
 * nothing happens.
 */
#include "game/play/props/LineLayer.h"

#include "engine/fx/LineRenderer.h"
#include "engine/scene/GameObject.h"

namespace douse {

void LineLayer::start() {
    if (auto* line = gameObject()->getComponent<LineRenderer>()) line->sortingOrder = sortingOrder;
}

}  // namespace douse
