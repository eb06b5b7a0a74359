// Objects made from a template and destroyed again (a hopper's rocks) hand their storage on to
// the next ones. A new object in an old block must start from nothing but its template.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/EngineComponents.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Recycling.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/Templates.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Timer.h"
#include "engine/time/Tween.h"

using namespace douse;

namespace {

int timerCalls = 0;

// Fields from the file, state of its own life, and what reached it.
struct RecycleProbe : Component {
    std::string label;
    int count = 0;
    int awakes = 0;
    int collisions = 0;
    bool lit = false;
    void awake() override { ++awakes; }
    void onCollisionEnter2D(const Collision2D&) override { ++collisions; }
};

std::filesystem::path fixtures() { return std::filesystem::path(__FILE__).parent_path() / "fixtures"; }

class RecycledObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.addSystem(&scheduler);
        registerEngineComponents();
        ComponentRegistry::add<RecycleProbe>("RecycleProbe", [](RecycleProbe& p, FieldReader& f) {
            f.read("label", p.label);
            f.read("count", p.count);
        });
        files.install(runtime.scenes());
        timerCalls = 0;
        GameObject* ground = GameObject::create("ground");
        ground->addComponent<BoxCollider2D>()->setSize({20, 1});
    }
    void TearDown() override { Templates::clear(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.frame(1.0 / 60);
    }

    // A ball that lived: it landed, was moved, pushed, tweened, changed and given a delayed
    // call of its own, then destroyed with all that pending.
    GameObject* liveAndDestroy() {
        GameObject* ball = Templates::instantiate("Recycle/ball", {0, 2}, 0);
        EXPECT_NE(ball, nullptr);
        frames(60);
        auto* probe = ball->getComponent<RecycleProbe>();
        EXPECT_GT(probe->collisions, 0);  // it rests on the ground
        probe->label = "dirty";
        probe->count = 99;
        probe->lit = true;
        ball->transform().setPosition({4, 0.6f});
        ball->transform().setRotation(40);
        ball->getComponent<Rigidbody2D>()->setVelocity({3, 1});
        Tweens::move(ball->transform(), {8, 8}, 5);
        Tweens::rotate(ball->transform(), 180, 5);
        Timer::delay(0.5f, [] { ++timerCalls; }, probe);
        frames(2);
        GameObject::destroy(ball);
        frames(1);
        return ball;
    }

    void expectFresh(GameObject* ball) {
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->name(), "ball");
        EXPECT_EQ(ball->transform().position(), Vec2(-3, 5));
        EXPECT_FLOAT_EQ(ball->transform().rotation(), 0);
        auto* probe = ball->getComponent<RecycleProbe>();
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(probe->label, "fresh");
        EXPECT_EQ(probe->count, 1);
        EXPECT_EQ(probe->awakes, 1);
        EXPECT_FALSE(probe->lit);
        EXPECT_EQ(ball->components().size(), 3u);
        EXPECT_EQ(Tweens::activeCount(), 0);
        EXPECT_EQ(Timer::pendingCount(), 0);

        frames(1);
        auto* body = ball->getComponent<Rigidbody2D>();
        EXPECT_FLOAT_EQ(body->velocity().x, 0);  // only gravity pulls it
        EXPECT_LT(body->velocity().y, 0);
        EXPECT_NEAR(ball->transform().position().x, -3, 1e-6);
        EXPECT_EQ(probe->collisions, 0);  // in the air: nothing of the old ball's contacts
        frames(60);
        EXPECT_EQ(timerCalls, 0);
        EXPECT_EQ(probe->collisions, 1);  // its own landing, once
        EXPECT_NEAR(ball->transform().position().x, -3, 1e-3);
    }

    Runtime runtime;
    PhysicsWorld physics;
    Scheduler scheduler;
    SceneFile files{fixtures()};
};

}  // namespace

TEST_F(RecycledObjectTest, AReusedBlockStartsFromItsTemplate) {
    GameObject* old = liveAndDestroy();
    // Nothing refers to the old ball any more: its block is the first free one of its size.
    GameObject* ball = Templates::instantiate("Recycle/ball", {-3, 5}, 0);
    if (recycling::kEnabled) EXPECT_EQ(ball, old) << "the test wants the old block reused";
    expectFresh(ball);
}

TEST_F(RecycledObjectTest, AHeldReferenceToTheOldObjectStaysNull) {
    GameObject* ball = Templates::instantiate("Recycle/ball", {0, 2}, 0);
    Ref<GameObject> oldBall = ball->ref();
    Ref<RecycleProbe> oldProbe = ball->getComponent<RecycleProbe>()->refAs<RecycleProbe>();
    frames(2);
    GameObject::destroy(ball);
    frames(1);
    ASSERT_FALSE(oldBall);

    // The held references keep their blocks out of the lists; new objects never answer them.
    for (int i = 0; i < 3; ++i) {
        GameObject* next = Templates::instantiate("Recycle/ball", {-3, 5}, 0);
        EXPECT_FALSE(oldBall);
        EXPECT_FALSE(oldProbe);
        EXPECT_NE(next, ball);
        if (i < 2) {
            GameObject::destroy(next);
            frames(1);
        } else {
            expectFresh(next);
        }
    }
}
