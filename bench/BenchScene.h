/*
 * Describes one physics scene as constants and index-to-position functions, and builds it from
 * engine components in buildLayerScene. Because the layout depends only on the index, the bare
 * Box2D side can create the same bodies in the same places. The physics benchmark constructs its
 * Runtime and PhysicsWorld before it calls the builder.
 */
#pragma once
// The benchmark scene shared by the physics and drawing benchmarks.
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace douse::bench {

// The scene, shared by both sides: a walled pit, 180 loose bodies, 20 motor-driven paddles on
// hinges (200 dynamic bodies in all) and, on our side, 500 rain particles colliding with it.
constexpr int kLoose = 180;
constexpr int kPaddles = 20;
constexpr int kParticles = 500;
constexpr int kWarmUpFrames = 120;  // let the rain fill up to its maximum
constexpr int kTimedFrames = 600;

struct Wall {
    Vec2 centre, size;
};
// The floor's top is at y = 0 and the side walls' inner faces are at x = -11.5 and 11.5, rising to
// y = 20.
inline constexpr Wall kWalls[] = {{{0, -0.5f}, {24, 1}}, {{-12, 10}, {1, 20}}, {{12, 10}, {1, 20}}};

// Nine rows of twenty, using integer division: body 25 is column 5, row 1, at (-4.75, 7.1). The
// spacing exceeds the 0.6 body size, so none overlap at the start.
inline Vec2 loosePosition(int i) { return {-10.0f + (i % 20) * 1.05f, 6.0f + (i / 20) * 1.1f}; }
inline bool looseIsBall(int i) { return i % 2 == 1; }
// Two rows of ten, below the loose bodies: paddle 13 starts at (-3.2, 4.5).
inline Vec2 paddlePosition(int i) { return {-9.5f + (i % 10) * 2.1f, 2.0f + (i / 10) * 2.5f}; }
constexpr Vec2 kBoxSize{0.6f, 0.6f};
constexpr float kBallRadius = 0.3f;
constexpr Vec2 kPaddleSize{1.6f, 0.2f};
constexpr float kPaddleSpeed = 90.0f;  // degrees per second
constexpr float kPaddleTorque = 500.0f;

inline void buildLayerScene() {
    for (const Wall& w : kWalls) {
        GameObject* go = GameObject::create("wall");
        go->transform().setPosition(w.centre);
        go->addComponent<BoxCollider2D>()->setSize(w.size);
    }
    for (int i = 0; i < kLoose; ++i) {
        GameObject* go = GameObject::create("loose");
        go->transform().setPosition(loosePosition(i));
        go->addComponent<Rigidbody2D>();
        if (looseIsBall(i)) go->addComponent<CircleCollider2D>()->setRadius(kBallRadius);
        else go->addComponent<BoxCollider2D>()->setSize(kBoxSize);
    }
    for (int i = 0; i < kPaddles; ++i) {
        GameObject* go = GameObject::create("paddle");
        go->transform().setPosition(paddlePosition(i));
        go->addComponent<Rigidbody2D>();
        go->addComponent<BoxCollider2D>()->setSize(kPaddleSize);
        auto* hinge = go->addComponent<HingeJoint2D>();
        hinge->setUseMotor(true);
        hinge->setMotorSpeed(kPaddleSpeed);
        hinge->setMaxMotorTorque(kPaddleTorque);
    }
    GameObject* cloud = GameObject::create("rain");
    cloud->transform().setPosition({0, 19});
    // Turned upside down so that the drops leave downwards.
    cloud->transform().setRotation(180);
    auto* rain = cloud->addComponent<ParticleSystem>();
    rain->shape = ParticleShape::Box;
    rain->boxSize = {22, 0.5f};
    // The cap is what limits the rain: 400 a second reaches 500 after 1.25 s, or 75 frames, before
    // the first drop's 3 s are over and within the warm-up. BareRain in the physics benchmark
    // repeats the rain's other settings as literals, so change both together.
    rain->maxParticles = kParticles;
    rain->rateOverTime = 400;
    rain->startLifetime = 3;
    rain->startSpeed = 4;
    rain->startSize = 0.1f;
    rain->gravityModifier = 1;
    rain->collision.enabled = true;
    rain->collision.bounce = 0.2f;
    rain->collision.dampen = 0.3f;
}

}  // namespace douse::bench
