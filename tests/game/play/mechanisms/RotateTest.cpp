/*
 * Checks turning by RotateSegment, which goes through a list of angles in given times, and by
 * CRotate, which spins at a steady speed, as well as RotateTrigger, which enables a spinner when
 * its object is tapped away. Segment tests set up the component before the first frame, then step
 * the engine and watch `index` to learn when a step has ended and at which angle. Spinner tests
 * compare the angle after whole seconds, with the time scale at 1 and at 0.
 */
#include <cmath>
#include <vector>

#include "engine/render/Camera.h"
#include "game/play/ClickDismiss.h"
#include "game/play/mechanisms/CRotate.h"
#include "game/play/mechanisms/RotateSegment.h"
#include "game/play/mechanisms/RotateTrigger.h"
#include "tests/game/play/mechanisms/MechanismTestSupport.h"

namespace douse::test {
namespace {

class RotateTest : public MechanismTest {
protected:
    RotateSegment* segment(std::vector<float> angles, std::vector<float> times, bool circle, float lastCircleTime = 0) {
        GameObject* gate = marker("gate", {0, 0});
        auto* r = gate->addComponent<RotateSegment>();
        r->angles = std::move(angles);
        r->times = std::move(times);
        r->isCircle = circle;
        r->lastCircleTime = lastCircleTime;
        return r;
    }
    struct Arrival {
        float time, angle;
    };
    // Every finished step (index moved on): when, and at which angle.
    std::vector<Arrival> arrivals(RotateSegment& r, float seconds) {
        std::vector<Arrival> out;
        // Starts from the present index, so steps finished before the call are not reported. The
        // index is read once a frame, which makes an arrival time exact only to the frame.
        int32_t last = r.index;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            frame();
            if (r.index != last) {
                last = r.index;
                out.push_back({now(), r.transform().rotation()});
            }
        }
        return out;
    }
    static float wrap(float degrees) {
        // fmod keeps the sign of its argument: -30 stays -30 and becomes 330 below, while 450
        // gives 90.
        float a = std::fmod(degrees, 360.0f);
        return a < 0 ? a + 360.0f : a;
    }
};

struct SegmentCase {
    const char* name;
    bool isCircle;
    std::vector<float> arrivalTimes, arrivalAngles;
};

// The expected times are running sums of the step times. Back and forth takes 1, 2, then the same
// steps backwards, 2 and 1, then 1 and 2 again: 1, 3, 5, 6, 7, 9. The circle takes 1, 2 and the
// closing 3, then repeats: 1, 3, 6, 7, 9, 12.
TEST_F(RotateTest, SegmentCyclesBackAndForthOrRoundToTheStartAngle) {
    // Start 0, angles 90 and 180, times 1 and 2; circling closes in 3 s.
    const SegmentCase cases[] = {
        {"back and forth", false, {1, 3, 5, 6, 7, 9}, {90, 180, 90, 0, 90, 180}},
        {"circle", true, {1, 3, 6, 7, 9, 12}, {90, 180, 0, 90, 180, 0}},
    };
    for (const SegmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        RotateSegment* r = segment({90, 180}, {1, 2}, c.isCircle, 3);
        // The clock runs on from one case to the next, so arrivals are measured from here.
        const float t0 = now();
        // The circle's last arrival is due at 12 s and may be 7 frames late, about 0.12 s, which
        // still falls inside 12.5 s.
        auto seen = arrivals(*r, 12.5f);
        ASSERT_GE(seen.size(), c.arrivalTimes.size());
        for (size_t i = 0; i < c.arrivalTimes.size(); ++i) {
            // One frame of start-up (the first step waits beginTime = 0, one frame) and one per
            // step, as each tween runs from the frame after it was made.
            EXPECT_NEAR(seen[i].time - t0, c.arrivalTimes[i], (i + 2) / 60.0f + 1e-3f) << "step " << i;
            EXPECT_NEAR(wrap(seen[i].angle), c.arrivalAngles[i], 1e-3f) << "step " << i;
        }
        GameObject::destroy(r->gameObject());
        frame();
    }
}

TEST_F(RotateTest, SegmentTurnsFromTheObjectsOwnAngleAfterItsBeginTime) {
    RotateSegment* r = segment({30}, {0.5f}, true, 0.5f);
    // Must come before the first frame, in which the component puts the object's present angle at
    // the front of `angles`; -30 is stored there as 330.
    r->transform().setRotation(-30);
    r->beginTime = 1.0f;
    frame();
    ASSERT_EQ(r->angles.size(), 2u);
    EXPECT_NEAR(r->angles[0], 330.0f, 1e-3f);  // the present angle, 0 to 360
    // 57 frames after the first one make 58, about 0.97 s, just short of the 1 s wait.
    run(0.95f);
    EXPECT_NEAR(wrap(r->transform().rotation()), 330.0f, 1e-3f);  // still waiting
    // These 72 frames end near 2.17 s. The steps are due at 1.5 s and 2.0 s and the next only at
    // 2.5 s, hence exactly two arrivals.
    auto seen = arrivals(*r, 1.2f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0].time, 1.5f, 3 / 60.0f);
    EXPECT_NEAR(wrap(seen[0].angle), 30.0f, 1e-3f);  // the short way, through 0
    EXPECT_NEAR(wrap(seen[1].angle), 330.0f, 1e-3f);
}

