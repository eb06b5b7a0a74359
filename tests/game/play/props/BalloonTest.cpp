#include <gtest/gtest.h>

#include "engine/fx/LineRenderer.h"
#include "engine/physics/HingeJoint2D.h"
#include "game/play/ClickDismiss.h"
#include "game/play/Man.h"
#include "game/play/props/Balloon.h"
#include "game/play/props/GenBalloon.h"
#include "game/play/props/Linescript.h"
#include "tests/game/play/props/PropsTestSupport.h"

namespace douse::test {
namespace {

class BalloonTest : public PropsTest {
protected:
    // A generator that records what it reports.
    GenBalloon* generator(Vec2 at) {
        GenBalloon* gen = spawn("Play/Props/GenBalloon", at)->getComponent<GenBalloon>();
        gen->onGenBalloon.add(Handler<void(GameObject*, GameObject*)>::callable([this](GameObject* g, GameObject* b) {
            reportedGenerator = g;
            reported = Ref<GameObject>(b);
        }));
        return gen;
    }
    GameObject* reportedGenerator = nullptr;
    Ref<GameObject> reported;
};

// A box dropped on a generator gets a balloon 1.5 units above it, tied to it; the balloon
// lifts it; it pops on a thorn ball with the "ballon" sound and the box falls again.
TEST_F(BalloonTest, GeneratedBalloonLiftsTheBodyAndPopsOnAThorn) {
    GenBalloon* gen = generator({0, -4});
    GameObject* genObj = gen->gameObject();
    const float mass = gen->mass, gravity = gen->gravity, drag = gen->drag;  // it goes once used
    GameObject* crate = box("crate", {0, -2}, {0.6f, 0.6f});
    ASSERT_TRUE(runUntil([&] { return reported.get() != nullptr; }, 120));
    GameObject* balloon = reported.get();
    EXPECT_EQ(reportedGenerator, genObj);
    EXPECT_TRUE(played(Sound::bubble));
    // Made 1.5 units above the box, unturned, tied to the box's body.
    Vec2 crateAt = crate->transform().position();
    EXPECT_NEAR(balloon->transform().position().x, crateAt.x, 1e-4f);
    EXPECT_NEAR(balloon->transform().position().y, crateAt.y + 1.5f, 1e-4f);
    EXPECT_EQ(balloon->getComponent<HingeJoint2D>()->connectedBody(), crate->getComponent<Rigidbody2D>());
    EXPECT_EQ(balloon->getComponent<Linescript>()->ConnectedObj.get(), crate);
    auto* balloonRb = balloon->getComponent<Rigidbody2D>();
    EXPECT_FLOAT_EQ(balloonRb->mass(), mass);
    EXPECT_FLOAT_EQ(balloonRb->gravityScale(), gravity);
    EXPECT_FLOAT_EQ(balloonRb->drag(), drag);
    frame();
    EXPECT_EQ(find("genBalloon"), nullptr);  // the generator removed itself

    // Up it goes, the string drawn from the balloon to the box.
    run(1.0f);
    EXPECT_GT(crate->transform().position().y, crateAt.y + 0.5f);
    auto* line = balloon->getComponent<LineRenderer>();
    EXPECT_NEAR(line->getPosition(1).y, crate->transform().position().y, 1e-4f);

    // A plain wall above does not pop it; a thorn ball does.
    GameObject* ceiling = box("ceiling", {0, balloon->transform().position().y + 1.2f}, {4, 0.3f}, true);
    ASSERT_TRUE(runUntil([&] { return balloonRb->velocity().y < 0.05f; }, 120));
    ASSERT_NE(reported.get(), nullptr);
    EXPECT_FALSE(played(Sound::ballon));
    GameObject::destroy(ceiling);
    spawn("Play/Props/ThornBall", balloon->transform().position() + Vec2{0, 1.0f});
    ASSERT_TRUE(runUntil([&] { return reported.get() == nullptr; }, 120));
    EXPECT_TRUE(played(Sound::ballon));
    float top = crate->transform().position().y;
    run(1.5f);
    EXPECT_LT(crate->transform().position().y, top - 1.0f);  // nothing holds it up any more
}

// Touched by the man, the generator stands his link part upright and ties the balloon to it
// 1.5 units above his head.
TEST_F(BalloonTest, ManGetsTheBalloonAboveHisHeadTiedToHisLink) {
    box("floor", {0, -6}, {12, 1}, true);
    generator({0, -4});
    Man* man = spawn("Play/Man", {0, -1}, 20)->getComponent<Man>();
    GameObject* link = man->link.get();
    Vec2 head;
    for (int i = 0; i < 180 && !reported.get(); ++i) {
        head = man->head->transform().position();
        frame();
    }
    GameObject* balloon = reported.get();
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->getComponent<HingeJoint2D>()->connectedBody(), link->getComponent<Rigidbody2D>());
    EXPECT_EQ(balloon->getComponent<Linescript>()->ConnectedObj.get(), link);
    EXPECT_NEAR(balloon->transform().rotation(), 0.0f, 1e-4f);
    // The head as it was when the generator reacted (after that step's move).
    Vec2 headNow = man->head->transform().position();
    EXPECT_NEAR(balloon->transform().position().x, headNow.x, 1e-4f);
    EXPECT_NEAR(balloon->transform().position().y, headNow.y + 1.5f, 1e-4f);
    EXPECT_NEAR(link->transform().rotation(), 0.0f, 1e-4f);
}

TEST_F(BalloonTest, PieceWithoutABodyLeavesTheGeneratorArmed) {
    GenBalloon* gen = generator({0, 0});
    GameObject* slab = box("slab", {5, 0}, {1, 1}, true);
    slab->transform().setPosition({0, 0.2f});  // a static collider moved into the area
    run(0.2f);
    EXPECT_FALSE(gen->hasGen);
    EXPECT_EQ(reported.get(), nullptr);
    GameObject::destroy(slab);
    ball("pebble", {0, 1.5f}, 0.1f);
    EXPECT_TRUE(runUntil([&] { return reported.get() != nullptr; }, 60));  // a body: armed no more
}

}  // namespace
}  // namespace douse::test

namespace douse::test {
namespace {

// A balloon is "clickable": a tap takes it away with its own sound, not the usual click.
TEST_F(BalloonTest, TappedBalloonGoesWithTheBalloonSound) {
    GameObject::create("clicks")->addComponent<ClickDismiss>();
    GameObject* crate = box("crate", {0, 0}, {0.6f, 0.6f}, true);
    crate->setTag("clickable");
    GameObject* balloon = spawn("Play/Props/Balloon", {2, 0});
    balloon->getComponent<Rigidbody2D>()->setGravityScale(0);
    frames(2);
    tap("crate");
    EXPECT_TRUE(played(Sound::redClick));
    EXPECT_FALSE(played(Sound::ballon));
    tapWorld(balloon->transform().position());
    EXPECT_FALSE(balloon->activeSelf());
    EXPECT_TRUE(played(Sound::ballon));
}

}  // namespace
}  // namespace douse::test
