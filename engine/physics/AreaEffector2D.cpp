#include "engine/physics/AreaEffector2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace douse {

Vec2 AreaEffector2D::forceDirection() const {
    float angle = useGlobalAngle ? forceAngle : forceAngle + transform().rotation();
    return rotateDegrees({1.0f, 0.0f}, angle);
}

std::vector<Rigidbody2D*> AreaEffector2D::bodiesInside() const {
    std::vector<Rigidbody2D*> bodies;
    for (const auto& ref : inside_) {
        Collider2D* c = ref.get();
        Rigidbody2D* rb = c ? c->attachedRigidbody() : nullptr;
        if (!rb || rb->bodyType() != RigidbodyType2D::Dynamic) continue;
        if (std::find(bodies.begin(), bodies.end(), rb) == bodies.end()) bodies.push_back(rb);
    }
    return bodies;
}

void AreaEffector2D::wakeBodiesInArea() {
    if (!PhysicsWorld::exists()) return;
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* fixture) override {
            b2Body* body = fixture->GetBody();
            if (body->GetType() == b2_dynamicBody) body->SetAwake(true);
            return true;
        }
    } waker;
    for (Collider2D* c : gameObject()->getComponents<Collider2D>()) {
        if (!c->isTrigger()) continue;
        for (b2Fixture* f : c->fixtures())
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child)
                PhysicsWorld::instance().box2d().QueryAABB(&waker, f->GetAABB(child));
    }
}

void AreaEffector2D::fixedUpdate() {
    if (wakePending_) {
        wakePending_ = false;
        wakeBodiesInArea();
    }
    std::erase_if(inside_, [](const Ref<Collider2D>& c) { return !c.get(); });
    Vec2 push = forceDirection() * forceMagnitude;
    for (Rigidbody2D* rb : bodiesInside()) {
        Vec2 force = push;
        if (drag != 0.0f) force -= rb->velocity() * (drag * rb->mass());
        rb->addForce(force);
        // Angular velocity is in degrees per second; torque wants radians.
        if (angularDrag != 0.0f) rb->addTorque(-rb->angularVelocity() * kDegToRad * angularDrag * rb->inertia());
    }
}

void AreaEffector2D::onDisable() {
    // An inactive object's colliders leave the world, and their exits do not reach us. A
    // component merely disabled keeps its contacts, so it keeps the list for when it is back.
    if (!gameObject()->activeInHierarchy()) inside_.clear();
}

void AreaEffector2D::onTriggerEnter2D(Collider2D& other) {
    // Two triggers never touch, so a trigger here met a solid collider of ours: not the field.
    if (other.isTrigger()) return;
    for (const auto& c : inside_)
        if (c.get() == &other) return;
    inside_.emplace_back(&other);
}

void AreaEffector2D::onTriggerExit2D(Collider2D& other) {
    std::erase_if(inside_, [&](const Ref<Collider2D>& c) { return c.get() == &other || !c.get(); });
}

}  // namespace douse
