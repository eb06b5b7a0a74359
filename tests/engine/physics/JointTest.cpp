/*
 * Checks hinges and springs against hand-worked statics: the load that breaks a pin, the angle a
 * motor reaches, the sag of a hanging weight. Joints are made in a physics step and not when the
 * component is added, so the tests run frames before they look at joint(). Most of them hang a
 * weight from the world origin, which makes its expected height easy to state.
 */
#include <box2d/box2d.h>

#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace douse;
using namespace douse::test;

namespace {

class JointTest : public PhysicsTest {
protected:
    // A 2 kg weight hanging 1 m below a pin in the world at (0, 0).
    GameObject* hangingWeight(HingeJoint2D*& hinge) {
        GameObject* w = box("weight", {0, -1}, {0.5f, 0.5f}, true);
        w->getComponent<Rigidbody2D>()->setMass(kMass);
        hinge = w->addComponent<HingeJoint2D>();
        // The anchor is in the weight's own space: 1 m above its centre at y = -1 is the world
        // origin.
        hinge->setAnchor({0, 1});
        return w;
    }
    static constexpr float kMass = 2.0f;
    static constexpr float kWeight = kMass * 9.81f;  // N
};

// The break force is given as a multiple of the weight's 19.62 N: 0.95 gives 18.64 N, which the
// hanging load exceeds, and 1.05 gives 20.60 N, which holds.
struct BreakCase {
    float breakForceOverWeight;
    bool breaks;
};

class JointBreakTest : public JointTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(JointBreakTest, HingeBreaksExactlyWhenItsReactionPassesTheBreakForce) {
    HingeJoint2D* hinge = nullptr;
    GameObject* w = hangingWeight(hinge);
    hinge->setBreakForce(kWeight * GetParam().breakForceOverWeight);
    auto* onWeight = record(w);
    // A break destroys the component, so the raw pointer may be used again only after this
    // reference proves it alive.
    Ref<HingeJoint2D> ref(hinge);
    frames(120);
    if (GetParam().breaks) {
        EXPECT_EQ(onWeight->count("jointBreak"), 1);
        EXPECT_EQ(onWeight->steps("jointBreak"), std::vector<int64_t>{1});
        EXPECT_FALSE(ref);  // the broken joint's component is gone
        // Two seconds of free fall is nearly 20 m, so -5 leaves a wide margin.
        EXPECT_LT(w->transform().position().y, -5.0f);
    } else {
        EXPECT_EQ(onWeight->count("jointBreak"), 0);
        ASSERT_TRUE(ref);
        EXPECT_NEAR(hinge->reactionForce().length(), kWeight, kWeight * 0.01f);
        EXPECT_NEAR(w->transform().position().y, -1.0f, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(AroundTheWeight, JointBreakTest,
                         ::testing::Values(BreakCase{0.95f, true}, BreakCase{1.05f, false},
                                           BreakCase{0.5f, true}, BreakCase{Joint2D::kUnbreakable, false}));

TEST_F(JointTest, JointToADestroyedBodyHoldsOnToTheWorld) {
    GameObject* ceiling = box("ceiling", {0, 0}, {1, 0.2f}, true);
    ceiling->getComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Static);
    HingeJoint2D* hinge = nullptr;
    GameObject* w = hangingWeight(hinge);
    // The ceiling sits at the origin, so the pin stays at the same point whether it is measured
    // from the ceiling or from the world.
    hinge->setConnectedBody(ceiling->getComponent<Rigidbody2D>());
    frames(10);
    ASSERT_NE(hinge->joint(), nullptr);
    EXPECT_EQ(hinge->joint()->GetBodyA(), ceiling->getComponent<Rigidbody2D>()->body());
    GameObject::destroy(ceiling);
    frames(60);
    EXPECT_EQ(hinge->connectedBody(), nullptr);
    // The hinge has a joint again, now pinned to the world where the ceiling held it, and the
    // weight has not dropped.
    ASSERT_NE(hinge->joint(), nullptr);
    EXPECT_NEAR(hinge->connectedAnchor().y, 0.0f, 1e-3f);
    EXPECT_NEAR(w->transform().position().y, -1.0f, 0.01f);
}

TEST_F(JointTest, HingeMotorTurnsInDegreesAndLimitsStopIt) {
    GameObject* wheel = box("wheel", {0, 0}, {1, 1}, true);
    wheel->getComponent<Rigidbody2D>()->setGravityScale(0);
    wheel->getComponent<Rigidbody2D>()->setAngularDrag(0);
    auto* hinge = wheel->addComponent<HingeJoint2D>();
    hinge->setUseMotor(true);
    hinge->setMotorSpeed(90);
    hinge->setMaxMotorTorque(1000);
    frames(60);  // the joint is made at the first step and turns in it
    EXPECT_NEAR(hinge->jointAngle(), 90.0f, 1.0f);
    EXPECT_NEAR(hinge->jointSpeed(), 90.0f, 0.1f);

    // From 90 degrees the motor needs 20 more frames to reach 120 and pushes against the stop for
    // the rest. Without limits it would get to 180.
    hinge->setLimits(-30, 120);
    hinge->setUseLimits(true);
    frames(60);
    EXPECT_NEAR(hinge->jointAngle(), 120.0f, 1.0f);

    // Disabled: no joint; enabled again: same zero angle as before.
    hinge->setEnabled(false);
    EXPECT_EQ(hinge->joint(), nullptr);
    // With the motor off and no gravity nothing turns the wheel, so the angle read below shows
    // whether the zero angle survived.
    hinge->setUseMotor(false);
    hinge->setEnabled(true);
    frames(1);
    ASSERT_NE(hinge->joint(), nullptr);
    EXPECT_NEAR(hinge->jointAngle(), 120.0f, 1.5f);
}

TEST_F(JointTest, SpringSettlesBelowItsRestLengthUnderAWeight) {
    GameObject* w = box("weight", {0, -1}, {0.5f, 0.5f}, true);
    auto* rb = w->getComponent<Rigidbody2D>();
    rb->setMass(1);
    auto* spring = w->addComponent<SpringJoint2D>();
    spring->setConnectedAnchor({0, 0});
    // Keeps the anchor set above; the distance is still configured automatically.
    spring->setAutoConfigureConnectedAnchor(false);
    spring->setFrequency(2);
    // Critical damping, so the weight has stopped swinging when the 300 frames are over.
    spring->setDampingRatio(1);
    frames(300);
    EXPECT_NEAR(spring->distance(), 1.0f, 1e-4f);  // auto-configured from the start pose
    // k = m (2 pi f)^2, so the weight hangs m g / k = g / (2 pi f)^2 lower.
    float sag = 9.81f / std::pow(2 * kPi * 2, 2.0f);
    // The sag is 9.81 / (4 pi)^2, about 0.062 m, so the weight rests near y = -1.062.
    EXPECT_NEAR(w->transform().position().y, -1.0f - sag, 0.01f);

    spring->setFrequency(0);  // a rod: back to the rest length
    frames(120);
    EXPECT_NEAR(w->transform().position().y, -1.0f, 0.01f);
}

}  // namespace
