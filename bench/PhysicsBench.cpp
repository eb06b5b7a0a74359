#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "bench/BenchScene.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

using namespace douse;
using namespace douse::bench;

namespace {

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
