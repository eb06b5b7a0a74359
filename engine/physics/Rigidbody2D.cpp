/*
 * Ties a component to a Box2D body: awake creates it disabled, onEnable and onDisable switch it,
 * and onDestroy removes it. Settings live in fields as well as in the body, so values set before
 * the body exists go into its definition. Creating, destroying or switching a body, or changing
 * its type, is refused while the world is locked in a step. Colliders move onto and off the body
 * along with its life, and applyMass spreads the wanted mass over their fixtures. Angles are
 * degrees outside and radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

namespace douse {
namespace {

b2BodyType toBodyType(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // Normally gone in onDestroy; this only keeps the world from pointing at a dead component.
    if (!body_ || !PhysicsWorld::exists()) return;
    PhysicsWorld& world = PhysicsWorld::instance();
    // Loops over a copy, so the loop stays valid whatever the removal does to the world's list.
    for (Collider2D* c : std::vector(world.colliders()))
        if (c->attached_ == this) c->removeFixtures(Collider2D::Removal::Silent);
    world.destroyBody(body_);
    world.removeRigidbody(this);
}

void Rigidbody2D::awake() { createBody(); }

void Rigidbody2D::onEnable() {
    inWorld_ = true;
    updateBodyEnabled();
}

void Rigidbody2D::onDisable() {
    inWorld_ = false;
    updateBodyEnabled();
}

void Rigidbody2D::onDestroy() { destroyBody(); }

void Rigidbody2D::createBody() {
    if (body_) return;
    if (!PhysicsWorld::exists()) {
        Log::warning("Rigidbody2D on \"" + gameObject()->path() + "\" has no PhysicsWorld: it will not move");
        return;
    }
    PhysicsWorld& world = PhysicsWorld::instance();
    if (world.isLocked()) {
        Log::error("Rigidbody2D on \"" + gameObject()->path() + "\" created during a physics step: ignored");
        return;
    }
    b2BodyDef def;
    def.type = toBodyType(type_);
    def.position = douse::toB2(transform().position());
    def.angle = transform().rotation() * kDegToRad;
    def.linearVelocity = douse::toB2(velocity_);
    def.angularVelocity = angularVelocity_ * kDegToRad;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation_;
    def.enabled = false;  // onEnable puts it in the world
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world.createBody(def);
    world.addRigidbody(this);
    rememberPose();
    // Colliders that awoke before us (earlier on the object, or on children) move onto the body.
    ScratchVector<Collider2D*> colliders;
    gameObject()->walk([&](GameObject& go) {
        go.forEachComponent<Collider2D>([&](Collider2D* c) { colliders->push_back(c); });
        return true;
    }, false);
    // A collider moves only if it already has fixtures elsewhere and this is the body it now
    // finds; one that finds another body stays where it is.
    for (Collider2D* c : *colliders)
        if (c->hasFixtures() && c->attached_ != this && c->findRigidbody() == this) c->rebuild();
    // Comes after the rebuilds, because the density depends on the area of all the fixtures on the
    // body.
    applyMass();
}

void Rigidbody2D::destroyBody() {
    if (!body_ || !PhysicsWorld::exists()) return;
    PhysicsWorld& world = PhysicsWorld::instance();
    if (world.isLocked()) {
        Log::error("Rigidbody2D on \"" + gameObject()->path() + "\" destroyed during a physics step");
        return;
    }
    // Our colliders leave the body first; the ones that stay go to a parent body or become static.
    ScratchVector<Collider2D*> moving;
    {
        ScratchVector<Collider2D*> all;
        all->assign(world.colliders().begin(), world.colliders().end());
        for (Collider2D* c : *all)
            if (c->attached_ == this) {
                moving->push_back(c);
                // The fixtures go before the Box2D body does, since destroying a b2Body destroys
                // the fixtures still on it.
                c->removeFixtures(Collider2D::Removal::Rebuild);
            }
    }
    b2Body* body = body_;
    // Cleared before the colliders are placed again, so this component already counts as having no
    // body, and a second call returns at once.
    body_ = nullptr;
    world.destroyBody(body);
    world.removeRigidbody(this);
    for (Collider2D* c : *moving) {
        // Each collider leaves the world's list first. An active one then adds its fixtures again;
        // one that is inactive or being destroyed is dropped from the contact tracker instead.
        world.removeCollider(c);
        if (!c->isDestroying() && c->isActiveAndEnabled()) c->addFixtures();
        else world.contacts_->forgetCollider(*c, true);
    }
    // Events wait until every collider has its new place, so callbacks do not see a half-moved
    // set.
    world.dispatchEvents();
}

void Rigidbody2D::updateBodyEnabled() {
    if (!body_) return;
    // Both switches must be on. A body with simulated_ false stays out when the component is
    // enabled, and setSimulated(true) on a disabled component only takes effect at onEnable.
    bool enabled = inWorld_ && simulated_;
    if (body_->IsEnabled() == enabled) return;
    if (PhysicsWorld::instance().isLocked()) {
        Log::error("Rigidbody2D on \"" + gameObject()->path() + "\" switched during a physics step: ignored");
        return;
    }
    if (enabled) {
        // Game code may have moved the object while the body was out of the world.
        body_->SetTransform(douse::toB2(transform().position()), transform().rotation() * kDegToRad);
        rememberPose();
    }
    body_->SetEnabled(enabled);
    PhysicsWorld::instance().dispatchEvents();
}

// Records the pose that transform and body share. It follows the places here that set the body
// from the transform, or set both.
void Rigidbody2D::rememberPose() {
    lastPosition_ = transform().position();
    lastRotation_ = transform().rotation();
}

namespace {

// The mass data Box2D's ResetMassData sums from the fixtures, in its order of operations.
b2MassData summedMassData(const b2Body& body) {
    b2MassData total{};
    b2Vec2 center = b2Vec2_zero;
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        // Fixtures without density, such as the sensors applyMass sets to 0, add neither mass nor
        // centre.
        if (f->GetDensity() == 0.0f) continue;
        b2MassData md;
        f->GetMassData(&md);
        total.mass += md.mass;
        center += md.mass * md.center;
        total.I += md.I;
    }
    // The centre is the average weighted by mass: 1 kg at x = 0 and 3 kg at x = 4 sum to 12, and
    // 12 / 4 gives 3. Without mass it stays at the origin.
    if (total.mass > 0.0f) center *= 1.0f / total.mass;
    total.center = center;
    return total;
}

}  // namespace

// Box2D takes the inertia about the origin minus mass times the centre's distance squared and
// asserts the rest is positive; a rest lost in rounding (or a sliver of the whole) is no inertia.
bool Rigidbody2D::rotationalInertiaSurvives(const b2Body& body) {
    if (body.IsFixedRotation()) return true;
    const b2MassData md = summedMassData(body);
    // With no inertia to begin with, there is none to lose.
    if (!(md.I > 0.0f)) return true;
    // Moves the inertia from the body's origin to the centre of mass. For 1 kg at a distance of
    // 1000 the second term is 1e6, where floats lie 0.0625 apart: an own inertia of 0.01 vanishes
    // in the sum, the rest is 0 and the test fails.
    const float rest = md.I - md.mass * b2Dot(md.center, md.center);
    return rest > md.I * 1e-6f;
}

// SetDensity leaves the body's mass data as it is until something recomputes it, so the mass does
// not change here.
void Rigidbody2D::clearDensities(b2Body& body) {
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) f->SetDensity(0.0f);
}

b2MassData Rigidbody2D::massDataWithoutRotation(const b2Body& body) {
    b2MassData md = summedMassData(body);
    md.I = 0.0f;
    return md;
}

// Makes the body weigh mass_ whatever its shapes are. It must run again after any change to
// fixtures, type, mass or fixed rotation, because each of these affects the mass data.
void Rigidbody2D::applyMass() {
    if (!body_) return;
    if (body_->GetType() != b2_dynamicBody) {
        // Box2D gives static and kinematic bodies no mass, so mass_ only waits for a change back
        // to dynamic.
        body_->ResetMassData();
        return;
    }
    float area = 0.0f;  // the mass the fixtures would have at density 1
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        b2MassData md;
        f->GetShape()->ComputeMass(&md, 1.0f);
        area += md.mass;
    }
    if (area > 0.0f) {
        // One density for all solid fixtures shares the mass by area: mass 2 over areas 1 and 3
        // gives 0.5, so 0.5 kg and 1.5 kg. Sensors take no share.
        float density = mass_ / area;
        for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) f->SetDensity(f->IsSensor() ? 0.0f : density);
        if (rotationalInertiaSurvives(*body_)) {
            body_->ResetMassData();
            return;
        }
        // Tiny shapes far from the body's origin: their inertia is lost in rounding, and Box2D
        // would abort. The body keeps its mass and centre but does not turn; its densities stay
        // at 0 so that Box2D's own recomputations find nothing to assert on.
        Log::warning("Rigidbody2D on \"" + gameObject()->path() +
                     "\": its colliders are too small for their distance from the object; it will not rotate");
        // Read while the densities are still set: after clearDensities the sum would be zero.
        // SetMassData comes last and puts the saved mass and centre on the body.
        b2MassData md = massDataWithoutRotation(*body_);
        clearDensities(*body_);
        body_->SetMassData(&md);
    } else {
        // No solid shape: a point mass that does not turn.
        b2MassData md;
        md.mass = mass_;
        md.center.SetZero();
        md.I = 0.0f;
        body_->SetMassData(&md);
    }
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    if (type_ == type) return;
    type_ = type;
    if (!body_) return;
    PhysicsWorld& world = PhysicsWorld::instance();
    if (world.isLocked()) {
        Log::error("Rigidbody2D body type changed during a physics step: ignored");
        return;
    }
    {
        // Touching bodies must be awake for Box2D to find the contacts again after the change.
        for (b2ContactEdge* edge = body_->GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
        // The hold lasts to the end of this block, so it is released before dispatchEvents
        // delivers what remains.
        PhysicsWorld::HoldEnds hold(world, nullptr, body_);
        clearDensities(*body_);  // applyMass sets them again, checked
        // SetType recomputes the mass data itself, before applyMass can check it; with the
        // densities at 0 it finds no inertia to assert on.
        body_->SetType(toBodyType(type));
        applyMass();
    }
    world.dispatchEvents();
}

void Rigidbody2D::setIsKinematic(bool kinematic) {
    setBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::setSimulated(bool simulated) {
    simulated_ = simulated;
    updateBodyEnabled();
}

// Once there is a body its velocity is the true one, changed by forces and collisions. velocity_
// keeps the value last set, which is what createBody starts a body with.
Vec2 Rigidbody2D::velocity() const { return body_ ? fromB2(body_->GetLinearVelocity()) : velocity_; }
void Rigidbody2D::setVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (body_) body_->SetLinearVelocity(douse::toB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}
void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::setMass(float kg) {
    // Written as a negation so that NaN, which fails every comparison, is replaced by the minimum
    // too.
    if (!(kg >= kMinMass)) {
        Log::warning("Rigidbody2D mass " + std::to_string(kg) + " is too small: using " + std::to_string(kMinMass));
        kg = kMinMass;
    }
    mass_ = kg;
    applyMass();
}

float Rigidbody2D::inertia() const { return body_ ? body_->GetInertia() : 0.0f; }

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::setDrag(float drag) {
    // Negative drag would speed the body up, so it becomes 0.
    drag_ = std::max(0.0f, drag);
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::setAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!body_) return;
    clearDensities(*body_);  // freeing the rotation recomputes the inertia: applyMass does it, checked
    body_->SetFixedRotation(freeze);
    applyMass();
}

// An impulse changes the velocity at once: 4 on a body of mass 2 adds 2 m/s. A force acts over the
// next step. Both wake the body, and without a body both are dropped.
void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(douse::toB2(force), true);
    else body_->ApplyForceToCenter(douse::toB2(force), true);
}

// A push that does not pass through the centre of mass also turns the body.
void Rigidbody2D::addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulse(douse::toB2(force), douse::toB2(worldPoint), true);
    else body_->ApplyForce(douse::toB2(force), douse::toB2(worldPoint), true);
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse) body_->ApplyAngularImpulse(torque, true);
    else body_->ApplyTorque(torque, true);
}

// With a body this is the body's pose, which can differ from the transform until one is copied to
// the other.
Vec2 Rigidbody2D::position() const { return body_ ? fromB2(body_->GetPosition()) : transform().position(); }
float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRadToDeg : transform().rotation(); }

// Sets transform and body together and records the pose, so the two agree right away and not only
// at the next step. The body keeps its own angle.
void Rigidbody2D::setPosition(Vec2 position) {
    transform().setPosition(position);
    if (body_) {
        body_->SetTransform(douse::toB2(position), body_->GetAngle());
        // SetTransform does not wake a sleeping body, which could otherwise stay hanging at its
        // new place.
        body_->SetAwake(true);
    }
    rememberPose();
}

void Rigidbody2D::setRotation(float degrees) {
    transform().setRotation(degrees);
    if (body_) {
        body_->SetTransform(body_->GetPosition(), degrees * kDegToRad);
        body_->SetAwake(true);
    }
    rememberPose();
}

Vec2 Rigidbody2D::worldCenterOfMass() const { return body_ ? fromB2(body_->GetWorldCenter()) : transform().position(); }

// Adds the spin to the linear velocity, so points away from the centre of a turning body move
// differently. Without a body the answer is zero.
Vec2 Rigidbody2D::pointVelocity(Vec2 worldPoint) const {
    return body_ ? fromB2(body_->GetLinearVelocityFromWorldPoint(douse::toB2(worldPoint))) : Vec2{};
}

// Box2D clears the velocities and pending forces of a body put to sleep, so wakeUp does not bring
// the old motion back.
void Rigidbody2D::sleep() {
    if (body_) body_->SetAwake(false);
}
void Rigidbody2D::wakeUp() {
    if (body_) body_->SetAwake(true);
}
bool Rigidbody2D::isAwake() const { return body_ && body_->IsAwake(); }

}  // namespace douse
