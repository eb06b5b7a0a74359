#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/core/SoundManager.h"
#include "tests/game/play/PlayTestSupport.h"

namespace douse::test {

// Small scenes for the props, built in code on the real content and templates: a camera, and
// whatever bodies a case needs.
class PropsTest : public PlayTest {
protected:
    PropsTest() {
        GameObject* cam = GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<Camera>()->orthographicSize = 9.6f;
    }

    static GameObject* spawn(const std::string& path, Vec2 at, float rotation = 0.0f) {
        GameObject* obj = Templates::instantiate(path, at, rotation);
        EXPECT_NE(obj, nullptr) << path;
        return obj;
    }
    // A box, dynamic unless fixed (then a plain static collider).
    static GameObject* box(const std::string& name, Vec2 at, Vec2 size, bool fixed = false, float mass = 1.0f) {
        GameObject* obj = GameObject::create(name);
        obj->transform().setPosition(at);
        if (!fixed) obj->addComponent<Rigidbody2D>()->setMass(mass);
        obj->addComponent<BoxCollider2D>()->setSize(size);
        return obj;
    }
    static GameObject* ball(const std::string& name, Vec2 at, float radius, float mass = 1.0f) {
        GameObject* obj = GameObject::create(name);
        obj->transform().setPosition(at);
        obj->addComponent<Rigidbody2D>()->setMass(mass);
        obj->addComponent<CircleCollider2D>()->setRadius(radius);
        return obj;
    }
    // Whether an effect has been played this run (its clip is loaded on the first play only).
    static bool played(Sound sound) {
        SoundManager* s = SoundManager::existingInstance();
        return s && s->soundCache.contains(sound);
    }
    static int soundingEffects() {
        SoundManager* s = SoundManager::existingInstance();
        return s ? s->audioSource->playingOneShotCount() : 0;
    }
    // Steps until the predicate holds, at most maxFrames; returns whether it did.
    template <class P>
    bool runUntil(P done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
};

}  // namespace douse::test
