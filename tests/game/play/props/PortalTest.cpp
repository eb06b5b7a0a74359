#include <gtest/gtest.h>

#include "game/play/Man.h"
#include "game/play/props/Portal.h"
#include "tests/game/play/props/PropsTestSupport.h"

namespace douse::test {
namespace {

TEST(PortalRotationTest, TurnsVelocityByTheAngleBetweenThePortals) {
    struct Case {
        float entry, exit;  // degrees
        Vec2 in, out;
    };
    const Case cases[] = {
        {0, 0, {3, 1}, {-3, -1}},        // same angle: sent back the way it came
        {45, 45, {0, -2}, {0, 2}},
        {0, 180, {3, 1}, {3, 1}},        // facing each other: kept
        {30, 210, {-1, 4}, {-1, 4}},
        {0, 90, {2, 0}, {0, -2}},        // a quarter turn: (90 - 0 - 180) = -90, clockwise
        {0, -90, {2, 0}, {0, 2}},
    };
    for (const Case& c : cases) {
        double turn = c.exit - c.entry - 180.0;
        Vec2 v = Portal::RotationMatrix(c.in, -turn);
        EXPECT_NEAR(v.x, c.out.x, 1e-5f) << c.entry << " -> " << c.exit;
        EXPECT_NEAR(v.y, c.out.y, 1e-5f) << c.entry << " -> " << c.exit;
    }
    // The formula as written: (x cos + y sin, y cos - x sin).
    Vec2 r = Portal::RotationMatrix({1, 0}, 90.0);
    EXPECT_NEAR(r.x, 0.0f, 1e-7f);
    EXPECT_NEAR(r.y, -1.0f, 1e-7f);
}

class PortalTest : public PropsTest {
protected:
    void pairUp(Vec2 a, float angleA, Vec2 b, float angleB, Vec2 offsetB) {
        in = spawn("Play/Props/Portal", a, angleA)->getComponent<Portal>();
        out = spawn("Play/Props/PortalOrange", b, angleB)->getComponent<Portal>();
        in->pair = Ref<Portal>(out);
        out->pair = Ref<Portal>(in);
        out->offset = offsetB;
    }
    Portal* in = nullptr;
    Portal* out = nullptr;
};

// A body entering anywhere in the portal comes out at the pair plus its offset; portals at the
// same angle send it back, portals at 180 degrees let it carry on.
TEST_F(PortalTest, BodyComesOutAtThePairPlusOffsetWithItsVelocityTurned) {
    struct Case {
        float exitAngle;
        float entryY;  // where across the entry portal it touches
        Vec2 expectedVelocity;
    };
    for (const Case& c : {Case{0, 0.0f, {-4, 0}}, Case{0, 0.4f, {-4, 0}}, Case{180, -0.3f, {4, 0}}}) {
        pairUp({-3, 0}, 0, {3, 5}, c.exitAngle, {0, -1.5f});
        GameObject* b = ball("ball", {-4.5f, c.entryY}, 0.2f);
        auto* rb = b->getComponent<Rigidbody2D>();
        rb->setGravityScale(0);
        rb->setVelocity({4, 0});
        ASSERT_TRUE(runUntil([&] { return b->transform().position().x > 0; }, 60)) << c.exitAngle;
        // It was put exactly at the exit point (the next step moved it on from there).
        Vec2 p = b->transform().position();
        EXPECT_NEAR(p.y, 3.5f, 1e-4f) << c.exitAngle;
        EXPECT_NEAR(p.x, 3.0f, 0.1f) << c.exitAngle;
        EXPECT_NEAR(rb->velocity().x, c.expectedVelocity.x, 1e-3f) << c.exitAngle;
        EXPECT_NEAR(rb->velocity().y, c.expectedVelocity.y, 1e-3f) << c.exitAngle;
        for (auto* obj : {b, in->gameObject(), out->gameObject()}) GameObject::destroy(obj);
        frame();
    }
}

TEST_F(PortalTest, ObjectWithoutABodyIsMovedWithNoVelocityToTurn) {
    pairUp({-3, 0}, 0, {3, 0}, 0, {1, 0});
    GameObject* mover = ball("mover", {-5, 0}, 0.2f);
    mover->getComponent<Rigidbody2D>()->setGravityScale(0);
    mover->getComponent<Rigidbody2D>()->setVelocity({6, 0});
    // A bare collider riding on the mover (no body of its own) touches the portal first.
    GameObject* flag = GameObject::create("flag", &mover->transform());
    flag->transform().setLocalPosition({0.5f, 0});
    flag->addComponent<CircleCollider2D>()->setRadius(0.1f);
    ASSERT_TRUE(runUntil([&] { return flag->transform().position().x > 0; }, 60));
    EXPECT_NEAR(flag->transform().position().x, 4.0f, 1e-4f);
    EXPECT_NEAR(mover->getComponent<Rigidbody2D>()->velocity().x, 6.0f, 1e-3f);  // untouched
}

// A tap switches a piece off rather than destroying it; a portal whose pair went that way (on
// a tapped hatch) lets bodies and the man fall through untouched.
TEST_F(PortalTest, PairSwitchedOffSendsNothing) {
    for (bool viaParent : {false, true}) {
        pairUp({0, 0}, 90, {4, 4}, 270, {0, -1});
        GameObject* hatch = GameObject::create("hatch");
        if (viaParent) out->transform().setParent(&hatch->transform());
        (viaParent ? hatch : out->gameObject())->setActive(false);
        GameObject* b = ball("ball", {0, 2}, 0.3f);
        ASSERT_TRUE(runUntil([&] { return b->transform().position().y < -1; }, 90)) << viaParent;
        EXPECT_NEAR(b->transform().position().x, 0.0f, 1e-3f) << viaParent;
        for (auto* obj : {b, in->gameObject(), out->gameObject(), hatch}) GameObject::destroy(obj);
        frame();
    }
}

// The man falls into a portal lying flat and comes out of its pair in one piece, shifted by
// one vector; the pair ignores him for a second so he does not bounce back at once.
TEST_F(PortalTest, ManGoesThroughWholeAndBothPortalsIgnoreHimForASecond) {
    box("floor", {0, -9}, {12, 1}, true);
    pairUp({-3, -2}, 90, {3, 2}, 90, {0, 1.8f});
    Man* man = spawn("Play/Man", {-3, 0})->getComponent<Man>();
    frame();
    std::vector<Vec2> before;
    auto snapshot = [&] {
        std::vector<Vec2> at;
        for (auto& part : man->transform().children()) at.push_back(part->transform().position());
        return at;
    };
    for (int i = 0; i < 120 && !in->manTransformed; ++i) {
        before = snapshot();
        frame();
    }
    ASSERT_TRUE(in->manTransformed);
    EXPECT_TRUE(out->manTransformed);
    std::vector<Vec2> after = snapshot();
    // Every part moved by the same vector (a frame's fall aside, the same for all parts).
    Vec2 shift = after[0] - before[0];
    EXPECT_NEAR(shift.x, 6.0f, 0.05f);
    EXPECT_NEAR(shift.y, 4.0f + 1.8f, 0.1f);
    for (size_t i = 1; i < after.size(); ++i) {
        Vec2 d = after[i] - before[i];
        EXPECT_NEAR(d.x, shift.x, 0.02f) << man->transform().getChild(int(i))->gameObject().name();
        EXPECT_NEAR(d.y, shift.y, 0.02f) << man->transform().getChild(int(i))->gameObject().name();
    }
    // Same angle: falling in, he comes out moving up.
    EXPECT_GT(man->head->getComponent<Rigidbody2D>()->velocity().y, 0.0f);
    run(0.9f);
    EXPECT_TRUE(in->manTransformed);
    EXPECT_TRUE(out->manTransformed);
    run(0.2f);
    EXPECT_FALSE(in->manTransformed);
    EXPECT_FALSE(out->manTransformed);
}

}  // namespace
}  // namespace douse::test
