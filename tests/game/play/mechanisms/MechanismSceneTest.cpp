#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/play/ClickDismiss.h"
#include "tests/game/play/mechanisms/MechanismTestSupport.h"

namespace douse::test {
namespace {

// Every mechanism template placed by name in a scene file, with its references filled in by
// overrides, as a designer would (content/Scenes/Fixtures/Mechanisms.json).
class MechanismSceneTest : public MechanismTest {
protected:
    void SetUp() override { ASSERT_TRUE(engine->scenes().loadSceneNow("Fixtures/Mechanisms")); }
    static GameObject* at(const std::string& path) {
        GameObject* go = GameObject::find("sprites/" + path);
        EXPECT_NE(go, nullptr) << path;
        return go;
    }
    void tapAt(Vec2 world) {
        GameObject::findObjectOfType<ClickDismiss>()->touchAt(Camera::main()->worldToScreenPoint(world));
    }
};

TEST_F(MechanismSceneTest, PiecesPlacedFromTemplatesWorkTogether) {
    LogCapture log;
    GameObject* platform = at("platform");
    Ref<GameObject> switchObj = at("switch")->ref();
    Ref<GameObject> gate = at("gate")->ref();
    GameObject* rider = at("rider");
    GameObject* hanging = at("hanging");
    GameObject* rotor = at("rotor");
    GameObject* turnstile = at("turnstile");
    GameObject* spinner = at("spinner");
    frame();
    EXPECT_NEAR(platform->transform().position().x, -4.0f, 0.05f);  // on its first marker
    run(1.2f);
    // The gate turns to 90 in its 1 s; the spinner turns on; the held block was released by the
    // tagged ball that fell on it.
    EXPECT_NEAR(turnstile->transform().rotation(), 90.0f, 0.5f);
    EXPECT_GT(spinner->transform().rotation(), 30.0f);
    EXPECT_EQ(hanging->getComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_LT(hanging->transform().position().y, 1.5f);
    EXPECT_NEAR(platform->transform().position().x, -4.0f + 2.0f * 1.2f, 0.1f);

    // The first rock reaches the switch, which retracts the gate under the rider.
    run(1.3f);
    EXPECT_FALSE(switchObj);
    EXPECT_FALSE(gate);
    EXPECT_LT(rider->transform().position().y, 1.5f);
    // On its way back: it turned within 0.1 of b, half a second ago.
    EXPECT_NEAR(platform->transform().position().x, -0.1f - 2.0f * 0.5f, 0.1f);

    // The rotor waits for its key; the vanishing block comes back.
    float before = rotor->transform().rotation();
    run(0.5f);
    EXPECT_EQ(rotor->transform().rotation(), before);
    tapAt({-4, -3});
    run(0.5f);
    EXPECT_GT(rotor->transform().rotation(), before + 30.0f);
    GameObject* vanishing = at("vanishing");
    tapAt({4, -3});
    EXPECT_FALSE(vanishing->activeSelf());
    run(2.1f);
    EXPECT_TRUE(vanishing->activeSelf());

    auto* tiles = at("tiles/content")->getComponent<SpriteRenderer>();
    EXPECT_NEAR(tiles->size.x, 1.8f, 1e-5f);
    EXPECT_EQ(tiles->sortingOrder, 6);
    EXPECT_NEAR(at("follower")->transform().position().y, -7.0f, 1e-5f);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace douse::test
