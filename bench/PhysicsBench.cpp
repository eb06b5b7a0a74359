#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/BenchScene.h"
#include "engine/fx/ParticleRandom.h"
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

double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// Per-frame processor times of the two sides, one per repetition, compared by their medians
// when the program ends.
struct Ratio {
    std::vector<double> layerNs, bareNs;
    ~Ratio() {
        if (layerNs.empty() || bareNs.empty()) return;
        const double layer = median(layerNs), bare = median(bareNs);
        std::printf("ratio to bare Box2D: %.2f (medians of %zu and %zu repetitions: %.1f us and %.1f us a frame)\n",
                    layer / bare, layerNs.size(), bareNs.size(), layer / 1000, bare / 1000);
    }
} ratio;

// Processor time of this thread: unlike the wall clock, it does not count the time other
// programs on a busy machine take.
double threadNanoseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

void BM_PhysicsLayerFrame(benchmark::State& state) {
    Runtime runtime;
    PhysicsWorld physics;
    buildLayerScene();
    for (int i = 0; i < kWarmUpFrames; ++i) runtime.frame(1.0 / 60);
    auto* rain = GameObject::findObjectOfType<ParticleSystem>();
    const double begin = threadNanoseconds();
    for (auto _ : state) runtime.frame(1.0 / 60);
    ratio.layerNs.push_back((threadNanoseconds() - begin) / static_cast<double>(state.iterations()));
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

// The closest hit along a ray, straight from Box2D.
struct ClosestHit : b2RayCastCallback {
    bool hit = false;
    b2Vec2 point, normal;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
        if (f->IsSensor()) return -1.0f;
        hit = true;
        point = p;
        normal = n;
        return fraction;
    }
};

// The same rain as the layer's particle system (emitted, moved and bounced alike, one
// b2World::RayCast per drop and step), without a component, a frame loop or a grid.
struct BareRain {
    struct Drop {
        Vec2 position, velocity;
        float age = 0, lifetime = 3;
    };
    std::vector<Drop> drops;
    ParticleRandom random{1};
    float carry = 0, time = 0;

    BareRain() { drops.reserve(kParticles); }

    void spawn() {
        Vec2 local{(random.value() - 0.5f) * 22.0f, (random.value() - 0.5f) * 0.5f};
        drops.push_back({Vec2{0, 19} + rotateDegrees(local, 180), rotateDegrees({0, 1}, 180) * 4.0f, 0, 3});
    }
    void step(b2World& world, float dt) {
        // Emission at 400 a second over a looping 5 s cycle, up to kParticles.
        float segment = std::min(dt, 5.0f - time);
        carry += 400.0f * segment;
        int due = static_cast<int>(carry);
        carry -= static_cast<float>(due);
        for (int i = 0; i < due && drops.size() < size_t(kParticles); ++i) spawn();
        time += segment;
        if (time >= 5.0f) time = 0;
        for (size_t i = 0; i < drops.size();) {
            Drop& d = drops[i];
            d.age += dt;
            if (d.age >= d.lifetime) {
                d = drops.back();
                drops.pop_back();
                continue;
            }
            d.velocity.y += PhysicsWorld::kGravity * dt;
            Vec2 next = d.position + d.velocity * dt;
            Vec2 move = next - d.position;
            if (move.length() > 1e-6f) {
                ClosestHit q;
                world.RayCast(&q, {d.position.x, d.position.y}, {next.x, next.y});
                if (q.hit) {
                    Vec2 n{q.normal.x, q.normal.y};
                    float into = Vec2::dot(d.velocity, n);
                    d.velocity = (d.velocity - n * into - n * (into * 0.2f)) * (1.0f - 0.3f);
                    next = Vec2{q.point.x, q.point.y} + n * 0.001f;
                }
            }
            d.position = next;
            ++i;
        }
    }
};

void BM_BareBox2DStep(benchmark::State& state) {
    BareScene scene;
    BareRain rain;
    auto frame = [&] {
        scene.world->Step(1.0f / 60, 8, 3);
        rain.step(*scene.world, 1.0f / 60);
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    const double begin = threadNanoseconds();
    for (auto _ : state) frame();
    ratio.bareNs.push_back((threadNanoseconds() - begin) / static_cast<double>(state.iterations()));
    state.counters["particles"] = static_cast<double>(rain.drops.size());
    state.counters["bodies"] = scene.world->GetBodyCount();
}

}  // namespace

// A fixed number of frames, so both sides simulate the same sequence of states; several
// repetitions, whose medians the ratio compares.
BENCHMARK(BM_PhysicsLayerFrame)->Iterations(kTimedFrames)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBox2DStep)->Iterations(kTimedFrames)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
