#include <vector>

#include "game/play/mechanisms/Move.h"
#include "tests/game/play/mechanisms/MechanismTestSupport.h"

namespace douse::test {
namespace {

class MoveTest : public MechanismTest {
protected:
    Move* mover(std::vector<Vec2> points, float speed, bool circle) {
        GameObject* platform = box("platform", {5, 5}, {1, 0.2f});
        auto* m = platform->addComponent<Move>();
        for (size_t i = 0; i < points.size(); ++i) m->pos.emplace_back(marker("wp" + std::to_string(i), points[i]));
        m->speed = speed;
        m->isCircle = circle;
        return m;
    }
    // The waypoint each new leg heads for, in order, over the given frames.
    std::vector<Vec2> legTargets(Move& m, int frameCount) {
        std::vector<Vec2> out;
        int32_t last = -1;
        for (int i = 0; i < frameCount; ++i) {
            frame();
            if (m.indexEnd != last && !m.temp.empty()) {
                last = m.indexEnd;
                out.push_back(m.temp[static_cast<size_t>(last)]->transform().position());
            }
        }
        return out;
    }
};

struct RouteCase {
    bool isCircle;
    std::vector<Vec2> targets;  // leg ends, from the first leg on
};

TEST_F(MoveTest, TravelsToTheEndAndBackOrRoundInALoop) {
    const Vec2 A{0, 0}, B{2, 0}, C{2, 2};
    for (const RouteCase& c : {RouteCase{false, {B, C, B, A, B, C, B}}, RouteCase{true, {B, C, A, B, C, A, B}}}) {
        SCOPED_TRACE(c.isCircle ? "circle" : "back and forth");
        Move* m = mover({A, B, C}, 4.0f, c.isCircle);
        frame();
        auto* rb = m->gameObject()->getComponent<Rigidbody2D>();
        ASSERT_NE(rb, nullptr);  // added by the mover
        EXPECT_TRUE(rb->isKinematic());
        // Placed on the first waypoint at start, then one physics step along the first leg.
        EXPECT_NEAR(m->transform().position().x, A.x + 4.0f / 60.0f, 1e-4f);
        EXPECT_NEAR(m->transform().position().y, A.y, 1e-4f);
        EXPECT_EQ(m->temp.size(), c.isCircle ? 3u : 4u);

        std::vector<Vec2> seen = legTargets(*m, 60 * 4);  // ~2.5 laps of 2 units at 4 u/s, plus the start
        ASSERT_GE(seen.size(), c.targets.size());
        for (size_t i = 0; i < c.targets.size(); ++i) {
            EXPECT_NEAR(seen[i].x, c.targets[i].x, 1e-4f) << "leg " << i;
            EXPECT_NEAR(seen[i].y, c.targets[i].y, 1e-4f) << "leg " << i;
        }
        GameObject::destroy(m->gameObject());
        frame();
    }
}

TEST_F(MoveTest, OvershootStartsTheNextLegAtOnceFromWhereTheBodyIsWithTheWaypointsDirection) {
    // 1 unit a frame: the body passes B (2.5, 0) at x = 3 and is not pulled back onto it.
    Move* m = mover({{0, 0}, {2.5f, 0}, {2.5f, 5}}, 60.0f, true);
    auto* rb = [&] {
        frame();
        return m->gameObject()->getComponent<Rigidbody2D>();
    }();
    int turnFrame = -1;
    for (int i = 0; i < 10 && turnFrame < 0; ++i) {
        frame();
        if (m->indexEnd == 2) turnFrame = i;
    }
    ASSERT_GE(turnFrame, 0);
    EXPECT_NEAR(m->transform().position().x, 3.0f, 1e-3f);
    // The new leg heads straight up, as B to C does, not from (3, 0) towards C.
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, 60.0f, 1e-3f);
    frame();
    EXPECT_NEAR(m->transform().position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(m->transform().position().y, 1.0f, 1e-3f);
}

TEST_F(MoveTest, FewerThanTwoWaypointsLeaveTheBodyWhereItIs) {
    for (size_t n : {0u, 1u}) {
        std::vector<Vec2> points(n, Vec2{1, 1});
        Move* m = mover(points, 4.0f, false);
        run(0.5f);
        EXPECT_NEAR(m->transform().position().x, 5.0f, 1e-5f);
        EXPECT_NEAR(m->transform().position().y, 5.0f, 1e-5f);
        EXPECT_TRUE(m->gameObject()->getComponent<Rigidbody2D>()->isKinematic());
        GameObject::destroy(m->gameObject());
        frame();
    }
}

TEST_F(MoveTest, WaypointsAllInOnePlaceDoNotHangTheFrame) {
    Move* m = mover({{1, 1}, {1, 1.05f}, {1, 1}}, 2.0f, true);
    frames(3);  // would spin forever inside the first frame if every leg ended at once
    EXPECT_NEAR(m->transform().position().y, 1.0f, 0.1f);
}

TEST_F(MoveTest, KeepsCarryingAPassengerAlongItsRoute) {
    // A box resting on the platform travels with it (the body moves by velocity, not by jumps).
    Move* m = mover({{0, 0}, {3, 0}}, 1.0f, false);
    GameObject* rider = box("rider", {0, 0.35f}, {0.4f, 0.4f}, true);
    run(2.0f);
    EXPECT_NEAR(m->transform().position().x, 2.0f, 0.1f);
    EXPECT_NEAR(rider->transform().position().x, 2.0f, 0.2f);
    EXPECT_GT(rider->transform().position().y, 0.2f);
}

}  // namespace
}  // namespace douse::test
