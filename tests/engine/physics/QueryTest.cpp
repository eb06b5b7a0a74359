/*
 * Checks point overlaps and ray casts against small hand-placed scenes, so each expected collider,
 * point and distance can be worked out from positions and sizes. Objects are made first and
 * queried through the static Physics2D calls or on the collider itself. In most tests no frame
 * runs, so the shapes are still where they were put when the query comes.
 */
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace douse;
using namespace douse::test;

namespace {

class QueryTest : public PhysicsTest {};

TEST_F(QueryTest, OverlapPointAllListsCollidersInTheOrderTheirShapesWereMade) {
    auto* a = box("a", {0, 0}, {2, 2})->getComponent<Collider2D>();
    auto* b = box("b", {0.5f, 0}, {2, 2}, true)->getComponent<Collider2D>();
    auto* c = box("c", {-0.5f, 0}, {2, 2})->getComponent<Collider2D>();
    c->setIsTrigger(true);
    box("far", {10, 0}, {1, 1});
    EXPECT_EQ(Physics2D::overlapPointAll({0, 0}), (std::vector<Collider2D*>{a, b, c}));
    EXPECT_EQ(Physics2D::overlapPointAll({0, 0}, false), (std::vector<Collider2D*>{a, b}));
    EXPECT_EQ(Physics2D::overlapPoint({0, 0}), a);
    // On x, a covers -1 to 1, b -0.5 to 1.5 and c -1.5 to 0.5, so 1.4 lies in b alone.
    EXPECT_EQ(Physics2D::overlapPointAll({1.4f, 0}), (std::vector<Collider2D*>{b}));
    EXPECT_TRUE(Physics2D::overlapPointAll({5, 5}).empty());

    // Enabled again: made again, so last.
    a->setEnabled(false);
    a->setEnabled(true);
    EXPECT_EQ(Physics2D::overlapPointAll({0, 0}), (std::vector<Collider2D*>{b, c, a}));
    // The global switch is the default for the flag.
    Physics2D::queriesHitTriggers = false;
    EXPECT_EQ(Physics2D::overlapPointAll({0, 0}), (std::vector<Collider2D*>{b, a}));
    // The switch is static and would outlive this test, so it is put back by hand.
    Physics2D::queriesHitTriggers = true;
}

TEST_F(QueryTest, RaycastFindsTheClosestHitAndRaycastAllEveryCollider) {
    auto* near = box("near", {3, 0}, {1, 1})->getComponent<Collider2D>();
    auto* far = box("far", {6, 0}, {1, 1})->getComponent<Collider2D>();
    auto* zone = box("zone", {1.5f, 0}, {1, 1})->getComponent<Collider2D>();
    zone->setIsTrigger(true);

    // The direction has length 2 but the distance is in world units: near begins at 3 - 0.5 = 2.5,
    // and 2.5 of 10 gives the fraction 0.25. With triggers off, the zone from 1 to 2 is passed
    // through.
    RaycastHit2D hit = Physics2D::raycast({0, 0}, {2, 0}, 10, false);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, near);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.fraction, 0.25f, 1e-5f);
    EXPECT_EQ(Physics2D::raycast({0, 0}, {1, 0}).collider, zone);  // triggers by default
    EXPECT_FALSE(Physics2D::raycast({0, 0}, {1, 0}, 2.0f, false));   // too short
    EXPECT_FALSE(Physics2D::raycast({0, 0}, {0, 0}));                // no direction

    // Sorted by distance, not by creation: zone is entered at 1, near at 2.5 and far at 5.5,
    // though zone was made last.
    auto all = Physics2D::raycastAll({0, 0}, {1, 0});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider, zone);
    EXPECT_EQ(all[1].collider, near);
    EXPECT_EQ(all[2].collider, far);
}

TEST_F(QueryTest, ConcavePolygonIsCutIntoConvexPiecesThatKeepItsShape) {
    GameObject* go = GameObject::create("ell");
    auto* poly = go->addComponent<PolygonCollider2D>();
    // An L: the notch at the top right is empty.
    poly->setPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_EQ(poly->pieces().size(), 2u);
    EXPECT_EQ(poly->fixtures().size(), 2u);
    EXPECT_TRUE(poly->overlapPoint({0.5f, 1.5f}));
    EXPECT_TRUE(poly->overlapPoint({1.5f, 0.5f}));
    EXPECT_FALSE(poly->overlapPoint({1.5f, 1.5f}));

    // Scaled and rotated by its transform.
    go->transform().setLocalScale({2, 2});
    go->transform().setRotation(90);
    // Local (1.5, 0.5) doubles to (3, 1) and turns by 90 degrees to (-1, 3), which is filled; the
    // notch's (1.5, 1.5) ends at (-3, 3).
    poly->setPoints(poly->points());
    EXPECT_TRUE(poly->overlapPoint({-1.0f, 3.0f}));
    EXPECT_FALSE(poly->overlapPoint({-3.0f, 3.0f}));
}

TEST_F(QueryTest, EdgesStopBodiesButContainNoPoint) {
    GameObject* floor = GameObject::create("floor");
    floor->addComponent<EdgeCollider2D>()->setPoints({{-5, 0}, {0, -1}, {5, 0}});
    GameObject* b = ball("ball", {0, 2});
    frames(120);
    EXPECT_GT(b->transform().position().y, -1.0f);
    EXPECT_EQ(Physics2D::overlapPoint({0, -1}), nullptr);
    // Three points make two segments, with one fixture each.
    EXPECT_EQ(floor->getComponent<Collider2D>()->fixtures().size(), 2u);
    EXPECT_TRUE(Physics2D::raycast({0, 5}, {0, -1}, 10, false));
}

}  // namespace
