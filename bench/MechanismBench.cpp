/*
 * Builds a number of identical sets, each a moving platform, a turning gate and a spinner, and
 * times whole runtime frames over them. The scheduler is added to the runtime and a physics world
 * is constructed before any object is created. A few untimed frames come first, so the start of
 * the mechanisms stays out of the figure.
 */
#include <benchmark/benchmark.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Scheduler.h"
#include "game/play/mechanisms/CRotate.h"
#include "game/play/mechanisms/Move.h"
#include "game/play/mechanisms/RotateSegment.h"

using namespace douse;

namespace {

// One frame of a level with N of each mechanism running: platforms on a three-point route
// (kinematic bodies, one routine each), gates stepping through angles (one tween each) and
// spinners, physics included.
void BM_MechanismsPerFrame(benchmark::State& state) {
    Runtime runtime;
    Scheduler scheduler;
    runtime.addSystem(&scheduler);
    PhysicsWorld physics;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        // Sets are stacked 1.5 apart, with gates and spinners at x = 8 and -8, clear of the
        // platforms' route.
        const float y = static_cast<float>(i) * 1.5f;
        GameObject* platform = GameObject::create("platform");
        platform->addComponent<BoxCollider2D>()->setSize({2, 0.4f});
        auto* move = platform->addComponent<Move>();
        // The route is given as marker objects, not plain points. For set 2 they stand at (-4, 3),
        // (4, 3) and (0, 3.5).
        for (Vec2 p : {Vec2{-4, y}, Vec2{4, y}, Vec2{0, y + 0.5f}}) {
            GameObject* marker = GameObject::create("marker");
            marker->transform().setPosition(p);
            move->pos.emplace_back(marker);
        }
        move->speed = 3;
        GameObject* gate = GameObject::create("gate");
        gate->transform().setPosition({8, y});
        auto* segment = gate->addComponent<RotateSegment>();
        segment->angles = {90, 180};
        segment->times = {0.5f, 0.7f};
        GameObject* spinner = GameObject::create("spinner");
        spinner->transform().setPosition({-8, y});
        spinner->addComponent<CRotate>()->speed = 120;
    }
    for (int i = 0; i < 10; ++i) runtime.frame(1.0 / 60);  // past every start
    for (auto _ : state) runtime.frame(1.0 / 60);
    // One set is a platform, a gate and a spinner together, so this is the cost of all three.
    state.counters["ns_per_set"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_MechanismsPerFrame)->Arg(10)->Arg(100);
