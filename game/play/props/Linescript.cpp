/*
 * Keeps a two-point line stretched between two objects by rewriting both points each frame.
 */
#include "game/play/props/Linescript.h"

#include "engine/fx/LineRenderer.h"
#include "engine/scene/GameObject.h"

namespace douse {

void Linescript::start() {
    linerend = gameObject()->getComponent<LineRenderer>();
    if (linerend && linerend->positionCount() < 2) linerend->setPositionCount(2);
}

void Linescript::update() {
    GameObject* far = ConnectedObj.get();
    if (!linerend || !far) return;
    Vec2 from = transform().position(), to = far->transform().position();
    // A line in local space needs both ends converted; its own end then becomes the local origin.
    if (!linerend->useWorldSpace) {
        from = transform().inverseTransformPoint(from);
        to = transform().inverseTransformPoint(to);
    }
    linerend->setPosition(0, from);
    linerend->setPosition(1, to);
}

}  // namespace douse
