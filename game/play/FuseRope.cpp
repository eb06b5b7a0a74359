/*
 * On each late update, sets the cord's width to the distance from its rect's left edge to the
 * spark's centre, keeping its height; a spark left of that edge gives width zero.
 */
#include "game/play/FuseRope.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace douse {

void FuseRope::lateUpdate() {
    auto* rope = gameObject()->getComponent<RectTransform>();
    RectTransform* end = spark.get();
    Vec2 local;
    if (!rope || !end || !rope->screenToLocal(end->screenCenter(), local)) return;
    UiRect r = rope->rect();
    rope->setSize({std::max(0.0f, local.x - r.x), r.height});
}

}  // namespace douse