TEST_F(RotateTest, SingleAngleWithoutCirclingTurnsOnceAndStays) {
    RotateSegment* r = segment({45}, {0.5f}, false);
    run(3.0f);
    EXPECT_NEAR(r->transform().rotation(), 45.0f, 1e-3f);
    // The index has moved on once and stays there, though 3 s would have held several more steps
    // of 0.5 s.
    EXPECT_EQ(r->index, 1);
}

TEST_F(RotateTest, MisconfiguredSegmentNeverTurns) {
    struct Lists {
        std::vector<float> angles, times;
    };
    // Either list empty, or lists of unequal length. The log capture is made anew in each pass, so
    // every case has to give its own warning, and the start at 10 degrees tells a piece left alone
    // from one set to 0.
    for (const Lists& l : {Lists{{}, {}}, Lists{{90}, {}}, Lists{{}, {1}}, Lists{{90, 180}, {1}}}) {
        LogCapture log;
        RotateSegment* r = segment(l.angles, l.times, false);
        r->transform().setRotation(10);
        run(2.0f);
        EXPECT_NEAR(r->transform().rotation(), 10.0f, 1e-4f);
        EXPECT_TRUE(log.has(LogLevel::Warning, "RotateSegment"));
        GameObject::destroy(r->gameObject());
        frame();
    }
}

TEST_F(RotateTest, SpinnerFollowsScaledOrRealTime) {
    for (bool unscaled : {false, true}) {
        SCOPED_TRACE(unscaled ? "real time" : "scaled time");
        GameObject* rotor = marker("rotor", {0, 0});
        auto* c = rotor->addComponent<CRotate>();
        c->speed = -90;  // clockwise
        c->useUnscaledTime = unscaled;
        run(1.0f);
        EXPECT_NEAR(rotor->transform().rotation(), 270.0f, 0.1f);
        Time::setTimeScale(0);  // a dialog is open
        run(1.0f);
        EXPECT_NEAR(rotor->transform().rotation(), unscaled ? 180.0f : 270.0f, 0.1f);
        // The scale belongs to Time, not to the rotor, and would carry over into the next pass.
        Time::setTimeScale(1);
        GameObject::destroy(rotor);
        frame();
    }
}

TEST_F(RotateTest, TriggerStartsTheSpinnerOnlyWhenItsObjectIsTappedAway) {
    GameObject* cam = marker("Main Camera", {0, 0});
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    auto* clicks = marker("GameController", {0, 0})->addComponent<ClickDismiss>();
    GameObject* key = box("key", {-2, 0}, {1, 1});
    GameObject* other = box("other", {2, 0}, {1, 1});
    key->setTag("clickable");
    other->setTag("clickable");
    GameObject* rotor = marker("rotor", {0, 3});
    auto* spin = rotor->addComponent<CRotate>();
    spin->speed = 90;
    spin->setEnabled(false);
    auto* trigger = marker("rotorTrigger", {0, 0})->addComponent<RotateTrigger>();
    trigger->trigger = key->ref();
    trigger->rotate = spin->refAs<CRotate>();
    frames(2);

    clicks->touchAt(Camera::main()->worldToScreenPoint({2, 0}));
    run(0.5f);
    EXPECT_FALSE(other->activeSelf());
    EXPECT_FALSE(spin->enabled());
    EXPECT_NEAR(rotor->transform().rotation(), 0.0f, 1e-4f);

    clicks->touchAt(Camera::main()->worldToScreenPoint({-2, 0}));
    // No frame runs between the tap and these checks: the key must go and the spinner be enabled
    // within the touch itself.
    EXPECT_FALSE(key->activeSelf());
    EXPECT_TRUE(spin->enabled());
    run(1.0f);
    // One frame turns the rotor 1.5 degrees, so the tolerance of 2 lets the spin begin a frame
    // early or late.
    EXPECT_NEAR(rotor->transform().rotation(), 90.0f, 2.0f);
}

}  // namespace
}  // namespace douse::test
