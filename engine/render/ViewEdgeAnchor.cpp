/*
 * Shifts its object by the extra view the main camera shows past one edge. start() applies the
 * shift, and lateUpdate() has follow() redo it when the output size differs from the one last
 * recorded.
 */
#include "engine/render/ViewEdgeAnchor.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"

namespace douse {

void ViewEdgeAnchor::start() { follow(); }

void ViewEdgeAnchor::lateUpdate() {
    if (Screen::outputWidth() != followedWidth_ || Screen::outputHeight() != followedHeight_) follow();
}

void ViewEdgeAnchor::follow() {
    followedWidth_ = Screen::outputWidth();
    followedHeight_ = Screen::outputHeight();
    Camera* camera = Camera::main();
    if (!camera) return;
    const Vec2 extra = camera->extraView();
    const bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    const float sign = edge == Edge::Top || edge == Edge::Right ? 1.0f : -1.0f;
    const float wanted = sign * (vertical ? extra.y : extra.x);
    if (std::fabs(wanted - applied_) < 1e-5f) return;
    // Only the difference is added, so moves made by other code survive: when a Top shift goes
    // from 1 to 1.5, y rises by 0.5.
    Vec2 p = transform().position();
    if (vertical) p.y += wanted - applied_;
    else p.x += wanted - applied_;
    transform().setPosition(p);
    applied_ = wanted;
}

}  // namespace douse
