/*
 * Drives Rigidbody2D through changes made while the world runs: body type, transform, mass,
 * colliders and activity. The tests alternate between setting something, running frames of 1/60 s
 * and reading the result, often from the Box2D body as well as from the component. Some effects
 * show at once, such as mass and impulses, while others need a step, such as moved transforms and
 * ended contacts; the places of the frames calls matter for that reason.
 */
#include <box2d/box2d.h>

#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace douse;
using namespace douse::test;

namespace {

class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, BodyTypeCanChangeAtRunTime) {
    GameObject* go = box("crate", {0, 5}, {1, 1}, true);
    auto* rb = go->getComponent<Rigidbody2D>();
    rb->setBodyType(RigidbodyType2D::Kinematic);
    // One unit per second for 60 frames, which is one second, gives x = 1.
    rb->setVelocity({1, 0});
    frames(60);
    // Kinematic: moves by its velocity, no gravity.
    EXPECT_NEAR(go->transform().position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(go->transform().position().y, 5.0f, 1e-5f);

    rb->setBodyType(RigidbodyType2D::Dynamic);
    frames(30);
    EXPECT_LT(go->transform().position().y, 4.0f);
    EXPECT_FLOAT_EQ(rb->mass(), 1.0f);
    // Box2D gives a kinematic body no mass, so the mass that was set has to be applied again on
    // the way back to dynamic.
    EXPECT_NEAR(rb->body()->GetMass(), 1.0f, 1e-5f);

    rb->setBodyType(RigidbodyType2D::Static);
    // Read after the change of type, so any movement in the next 30 frames would show.
    Vec2 stopped = go->transform().position();
    frames(30);
    EXPECT_EQ(go->transform().position(), stopped);
    EXPECT_EQ(rb->velocity(), Vec2{});
    EXPECT_TRUE(rb->isKinematic() == false);
    // Works from Static as well: the type becomes Kinematic, not only a flag on the old type.
    rb->setIsKinematic(true);
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
}

TEST_F(RigidbodyTest, RetypingABodyKeepsContactsThatStillTouch) {
    // The boxes are stacked edge to edge: ground ends at y = 0.5, lower at 1.5, and upper begins
    // there. Lower thus has two contacts from the start.
    box("ground", {0, 0}, {10, 1});
    GameObject* lower = box("lower", {0, 1}, {1, 1}, true);
    GameObject* upper = box("upper", {0, 2}, {1, 1}, true);
    auto* onLower = record(lower);
    frames(60);
    ASSERT_EQ(onLower->count("collisionEnter"), 2);  // ground and upper
    // Static lower still touches the dynamic upper, but two static things never touch.
    lower->getComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Static);
    // The change itself reports nothing; the exit comes with the frames that follow.
    EXPECT_EQ(onLower->count("collisionExit"), 0);
    frames(3);
    ASSERT_EQ(onLower->count("collisionExit"), 1);
    EXPECT_EQ(onLower->entries.back().other, "ground");
    // Still 2: the contact with upper was neither ended nor begun a second time.
    EXPECT_EQ(onLower->count("collisionEnter"), 2);
    (void)upper;
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsTheBody) {
    GameObject* go = ball("ball", {0, 10});
    auto* rb = go->getComponent<Rigidbody2D>();
    frames(10);
    float speed = rb->velocity().y;
    ASSERT_LT(speed, 0.0f);
    go->transform().setPosition({5, 20});
    // The step takes over the new transform and then moves the body on, so x is exact while y has
    // room for one step of falling.
    frames(1);
    EXPECT_FLOAT_EQ(rb->position().x, 5.0f);
    EXPECT_NEAR(rb->position().y, 20.0f, 0.1f);
    EXPECT_LT(rb->velocity().y, speed);  // it keeps falling from there

    // A static collider without a body follows its transform too.
    GameObject* wall = box("wall", {0, 0}, {1, 1});
    wall->transform().setPosition({-10, 0});
    EXPECT_EQ(Physics2D::overlapPoint({-10, 0}), nullptr);  // not before the next step
    frames(1);
    EXPECT_EQ(Physics2D::overlapPoint({-10, 0}), wall->getComponent<Collider2D>());
    // The old place is free: the shape moved and left no copy behind.
    EXPECT_EQ(Physics2D::overlapPoint({0, 0}), nullptr);
}

TEST_F(RigidbodyTest, MassStaysWhatWasSetWhateverTheColliders) {
    GameObject* go = box("crate", {0, 0}, {2, 1}, true);
    auto* rb = go->getComponent<Rigidbody2D>();
    rb->setGravityScale(0);
    EXPECT_NEAR(rb->body()->GetMass(), 1.0f, 1e-5f);  // the default
    rb->setMass(3);
    EXPECT_NEAR(rb->body()->GetMass(), 3.0f, 1e-5f);
    float inertia = rb->inertia();
    // The area grows from 2 to 16, yet the mass stays 3. Only its spread changes: a box has m(w² +
    // h²) / 12, so the inertia goes from 1.25 to 8.
    go->getComponent<BoxCollider2D>()->setSize({4, 4});
    EXPECT_NEAR(rb->body()->GetMass(), 3.0f, 1e-5f);
    EXPECT_GT(rb->inertia(), inertia);
    auto* sensor = go->addComponent<CircleCollider2D>();
    sensor->setIsTrigger(true);
    // Far to one side, so that any mass in it would pull the centre away from x = 0.
    sensor->setOffset({5, 0});
    EXPECT_NEAR(rb->body()->GetMass(), 3.0f, 1e-5f);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 0.0f, 1e-5f);  // triggers carry no mass

    rb->addForce({6, 0}, ForceMode2D::Impulse);
    // Read without a frame in between: an impulse changes the velocity at once.
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-5f);  // 6 N*s / 3 kg
    rb->setMass(-1);  // bad input: clamped, not a crash
    EXPECT_FLOAT_EQ(rb->mass(), Rigidbody2D::kMinMass);
}

