#include <gtest/gtest.h>

#include "engine/physics/Collision2D.h"
#include "game/play/props/Glass.h"
#include "tests/game/play/props/PropsTestSupport.h"

namespace douse::test {
namespace {

class GlassTest : public PropsTest {};

TEST_F(GlassTest, BreaksFromTheDefaultThresholdOfTheFirstContactPointOn) {
    struct Case {
        float first, second;
        int points;
        bool breaks;
    };
    const Case cases[] = {
        {59.9f, 0, 1, false},
        {60.0f, 0, 1, true},
        {10.0f, 80.0f, 2, false},  // only the first point counts
        {0, 0, 0, false},          // no points: no impulse
    };
    for (const Case& c : cases) {
        GameObject* pane = spawn("Play/Props/Glass", {0, 0});
        Glass* glass = pane->getComponent<Glass>();
        EXPECT_FLOAT_EQ(glass->brokenForce, 60.0f);
        Collision2D hit;
        hit.contactCount = c.points;
        hit.contacts[0].normalImpulse = c.first;
        hit.contacts[1].normalImpulse = c.second;
        glass->onCollisionEnter2D(hit);
        EXPECT_EQ(pane->isDestroying(), c.breaks) << c.first;
        GameObject::destroy(pane);
        frame();
    }
}

// Through the physics: a light stone bounces off, a heavy one dropped from the same height
// breaks the pane.
TEST_F(GlassTest, HeavyHitBreaksItLightOneDoesNot) {
    GameObject* pane = spawn("Play/Props/Glass", {0, 0});
    GameObject* light = ball("light", {0, 2}, 0.2f, 1.0f);
    run(1.0f);
    EXPECT_NE(find("glass"), nullptr);
    GameObject::destroy(light);
    EXPECT_FALSE(played(Sound::glass));
    ball("heavy", {0, 2}, 0.2f, 20.0f);
    run(1.0f);
    EXPECT_EQ(find("glass"), nullptr);
    EXPECT_TRUE(played(Sound::glass));
    (void)pane;
}

}  // namespace
}  // namespace douse::test
