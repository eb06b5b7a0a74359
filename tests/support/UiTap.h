#pragma once
#include "engine/input/Input.h"
#include "engine/math/Vec2.h"
#include "engine/runtime/Engine.h"

namespace douse::test {

// A finger's tap at a screen point (pixels, origin bottom left): pressed in one frame, released
// in the next.
inline void tapScreen(Engine& engine, Vec2 at, double frameSeconds = 1.0 / 60.0) {
    Input::beginFrame();
    Input::pointerDown(at);
    engine.frame(frameSeconds);
    Input::beginFrame();
    Input::pointerUp(at);
    engine.frame(frameSeconds);
}

}  // namespace douse::test
