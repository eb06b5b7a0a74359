/*
 * Checks that firing a MoverSwitch stops, starts or reverses what is wired to it: a platform
 * driven by Move, a gate spun by CRotate or a hatch swung by RotateSegment. The tests build the
 * movers, wire them up, let some frames pass, fire the wiring and then judge it by the positions
 * and angles of the frames that follow. Firing comes either from a stone landing on a Switch on
 * the same object or, for the lever, from tapping away the piece named in `trigger`.
 */
#include "engine/render/Camera.h"
#include "game/play/ClickDismiss.h"
#include "game/play/mechanisms/CRotate.h"
#include "game/play/mechanisms/Move.h"
#include "game/play/mechanisms/MoverSwitch.h"
#include "game/play/mechanisms/RotateSegment.h"
#include "game/play/mechanisms/Switch.h"
#include "tests/game/play/mechanisms/MechanismTestSupport.h"

namespace douse::test {
namespace {

class MoverSwitchTest : public MechanismTest {
protected:
    // A platform shuttling between (0, 0) and (4, 0) at 2 units a second.
    Move* shuttle(bool enabled = true) {
        GameObject* platform = box("platform", {0, 0}, {1, 0.2f});
        auto* m = platform->addComponent<Move>();
        m->pos = {marker("a", {0, 0})->ref(), marker("b", {4, 0})->ref()};
        m->speed = 2.0f;
        // Set before any frame has run, so a platform built disabled has not taken a step when its
        // test begins.
        m->setEnabled(enabled);
        return m;
    }
    // A switch at (0, -3) wired to the movers, and a stone dropped on it when `press` runs.
    MoverSwitch* wiredSwitch(MoverAction action, std::vector<GameObject*> movers) {
        GameObject* go = box("switch", {0, -3}, {1, 0.3f});
        go->getComponent<Collider2D>()->setIsTrigger(true);
        go->addComponent<Switch>();
        auto* wiring = go->addComponent<MoverSwitch>();
        wiring->action = action;
        for (GameObject* m : movers) wiring->movers.emplace_back(m);
        return wiring;
    }
    // Drops the stone just above the pad (its lower edge at -2.8, the pad's top at -2.85) and
    // steps until the switch object is gone, at most 30 frames. The wait goes by the name
    // "switch", so only one may exist at a time. A failed ASSERT leaves this helper, not the test
    // that called it.
    void press() {
        ball("stone", {0, -2.6f});
        for (int i = 0; i < 30 && GameObject::find("switch"); ++i) frame();
        ASSERT_EQ(GameObject::find("switch"), nullptr) << "the switch never fired";
    }
    static float x(Move* m) { return m->transform().position().x; }
};

TEST_F(MoverSwitchTest, PressedSwitchStopsThePlatformWhereItIsAndALaterStartGoesOnAlongTheSameLeg) {
    Move* m = shuttle();
    wiredSwitch(MoverAction::Stop, {m->gameObject()});
    run(0.5f);
    press();
    const float stoppedAt = x(m);
    // Half a second at 2 units a second gives 1, and the press adds at most 30 frames, another 1,
    // so the platform is stopped in mid leg, short of b.
    EXPECT_GT(stoppedAt, 1.0f);
    EXPECT_LT(stoppedAt, 3.0f);
    run(2.0f);
    EXPECT_NEAR(x(m), stoppedAt, 1e-4f);
    EXPECT_TRUE(m->isStopped());

    m->resume();
    // A quarter second adds 0.5 to where it stopped; a route begun afresh from a would show about
    // 0.5 in all.
    run(0.25f);
    EXPECT_NEAR(x(m), stoppedAt + 0.5f, 0.05f);  // still heading for b, at its speed
}

TEST_F(MoverSwitchTest, ReverseTurnsThePlatformBackAndItWalksTheRouteBackwardsFromThere) {
    Move* m = shuttle();
    wiredSwitch(MoverAction::Reverse, {m->gameObject()});
    run(1.0f);
    press();
    const float turnedAt = x(m);
    run(0.5f);
    EXPECT_NEAR(x(m), turnedAt - 1.0f, 0.05f);
    // On to a, then out to b again: the back-and-forth goes on, only mirrored in time.
    float lowest = x(m), highest = x(m);
    // Three seconds are 6 units of travel, enough to go from here down to 0 and out past 3 again,
    // however long the press took.
    for (int i = 0; i < 60 * 3; ++i) {
        frame();
        lowest = std::min(lowest, x(m));
        highest = std::max(highest, x(m));
    }
    EXPECT_NEAR(lowest, 0.0f, 0.1f);
    EXPECT_GT(highest, 3.0f);
}

TEST_F(MoverSwitchTest, StartSetsAWaitingPlatformOffAndAHatchSwingingAndASpinningGateIsStartedStoppedOrTurnedBack) {
    Move* waiting = shuttle(false);
    run(0.5f);
    EXPECT_NEAR(x(waiting), 0.0f, 1e-5f);
    GameObject* gate = marker("gate", {0, 3});
    auto* spin = gate->addComponent<CRotate>();
    spin->speed = 90.0f;
    spin->setEnabled(false);
    // A hatch that swings once to 90 degrees when started, and stays there.
    GameObject* hatch = marker("hatch", {3, 3});
    auto* swing = hatch->addComponent<RotateSegment>();
    swing->angles = {90.0f};
    swing->times = {0.4f};
    swing->setEnabled(false);
    wiredSwitch(MoverAction::Start, {waiting->gameObject(), gate, hatch});
    run(0.5f);
    EXPECT_NEAR(hatch->transform().rotation(), 0.0f, 1e-4f);  // waits for the switch
    press();
    run(0.5f);
    EXPECT_GT(x(waiting), 0.8f);
    EXPECT_TRUE(spin->enabled());
    run(0.5f);
    EXPECT_NEAR(hatch->transform().rotation(), 90.0f, 0.5f);
    run(1.0f);
    EXPECT_NEAR(hatch->transform().rotation(), 90.0f, 0.5f);

    // A fired switch is gone, so each pass builds a new one. Reverse comes first, while the gate
    // still spins; the Stop after it must switch the spinner off and leave the turned speed of -90
    // as it is.
    for (MoverAction action : {MoverAction::Reverse, MoverAction::Stop}) {
        wiredSwitch(action, {gate});
        press();
    }
    EXPECT_FALSE(spin->enabled());
    EXPECT_EQ(spin->speed, -90.0f);
}

TEST_F(MoverSwitchTest, ALeverFiresWhenItsOwnPieceIsTappedAwayAndOnlyOnce) {
    GameObject* cam = marker("Main Camera", {0, 0});
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    auto* clicks = marker("GameController", {0, 0})->addComponent<ClickDismiss>();
    GameObject* lever = box("lever", {-3, -3}, {1, 1});
    GameObject* other = box("other", {3, -3}, {1, 1});
    lever->setTag("clickable");
    other->setTag("clickable");
    Move* m = shuttle();
    auto* wiring = marker("wiring", {0, 0})->addComponent<MoverSwitch>();
    wiring->trigger = lever->ref();
    wiring->action = MoverAction::Reverse;
    wiring->movers = {m->gameObject()->ref()};
    run(0.5f);

    clicks->touchAt(Camera::main()->worldToScreenPoint({3, -3}));
    run(0.25f);
    EXPECT_GT(x(m), 1.2f);  // another piece: still going out
    clicks->touchAt(Camera::main()->worldToScreenPoint({-3, -3}));
    const float turnedAt = x(m);
    run(0.25f);
    EXPECT_NEAR(x(m), turnedAt - 0.5f, 0.05f);
    // Were it to reverse again, the platform would head out and be back near turnedAt after this
    // quarter second, instead of 1 unit behind it.
    wiring->work();  // a second firing does nothing
    run(0.25f);
    EXPECT_NEAR(x(m), turnedAt - 1.0f, 0.05f);
}

}  // namespace
}  // namespace douse::test
