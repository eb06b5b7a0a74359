#include <gtest/gtest.h>

#include "game/play/ClickDismiss.h"
#include "game/play/props/Adhesive.h"
#include "game/play/props/AdhesiveTrigger.h"
#include "tests/game/play/props/PropsTestSupport.h"

namespace douse::test {
namespace {

class AdhesiveTest : public PropsTest {
protected:
    static int anchorsUnder(GameObject* obj) {
        int n = 0;
        for (auto& c : obj->transform().children()) n += c->name() == "anchor" && !c->isDestroying();
        return n;
    }
};

// Glue thrown at a wall sticks: an anchor marks the first touch on the wall, the glue pulls
// itself there with forceOnStatic per kilo and stops turning; pulled away, it turns freely.
TEST_F(AdhesiveTest, GlueSticksToAWallAndLetsGoWhenTheContactEnds) {
    GameObject* wall = box("wall", {2, 0}, {0.5f, 6}, true);
    GameObject* glue = spawn("Play/Props/Glue", {0.5f, 0});
    auto* rb = glue->getComponent<Rigidbody2D>();
    Adhesive* adhesive = glue->getComponent<Adhesive>();
    rb->setVelocity({4, 0});
    rb->setAngularVelocity(200);
    ASSERT_TRUE(runUntil([&] { return !adhesive->staticForceAnchor.empty(); }, 60));
    GameObject* anchor = adhesive->anchorOf(wall);
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->transform().parent(), &wall->transform());
    EXPECT_NEAR(anchor->transform().position().x, 2 - 0.25f, 0.05f);  // on the wall's face
    frame();
    EXPECT_FLOAT_EQ(rb->angularDrag(), Adhesive::kStuckAngularDrag);

    // Held against gravity: forceOnStatic * mass sideways into the wall, friction does the rest.
    float y = glue->transform().position().y;
    run(2.0f);
    EXPECT_NEAR(glue->transform().position().y, y, 0.05f);
    EXPECT_NEAR(rb->angularVelocity(), 0.0f, 1.0f);
    EXPECT_EQ(adhesive->staticForceAnchor.size(), 1u);
    EXPECT_EQ(anchorsUnder(wall), 1);

    // Pulled off by a hand stronger than the glue: the anchor goes with the contact.
    bool left = runUntil([&] {
        rb->addForce({-2 * adhesive->forceOnStatic * rb->mass(), 0});
        return adhesive->staticForceAnchor.empty();
    }, 60);
    ASSERT_TRUE(left);
    frame();
    EXPECT_EQ(anchorsUnder(wall), 0);
    EXPECT_FLOAT_EQ(rb->angularDrag(), Adhesive::kFreeAngularDrag);
}

TEST_F(AdhesiveTest, PullsDynamicBodiesInItsAreaAndIsPulledBack) {
    GameObject* glue = spawn("Play/Props/Glue", {0, 0});
    glue->getComponent<Rigidbody2D>()->setGravityScale(0);
    GameObject* pebble = ball("pebble", {0.6f, 0}, 0.1f);
    pebble->getComponent<Rigidbody2D>()->setGravityScale(0);
    run(0.3f);
    EXPECT_LT(pebble->transform().position().x, 0.6f - 0.05f);   // towards the glue
    EXPECT_GT(glue->transform().position().x, 0.0f);            // and the glue towards it
    EXPECT_TRUE(glue->getComponent<Adhesive>()->staticForceAnchor.empty());  // dynamic: no anchor
}

TEST_F(AdhesiveTest, HeldGlueDropFallsWhenItsTriggerIsTappedAway) {
    GameObject* clicks = GameObject::create("clicks");
    clicks->addComponent<ClickDismiss>();
    GameObject* plank = box("plank", {0, 3}, {2, 0.4f}, true);
    plank->setTag("clickable");
    GameObject* drop = spawn("Play/Props/GlueDrop", {0, 0});
    drop->getComponent<AdhesiveTrigger>()->trigger = plank->ref();
    frames(2);
    auto* rb = drop->getComponent<Rigidbody2D>();
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
    tap("plank");
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Dynamic);
    run(0.5f);
    EXPECT_LT(drop->transform().position().y, -0.5f);
}

}  // namespace
}  // namespace douse::test
