#include "tests/game/play/mechanisms/MechanismTestSupport.h"

namespace douse::test {
namespace {

// The seesaw templates as a level places them (content/Scenes/Fixtures/Seesaws.json): the plank
// turns on the stand's pin, its limits count from the angle it starts at, and a weight dropped
// on one end tips it there and stays on it.
class SeesawTemplateTest : public MechanismTest {
protected:
    void SetUp() override { ASSERT_TRUE(engine->scenes().loadSceneNow("Fixtures/Seesaws")); }
    static GameObject* at(const std::string& path) {
        GameObject* go = GameObject::find("sprites/" + path);
        EXPECT_NE(go, nullptr) << path;
        return go;
    }
    // Signed angle in (-180, 180], degrees.
    static float angle(GameObject* go) {
        float a = go->transform().rotation();
        while (a > 180.0f) a -= 360.0f;
        while (a <= -180.0f) a += 360.0f;
        return a;
    }
};

TEST_F(SeesawTemplateTest, WeightTipsThePlankToItsLimitOnThePin) {
    GameObject* plank = at("level/plank");
    GameObject* weight = at("weight");
    frame();
    EXPECT_NEAR(angle(plank), 0.0f, 0.5f);
    run(2.0f);
    // The weight landed 1.6 right of the pin: the right end is down at the -20 limit, the weight
    // lies on it, and the plank's centre is still on the pin above the stand.
    EXPECT_NEAR(angle(plank), -20.0f, 1.0f);
    EXPECT_GT(weight->transform().position().y, 1.0f);
    EXPECT_NEAR(plank->transform().position().x, -3.0f, 0.02f);
    EXPECT_NEAR(plank->transform().position().y, 2.1f, 0.02f);
}

TEST_F(SeesawTemplateTest, TiltedPlanksRestOnTheirSideAndLimitsCountFromTheStart) {
    GameObject* leftDown = at("leftDown/plank");
    GameObject* rightDown = at("rightDown/plank");
    frame();
    EXPECT_NEAR(angle(leftDown), 20.0f, 0.5f);
    EXPECT_NEAR(angle(rightDown), -20.0f, 0.5f);
    run(2.0f);
    // Nothing on it: the left-down plank stays at its start, the upper limit 0 from there.
    EXPECT_NEAR(angle(leftDown), 20.0f, 1.0f);
    // The weight on the raised left end turns the right-down plank up to its limit of 30 from
    // its start: -20 + 30 = +10.
    EXPECT_NEAR(angle(rightDown), 10.0f, 1.0f);
}

}  // namespace
}  // namespace douse::test
