/*
 * Runs one scene twice in the same process and demands the same bits from both runs. The scene
 * mixes falling boxes and circles, a motor-driven hinge and colliding particles, so that a
 * difference in any of them reaches the output. Poses come first in creation order, then particles
 * in the system's own order, so a change of order fails the test too.
 */
#include <cstring>

#include "engine/fx/ParticleSystem.h"
#include "engine/physics/HingeJoint2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace douse;

namespace {

// Builds a small busy scene, runs it and returns every pose and particle position.
std::vector<float> runScene() {
    // Both are local, so the second run starts from a new runtime and world.
    Runtime runtime;
    PhysicsWorld physics;
    auto* ground = GameObject::create("ground");
    ground->addComponent<BoxCollider2D>()->setSize({20, 1});
    std::vector<Transform*> moving;
    for (int i = 0; i < 30; ++i) {
        auto* go = GameObject::create("body" + std::to_string(i));
        // Rows of six: body 7 is in column 1 of row 1, at x = 0.9 - 2.5 = -1.6 and y = 1 + 1.1 =
        // 2.1.
        go->transform().setPosition({(i % 6) * 0.9f - 2.5f, 1.0f + (i / 6) * 1.1f});
        go->transform().setRotation(i * 7.0f);
        go->addComponent<Rigidbody2D>();
        if (i % 2) go->addComponent<CircleCollider2D>()->setRadius(0.4f);
        else go->addComponent<BoxCollider2D>()->setSize({0.7f, 0.5f});
        moving.push_back(&go->transform());
    }
    auto* paddle = GameObject::create("paddle");
    paddle->transform().setPosition({0, 8});
    paddle->addComponent<Rigidbody2D>();
    paddle->addComponent<BoxCollider2D>()->setSize({3, 0.2f});
    auto* hinge = paddle->addComponent<HingeJoint2D>();
    hinge->setUseMotor(true);
    hinge->setMotorSpeed(120);
    moving.push_back(&paddle->transform());
    auto* rain = GameObject::create("rain");
    rain->transform().setPosition({0, 12});
    rain->transform().setRotation(180);
    auto* ps = rain->addComponent<ParticleSystem>();
    ps->rateOverTime = 100;
    ps->startSpeed = FloatRange(2, 6);
    ps->gravityModifier = 1;
    ps->collision.enabled = true;
    ps->collision.bounce = 0.3f;

    for (int f = 0; f < 240; ++f) runtime.frame(1.0 / 60);

    // Three floats for each of the 31 transforms make 93; anything beyond that comes from
    // particles, two floats each.
    std::vector<float> out;
    for (Transform* t : moving) {
        out.push_back(t->position().x);
        out.push_back(t->position().y);
        out.push_back(t->rotation());
    }
    for (auto& p : ps->particles()) {
        out.push_back(p.position.x);
        out.push_back(p.position.y);
    }
    return out;
}

TEST(PhysicsDeterminism, TwoIdenticalRunsGiveBitIdenticalResults) {
    auto first = runScene();
    auto second = runScene();
    ASSERT_EQ(first.size(), second.size());
    ASSERT_GT(first.size(), 93u);  // bodies and some particles
    // Compares bytes, which is stricter than ==: 0.0 and -0.0 count as different. The size check
    // above must stop the test first, or this could read past the shorter vector.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
