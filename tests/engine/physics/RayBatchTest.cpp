/*
 * Holds RayBatch to the same answers as Physics2D::raycast, down to the last bit. The fixture
 * builds and settles a crowded scene; the test then opens a batch, sends each random ray through
 * both paths, closes the batch and lets the world move before the next round. Between begin and
 * end no frame runs, so both sides look at the same world.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "engine/fx/ParticleRandom.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/RayBatch.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

using namespace douse;

namespace {

// Stricter than ==: 0 and -0 count as different, while a NaN equals another with the same bits.
bool sameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

::testing::AssertionResult sameHit(const RaycastHit2D& a, const RaycastHit2D& b) {
    if (a.collider != b.collider || a.rigidbody != b.rigidbody) return ::testing::AssertionFailure() << "another collider";
    // Both missed, since the colliders are equal; the other fields are not compared for a miss.
    if (!a) return ::testing::AssertionSuccess();
    if (!sameBits(a.point.x, b.point.x) || !sameBits(a.point.y, b.point.y) || !sameBits(a.normal.x, b.normal.x) ||
        !sameBits(a.normal.y, b.normal.y) || !sameBits(a.distance, b.distance) || !sameBits(a.fraction, b.fraction))
        return ::testing::AssertionFailure() << "the same collider, another point: (" << a.point.x << ", " << a.point.y
                                             << ") and (" << b.point.x << ", " << b.point.y << ")";
    return ::testing::AssertionSuccess();
}

// Every kind of shape a level has, overlapping, rotated, moving, a trigger and a switched-off
// body among them; settled for a while so that bodies lie on each other.
class RayBatchTest : public ::testing::Test {
protected:
    RayBatchTest() {
        GameObject* ground = GameObject::create("ground");
        ground->addComponent<EdgeCollider2D>()->setPoints({{-8, 0}, {0, -1}, {8, 0}});
        // Three rows of eight: piece 13 is in column 5 of row 1, at (2, 2.3), turned by 221
        // degrees. Every fourth piece gets no body and stays fixed; the shape goes by i % 3, so
        // both kinds occur with each shape. The polygon is dented at (0, 0.2), hence concave.
        for (int i = 0; i < 24; ++i) {
            GameObject* go = GameObject::create("piece");
            go->transform().setPosition({-6.0f + (i % 8) * 1.6f, 1.0f + (i / 8) * 1.3f});
            go->transform().setRotation(static_cast<float>(i) * 17.0f);
            if (i % 4 != 3) go->addComponent<Rigidbody2D>();
            if (i % 3 == 0) go->addComponent<BoxCollider2D>()->setSize({1.2f, 0.4f});
            else if (i % 3 == 1) go->addComponent<CircleCollider2D>()->setRadius(0.45f);
            else go->addComponent<PolygonCollider2D>()->setPoints({{-0.6f, -0.4f}, {0.6f, -0.4f}, {0.0f, 0.2f}, {0.6f, 0.5f}, {-0.6f, 0.5f}});
        }
        GameObject* zone = GameObject::create("zone");
        zone->transform().setPosition({0, 2});
        auto* trigger = zone->addComponent<BoxCollider2D>();
        trigger->setSize({6, 1});
        trigger->setIsTrigger(true);
        GameObject* off = GameObject::create("off");
        off->transform().setPosition({2, 3});
        off->addComponent<BoxCollider2D>()->setSize({3, 3});
        for (int i = 0; i < 90; ++i) runtime.frame(1.0 / 60);
        // Switched off only after settling, so it took up room while the pieces fell.
        off->setActive(false);
    }

    // Both members exist before the constructor's body makes any object, and the physics world,
    // declared second, is destroyed before the runtime.
    Runtime runtime;
    PhysicsWorld physics;
};

TEST_F(RayBatchTest, AnswersEveryRayExactlyAsTheWorldDoes) {
    RayBatch batch;
    // A fixed seed, so a failing ray number means the same ray on the next run.
    ParticleRandom random(7);
    int hits = 0;
    for (int round = 0; round < 3; ++round) {
        batch.begin();
        for (int i = 0; i < 3000; ++i) {
            // Near a collider, mostly a rain drop's step, sometimes a long ray crossing many cells.
            const auto& colliders = physics.colliders();
            Vec2 near = colliders[i % colliders.size()]->transform().position();
            // Braces evaluate left to right, so x is always drawn before y.
            Vec2 origin = near + Vec2{random.range(-1.2f, 1.2f), random.range(-1.2f, 1.2f)};
            // Sixty long rays a round; as 50 is even, they all count triggers too.
            float length = i % 50 == 0 ? random.range(5, 40) : random.range(0.05f, 1.0f);
            Vec2 direction = rotateDegrees({0, -1}, random.range(-180, 180));
            bool triggers = i % 2 == 0;
            RaycastHit2D world = Physics2D::raycast(origin, direction, length, triggers);
            RaycastHit2D grid = batch.raycast(origin, direction, length, triggers);
            ASSERT_TRUE(sameHit(grid, world)) << "ray " << i << " of round " << round;
            hits += world ? 1 : 0;
        }
        batch.end();
        for (int i = 0; i < 30; ++i) runtime.frame(1.0 / 60);  // the world moves on: a new batch
    }
    // Two misses agree trivially, so of the 9000 rays more than 2000 have to hit.
    EXPECT_GT(hits, 2000) << "the rays must mostly hit something to prove anything";

    // Outside a batch (and without a world's snapshot) it is the world's own cast.
    Vec2 down{0, -1};
    // The ray runs from y = 8 to -12 and crosses the ground, which is at -0.25 here, so this does
    // not just compare two misses.
    EXPECT_TRUE(sameHit(batch.raycast({-6, 8}, down, 20), Physics2D::raycast({-6, 8}, down, 20)));
    EXPECT_FALSE(batch.raycast({0, 0}, {0, 0}, 5)) << "no direction, no hit";
}

}  // namespace
