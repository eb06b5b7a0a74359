#include <gtest/gtest.h>

#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "game/play/ClickDismiss.h"
#include "game/play/props/AdhesiveTrigger.h"
#include "game/play/props/CatapultSound.h"
#include "game/play/props/SpringCollier.h"
#include "game/play/props/SpringSound.h"
#include "tests/game/play/props/PropsTestSupport.h"

namespace douse::test {
namespace {

class SoundPropsTest : public PropsTest {};

// The spring template's pad is held pressed until its trigger is tapped away; it then shoots
// out and sounds when it first reaches its rest length, never again as it bounces.
TEST_F(SoundPropsTest, SpringSoundsOnceWhenItFirstReachesItsRestLengthWhileDynamic) {
    GameObject::create("clicks")->addComponent<ClickDismiss>();
    GameObject* plank = box("plank", {3, 3}, {2, 0.4f}, true);
    plank->setTag("clickable");
    GameObject* spring = spawn("Play/Props/Spring", {0, 0});
    GameObject* plate = spring->transform().find("plate") ? &spring->transform().find("plate")->gameObject() : nullptr;
    ASSERT_NE(plate, nullptr);
    plate->getComponent<AdhesiveTrigger>()->trigger = plank->ref();
    auto* sound = plate->getComponent<SpringSound>();
    auto* joint = plate->getComponent<SpringJoint2D>();
    frames(2);
    // Kinematic while held: a pressed spring says nothing.
    run(0.5f);
    EXPECT_FALSE(sound->soundPlayed);
    EXPECT_LT(Vec2::distance(plate->transform().position(), spring->transform().position()), joint->distance());

    tap("plank");
    bool reached = runUntil([&] { return sound->soundPlayed; }, 60);
    ASSERT_TRUE(reached);
    EXPECT_TRUE(played(Sound::spring));
    EXPECT_GE(Vec2::distance(plate->transform().position(), spring->transform().position()), joint->distance());
    EXPECT_EQ(soundingEffects(), 2);  // the tap's click and the spring
    // The coil picture follows the pad.
    auto* coil = &spring->transform().find("coil")->gameObject();
    EXPECT_NEAR(coil->transform().localScale().x,
                Vec2::distance(coil->transform().position(), plate->transform().position()), 0.05f);

    // It bounces past its rest length again and again: still the one sound (the count of
    // sounding effects may only fall as they end).
    int sounding = soundingEffects();
    for (int i = 0; i < 180; ++i) {
        frame();
        ASSERT_LE(soundingEffects(), sounding) << "frame " << i;
        sounding = soundingEffects();
    }
}

TEST_F(SoundPropsTest, CatapultSoundsOnceWhenItsBodyFliesUpFast) {
    GameObject* stone = ball("stone", {0, 0}, 0.2f);
    auto* rb = stone->getComponent<Rigidbody2D>();
    auto* sound = stone->addComponent<CatapultSound>();
    EXPECT_FLOAT_EQ(sound->soundSpeed, 5.0f);
    struct Step {
        Vec2 velocity;
        bool sounds;
    };
    // Fast but falling, fast sideways, slow upward: nothing. Then fast upward: once.
    for (Step s : {Step{{0, -8}, false}, Step{{8, 0}, false}, Step{{3, 3.9f}, false}, Step{{3, 4.1f}, true}}) {
        rb->setGravityScale(0);
        rb->setVelocity(s.velocity);
        frame();
        EXPECT_EQ(sound->soundPlayed, s.sounds) << s.velocity.x << "," << s.velocity.y;
    }
    EXPECT_EQ(soundingEffects(), 1);
    int sounding = soundingEffects();
    for (float vy : {10.0f, -10.0f, 12.0f}) {
        rb->setVelocity({0, vy});
        frame();
        EXPECT_LE(soundingEffects(), sounding);
        sounding = soundingEffects();
    }
}

// The catapult template: a weight dropped on its short end throws the long end up.
TEST_F(SoundPropsTest, CatapultArmSoundsWhenAWeightFallsOnItsShortEnd) {
    box("floor", {0, -1}, {12, 0.5f}, true);
    GameObject* catapult = spawn("Play/Props/Catapult", {0, 0});
    auto* sound = catapult->transform().find("arm")->gameObject().getComponent<CatapultSound>();
    frames(30);
    EXPECT_FALSE(sound->soundPlayed);
    box("weight", {-0.6f, 3}, {0.5f, 0.5f}, false, 8.0f);
    EXPECT_TRUE(runUntil([&] { return sound->soundPlayed; }, 120));
    EXPECT_TRUE(played(Sound::Catapult));
}

}  // namespace
}  // namespace douse::test
