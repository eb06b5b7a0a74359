#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

using namespace douse;

namespace {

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
constexpr Wall kWalls[] = {{{0, -0.5f}, {24, 1}}, {{-12, 10}, {1, 20}}, {{12, 10}, {1, 20}}};

Vec2 loosePosition(int i) { return {-10.0f + (i % 20) * 1.05f, 6.0f + (i / 20) * 1.1f}; }
bool looseIsBall(int i) { return i % 2 == 1; }
Vec2 paddlePosition(int i) { return {-9.5f + (i % 10) * 2.1f, 2.0f + (i / 10) * 2.5f}; }
constexpr Vec2 kBoxSize{0.6f, 0.6f};
constexpr float kBallRadius = 0.3f;
constexpr Vec2 kPaddleSize{1.6f, 0.2f};
constexpr float kPaddleSpeed = 90.0f;  // degrees per second
constexpr float kPaddleTorque = 500.0f;

// Per-frame times of the two sides, compared when the program ends.
struct Ratio {
    double layerNs = 0, bareNs = 0;
    ~Ratio() {
        if (layerNs > 0 && bareNs > 0) std::printf("ratio to bare Box2D: %.2f\n", layerNs / bareNs);
    }
} ratio;

double nanosecondsPerIteration(std::chrono::steady_clock::duration d, int64_t iterations) {
    return std::chrono::duration<double, std::nano>(d).count() / static_cast<double>(iterations);
}

void buildLayerScene() {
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
    cloud->transform().setRotation(180);
    auto* rain = cloud->addComponent<ParticleSystem>();
    rain->shape = ParticleShape::Box;
    rain->boxSize = {22, 0.5f};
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

void BM_PhysicsLayerFrame(benchmark::State& state) {
    Runtime runtime;
    PhysicsWorld physics;
    buildLayerScene();
    for (int i = 0; i < kWarmUpFrames; ++i) runtime.frame(1.0 / 60);
    auto* rain = GameObject::findObjectOfType<ParticleSystem>();
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) runtime.frame(1.0 / 60);
    ratio.layerNs = nanosecondsPerIteration(std::chrono::steady_clock::now() - begin, state.iterations());
    state.counters["particles"] = rain->particleCount();
    state.counters["bodies"] = static_cast<double>(physics.rigidbodies().size());
}

// The same bodies and joints made and stepped with Box2D alone.
struct BareScene {
    std::unique_ptr<b2World> world = std::make_unique<b2World>(b2Vec2(0, PhysicsWorld::kGravity));

    b2Body* body(b2BodyType type, Vec2 p) {
        b2BodyDef def;
        def.type = type;
        def.position = {p.x, p.y};
        def.angularDamping = 0.05f;  // the layer's default angular drag
        return world->CreateBody(&def);
    }
    static void solid(b2Body* b, const b2Shape& shape) {
        b2FixtureDef def;
        def.shape = &shape;
        def.friction = 0.4f;
        b2MassData md;
        shape.ComputeMass(&md, 1.0f);
        def.density = 1.0f / md.mass;  // 1 kg, like the layer's default mass
        b->CreateFixture(&def);
    }
    static b2PolygonShape boxShape(Vec2 size) {
        b2PolygonShape s;
        s.SetAsBox(size.x / 2, size.y / 2);
        return s;
    }

    BareScene() {
        b2BodyDef groundDef;  // the world end of the hinges, made first as the layer does
        b2Body* ground = world->CreateBody(&groundDef);
        for (const Wall& w : kWalls) {
            b2PolygonShape s = boxShape(w.size);
            body(b2_staticBody, w.centre)->CreateFixture(&s, 0.0f);
        }
        for (int i = 0; i < kLoose; ++i) {
            b2Body* b = body(b2_dynamicBody, loosePosition(i));
            if (looseIsBall(i)) {
                b2CircleShape c;
                c.m_radius = kBallRadius;
                solid(b, c);
            } else {
                solid(b, boxShape(kBoxSize));
            }
        }
        for (int i = 0; i < kPaddles; ++i) {
            b2Body* b = body(b2_dynamicBody, paddlePosition(i));
            solid(b, boxShape(kPaddleSize));
            b2RevoluteJointDef def;
            def.Initialize(ground, b, b->GetPosition());
            def.enableMotor = true;
            def.motorSpeed = kPaddleSpeed * kDegToRad;
            def.maxMotorTorque = kPaddleTorque;
            world->CreateJoint(&def);
        }
    }
};

void BM_BareBox2DStep(benchmark::State& state) {
    BareScene scene;
    for (int i = 0; i < kWarmUpFrames; ++i) scene.world->Step(1.0f / 60, 8, 3);
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) scene.world->Step(1.0f / 60, 8, 3);
    ratio.bareNs = nanosecondsPerIteration(std::chrono::steady_clock::now() - begin, state.iterations());
    state.counters["bodies"] = scene.world->GetBodyCount();
}

}  // namespace

// A fixed number of frames, so both sides simulate exactly the same sequence of states.
BENCHMARK(BM_PhysicsLayerFrame)->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBox2DStep)->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);
