#include <gtest/gtest.h>

#include "engine/physics/AreaEffector2D.h"
#include "game/play/ClickDismiss.h"
#include "game/play/props/HairDryer.h"
#include "tests/game/play/props/PropsTestSupport.h"

namespace douse::test {
namespace {

class HairDryerTest : public PropsTest {};

// The dryer stays off while other things are tapped away; its own trigger switches on the
// air stream and the blowing area, which pushes a ball lying in front of it to the right.
TEST_F(HairDryerTest, TappingItsTriggerSwitchesItOnAndTheAirPushesABody) {
    GameObject::create("clicks")->addComponent<ClickDismiss>();
    box("floor", {0, -1}, {20, 1}, true);
    GameObject* plank = box("plank", {-3, 4}, {1.5f, 0.4f}, true);
    plank->setTag("clickable");
    GameObject* other = box("other", {3, 4}, {1.5f, 0.4f}, true);
    other->setTag("clickable");
    HairDryer* dryer = spawn("Play/Props/HairDryer", {-4, 0})->getComponent<HairDryer>();
    dryer->trigger = plank->ref();
    GameObject* ball = PropsTest::ball("ball", {-2, -0.3f}, 0.2f);
    frames(30);
    ASSERT_FALSE(dryer->effect->activeSelf());
    ASSERT_FALSE(dryer->particle->activeSelf());

    tap("other");
    EXPECT_FALSE(dryer->effect->activeSelf());
    float x = ball->transform().position().x;
    run(0.5f);
    EXPECT_NEAR(ball->transform().position().x, x, 0.01f);  // still air

    tap("plank");
    EXPECT_TRUE(dryer->effect->activeSelf());
    EXPECT_TRUE(dryer->particle->activeSelf());
    run(0.5f);
    EXPECT_GT(ball->transform().position().x, x + 0.3f);
    EXPECT_FALSE(dryer->effect->getComponent<AreaEffector2D>()->bodiesInside().empty());

    // stop() switches both off again (the game itself never calls it).
    dryer->stop();
    EXPECT_FALSE(dryer->effect->activeSelf());
    EXPECT_FALSE(dryer->particle->activeSelf());
}

}  // namespace
}  // namespace douse::test
