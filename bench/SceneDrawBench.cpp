#include <benchmark/benchmark.h>

#include "bench/BenchScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"

using namespace douse;
using namespace douse::bench;

namespace {

// Drawing the physics benchmark's scene (200 bodies with a sprite each, 500 rain particles)
// through the recording backend: one render pass per iteration over a settled scene.
void BM_DrawPhysicsScene(benchmark::State& state) {
    Runtime runtime;
    PhysicsWorld physics;
    RecordingBackend backend(1080, 1920);
    SpriteCache sprites(backend, "content");
    RenderSystem render(backend);
    buildLayerScene();
    GameObject* camera = GameObject::create("Main Camera");
    camera->setTag("MainCamera");
    camera->transform().setPosition({0, 10});
    camera->addComponent<Camera>()->orthographicSize = 12;
    for (Rigidbody2D* body : GameObject::findObjectsOfType<Rigidbody2D>())
        body->gameObject()->addComponent<SpriteRenderer>()->sprite = sprites.whiteSprite();
    for (int i = 0; i < 120; ++i) runtime.frame(1.0 / 60);  // let the rain fill up
    for (auto _ : state) render.render();
    state.counters["items"] = static_cast<double>(backend.items().size());
}

}  // namespace

BENCHMARK(BM_DrawPhysicsScene)->Unit(benchmark::kMicrosecond);
