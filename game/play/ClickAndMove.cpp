/*
 * Lets the pointer drag a tagged object along a fixed segment, or remove it when it is let go
 * without having been dragged far enough. A press picks the object and records its segment, each
 * held frame projects the pointer onto that segment, and letting go off the UI decides between
 * keeping and removing. The three steps share downObj, so a press that hits nothing suitable
 * clears it and the later steps do nothing.
 */
#include "game/play/ClickAndMove.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/EventSystem.h"
#include "game/play/MoveTrail.h"
#include "game/play/PiecePop.h"

namespace douse {

// Projects onto the infinite line first, then uses lengths to tell whether the foot lies between
// the ends. With p1 (0,0), p2 (4,0) and point (5,1), the foot is (5,0) and a + b is 1 + 5 against
// L = 4, so p2 is returned. When p1 equals p2 the division is skipped and the result is p1.
Vec2 ClickAndMove::Point2LinePoint(Vec2 point, Vec2 p1, Vec2 p2) {
    Vec2 dir = p2 - p1;
    float len2 = dir.lengthSquared();
    Vec2 foot = p1;
    if (len2 > 0) foot = p1 + dir * (((point.x - p1.x) * dir.x + (point.y - p1.y) * dir.y) / len2);
    float L = Vec2::distance(p1, p2), a = Vec2::distance(foot, p2), b = Vec2::distance(p1, foot);
    if (std::fabs(L - (a + b)) <= kOnSegmentTolerance) return foot;
    return b <= a ? p1 : p2;
}

void ClickAndMove::update() {
    // With the pointer neither down, held nor going up there is nothing to do, and asking
    // whether it is over the UI would walk the whole UI for nothing.
    if (!Input::getMouseButtonDown(0) && !Input::getMouseButton(0) && !Input::getMouseButtonUp(0)) return;
    bool overUi = EventSystem::isPointerOverGameObject();
    if (Input::getMouseButtonDown(0) && !overUi) {
        press();
    } else if (!Input::getMouseButton(0) || Input::getMouseButtonUp(0) || overUi) {
        if (Input::getMouseButtonUp(0) && !overUi && downObj) release();
    } else if (downObj) {
        drag();
    }
}

void ClickAndMove::press() {
    move = false;
    downObj = Ref<GameObject>();
    Camera* camera = Camera::main();
    if (!camera) return;
    Collider2D* hit = Physics2D::overlapPoint(camera->screenToWorldPoint(Input::mousePosition()));
    if (!hit || !hit->gameObject()->compareTag("clickable_movable")) return;
    GameObject* obj = hit->gameObject();
    downObj = obj->ref();
    downPos = obj->transform().position();
    // Without a trail both ends stay at the press position, so dragging cannot shift the object
    // and letting go removes it.
    start = end = downPos;
    if (auto* trail = obj->getComponent<MoveTrail>()) {
        if (trail->start) start = trail->start->transform().position();
        if (trail->end) end = trail->end->transform().position();
    }
}

void ClickAndMove::release() {
    GameObject* obj = downObj.get();
    if (!move) {
        spawnPiecePop(*obj);
        obj->setActive(false);
        if (!particles.empty()) Templates::instantiate(particles, obj->transform().position(), 0.0f);
        onDismiss.invoke(obj);
    }
    downObj = Ref<GameObject>();
}

void ClickAndMove::drag() {
    Camera* camera = Camera::main();
    if (!camera) return;
    Vec2 pointer = camera->screenToWorldPoint(Input::mousePosition());
    GameObject* obj = downObj.get();
    obj->transform().setPosition(Point2LinePoint(pointer, start, end));
    // Once set, move stays true until the next press, so dragging the object back to where it
    // began does not remove it.
    if (Vec2::distance(downPos, obj->transform().position()) > kDragThreshold) move = true;
}

}  // namespace douse
