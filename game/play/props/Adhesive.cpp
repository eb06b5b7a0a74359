/*
 * Applies two kinds of glue force to one body. Dynamic neighbours are handled in onTriggerStay2D()
 * with nothing remembered; contacts with anything else are kept in staticForceAnchor, which
 * collision enter fills, collision exit empties and lateUpdate() reads to pull towards each
 * marker. Both pulls need mineRB, which start() looks up.
 */
#include "game/play/props/Adhesive.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace douse {

bool Adhesive::isDynamic(const GameObject& obj) {
    auto* rb = obj.getComponent<Rigidbody2D>();
    // Kinematic bodies and objects with no Rigidbody2D both give false, so the glue anchors to
    // them.
    return rb && rb->bodyType() == RigidbodyType2D::Dynamic;
}

GameObject* Adhesive::anchorOf(const GameObject* obj) const {
    for (const auto& [touched, anchor] : staticForceAnchor)
        if (touched.get() == obj) return anchor.get();
    return nullptr;
}

void Adhesive::start() { mineRB = Ref<Rigidbody2D>(gameObject()->getComponent<Rigidbody2D>()); }

void Adhesive::onTriggerStay2D(Collider2D& other) {
    Rigidbody2D* mine = mineRB.get();
    auto* body = other.gameObject()->getComponent<Rigidbody2D>();
    if (!mine || !body || body == mine || body->bodyType() != RigidbodyType2D::Dynamic) return;
    // A unit vector from the other body to the glue, so the pull is equally strong at any
    // distance: glue at (0, 0) and body at (3, 4) give (-0.6, -0.8). The glue gets the opposite
    // force.
    Vec2 d = (mine->position() - body->position()).normalized();
    body->addForce(d * force);
    mine->addForce(-d * force);
}

void Adhesive::onCollisionEnter2D(const Collision2D& collision) {
    GameObject* other = collision.gameObject;
    if (!other || isDynamic(*other)) return;
    // Without a contact point the marker goes to the glue's own position.
    Vec2 at = collision.contactCount > 0 ? collision.contacts[0].point : transform().position();
    GameObject* anchor = GameObject::create("anchor", &other->transform());
    anchor->transform().setPosition(at);  // a child of the touched piece: it moves with it
    for (auto& entry : staticForceAnchor)
        if (entry.first.get() == other) {
            entry.second = anchor->ref();  // the earlier marker stays where it is
            return;
        }
    staticForceAnchor.emplace_back(other->ref(), anchor->ref());
}

void Adhesive::onCollisionExit2D(const Collision2D& collision) {
    GameObject* other = collision.gameObject;
    auto it = std::find_if(staticForceAnchor.begin(), staticForceAnchor.end(),
                           [&](const auto& entry) { return entry.first.get() == other; });
    if (!other || it == staticForceAnchor.end()) return;
    if (GameObject* anchor = it->second.get()) GameObject::destroy(anchor);
    staticForceAnchor.erase(it);
}

void Adhesive::lateUpdate() {
    if (Time::timeScale() == 0.0f) return;
    pullToAnchors();
}

void Adhesive::pullToAnchors() {
    Rigidbody2D* mine = mineRB.get();
    // At most one stale entry goes per frame; any others go in the frames after.
    int stale = -1;
    for (size_t i = 0; i < staticForceAnchor.size(); ++i) {
        GameObject* touched = staticForceAnchor[i].first.get();
        if (!touched || touched->isDestroying() || !touched->activeInHierarchy() || isDynamic(*touched)) {
            stale = static_cast<int>(i);
            continue;
        }
        GameObject* anchor = staticForceAnchor[i].second.get();
        if (!mine || !anchor) continue;
        Vec2 d = (anchor->transform().position() - mine->position()).normalized();
        // Scaling by mass makes the acceleration independent of it: at 500 N per kg, glue of 2 kg
        // is pulled with 1000 N. Several anchors add up.
        mine->addForce(d * (forceOnStatic * mine->mass()));
    }
    // Erased after the loop so that the indices hold while it runs; of several stale entries, the
    // last in the list goes first.
    if (stale >= 0) staticForceAnchor.erase(staticForceAnchor.begin() + stale);
    // Set again on each pass, after the erase, so the glue can turn freely as soon as the last
    // entry is gone.
    if (mine) mine->setAngularDrag(staticForceAnchor.empty() ? kFreeAngularDrag : kStuckAngularDrag);
}

}  // namespace douse
