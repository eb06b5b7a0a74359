#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace douse;
using namespace douse::test;

namespace {

class ContactEventsTest : public PhysicsTest {};

TEST_F(ContactEventsTest, LandingGivesOneEnterWithContactDataAndLeavingOneExit) {
    GameObject* ground = box("ground", {0, 0}, {10, 1});
    GameObject* b = ball("ball", {0, 2});
    auto* onGround = record(ground);
    auto* onBall = record(b);
    frames(90);
    ASSERT_EQ(onBall->count("collisionEnter"), 1);
    EXPECT_EQ(onGround->count("collisionEnter"), 1);
    EXPECT_EQ(onBall->count("collisionExit"), 0);

    const Collision2D& c = onBall->lastEnter;
    EXPECT_EQ(c.gameObject, ground);
    EXPECT_EQ(c.rigidbody, nullptr);  // the ground is static
    EXPECT_EQ(c.otherRigidbody, b->getComponent<Rigidbody2D>());
    ASSERT_GE(c.contactCount, 1);
    EXPECT_NEAR(c.contacts[0].normal.x, 0.0f, 1e-4f);
    EXPECT_NEAR(c.contacts[0].normal.y, 1.0f, 1e-4f);  // from the ground towards the ball
    EXPECT_NEAR(c.contacts[0].point.y, 0.5f, 0.05f);
    EXPECT_GT(c.normalImpulse(), 0.0f);
    EXPECT_GT(c.relativeVelocity.y, 1.0f);  // the ground rushes up at the falling ball
    // The ground sees the mirror image.
    EXPECT_NEAR(onGround->lastEnter.contacts[0].normal.y, -1.0f, 1e-4f);

    // Lifted by game code: one exit each, then it lands again.
    b->transform().setPosition({0, 3});
    frames(2);
    EXPECT_EQ(onBall->count("collisionExit"), 1);
    EXPECT_EQ(onGround->count("collisionExit"), 1);
    frames(90);
    EXPECT_EQ(onBall->count("collisionEnter"), 2);
}

TEST_F(ContactEventsTest, TriggerGivesEnterThenStayEveryStepThenExit) {
    GameObject* zone = box("zone", {0, 0}, {1, 1});
    zone->getComponent<Collider2D>()->setIsTrigger(true);
    GameObject* mover = box("mover", {-2, 0}, {0.2f, 0.2f}, true);
    auto* rb = mover->getComponent<Rigidbody2D>();
    rb->setGravityScale(0);
    rb->setVelocity({3, 0});
    auto* onZone = record(zone);
    auto* onMover = record(mover);
    frames(90);

    for (auto* r : {onZone, onMover}) {
        ASSERT_EQ(r->count("triggerEnter"), 1);
        ASSERT_EQ(r->count("triggerExit"), 1);
        EXPECT_EQ(r->count("collisionEnter"), 0);
        int64_t enter = r->steps("triggerEnter")[0];
        int64_t exit = r->steps("triggerExit")[0];
        auto stays = r->steps("triggerStay");
        // Every step strictly between enter and exit, and only those.
        ASSERT_EQ(static_cast<int64_t>(stays.size()), exit - enter - 1);
        for (size_t i = 0; i < stays.size(); ++i) EXPECT_EQ(stays[i], enter + 1 + static_cast<int64_t>(i));
        // 1.2 m of overlap at 3 m/s is about 24 steps.
        EXPECT_NEAR(static_cast<double>(exit - enter), 24.0, 2.0);
    }
}

// Counts exits where the counter outlives the object being destroyed.
struct ExitCounter : Component {
    static inline int exits = 0;
    void onCollisionExit2D(const Collision2D&) override { ++exits; }
};

TEST_F(ContactEventsTest, DestroyingAnObjectMidContactExitsTheOtherOnce) {
    GameObject* ground = box("ground", {0, 0}, {10, 1});
    GameObject* b = ball("ball", {0, 1});
    auto* onGround = record(ground);
    b->addComponent<ExitCounter>();
    ExitCounter::exits = 0;
    frames(60);
    ASSERT_EQ(onGround->count("collisionEnter"), 1);
    GameObject::destroy(b);
    frames(3);
    EXPECT_EQ(onGround->count("collisionExit"), 1);
    EXPECT_EQ(onGround->entries.back().other, "ball");
    EXPECT_EQ(ExitCounter::exits, 0);  // being destroyed: not told
    EXPECT_EQ(physics.rigidbodies().size(), 0u);
}

TEST_F(ContactEventsTest, DeactivatingOrDisablingMidTriggerExitsAndComingBackEnters) {
    GameObject* zone = box("zone", {0, 0}, {2, 2});
    zone->getComponent<Collider2D>()->setIsTrigger(true);
    GameObject* inside = box("inside", {0, 0}, {0.5f, 0.5f}, true);
    inside->getComponent<Rigidbody2D>()->setGravityScale(0);
    auto* onZone = record(zone);
    auto* onInside = record(inside);
    frames(3);
    ASSERT_EQ(onZone->count("triggerEnter"), 1);

    inside->setActive(false);  // exit at once, while both still exist
    EXPECT_EQ(onZone->count("triggerExit"), 1);
    EXPECT_EQ(onInside->count("triggerExit"), 0);  // inactive objects hear nothing
    frames(3);
    EXPECT_EQ(onZone->count("triggerStay"), 2);  // none while it was away
    inside->setActive(true);
    frames(1);
    EXPECT_EQ(onZone->count("triggerEnter"), 2);

    // Disabling the zone's collider: both sides hear the exit, the enabled object included.
    zone->getComponent<Collider2D>()->setEnabled(false);
    EXPECT_EQ(onZone->count("triggerExit"), 2);
    EXPECT_EQ(onInside->count("triggerExit"), 1);
    zone->getComponent<Collider2D>()->setEnabled(true);
    frames(1);
    EXPECT_EQ(onInside->count("triggerEnter"), 3);
}

TEST_F(ContactEventsTest, ResizingKeepsTheContactButShrinkingAwayEndsIt) {
    GameObject* zone = box("zone", {0, 0}, {2, 2});
    auto* shape = zone->getComponent<BoxCollider2D>();
    shape->setIsTrigger(true);
    GameObject* inside = box("inside", {0.8f, 0}, {0.2f, 0.2f}, true);
    inside->getComponent<Rigidbody2D>()->setGravityScale(0);
    auto* onZone = record(zone);
    frames(2);
    ASSERT_EQ(onZone->count("triggerEnter"), 1);

    shape->setSize({3, 3});
    frames(2);
    EXPECT_EQ(onZone->count("triggerEnter"), 1);
    EXPECT_EQ(onZone->count("triggerExit"), 0);
    EXPECT_EQ(onZone->count("triggerStay"), 3);  // stays go on through the rebuild

    shape->setSize({1, 1});  // no longer reaches x = 0.7
    EXPECT_EQ(onZone->count("triggerExit"), 0);  // decided at the next step
    frames(1);
    EXPECT_EQ(onZone->count("triggerExit"), 1);
}

// Game code may destroy the other object from inside a callback.
struct DestroyOnEnter : Component {
    void onTriggerEnter2D(Collider2D& other) override { GameObject::destroy(other.gameObject()); }
};

TEST_F(ContactEventsTest, DestroyFromACallbackEndsThePairCleanly) {
    GameObject* zone = box("zone", {0, 0}, {2, 2});
    zone->getComponent<Collider2D>()->setIsTrigger(true);
    zone->addComponent<DestroyOnEnter>();
    auto* onZone = record(zone);
    Ref<GameObject> a = ball("a", {0, 0})->ref();
    Ref<GameObject> b = ball("b", {0.5f, 0})->ref();
    frames(2);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(onZone->count("triggerEnter"), 2);
    EXPECT_EQ(onZone->count("triggerExit"), 2);
    frames(5);
    EXPECT_EQ(onZone->count("triggerStay"), 0);
}

TEST_F(ContactEventsTest, CallbacksReachTheBodyObjectOfAChildCollider) {
    box("ground", {0, 0}, {10, 1});
    GameObject* body = GameObject::create("body");
    body->transform().setPosition({0, 2});
    body->addComponent<Rigidbody2D>();
    GameObject* child = GameObject::create("foot", &body->transform());
    child->transform().setLocalPosition({1, 0});
    child->addComponent<BoxCollider2D>()->setSize({0.5f, 0.5f});
    auto* onBody = record(body);
    auto* onChild = record(child);
    frames(90);
    EXPECT_EQ(onBody->count("collisionEnter"), 1);
    EXPECT_EQ(onChild->count("collisionEnter"), 1);
    // The foot's box is placed 1 m right of the body and lands there.
    EXPECT_NEAR(child->transform().position().x, 1.0f, 0.05f);
    EXPECT_NEAR(child->transform().position().y, 0.75f, 0.05f);
}

}  // namespace