TEST_F(RigidbodyTest, AngularVelocityIsInDegreesPerSecond) {
    GameObject* go = box("wheel", {0, 0}, {1, 1}, true);
    auto* rb = go->getComponent<Rigidbody2D>();
    rb->setGravityScale(0);
    // Without this the spin would slow down and the wheel would fall short of 90 degrees after one
    // second.
    rb->setAngularDrag(0);
    rb->setAngularVelocity(90);
    EXPECT_NEAR(rb->body()->GetAngularVelocity(), kPi / 2, 1e-6f);
    frames(60);
    EXPECT_NEAR(go->transform().rotation(), 90.0f, 0.01f);
    EXPECT_NEAR(rb->angularVelocity(), 90.0f, 1e-3f);
    // Ten more frames at 90 degrees per second would have added 15 degrees.
    rb->setFreezeRotation(true);
    frames(10);
    EXPECT_NEAR(go->transform().rotation(), 90.0f, 0.01f);
}

TEST_F(RigidbodyTest, CollidersJoinABodyAddedLaterAndLeaveWhenItGoes) {
    GameObject* go = GameObject::create("late");
    go->transform().setPosition({0, 5});
    auto* shape = go->addComponent<BoxCollider2D>();
    EXPECT_EQ(shape->attachedRigidbody(), nullptr);
    auto* rb = go->addComponent<Rigidbody2D>();
    EXPECT_EQ(shape->attachedRigidbody(), rb);
    // The collider made first moves onto the body of the component that came later, so both orders
    // of adding end in one shared body.
    EXPECT_EQ(shape->body(), rb->body());
    frames(30);
    float y = go->transform().position().y;
    EXPECT_LT(y, 5.0f);
    GameObject::destroy(rb);
    frames(1);
    EXPECT_EQ(shape->attachedRigidbody(), nullptr);
    ASSERT_TRUE(shape->hasFixtures());  // static now, where it stopped
    frames(30);
    // y was read before the frame that removed the body, so 0.2 leaves room for that last step of
    // falling; 30 more frames of it would go far beyond.
    EXPECT_NEAR(go->transform().position().y, y, 0.2f);
    EXPECT_EQ(Physics2D::overlapPoint(go->transform().position()), shape);
}

TEST_F(RigidbodyTest, InactiveObjectLeavesTheWorldAndComesBackWhereItWasPut) {
    GameObject* go = ball("ball", {0, 5});
    auto* rb = go->getComponent<Rigidbody2D>();
    frames(5);
    go->setActive(false);
    // The body is kept and only disabled, so rb->body() can still be used while the object is
    // inactive.
    EXPECT_FALSE(rb->body()->IsEnabled());
    go->transform().setPosition({3, 3});
    frames(5);
    // The disabled body does not write its old position over the new one.
    EXPECT_EQ(go->transform().position(), (Vec2{3, 3}));
    go->setActive(true);
    frames(1);
    EXPECT_FLOAT_EQ(rb->position().x, 3.0f);
    EXPECT_NEAR(rb->position().y, 3.0f, 0.1f);
    rb->setSimulated(false);
    EXPECT_FALSE(rb->body()->IsEnabled());
}

}  // namespace

namespace {

// Rotational inertia about the body's centre of mass.
float centralInertia(const b2Body& body) {
    // Box2D gives the inertia about the body's origin, so the share due to the centre's distance
    // from it, m * d², is taken off.
    return body.GetInertia() - body.GetMass() * b2Dot(body.GetLocalCenter(), body.GetLocalCenter());
}

// A tiny shape far from its body's origin: Box2D's inertia about the centre is lost in rounding
// and it would abort the game on every recomputation of the mass. The body keeps its mass, has
// no inertia to turn with, and survives everything that recomputes it.
TEST_F(RigidbodyTest, ABodyWhoseInertiaIsLostInRoundingHasNoneInsteadOfAborting) {
    test::LogCapture log;
    GameObject* go = GameObject::create("far");
    auto* rb = go->addComponent<Rigidbody2D>();
    auto* far = go->addComponent<BoxCollider2D>();
    far->setSize({0.01f, 0.01f});
    // 1 kg at 9000 has an inertia of 81,000,000 about the origin, where floats are 8 apart. The
    // box's own share, about 0.000017, vanishes in that.
    far->setOffset({9000, 0});
    EXPECT_TRUE(log.has(LogLevel::Warning, "will not rotate"));
    EXPECT_NEAR(rb->body()->GetMass(), 1.0f, 1e-5f);
    EXPECT_EQ(centralInertia(*rb->body()), 0.0f);
    frames(10);
    // Each of these four calls changes whether or how the body may turn, with the tiny shape still
    // its only one.
    rb->setFreezeRotation(true);
    rb->setFreezeRotation(false);
    rb->setBodyType(RigidbodyType2D::Kinematic);
    rb->setBodyType(RigidbodyType2D::Dynamic);
    auto* near = go->addComponent<BoxCollider2D>();  // a normal shape at the origin: it turns again
    near->setSize({1, 1});
    EXPECT_GT(centralInertia(*rb->body()), 0.0f);
    // Leaves the far shape alone again, so the loss of inertia has to be handled on the way back
    // too.
    near->setEnabled(false);
    EXPECT_EQ(centralInertia(*rb->body()), 0.0f);
    frames(10);
    EXPECT_NEAR(rb->body()->GetMass(), 1.0f, 1e-5f);
}

}  // namespace
