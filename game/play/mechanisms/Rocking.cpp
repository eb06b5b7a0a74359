#include "game/play/mechanisms/Rocking.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/time/Timer.h"

namespace douse {

void Rocking::start() {
    if (rock.empty()) {
        Log::warning("Rocking on \"" + gameObject()->path() + "\": no rock template; it spawns nothing");
        return;
    }
    Routines::start(this, waves());
}

Routine Rocking::waves() {
    for (;;) {
        for (int32_t i = 0; i < waveCount; ++i) {
            spawnRock();
            co_await seconds(kRockSpacing);
        }
        co_await seconds(interval);
    }
}

void Rocking::spawnRock() {
    GameObject* r = Templates::instantiate(rock, transform().position(), 0.0f);
    if (!r) return;  // instantiate logged why
    r->setActive(true);
    // Not owned by the spawner: a rock still goes when the spawner is gone before it.
    Ref<GameObject> handle = r->ref();
    Timer::delay(kRockLifetime, [handle] { GameObject::destroy(handle.get()); });
}

}  // namespace douse