namespace {

TEST_F(ContactEventsTest, LoadingAnotherSceneMidContactLeavesNothingBehind) {
    box("ground", {0, 0}, {10, 1});
    ball("ball", {0, 1});
    GameObject* zone = box("zone", {0, 1}, {2, 2});
    zone->getComponent<Collider2D>()->setIsTrigger(true);
    frames(30);
    runtime.scenes().setSceneSource([](const std::string& name) { return std::make_unique<Scene>(name); });
    runtime.scenes().loadScene("next");
    frames(2);
    EXPECT_TRUE(physics.rigidbodies().empty());
    EXPECT_TRUE(physics.colliders().empty());
    ball("again", {0, 1});
    frames(30);
    EXPECT_EQ(physics.colliders().size(), 1u);
}

// The world may also go first, with bodies still in the scene.
TEST(PhysicsWorldLifetime, ComponentsOutlivingTheWorldAreHarmless) {
    Runtime runtime;
    auto physics = std::make_unique<PhysicsWorld>();
    GameObject* go = GameObject::create("ball");
    go->addComponent<Rigidbody2D>();
    go->addComponent<CircleCollider2D>();
    runtime.frame(1.0 / 60);
    physics.reset();
    runtime.frame(1.0 / 60);
    EXPECT_EQ(go->getComponent<Rigidbody2D>()->body(), nullptr);
    GameObject::destroy(go);
    runtime.frame(1.0 / 60);
}

}  // namespace
