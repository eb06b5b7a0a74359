#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/AppInfo.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/app/GameRegistration.h"
#include "tests/support/TestSupport.h"

namespace douse::test {

// An engine without a window over the built content, an empty scene to build small fixtures
// in, stepped by hand at 1/60 s a frame.
class MechanismTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    MechanismTest() {
        registerGameComponents();
        AppInfo::setDataDirectory(data.path());
        Input::reset();
        engine = std::make_unique<Engine>(EngineSettings{data.path(), DOUSE_BUILT_CONTENT, true, nullptr});
    }
    ~MechanismTest() override {
        engine.reset();
        Input::reset();
        AppInfo::reset();
        Time::reset();
    }

    void frame() { engine->frame(kFrame); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Seconds of frames, in whole frames.
    void run(float seconds) { frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    static float now() { return static_cast<float>(Time::time()); }

    static GameObject* marker(const std::string& name, Vec2 at) {
        GameObject* go = GameObject::create(name);
        go->transform().setPosition(at);
        return go;
    }
    // A static box, or a box on a body of the given type.
    static GameObject* box(const std::string& name, Vec2 at, Vec2 size, bool withBody = false,
                           RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        GameObject* go = marker(name, at);
        if (withBody) go->addComponent<Rigidbody2D>()->setBodyType(type);
        go->addComponent<BoxCollider2D>()->setSize(size);
        return go;
    }
    static GameObject* ball(const std::string& name, Vec2 at, float radius = 0.2f) {
        GameObject* go = marker(name, at);
        go->addComponent<Rigidbody2D>();
        go->addComponent<CircleCollider2D>()->setRadius(radius);
        return go;
    }

    TempDir data{"mechanisms"};
    std::unique_ptr<Engine> engine;
};

}  // namespace douse::test
