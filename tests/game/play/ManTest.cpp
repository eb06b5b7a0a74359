#include <gtest/gtest.h>

#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/play/GameController.h"
#include "game/play/Man.h"
#include "game/play/ManHead.h"
#include "game/play/Water.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogController.h"
#include "tests/game/play/PlayTestSupport.h"

namespace douse::test {
namespace {

class ManTest : public PlayTest {
protected:
    Man* man() { return findObject<Man>(); }
    GameController* controller() { return findObject<GameController>(); }
    static DialogType currentDialog() {
        DialogController* dialogs = DialogController::instance.get();
        Dialog* d = dialogs ? dialogs->current.get() : nullptr;
        return d ? d->dialogType : DialogType::adBreaker;
    }
    static bool dialogOpen() {
        DialogController* dialogs = DialogController::instance.get();
        return dialogs && dialogs->IsDialogShowing();
    }
};

// Level 2: three blockers between the cloud and the man; taking away two of them saves nobody.
TEST_F(ManTest, FuseStartsOnceBurnsInScaledTimeAndMovesTheSparkAlongIt) {
    loadLevel(1);
    frames(2);
    ASSERT_EQ(man()->state(), Man::State::Waiting);
    run(1.0f);
    EXPECT_FLOAT_EQ(controller()->timeUsed(), 0.0f);  // nothing burns before the first tap

    tap("sprites/plankTop");
    EXPECT_EQ(man()->state(), Man::State::Burning);
    run(2.0f);
    EXPECT_NEAR(controller()->timeUsed(), 2.0f, 0.05f);

    // A second accepted tap neither restarts nor resets the fuse; a pause stops it.
    tap("sprites/crate");
    EXPECT_EQ(find("sprites/crate"), nullptr);  // removed (find sees active objects only)
    run(1.0f);
    EXPECT_NEAR(controller()->timeUsed(), 3.0f, 0.05f);
    Time::setTimeScale(0);
    float burnt = controller()->timeUsed();
    run(1.0f);
    EXPECT_FLOAT_EQ(controller()->timeUsed(), burnt);
    Time::setTimeScale(1);

    // Half of the fuse: the spark stands half-way between its start and leadEnd.
    Man* m = man();
    Vec2 start = m->leadOrgPos, end = m->leadEnd->transform().localPosition();
    run(controller()->timeLimitTotal() / 2 - controller()->timeUsed());
    float fraction = controller()->timeUsed() / controller()->timeLimitTotal();
    EXPECT_NEAR(fraction, 0.5f, 0.01f);
    Vec2 lead = m->lead->transform().localPosition();
    EXPECT_NEAR(lead.x, start.x + (end.x - start.x) * fraction, 1e-4f);
    EXPECT_NEAR(lead.y, start.y + (end.y - start.y) * fraction, 1e-4f);
    EXPECT_EQ(m->state(), Man::State::Burning);
}

TEST_F(ManTest, RainOnTheHeadWinsDousesTheFuseAndOpensTheWinDialogTwoSecondsLater) {
    loadLevel(0);
    frames(2);
    tap("sprites/plank");
    for (int i = 0; i < 240 && man()->state() != Man::State::Doused; ++i) frame();
    ASSERT_EQ(man()->state(), Man::State::Doused);
    EXPECT_TRUE(findObject<ManHead>()->finish);
    EXPECT_FALSE(man()->lead->activeSelf());
    for (auto& child : man()->transform().children())
        if (auto* hinge = child->getComponent<HingeJoint2D>()) EXPECT_EQ(hinge->breakForce(), Man::kWinBreakForce);
    EXPECT_EQ(GameController::starCount, 3);
    EXPECT_FALSE(dialogOpen());
    run(2.1f);
    ASSERT_TRUE(dialogOpen());
    EXPECT_EQ(currentDialog(), DialogType::win);
    // The win freezes the clock; the fuse's time never runs out into an explosion.
    float used = controller()->timeUsed();
    Time::setTimeScale(1);
    run(21.0f);
    EXPECT_EQ(man()->state(), Man::State::Doused);
    EXPECT_FLOAT_EQ(controller()->timeUsed(), used);
    auto logged = statuses();
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "level_0_0:success"), 1);
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "level_0_0:fail"), 0);
}

TEST_F(ManTest, BurntFuseBlowsTheManApartAndOpensTheLoseDialog) {
    loadLevel(2);
    frames(2);
    tap("sprites/low");  // the solution stops after its first step: nothing else happens until the fuse ends
    run(controller()->timeLimitTotal() + 0.1f);
    ASSERT_EQ(man()->state(), Man::State::Exploded);
    EXPECT_TRUE(findObject<ManHead>()->failed);
    EXPECT_TRUE(findObject<Water>()->failed);
    EXPECT_FALSE(man()->lead->activeSelf());
    for (auto& child : man()->transform().children()) {
        if (auto* hinge = child->getComponent<HingeJoint2D>()) EXPECT_FALSE(hinge->enabled()) << child->name();
    }
    // The parts fly apart from the anchor on the torso.
    Vec2 head = man()->head->transform().position(), torso = man()->link->transform().position();
    run(0.3f);
    EXPECT_GT(Vec2::distance(man()->head->transform().position(), man()->link->transform().position()),
              Vec2::distance(head, torso) + 0.3f);
    run(1.8f);
    ASSERT_TRUE(dialogOpen());
    EXPECT_EQ(currentDialog(), DialogType::lose);
    auto logged = statuses();
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "level_0_2:fail"), 1);
}

// Level 1, the head's joint snapping before any tap: the man explodes at once and the failure
// still reaches the controller. Rain that reaches the head afterwards wins nothing.
TEST_F(ManTest, NeckBrokenBeforeTheFirstTapFailsAndLaterRainWinsNothing) {
    loadLevel(0);
    frames(2);
    man()->head->getComponent<HingeJoint2D>()->setBreakForce(0.001f);
    frames(2);
    ASSERT_EQ(man()->state(), Man::State::Exploded);
    tap("sprites/plank");  // the rain now falls where the head was
    run(4.0f);
    EXPECT_EQ(man()->state(), Man::State::Exploded);
    EXPECT_FALSE(findObject<ManHead>()->finish);
    EXPECT_TRUE(dialogOpen());
    EXPECT_EQ(currentDialog(), DialogType::lose);
}

TEST_F(ManTest, LimbComesLooseOneFrameAfterItsJointBreaks) {
    loadLevel(0);
    frames(2);
    GameObject* arm = find("sprites/Man/armL");
    ASSERT_NE(arm, nullptr);
    arm->getComponent<HingeJoint2D>()->setBreakForce(0.001f);
    frame();  // the joint breaks in this frame's physics step
    EXPECT_EQ(arm->getComponent<HingeJoint2D>(), nullptr);
    EXPECT_NE(arm->transform().parent(), nullptr);
    frames(2);
    EXPECT_EQ(arm->transform().parent(), nullptr);
    EXPECT_EQ(man()->state(), Man::State::Waiting);  // an arm is not the neck
}

}  // namespace
}  // namespace douse::test
