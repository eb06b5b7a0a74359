/*
 * Makes and removes a collider's Box2D fixtures as it is enabled, disabled or changed. addFixtures
 * picks the host body, has the subclass's buildShapes create shapes through addShape, registers
 * with the world and then lets the Rigidbody2D redo its mass. removeFixtures takes all that down
 * again, and its Removal argument decides what becomes of the contacts. host_ is the body carrying
 * the fixtures: either the body of attached_ or ownBody_. Fixtures cannot change while the world
 * is locked, so both methods log an error and return then.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Box2DConvert.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

namespace douse {

uint64_t Collider2D::nextId_ = 0;

// Pre-increment makes ids start at 1 and follow construction order; ContactTracker orders and
// finds its pairs by them.
Collider2D::Collider2D() : id_(++nextId_) {}

Collider2D::~Collider2D() {
    // Normally gone in onDisable/onDestroy; this only guards against a world left pointing here.
    removeFixtures(Removal::Silent);
}

// Undoes the body's position and rotation but not its scale, so scale ends up in the shape itself.
// With the body at (2, 0) turned 90 degrees, world point (2, 1) gives (0, 1), then (1, 0) in body
// space.
Vec2 Collider2D::ShapeSpace::toBody(Vec2 local) const {
    return rotateDegrees(transform->transformPoint(local) - bodyPosition, -bodyRotation);
}

// Absolute values, because a mirrored axis has negative scale: (-2, 1) doubles the length.
float Collider2D::ShapeSpace::scaleLength(float length) const {
    Vec2 s = transform->lossyScale();
    return length * std::max(std::fabs(s.x), std::fabs(s.y));
}

void Collider2D::setOffset(Vec2 offset) {
    if (offset_ == offset) return;
    offset_ = offset;
    rebuild();
}

void Collider2D::setIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (!hasFixtures()) return;
    // Notify and not Rebuild: a pair stores its trigger flag when it is created, so one kept
    // across the change would go on sending the old kind of event.
    removeFixtures(Removal::Notify);
    addFixtures();
}

void Collider2D::setMaterial(PhysicsMaterialPtr material) {
    material_ = std::move(material);
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(friction());
        f->SetRestitution(bounciness());
    }
    if (!host_) return;
    // Contacts mix the two surfaces when they begin; refresh the ones already touching.
    for (b2ContactEdge* edge = host_->GetContactList(); edge; edge = edge->next) {
        b2Contact* c = edge->contact;
        // The body's contact list also covers fixtures of other colliders on the same body; those
        // are passed over.
        if (std::find(fixtures_.begin(), fixtures_.end(), c->GetFixtureA()) == fixtures_.end() &&
            std::find(fixtures_.begin(), fixtures_.end(), c->GetFixtureB()) == fixtures_.end())
            continue;
        c->ResetFriction();
        c->ResetRestitution();
    }
}

float Collider2D::friction() const { return material_ ? material_->friction : PhysicsMaterial2D::kDefaultFriction; }
float Collider2D::bounciness() const {
    return material_ ? material_->bounciness : PhysicsMaterial2D::kDefaultBounciness;
}

bool Collider2D::overlapPoint(Vec2 worldPoint) const {
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(toB2(worldPoint))) return true;
    return false;
}

void Collider2D::onEnable() { addFixtures(); }
void Collider2D::onDisable() { removeFixtures(Removal::Notify); }
void Collider2D::onDestroy() { removeFixtures(Removal::Notify); }

// The search ends at the nearest Rigidbody2D even when it has no body yet. The collider is then
// static; it does not attach to one further up.
Rigidbody2D* Collider2D::findRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Rigidbody2D* rb = t->gameObject().getComponent<Rigidbody2D>()) return rb->body() ? rb : nullptr;
    return nullptr;
}

void Collider2D::addShape(const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = friction();
    def.restitution = bounciness();
    def.isSensor = isTrigger_;
    // No density yet: Rigidbody2D::applyMass spreads the body's mass over the solid shapes once
    // they are all made (triggers carry none), after checking Box2D can take them.
    def.density = 0.0f;
    // ContactTracker gets from a fixture back to its collider through this pointer.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixtures_.push_back(host_->CreateFixture(&def));
}

void Collider2D::addConvexPolygon(const std::vector<Vec2>& bodyPoints) {
    // Box2D welds points closer than half its linear slop and cannot take a flat hull.
    std::vector<b2Vec2> pts;
    for (Vec2 p : bodyPoints) {
        b2Vec2 v = douse::toB2(p);
        bool near = std::any_of(pts.begin(), pts.end(), [&](b2Vec2 q) {
            return b2DistanceSquared(q, v) < 0.25f * b2_linearSlop * b2_linearSlop;
        });
        if (!near) pts.push_back(v);
    }
    // Twice the signed area, 2 for a unit square. The sign depends on the winding, which a
    // mirrored scale reverses, so the check takes the absolute value; Set works out the hull order
    // itself.
    float area2 = 0;
    for (size_t i = 0; i < pts.size(); ++i) area2 += b2Cross(pts[i], pts[(i + 1) % pts.size()]);
    if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices || std::fabs(area2) < 2 * b2_linearSlop * b2_linearSlop) {
        Log::warning("collider on \"" + gameObject()->path() + "\": a shape piece is too small or flat, skipped");
        return;
    }
    b2PolygonShape shape;
    shape.Set(pts.data(), static_cast<int32>(pts.size()));
    addShape(shape);
}

void Collider2D::addFixtures() {
    if (hasFixtures() || !PhysicsWorld::exists() || !isActiveAndEnabled() || isDestroying()) return;
    PhysicsWorld& world = PhysicsWorld::instance();
    if (world.isLocked()) {
        Log::error("Collider2D on \"" + gameObject()->path() + "\" enabled during a physics step: ignored");
        return;
    }
    ShapeSpace space;
    space.transform = &transform();
    attached_ = findRigidbody();
    if (attached_) {
        host_ = attached_->body();
        space.bodyPosition = attached_->transform().position();
        space.bodyRotation = attached_->transform().rotation();
    } else {
        lastPosition_ = transform().position();
        lastRotation_ = transform().rotation();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = toB2(lastPosition_);
        def.angle = lastRotation_ * kDegToRad;
        ownBody_ = host_ = world.createBody(def);
        space.bodyPosition = lastPosition_;
        space.bodyRotation = lastRotation_;
    }
    // Shapes come before applyMass, which has to find the new zero-density fixtures to spread the
    // mass over them.
    buildShapes(space);
    shapeSequence_ = world.nextShapeSequence();
    world.addCollider(this);
    if (attached_) {
        attached_->applyMass();
        host_->SetAwake(true);
    }
}

void Collider2D::removeFixtures(Removal how) {
    if (!host_ || !PhysicsWorld::exists()) return;
    PhysicsWorld& world = PhysicsWorld::instance();
    if (world.isLocked()) {
        Log::error("Collider2D on \"" + gameObject()->path() + "\" removed during a physics step");
        return;
    }
    if (attached_) Rigidbody2D::clearDensities(*host_);  // applyMass below sets them again, checked
    for (b2Fixture* f : fixtures_) {
        // Silent: nobody may be told (we are being torn down), so keep Box2D from reporting.
        if (how == Removal::Silent) f->GetUserData().pointer = 0;
        // Destroying a fixture makes Box2D call EndContact for its touching contacts, so the
        // tracker's pairs are updated inside this loop.
        host_->DestroyFixture(f);
    }
    fixtures_.clear();
    if (ownBody_) world.destroyBody(ownBody_);
    Rigidbody2D* was = attached_;
    ownBody_ = host_ = nullptr;
    attached_ = nullptr;
    if (was && was->body()) was->applyMass();
    // A rebuild stops here: forgetCollider would drop the held pairs that the new fixtures are
    // meant to resume.
    if (how == Removal::Rebuild) return;
    world.removeCollider(this);
    world.contacts_->forgetCollider(*this, how == Removal::Notify);
    // Callbacks run last, when this collider's body pointers and fixture list are already cleared.
    if (how == Removal::Notify) world.dispatchEvents();
}

void Collider2D::rebuild() {
    if (!hasFixtures()) return;
    PhysicsWorld& world = PhysicsWorld::instance();
    {
        // While the hold is in place, contacts ended by the removal are parked without an exit. It
        // is scoped to this block so that it is over before dispatchEvents runs game code.
        PhysicsWorld::HoldEnds hold(world, this, nullptr);
        removeFixtures(Removal::Rebuild);
        addFixtures();
    }
    world.dispatchEvents();
}

}  // namespace douse
