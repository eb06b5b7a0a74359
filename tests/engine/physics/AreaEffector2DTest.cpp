/*
 * Drives an area effector and a spring joint through whole frames at 60 Hz and checks the
 * resulting motion against closed-form physics. Each effector test turns gravity off, builds a
 * trigger box, drops balls into it and reads their velocity after a known time. The spring test
 * stands apart, with its own runtime and world instead of the fixture's.
 */
#include <gtest/gtest.h>

#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace douse::test {
namespace {

class AreaEffector2DTest : public PhysicsTest {
protected:
    // Builds a box without a body, so the area stays where it is put. The rotation is in degrees
    // and turns the push along with the box. The collider is made a trigger so that bodies pass
    // through it instead of bouncing off.
    AreaEffector2D* field(Vec2 at, Vec2 size, float rotation = 0) {
        GameObject* area = box("area", at, size);
        area->transform().setRotation(rotation);
        area->getComponent<BoxCollider2D>()->setIsTrigger(true);
        return area->addComponent<AreaEffector2D>();
    }
};

// F = m a: 10 N on a 2 kg body for one second inside the area gives 5 m/s; nothing outside it.
TEST_F(AreaEffector2DTest, PushesDynamicBodiesInsideAlongItsAngleEachStep) {
    physics.setGravity({0, 0});
    AreaEffector2D* fan = field({0, 0}, {20, 2});
    fan->forceMagnitude = 10;
    GameObject* inside = ball("inside", {-5, 0});
    inside->getComponent<Rigidbody2D>()->setMass(2);
    GameObject* outside = ball("outside", {0, 5});
    // Lies within the area, whose top edge is at y = 1, so only its kinematic type keeps it from
    // being pushed and out of bodiesInside().
    GameObject* fixed = box("fixed", {0, 0.5f}, {0.2f, 0.2f}, true);
    fixed->getComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    frames(1);  // the enter arrives after the first step
    frames(60);
    // The ball covers about 2.5 m in that second, from x = -5 to -2.5, so it is still inside the
    // area, which ends at x = 10.
    EXPECT_NEAR(inside->getComponent<Rigidbody2D>()->velocity().x, 5.0f, 0.1f);
    EXPECT_EQ(outside->getComponent<Rigidbody2D>()->velocity(), Vec2{});
    EXPECT_EQ(fixed->getComponent<Rigidbody2D>()->velocity(), Vec2{});
    EXPECT_EQ(fan->bodiesInside(), std::vector<Rigidbody2D*>{inside->getComponent<Rigidbody2D>()});
}

TEST_F(AreaEffector2DTest, AngleTurnsWithTheObjectUnlessGlobalAndDragSlowsBodies) {
    physics.setGravity({0, 0});
    AreaEffector2D* fan = field({0, 0}, {4, 4}, 90);
    fan->forceMagnitude = 1;
    EXPECT_NEAR(fan->forceDirection().x, 0.0f, 1e-6f);
    EXPECT_NEAR(fan->forceDirection().y, 1.0f, 1e-6f);
    fan->useGlobalAngle = true;
    fan->forceAngle = 180;
    EXPECT_NEAR(fan->forceDirection().x, -1.0f, 1e-6f);

    // With no push left, drag alone changes the speed.
    fan->forceMagnitude = 0;
    fan->drag = 2;
    GameObject* b = ball("b", {0, 0});
    b->getComponent<Rigidbody2D>()->setVelocity({1, 0});
    // One frame for the enter, then 30 with drag: exp(-2 * 0.5) = 0.37 of the starting 1 m/s.
    frames(31);
    // dv/dt = -2 v: about e^-1 after half a second.
    EXPECT_NEAR(b->getComponent<Rigidbody2D>()->velocity().x, std::exp(-1.0f), 0.03f);
}

TEST_F(AreaEffector2DTest, BodyWithTwoCollidersIsPushedOnceAndLeavesWhenTheAreaGoesOff) {
    physics.setGravity({0, 0});
    AreaEffector2D* fan = field({0, 0}, {10, 10});
    fan->forceMagnitude = 6;
    GameObject* b = ball("b", {0, 0});
    // The child has no body of its own, so its collider belongs to the ball's body and the area
    // meets that body twice. A push per collider would end near 12 m/s instead of 6.
    GameObject* second = GameObject::create("second", &b->transform());
    second->addComponent<CircleCollider2D>()->setRadius(0.2f);
    frames(1);
    frames(60);
    EXPECT_NEAR(b->getComponent<Rigidbody2D>()->velocity().x, 6.0f, 0.15f);  // 1 kg, once per step
    // The list must empty at once, without waiting for a step. A push that went on would add 3 m/s
    // over the next 30 frames.
    fan->gameObject()->setActive(false);
    EXPECT_TRUE(fan->bodiesInside().empty());
    frames(30);
    EXPECT_NEAR(b->getComponent<Rigidbody2D>()->velocity().x, 6.0f, 0.15f);
}

// A spring between a fixed body and one held kinematic: no NaN while both are massless, and
// the spring pushes once the held body turns dynamic.
TEST(SpringJointMassTest, SpringBetweenMasslessBodiesStaysSaneAndWorksOnceOneIsDynamic) {
    Runtime runtime;
    PhysicsWorld physics;
    physics.setGravity({0, 0});
    GameObject* base = GameObject::create("base");
    base->addComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Static);
    base->addComponent<BoxCollider2D>()->setSize({1, 0.2f});
    GameObject* pad = GameObject::create("pad");
    pad->transform().setPosition({0, 0.5f});
    auto* rb = pad->addComponent<Rigidbody2D>();
    rb->setBodyType(RigidbodyType2D::Kinematic);
    pad->addComponent<BoxCollider2D>()->setSize({1, 0.2f});
    auto* spring = pad->addComponent<SpringJoint2D>();
    spring->setConnectedBody(base->getComponent<Rigidbody2D>());
    spring->setAutoConfigureConnectedAnchor(false);
    // Keeps the 1.5 m set below from being replaced by the 0.5 m that separates the bodies at the
    // start.
    spring->setAutoConfigureDistance(false);
    spring->setDistance(1.5f);
    spring->setFrequency(3);
    for (int i = 0; i < 30; ++i) runtime.frame(1.0 / 60);
    EXPECT_FLOAT_EQ(pad->transform().position().y, 0.5f);
    // The spring is now 1 m shorter than its rest length, so it drives the pad up, away from the
    // static base.
    rb->setBodyType(RigidbodyType2D::Dynamic);
    for (int i = 0; i < 10; ++i) runtime.frame(1.0 / 60);
    EXPECT_GT(pad->transform().position().y, 1.0f);
}

}  // namespace
}  // namespace douse::test
