/*
 * Builds a fixed scene of sprites and lines, then times RenderSystem::render by calling it
 * directly, with no runtime frames in between. Nothing moves, so each iteration draws the same
 * scene. The backend is declared before the render system and the sprite cache that are
 * constructed with it, and so outlives both.
 */
#include <benchmark/benchmark.h>

#include "engine/fx/LineRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

using namespace douse;

namespace {

// One drawn frame of a level-sized scene: 200 sprites (a tenth of them sliced, some under
// rotated parents) and four lines, through the recording backend: gathering, building the
// geometry, sorting and the backend's copy of the items.
void BM_RenderFrame(benchmark::State& state) {
    Runtime runtime;
    RecordingBackend backend;
    RenderSystem renderSystem(backend);
    SpriteCache cache(backend, "");
    GameObject::create("Main Camera")->addComponent<Camera>();
    auto texture = backend.createTexture(nullptr, 64, 64, "Art/box");
    auto plain = spriteFromTexture(texture, {0.5f, 0.5f}, 64);
    // A copy, so that the borders set next leave the plain sprite without any.
    auto panel = std::make_shared<Sprite>(*plain);
    panel->borderLeft = panel->borderRight = panel->borderTop = panel->borderBottom = 16;

    const int sprites = static_cast<int>(state.range(0));
    GameObject* group = nullptr;
    for (int i = 0; i < sprites; ++i) {
        // True at i = 0, so group is set before the first sprite needs a parent. 200 sprites make
        // ten groups, turned by 0, 20, up to 180 degrees.
        if (i % 20 == 0) {
            group = GameObject::create("group" + std::to_string(i));
            group->transform().setLocalRotation(static_cast<float>(i));
        }
        auto* r = GameObject::create("s" + std::to_string(i), &group->transform())->addComponent<SpriteRenderer>();
        r->transform().setLocalPosition({static_cast<float>(i % 10) - 5, static_cast<float>(i / 10) * 0.5f - 5});
        // Neighbouring sprites get different orders, so creation order is not draw order and the
        // sort has work to do.
        r->sortingOrder = i % 3;
        if (i % 10 == 0) {
            r->sprite = panel;
            r->drawMode = SpriteDrawMode::Sliced;
            r->size = {2, 1};
        } else {
            r->sprite = plain;
        }
    }
    for (int i = 0; i < 4; ++i) {
        auto* line = GameObject::create("line" + std::to_string(i))->addComponent<LineRenderer>();
        for (int p = 0; p < 16; ++p) line->positions.push_back({p * 0.5f - 4, static_cast<float>((p * 7 + i) % 5)});
        line->setWidth(0.1f);
    }
    // One untimed render keeps first-time work out of the measurement.
    renderSystem.render();
    for (auto _ : state) renderSystem.render();
    state.counters["items"] = static_cast<double>(backend.items().size());
}

}  // namespace

BENCHMARK(BM_RenderFrame)->Arg(200)->Unit(benchmark::kMicrosecond);
