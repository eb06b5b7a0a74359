/*
 * Shared base for the physics tests: a fixture with a runtime and a world, helpers that build
 * simple bodies, and a component that logs physics callbacks. A test builds its objects, attaches
 * recorders, runs frames and then queries the log by kind. Recorders belong to their GameObject,
 * so a pointer from record() is good only while that object lives.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace douse::test {

// Records physics callbacks as "kind:other@step".
struct PhysicsRecorder : Component {
    struct Entry {
        std::string kind, other;
        int64_t step;
    };
    std::vector<Entry> entries;
    // A copy of the latest collision enter; the object pointers in it can dangle once those
    // objects are destroyed.
    Collision2D lastEnter;

    // Stores the other object's name and not its pointer, so the entry stays readable after that
    // object is gone. The step is -1 when no world exists.
    void add(const char* kind, const GameObject* other) {
        int64_t step = PhysicsWorld::exists() ? PhysicsWorld::instance().stepCount() : -1;
        entries.push_back({kind, other ? other->name() : "", step});
    }
    void onTriggerEnter2D(Collider2D& o) override { add("triggerEnter", o.gameObject()); }
    void onTriggerStay2D(Collider2D& o) override { add("triggerStay", o.gameObject()); }
    void onTriggerExit2D(Collider2D& o) override { add("triggerExit", o.gameObject()); }
    void onCollisionEnter2D(const Collision2D& c) override {
        lastEnter = c;
        add("collisionEnter", c.gameObject);
    }
    void onCollisionExit2D(const Collision2D& c) override { add("collisionExit", c.gameObject); }
    void onJointBreak2D(Joint2D& j) override { add("jointBreak", j.gameObject()); }
    void onParticleCollision(GameObject& o) override { add("particle", &o); }

    // Kinds match by exact text, so a misspelt one counts as 0 instead of failing.
    int count(const std::string& kind) const {
        return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](auto& e) { return e.kind == kind; }));
    }
    // Oldest first, so index 0 is the first callback of that kind.
    std::vector<int64_t> steps(const std::string& kind) const {
        std::vector<int64_t> out;
        for (auto& e : entries)
            if (e.kind == kind) out.push_back(e.step);
        return out;
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    // The order matters: members are destroyed in reverse, so the world goes before the runtime.
    Runtime runtime;
    PhysicsWorld physics;

    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.frame(1.0 / 60);
    }

    // A box with an optional body; static without one.
    GameObject* box(const std::string& name, Vec2 position, Vec2 size, bool withBody = false) {
        GameObject* go = GameObject::create(name);
        go->transform().setPosition(position);
        if (withBody) go->addComponent<Rigidbody2D>();
        go->addComponent<BoxCollider2D>()->setSize(size);
        return go;
    }
    // Unlike box(), this comes with a body every time, so it falls unless gravity is turned off.
    GameObject* ball(const std::string& name, Vec2 position, float radius = 0.25f) {
        GameObject* go = GameObject::create(name);
        go->transform().setPosition(position);
        go->addComponent<Rigidbody2D>();
        go->addComponent<CircleCollider2D>()->setRadius(radius);
        return go;
    }
    static PhysicsRecorder* record(GameObject* go) { return go->addComponent<PhysicsRecorder>(); }
};

}  // namespace douse::test
